// The Digipan and MixW text-log readers: line fields to log columns, times and
// dates, the order of their steps, the hand-over of a non-MixW file to the
// Digipan reader, progress and failures.
#include "ImportTestEnv.h"

#include "import/TextLogLine.h"
#include "import/TextLogReader.h"
#include "import/MixwReader.h"
#include "import/QsoPipelineInternal.h"
#include "core/Utilities.h"
#include "platform/CustomEvents.h"
#include "platform/gui/WorkerQueue.h"

#include <array>

using namespace importtest;

namespace {

enum Kind { Digipan, Mixw };

using LineFields = std::vector<std::pair<int, std::string>>;

// One text-log line with the given fields (1-based) set; 17 fields for
// Digipan, 22 for MixW (21 ";", so a MixW file is taken as MixW).
std::string Line(Kind kind, const LineFields& fields) {
  std::array<std::string, 23> f{};
  for (const auto& [n, v] : fields) f[static_cast<size_t>(n)] = v;
  const int last = kind == Digipan ? 17 : 22;
  std::string line = f[1];
  for (int n = 2; n <= last; ++n) line += ";" + f[static_cast<size_t>(n)];
  return line + "\r\n";
}

// A Digipan contact: call, date and time, mode, comment, frequency.
std::string Dp(const std::string& call, const std::string& when, const std::string& mode = "PSK31",
               const std::string& comment = "", const std::string& freq = "14.070") {
  return Line(Digipan, {{2, call}, {3, when}, {8, freq}, {10, mode}, {17, comment}});
}

// A MixW contact on 20 m: call, date and time, mode and further fields.
std::string Mx(const std::string& call, const std::string& when, const std::string& mode = "PSK31",
               const LineFields& more = {}) {
  LineFields f{{2, call}, {3, when}, {7, "14.070"}, {10, mode}};
  f.insert(f.end(), more.begin(), more.end());
  return Line(Mixw, f);
}

struct TextLogTest : ImportTest {
  void SetUp() override {
    ImportTest::SetUp();
    Gui_ResetForTests();
    Gui_SpyOnPostedEvents(true);
  }
  void TearDown() override {
    Gui_SpyOnPostedEvents(false);
    ThreadToGUI_SpyForTests(false);
    while (WaitWindowEvent(0)) {
    }
    Gui_ResetForTests();
    ImportTest::TearDown();
  }
  // Reads text as the given kind on this thread (the way OpenLog starts it, parameter = the log type).
  ReadReport ReadText(Kind kind, const std::string& text, const std::string& name = "log.txt") {
    CloseCheckDatabase(true);
    CurrentLogSource->File = Write(name, text);
    CurrentLogSource->LogType = kind == Digipan ? LogType_Digipan : LogType_MixwText;
    CurrentLogSource->ProgramName = kind == Digipan ? "Digipan" : "MixW";
    ReaderThreadOf(CurrentLogSource->LogType)(CurrentLogSource->LogType);
    return ReaderFrame_LastReport();
  }
  // Data of every Event_LogLoaded posted so far.
  std::vector<int64_t> LoadedEvents() {
    std::vector<int64_t> out;
    for (const SpiedEvent& e : Gui_SpiedEvents())
      if (e.kind == Event_LogLoaded) out.push_back(e.data);
    return out;
  }
  std::string Column(const std::string& column) {
    auto rows = Rows("select " + column + " from log order by id");
    return rows.size() == 1 ? rows[0][0] : "<" + std::to_string(rows.size()) + " rows>";
  }
};

// ---------------------------------------------------------------- pure helpers

TEST(TextLogTimes, EndTimeFromStartAndDuration) {
  struct Case {
    const char* name;
    const char* start;
    int64_t seconds;
    const char* want;
  } const cases[] = {
      {"six digits plus two minutes", "123456", 120, "123656"},
      {"Digipan's three minutes", "120000", 180, "120300"},
      {"past midnight", "235930", 90, "000100"},
      {"exactly to midnight", "235700", 180, "000000"},
      {"five digits: the seconds have one", "12345", 0, "123405"},
      {"three digits are no time of day", "123", 0, ""},
      {"four digits are no time of day", "1200", 180, ""},
      {"colons", "12:34:56", 60, ""},
      {"seven characters", "1234567", 0, ""},
      {"hour 24", "240000", 0, ""},
      {"minute 60", "126000", 0, ""},
      {"second 60", "123460", 0, ""},
      {"empty", "", 180, ""},
      {"letters", "12AB56", 0, ""},
      {"negative duration", "000030", -60, "235930"},
      {"several days", "120000", 3 * 86400 + 1, "120001"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeOfDayAfter(c.start, c.seconds), c.want) << c.name;
}

TEST(TextLogDates, FirstEightCharactersAsAnInteger) {
  struct Case {
    const char* name;
    const char* field;
    const char* want;
  } const cases[] = {
      {"date and time", "20240301123456", "20240301"},
      {"date only", "20240301", "20240301"},
      {"leading blanks", "  2024030112", "202403"},
      {"sign", "+20240301", "2024030"},
      {"hexadecimal", "$1A", "26"},
      {"binary", "%101", "5"},
      {"no digits", "ABCDEFGH", "0"},
      {"empty", "", "0"},
      {"separators", "2024-03-01", "2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLogDate(c.field), c.want) << c.name;
}

TEST(TextLogLines, FieldsAreCutAtSemicolonsAfterUpperCasing) {
  TextLogLine l;
  SplitTextLogLine("a;b\xc3\xa9;;d", l);
  EXPECT_EQ(l.field[1], "A");
  EXPECT_EQ(l.field[2], "B\xc3\x89");
  EXPECT_EQ(l.field[3], "");
  EXPECT_EQ(l.field[4], "D");
  EXPECT_EQ(l.field[5], "");
  EXPECT_EQ(l.field[kTextLogFields], "");
}

// The kind is decided by the lines together; the last line's end only
// decides whether that line was cut.
TEST(TextLogScanTest, KindAndCutLastLineComeFromAllLines) {
  const std::string mx = std::string(21, ';') + "\r\n", m22 = std::string(22, ';') + "\r\n";
  const std::string dp = "x" + std::string(16, ';') + "\r\n";
  struct Case {
    const char* name;
    std::string text;
    int64_t lines;
    bool mixw;
    bool cutAsMixw, cutAsDigipan;
  } const cases[] = {
      {"MixW lines", mx + mx, 2, true, false, false},
      {"a short last line does not turn MixW into Digipan", mx + mx + "x;y\r\n", 3, true, false, false},
      {"an empty last line neither", mx + mx + "\r\n", 3, true, false, false},
      {"as many MixW lines as others: MixW", mx + dp, 2, true, false, false},
      {"more Digipan lines: Digipan", mx + dp + dp, 3, false, false, false},
      {"blank lines do not count", mx + " \r\n\t\r\n", 3, true, false, false},
      {"no line", "", 0, false, false, false},
      {"last line without its break, whole", mx + mx + std::string(21, ';'), 3, true, false, false},
      {"last line without its break, cut", mx + mx + std::string(19, ';'), 3, true, true, true},
      // The file's whole lines say how many fields its kind writes.
      {"one field fewer than the whole lines", m22 + m22 + std::string(21, ';'), 3, true, true, true},
      {"Digipan lines, last cut inside its tenth field", dp + dp + "x;;;;;;;;;PS", 3, false, true, true},
      {"Digipan lines, last whole", dp + dp + "x" + std::string(16, ';'), 3, false, true, false},
      {"a single cut line", "x;y;z", 1, false, true, true},
      {"zero bytes a crash left after a whole last line", mx + std::string(21, ';') + std::string(300, '\0'), 2, true,
       false, false},
      {"and after its break", mx + mx + std::string(4096, '\0'), 2, true, false, false},
      {"zero bytes after a cut last line", mx + std::string(12, ';') + std::string(8, '\0'), 2, true, true, true},
  };
  for (const Case& c : cases) {
    LogSplit split;
    LogTextStream_OpenMemory(split.text, c.text);
    const TextLogScan scan = ScanTextLines(split);
    EXPECT_EQ(scan.lines, c.lines) << c.name;
    EXPECT_FALSE(split.zeroSeen) << c.name;
    EXPECT_EQ(TextLogIsMixw(scan), c.mixw) << c.name;
    EXPECT_EQ(!TextLogCutMessage(scan, true, "f").empty(), c.cutAsMixw) << c.name;
    EXPECT_EQ(!TextLogCutMessage(scan, false, "f").empty(), c.cutAsDigipan) << c.name;
  }
  // A zero byte inside the text is still binary data, at the end of a line too.
  using namespace std::string_literals;
  for (const std::string& text : {mx + "x\0y;"s + mx, mx + "x;\0\r\n"s, "\0"s + mx}) {
    LogSplit split;
    LogTextStream_OpenMemory(split.text, text);
    ScanTextLines(split);
    EXPECT_TRUE(split.zeroSeen) << text.size();
  }
}

// ---------------------------------------------------------------- one line, key columns

TEST_F(TextLogTest, LineToColumns) {
  Dictionaries->UsStates = {};
  struct Case {
    const char* name;
    Kind kind;
    std::string line;
    const char* column;
    std::string want;
  } const cases[] = {
      {"Digipan: upper case, quotes stored exactly", Digipan,
       Line(Digipan, {{2, "dl1qxa"}, {3, "20240301120000"}, {8, "14.070"}, {10, "psk31"}, {15, "o'brien \"bob\""},
                      {16, "it's"}}),
       "name || '|' || qth || '|' || callsign || '|' || mode", "O'BRIEN \"BOB\"|IT'S|DL1QXA|PSK31"},
      {"Digipan: date, start and end time", Digipan, Dp("DL1QXA", "20240301235830"),
       "qsodate || ' ' || time_on || ' ' || time_off", "20240301 235830 000130"},
      {"Digipan: four-digit time, no end", Digipan, Dp("DL1QXA", "202403011200"),
       "time_on || '|' || time_off || '|' || error", "1200||"},
      {"Digipan: date alone is no time error", Digipan, Dp("DL1QXA", "20240301"),
       "time_on || '|' || time_off || '|' || error || '|' || valid_krv", "|||1"},
      {"Digipan: frequency field 8 gives the band", Digipan, Dp("DL1QXA", "20240301120000", "PSK31", "", "7.040"),
       "qrg || ' ' || band", "7.040 40M"},
      {"Digipan: the call is taken as cut", Digipan, Dp(" DL1QXA", "20240301120000"), "error like '%not allowed signs%'",
       "1"},
      {"Digipan: ID keyword keeps its first four characters", Digipan, Dp("DL1QXA", "20240301120000", "FT8", " #IDJK "),
       "ft8area", "IDJK"},
      {"Digipan: ID with a code outside the list", Digipan, Dp("DL1QXA", "20240301120000", "FT8", "#IDZZ"), "ft8area",
       ""},
      {"Digipan: Argentine rule 1", Digipan, Dp("LU1AB", "20240301120000"), "state || ' ' || ft8area", "C ARDF"},
      {"Digipan: UA district 2 with F", Digipan, Dp("UA2FAB", "20240301120000"), "cnty || '|' || ft8area", "UA2|"},
      {"Digipan: UA district 2 otherwise", Digipan, Dp("UA2AB", "20240301120000"), "cnty || '|' || ft8area", "|UA3"},
      {"Digipan: MHz value 0 keeps the row without a band", Digipan, Dp("DL1QXA", "20240301120000", "PSK31", "", "0"),
       "band", ""},
      {"MixW: date, start time and duration", Mixw, Mx("DL1QXA", "20240301123456", "PSK31", {{4, "120"}}),
       "time_on || ' ' || time_off", "123456 123656"},
      {"MixW: duration past midnight", Mixw, Mx("DL1QXA", "20240301235930", "PSK31", {{4, "90"}}), "time_off",
       "000100"},
      {"MixW: five-digit start, no duration", Mixw, Mx("DL1QXA", "2024030112345", "PSK31", {{4, "abc"}}),
       "time_on || ' ' || time_off", "12345 123405"},
      {"MixW: start with colons", Mixw, Mx("DL1QXA", "2024030112:34:56"), "time_on || '|' || time_off",
       "12:34:56|"},
      {"MixW: no start time is a time error", Mixw, Mx("DL1QXA", "20240301"), "error like '%QSO time is incorrect%'",
       "1"},
      {"MixW: frequency field 7", Mixw, Mx("DL1QXA", "20240301120000"), "qrg || ' ' || band", "14.070 20M"},
      {"MixW: trimmed state field", Mixw, Mx("DL1QXA", "20240301120000", "PSK31", {{18, " ny "}}), "state", "NY"},
      {"MixW: IOTA field 21", Mixw, Mx("DL1QXA", "20240301120000", "PSK31", {{21, " eu005 "}}), "iota", "EU-005"},
      {"MixW: locator field 22 and own grid", Mixw, Mx("DL1QXA", "20240301120000", "PSK31", {{22, "jo62qm"}}),
       "grid || ' ' || mygrid", "JO62QM "},
      {"MixW: name and comment", Mixw,
       Mx("DL1QXA", "20240301120000", "PSK31", {{15, "ann \"a\""}, {16, "rome"}, {17, "  #YL  "}}),
       "name || '|' || qth || '|' || comment || '|' || yl", "ANN \"A\"|ROME| YL|1"},
      // A MixW line has no zone, continent or power field and the reader runs none of
      // their steps, unlike an ADIF record without them (zones cleared, polar squares
      // marked, receive power "0"): the same contact can count differently.
      {"MixW: the zones of the call stay", Mixw, Mx("DL1QXA", "20240301120000"), "cq || '|' || itu", "14|28"},
      {"MixW: the call's ITU zone without its entity clears the flags", Mixw, Mx("UA9AA", "20240301120000"),
       "itu || '|' || valid_krv || valid_erc || '|' || (error like '%DXCC not in ITU):%>UA9-30<%')", "30|00|1"},
      {"MixW: a polar square marks no maritime contact", Mixw, Mx("DL1QXA", "20240301120000", "FT8", {{22, "KR05"}}),
       "mm || '|' || cont", "0|EU"},
      {"MixW: no receive power", Mixw, Mx("DL1QXA", "20240301120000"), "rx_pwr || '|' || tx_pwr", "|"},
  };
  for (const Case& c : cases) {
    const ReadReport r = ReadText(c.kind, c.line);
    EXPECT_EQ(r.records, 1) << c.name;
    EXPECT_EQ(Column(c.column), c.want) << c.name;
  }
}

TEST_F(TextLogTest, MixwOwnGridAndDistance) {
  UserData->Grid = "jo62";
  ReadText(Mixw, Mx("DL1QXA", "20240301120000", "PSK31", {{22, "JO62"}}) +
                     Mx("F5QXB", "20240301120000", "PSK31", {{22, "JN18"}}));
  auto rows = Rows("select mygrid, dist from log order by id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"JO62", "0"}));
  EXPECT_EQ(rows[1][0], "JO62");
  EXPECT_GT(std::stoi(rows[1][1]), 800);
}

// An AREA keyword that takes back a lone county line gives its number back:
// the next error line of the read reuses it.
TEST_F(TextLogTest, AreaWithdrawalKeepsTheNumbersWithoutGaps) {
  const int64_t before = QsoErrorNumber;
  ReadText(Mixw, Mx("K1QXA", "20240301120000", "PSK31", {{20, "NOWHERE"}, {17, "#AREA US-1"}}) +
                     Mx("DL1QXA", "20240301"));
  auto rows = Rows("select error from log order by id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "");
  EXPECT_EQ(rows[1][0].substr(0, 4), pipeline_detail::PadLeft(std::to_string(before + 1), 4, ' ')) << rows[1][0];
  EXPECT_EQ(QsoErrorNumber, before + 1);
}

// ---------------------------------------------------------------- the order of the MixW steps

TEST_F(TextLogTest, MixwStateFieldRunsBeforeCountyAndGrid) {
  Clubs->Counties = {{"NY,KINGS", "US-NY-047"}};
  ReadText(Mixw, Mx("K1QXA", "20240301120000", "PSK31", {{18, "NY"}, {20, "KINGS"}}));
  // The county step saw the logged state.
  EXPECT_EQ(Column("cnty || '|' || euarea || '|' || state"), "NY,KINGS|US-NY-047|NY");

  // A locator in another state: the grid step, after the county step, has the last word on the state.
  Dictionaries->UsStates = {{"NJ", zones{}}};
  Dictionaries->UsStates["NJ"].poly = {{-76, 40}, {-74, 40}, {-74, 41}, {-76, 41}, {-76, 40}};
  QsoAnalysis_ReferenceDataChanged();
  ReadText(Mixw, Mx("K1QXA", "20240301120000", "PSK31", {{18, "NY"}, {20, "KINGS"}, {22, "FN20"}}));
  EXPECT_EQ(Column("cnty || '|' || state"), "NY,KINGS|NJ");
}

// ---------------------------------------------------------------- MixW or Digipan

TEST_F(TextLogTest, HandOverGivesExactlyOneEventWithDataZero) {
  const std::string mixw = Mx("DL1QXA", "20240301120000") + Mx("F5QXB", "20240301120000");
  struct Case {
    const char* name;
    std::string text;
    bool missing;
    bool handedOver;
    int64_t rows;
  } const cases[] = {
      {"20 \";\" in the last line: MixW", mixw + std::string(20, ';') + "\r\n", false, false, 2},
      // The lines decide together: one short or empty line leaves a MixW log MixW.
      {"19 \";\" in the last line: MixW", mixw + std::string(19, ';') + "\r\n", false, false, 2},
      {"empty last line: MixW", mixw + "\r\n", false, false, 2},
      // Read as Digipan, the MixW line still gives a row (mode and call sit in the same fields).
      {"more Digipan lines than MixW lines", Mx("DL1QXA", "20240301120000") + Dp("F5QXB", "20240301120000") +
                                                 Dp("K1QXD", "20240301120000"), false, true, 3},
      {"a Digipan log", Dp("DL1QXA", "20240301120000") + Dp("F5QXB", "20240301120000"), false, true, 2},
      {"unreadable file", "", true, true, 0},
      {"empty file", "", false, true, 0},
      // No line of either kind: no log of the kind chosen, whose read fails naming it.
      {"an ADIF log", "<CALL:6>DL1QXA <MODE:2>CW <EOR>\r\n<CALL:5>F5QXB <MODE:2>CW <EOR>\r\n", false, false, 0},
  };
  for (const Case& c : cases) {
    Gui_SpyOnPostedEvents(true);
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = LogType_MixwText;
    CurrentLogSource->ProgramName = "MixW";
    CurrentLogSource->Server = "kept?";
    CurrentLogSource->File = c.missing ? (root / "missing.log").string() : Write("h.log", c.text);
    ReadMixwTextLog(LogType_MixwText);
    EXPECT_EQ(LoadedEvents(), std::vector<int64_t>{c.handedOver ? 0 : LogType_MixwText}) << c.name;
    EXPECT_EQ(CurrentLogSource->LogType, c.handedOver ? LogType_Digipan : LogType_MixwText) << c.name;
    if (c.handedOver) {
      EXPECT_EQ(CurrentLogSource->ProgramName, "Digipan") << c.name;
      EXPECT_EQ(CurrentLogSource->Server, "") << c.name;
      EXPECT_EQ(CurrentLogSource->Port, 3306) << c.name;
    }
    EXPECT_EQ(ProgramState->ldbrows, c.rows) << c.name;
  }
}

// The lines decide the kind whichever text kind was chosen (the Open menu's
// entry, the standard log's kind): a MixW log chosen as Digipan is read as
// MixW, every contact with its band, as a Digipan log chosen as MixW is read
// as Digipan.
TEST_F(TextLogTest, TheLinesDecideTheKindWhicheverTextKindWasChosen) {
  const std::string mixw = Mx("DL1QXA", "20240301120000", "PSK31", {{15, "Anna"}, {22, "JO62QM"}}) +
                           Mx("F5QXB", "20240301130000", "PSK31", {{15, "Anna"}, {22, "JN18DU"}});
  const std::string digipan = Dp("DL1QXA", "20240301120000") + Dp("F5QXB", "20240301130000");
  struct Case {
    const char* name;
    Kind chosen;
    const std::string& text;
    Kind read;
    int64_t event;  // the data of Event_LogLoaded
  } const cases[] = {
      {"MixW chosen as Digipan", Digipan, mixw, Mixw, LogType_Digipan},
      {"MixW chosen as MixW", Mixw, mixw, Mixw, LogType_MixwText},
      {"Digipan chosen as MixW", Mixw, digipan, Digipan, 0},
      {"Digipan chosen as Digipan", Digipan, digipan, Digipan, LogType_Digipan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gui_SpyOnPostedEvents(true);
    const ReadReport r = ReadText(c.chosen, c.text);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(CurrentLogSource->LogType, c.read == Mixw ? LogType_MixwText : LogType_Digipan);
    EXPECT_EQ(CurrentLogSource->ProgramName, c.read == Mixw ? "MixW" : "Digipan");
    EXPECT_EQ(LoadedEvents(), std::vector<int64_t>{c.event});
    using Table = std::vector<std::vector<std::string>>;
    const Table rows = c.read == Mixw ? Table{{"DL1QXA", "20M", "ANNA", "JO62QM"}, {"F5QXB", "20M", "ANNA", "JN18DU"}}
                                      : Table{{"DL1QXA", "20M", "", ""}, {"F5QXB", "20M", "", ""}};
    EXPECT_EQ(Rows("select callsign, band, name, grid from log order by id"), rows);
  }
}

// ---------------------------------------------------------------- progress and failures

TEST_F(TextLogTest, ProgressMovesOnInsertedLinesOnly) {
  ThreadToGUI_Init(Event_ThreadToGUI);
  struct Case {
    const char* name;
    Kind kind;
    std::string text;
    std::vector<int64_t> want;
  } const cases[] = {
      {"Digipan, three lines", Digipan, Dp("DL1QXA", "20240301120000") + Dp("F5QXB", "20240301120000") + Dp("K1QXD", "20240301120000"),
       {0, 33, 66, 100, 0}},
      {"Digipan, last of four skipped", Digipan,
       Dp("DL1QXA", "20240301120000") + Dp("F5QXB", "20240301120000") + Dp("K1QXD", "20240301120000") +
           Dp("DL2QXA", "20240301120000", "SSB"),
       {0, 25, 50, 75, 0}},
      {"MixW, skipped lines show in the next", Mixw,
       Mx("DL1QXA", "20240301120000", "USB") + Mx("F5QXB", "20240301120000", "LSB") + Mx("K1QXD", "20240301120000") +
           Mx("DL2QXA", "20240301120000"),
       {0, 75, 100, 0}},
      {"MixW, all skipped", Mixw, Mx("DL1QXA", "20240301120000", "") + Mx("F5QXB", "20240301120000", "FM"), {0, 0}},
  };
  for (const Case& c : cases) {
    ThreadToGUI_SpyForTests(true);
    ReadText(c.kind, c.text);
    EXPECT_EQ(ProgressPosts(), c.want) << c.name;
    ThreadToGUI_SpyForTests(false);
  }
  ThreadToGUI_Shutdown();
}

TEST_F(TextLogTest, BadInputGivesAMessageOrAnErrorLineNeverACrash) {
  struct Case {
    const char* name;
    Kind kind;
    std::string path;
    std::string message;  // begin of the one box shown; empty: none
    int64_t rows;
  } const cases[] = {
      {"unreadable", Digipan, (root / "nope.log").string(), "The log file could not be read", 0},
      {"a folder", Mixw, root.string(), "The log file could not be read", 0},
      {"empty", Digipan, Write("empty.log", ""), "The log file is empty", 0},
      {"binary", Digipan, Write("bin.log", std::string("\x7f" "ELF\0\0\1;;;\n", 11) + Dp("DL1QXA", "20240301120000")),
       "The log file is not a text log", 0},
      {"too few fields", Digipan, Write("few.log", "DL1QXA;20240301\r\n;;\r\n" + Dp("F5QXB", "20240301120000")), "", 1},
      {"zero bytes only", Mixw, Write("zeros.log", std::string(4096, '\0')),
       "The log file " + (root / "zeros.log").string() + " holds no MixW log: it holds no text.", 0},
      {"an ADIF log", Digipan, Write("adif.log", Rec({{"CALL", "DL1QXA"}, {"MODE", "CW"}}) + Rec({{"CALL", "F5QXB"}})),
       "The log file " + (root / "adif.log").string() + " holds no Digipan log: none of its lines is a Digipan contact.",
       0},
      {"last line without a line break, cut", Digipan,
       Write("nobreak.log", Dp("F5QXB", "20240301120000") + "DL1QXA;2024"), "The log file " + (root / "nobreak.log").string() +
       " cannot be read: its last line, line 2, ends inside a contact, cut short.", 0},
  };
  for (const Case& c : cases) {
    Requester_Asked();
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = c.kind == Digipan ? LogType_Digipan : LogType_MixwText;
    CurrentLogSource->File = c.path;
    ReaderThreadOf(CurrentLogSource->LogType)(5);
    const auto asked = Requester_Asked();
    if (c.message.empty()) {
      EXPECT_TRUE(asked.empty()) << c.name;
    } else {
      ASSERT_EQ(asked.size(), 1u) << c.name;
      EXPECT_EQ(asked[0].text.rfind(c.message, 0), 0u) << c.name << ": " << asked[0].text;
      EXPECT_EQ(asked[0].title, LangText("[windows]_winerror")) << c.name;
    }
    EXPECT_EQ(ProgramState->ldbrows, c.rows) << c.name;
  }
}

// A last line without its line break is a contact as every other line is,
// in either kind and whatever break the lines before it end in.
TEST_F(TextLogTest, ALastLineWithoutItsBreakIsRead) {
  struct Case {
    const char* name;
    Kind kind;
    std::string (*line)(const std::string& call);
  } const cases[] = {
      {"Digipan", Digipan, [](const std::string& call) { return Dp(call, "20240301120000"); }},
      {"MixW", Mixw, [](const std::string& call) { return Mx(call, "20240301120000"); }},
  };
  for (const Case& c : cases) {
    for (const char* br : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::string(c.name) + ", lines ending in " + (br[0] == '\n' ? "LF" : br[1] ? "CR LF" : "CR"));
      auto line = [&](const std::string& call) {
        std::string l = c.line(call);
        return l.replace(l.size() - 2, 2, br);
      };
      std::string last = line("K1QXD");
      last.resize(last.size() - std::string(br).size());
      const ReadReport r = ReadText(c.kind, line("DL1QXA") + line("F5QXB") + last);
      EXPECT_EQ(r.records, 3);
      EXPECT_EQ(r.stored, 3);
      EXPECT_EQ(Rows("select callsign from log order by id"),
                (std::vector<std::vector<std::string>>{{"DL1QXA"}, {"F5QXB"}, {"K1QXD"}}));
      EXPECT_EQ(CurrentLogSource->LogType, c.kind == Digipan ? LogType_Digipan : LogType_MixwText);
    }
  }
}

// A last line cut while it was written fails the read, naming the file and
// the line, and stores nothing; it never turns a MixW log into a Digipan one. A short line
// that ends in its break is a line of the log's kind as any other.
TEST_F(TextLogTest, ACutLastLineFailsTheReadAndChangesNoKind) {
  constexpr int kContacts = 30;
  auto log = [](std::string (*contact)(int)) {
    std::string text;
    for (int i = 0; i < kContacts; ++i) text += contact(i);
    return text;
  };
  const std::string mixw = log(importtest::MixwContact), digipan = log(importtest::DigipanContact);
  // The text up to where the last line's first occurrence of what ends (a
  // text of one line: that line's).
  auto cutAt = [](const std::string& text, const std::string& what) {
    const size_t last = text.rfind("\r\n", text.size() - 3);
    return text.substr(0, text.find(what, last == std::string::npos ? 0 : last) + what.size());
  };
  const std::string lastBreakGone = mixw.substr(0, mixw.size() - 2);
  const std::string zeros(512, '\0');
  const std::string oliviaLine = Dp("DL1QXA", "20240301120000", "OLIVIA") ;
  const std::string olivia = digipan + oliviaLine;
  struct Case {
    const char* name;
    Kind kind;
    std::string text;
    bool cut;
    int64_t rows;  // when not cut
  } const cases[] = {
      {"MixW, last line 7 bytes short", Mixw, lastBreakGone.substr(0, lastBreakGone.size() - 7), true, 0},
      {"MixW, 7 bytes short, its break kept", Mixw, lastBreakGone.substr(0, lastBreakGone.size() - 7) + "\r\n", false,
       kContacts},
      {"MixW, cut inside the mode", Mixw, cutAt(mixw, ";C"), true, 0},
      {"MixW, cut right after a field", Mixw, cutAt(mixw, ";rome;"), true, 0},
      {"MixW, whole without its break, zero bytes after it", Mixw, lastBreakGone + zeros, false, kContacts},
      {"MixW, zero bytes after its break", Mixw, mixw + zeros, false, kContacts},
      {"Digipan, cut inside the mode", Digipan, olivia.substr(0, olivia.size() - oliviaLine.size() + oliviaLine.find(";OLI") + 4),
       true, 0},
      {"Digipan, cut inside the name", Digipan, cutAt(digipan, ";nnnn"), true, 0},
      {"Digipan, whole without its break, zero bytes after it", Digipan, digipan.substr(0, digipan.size() - 2) + zeros,
       false, kContacts},
      {"a MixW log chosen as MixW, its only line cut: read as Digipan, cut", Mixw, cutAt(importtest::MixwContact(0), ";C"),
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gui_SpyOnPostedEvents(true);
    Requester_Asked();
    const std::string name = "cut.log";
    ReadText(c.kind, c.text, name);
    const auto asked = Requester_Asked();
    if (c.cut) {
      ASSERT_EQ(asked.size(), 1u);
      const auto line = 1 + std::count(c.text.begin(), c.text.end(), '\n');
      EXPECT_EQ(asked[0].text, "The log file " + (root / name).string() + " cannot be read: its last line, line " +
                                   std::to_string(line) + ", ends inside a contact, cut short.");
      EXPECT_EQ(ProgramState->ldbrows, 0);
    } else {
      EXPECT_TRUE(asked.empty()) << asked[0].text;
      EXPECT_EQ(ProgramState->ldbrows, c.rows);
      EXPECT_EQ(Rows("select count(*) from log where band = '' or mode = ''")[0][0], "0");
    }
    // Exactly one event, of the kind read: a MixW log stays MixW.
    const bool handedOver = c.kind == Mixw && c.text.size() < 300;
    EXPECT_EQ(LoadedEvents(), std::vector<int64_t>{handedOver ? 0 : CurrentLogSource->LogType});
    EXPECT_EQ(CurrentLogSource->LogType, c.kind == Digipan || handedOver ? LogType_Digipan : LogType_MixwText);
  }
}

// ---------------------------------------------------------------- a contact cut and written on, lines of two widths

// Where the field after the given number of ";" of line begins.
size_t AfterSemicolons(const std::string& line, int semicolons) {
  size_t at = 0;
  for (int n = 0; n < semicolons; ++n) at = line.find(';', at) + 1;
  return at;
}

// A contact line with its comment (field 17) set.
std::string WithComment(std::string line, const std::string& comment) {
  return line.insert(AfterSemicolons(line, 16), comment);
}

// A contact cut short with the next written on after it, on its line, is
// told at that line in a log whose whole lines have two widths: the usual
// one and a narrower one, of fewer ";" by 1 or 2 (lines without a locator
// among lines with one, lines without a comment among lines whose comment
// holds ";", a call and a date). The narrow lines come first, last, in the
// middle, many or one, and the contact written on is of either width. The
// same logs uncut are not taken for one.
TEST_F(TextLogTest, AContactCutAndWrittenOnIsToldInALogOfLinesOfTwoWidths) {
  struct TwoWidths {
    const char* name;
    Kind kind;
    std::string (*usual)(int i);
    std::string (*narrow)(int i);
  } const widths[] = {
      {"MixW, 21 and 20 ';' (no locator)", Mixw, importtest::MixwContact,
       [](int i) {
         const std::string c = importtest::MixwContact(i);
         return c.substr(0, c.rfind(';')) + "\r\n";
       }},
      {"MixW, 23 ';' (a comment of a call and a date) and 21", Mixw,
       [](int i) { return WithComment(importtest::MixwContact(i), "qsl via;dl1abc;20240301"); },
       importtest::MixwContact},
      {"Digipan, 17 ';' (a comment) and 16", Digipan,
       [](int i) { return WithComment(importtest::DigipanContact(i), "tnx;73"); }, importtest::DigipanContact},
      {"Digipan, 18 ';' (a comment of a call and a date) and 16", Digipan,
       [](int i) { return WithComment(importtest::DigipanContact(i), "qsl via;dl1abc;20240301"); },
       importtest::DigipanContact},
  };
  struct Layout {
    const char* name;
    bool (*narrow)(int i, int contacts, int cut);
  } const layouts[] = {
      {"one narrow line first", [](int i, int, int) { return i == 0; }},
      {"one narrow line last", [](int i, int contacts, int) { return i == contacts - 1; }},
      {"one narrow line in the middle, before the cut", [](int i, int, int cut) { return i == cut - 1; }},
      {"narrow lines first and the contact written on", [](int i, int, int cut) { return i == 0 || i == cut + 1; }},
      {"every other line narrow, the cut one too", [](int i, int, int) { return i % 2 == 1; }},
  };
  // The contact at index cut is cut: odd, so that of every other line narrow
  // it is one and the contact written on after it is not.
  struct Size {
    int contacts, cut;
  } const sizes[] = {{6, 3}, {3000, 1499}};
  struct Cut {
    const char* name;
    int semicolons;
    size_t past;
  } const cuts[] = {
      {"inside the call", 1, 3}, {"inside the date", 2, 6}, {"inside the name", 14, 50}, {"right after a ';'", 10, 0}};
  // The log's contacts, the one at index cut stopped at byte at of its line
  // (npos: none is), the next one written on after it.
  auto log = [](const TwoWidths& w, const Layout& layout, const Size& size, size_t at) {
    std::string text;
    for (int i = 0; i < size.contacts; ++i) {
      const std::string line = layout.narrow(i, size.contacts, size.cut) ? w.narrow(i) : w.usual(i);
      text += i == size.cut && at != std::string::npos ? line.substr(0, at) : line;
    }
    return text;
  };
  auto cutAt = [](const TwoWidths& w, const Layout& layout, const Size& size, const Cut& cut) {
    const bool narrow = layout.narrow(size.cut, size.contacts, size.cut);
    return AfterSemicolons(narrow ? w.narrow(size.cut) : w.usual(size.cut), cut.semicolons) + cut.past;
  };
  for (const TwoWidths& w : widths)
    for (const Layout& layout : layouts)
      for (const Size& size : sizes) {
        const std::string trace = std::string(w.name) + ", " + layout.name + ", " + std::to_string(size.contacts);
        // As the read's open and the profile's choice look: the scan, then the lines.
        auto writtenOnLine = [&](const std::string& text) {
          const std::string path = Write("widths.log", text);
          const TextLogScan scan = ScanTextLogFile(path);
          EXPECT_EQ(TextLogIsMixw(scan), w.kind == Mixw);
          return TextLogWrittenOnLine(scan, w.kind == Mixw, path);
        };
        {
          SCOPED_TRACE(trace + ", none cut");
          EXPECT_EQ(writtenOnLine(log(w, layout, size, std::string::npos)), 0);
        }
        for (const Cut& cut : cuts) {
          SCOPED_TRACE(trace + ", cut " + cut.name);
          EXPECT_EQ(writtenOnLine(log(w, layout, size, cutAt(w, layout, size, cut))), size.cut + 1);
        }
      }
  // Lines of more widths than a scan keeps, the wider first: the narrowest
  // are kept, and tell the cut of a line written on with a contact of the
  // usual width; uncut, the log is not taken for one.
  std::string many;
  for (int i = 0; i < 20; ++i) many += WithComment(importtest::MixwContact(i), std::string(static_cast<size_t>(20 - i), ';'));
  many += importtest::MixwContact(20);
  const std::string cutLine = importtest::MixwContact(21), next = importtest::MixwContact(22);
  {
    SCOPED_TRACE("21 widths");
    const std::string path = Write("many.log", many + cutLine + next);
    EXPECT_EQ(TextLogWrittenOnLine(ScanTextLogFile(path), true, path), 0);
    Write("many.log", many + cutLine.substr(0, AfterSemicolons(cutLine, 2) + 6) + next);
    EXPECT_EQ(TextLogWrittenOnLine(ScanTextLogFile(path), true, path), 22);
  }
  // Through the reader: the log of 3,000 MixW lines whose first has no
  // locator, its line 1,500 cut and written on, fails naming the line in one
  // box and stores nothing.
  Requester_Asked();
  const ReadReport r = ReadText(Mixw, log(widths[0], layouts[0], sizes[1], cutAt(widths[0], layouts[0], sizes[1], cuts[2])),
                                "widths.log");
  EXPECT_EQ(r.error, "The log file " + (root / "widths.log").string() +
                         " cannot be read: its line 1500 holds a contact cut short, with the next contact written on "
                         "after it.");
  EXPECT_EQ(ProgramState->ldbrows, 0);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, r.error);
}

TEST_F(TextLogTest, LineOfAMegabyteIsCutWithItsErrorLine) {
  const std::string huge(1 << 20, 'x');
  const ReadReport r = ReadText(Digipan, Line(Digipan, {{2, "DL1QXA"}, {3, "20240301120000"}, {8, "14.070"}, {10, "PSK31"},
                                                        {15, huge}, {17, huge}}) +
                                             Dp("F5QXB", "20240301120000") + std::string(1 << 20, ';') + "\n");
  EXPECT_EQ(r.records, 3);
  EXPECT_EQ(r.capped, 1);
  auto rows = Rows("select length(name), error from log order by id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], std::to_string(kReaderFieldCap));
  EXPECT_NE(rows[0][1].find("Error (field too long):\tDL1QXA - 2024-03-01 - >NAME COMMENT<"), std::string::npos);
}

// After a line that the band step drops, the next row carries only its own error lines.
TEST_F(TextLogTest, DroppedLineLeavesNothingToTheNext) {
  ReadText(Digipan, Dp("QQ!1", "20240301120000", "PSK31", "", "200") + Dp("DL1QXA", "20240301120000"));
  auto rows = Rows("select callsign, error from log");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"DL1QXA", ""}));
}

}  // namespace
