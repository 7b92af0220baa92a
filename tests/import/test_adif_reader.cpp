// The ADIF field reader, the log-file loader and the reader thread, with the
// bad inputs a log file can bring.
#include "ImportTestEnv.h"

#include "platform/CustomEvents.h"
#include "platform/Threads.h"

#include <chrono>

using namespace importtest;

namespace {

TEST(GetAdifField, ReadsValuesByTagAndLength) {
  struct Case {
    std::string record, tag, want;
  } const cases[] = {
      {"<CALL:5>Q1AAA <BAND:3>20M", "<CALL:", "Q1AAA"},
      {"<CALL:5>Q1AAA <BAND:3>20M", "<BAND:", "20M"},
      {"<QSO_DATE:8:D>20240131 <X:1>Y", "<QSO_DATE:", "20240131"},
      {"<QSO_DATE:8>20240131<TIME_ON:4>1200", "<QSO_DATE:", "20240131"},
      {"<FREQ:6:N>14.074", "<FREQ:", "14.074"},
      {"<NAME:10>  Hans    <X:1>y", "<NAME:", "Hans"},
      {"<SUBMODE:5>PSK63 <MODE:3>PSK", "<MODE:", "PSK"},
      {"<MY_GRIDSQUARE:4>JO62 <GRIDSQUARE:4>FN42", "<GRIDSQUARE:", "FN42"},
      {"<CALL:3>AAA <CALL:3>BBB", "<CALL:", "AAA"},  // first occurrence wins
      {"<NAME:50>Hans ", "<NAME:", "Hans"},          // longer than the record: the rest
      {"<NAME:99999999999999999999999>Hans", "<NAME:", "Hans"},  // absurd length
      {"<NAME:-3>Hans", "<NAME:", ""},                            // no digits: length 0
      {"<NAME:X>Hans", "<NAME:", ""},
      {"<NAME:4 Hans", "<NAME:", ""},  // no ">"
      {"<CALL:5>Q1AAA", "<NAME:", ""},
      {"<NAME:7>J\xC3\xBCrgen<X:1>y", "<NAME:", "J\xC3\xBCrgen"},    // bytes counted
      {"<NAME:2>J\xC3\xBCrgen", "<NAME:", "J\xC3\xBC"},               // never half a character
      {"<QSO_DATE:8:D>", "<QSO_DATE:", ""},
      // Windows-1252: the length counts the file's bytes, one per character.
      {"<NAME:6>M\xFCller<X:1>y", "<NAME:", "M\xC3\xBCller"},
      {"<QTH:4>K\xF6ln ", "<QTH:", "K\xC3\xB6ln"},
      {"<COMMENT:9>Gr\xFC\xDF" "e #YL", "<COMMENT:", "Gr\xC3\xBC\xC3\x9F" "e #YL"},
      {"<NAME:4>Hans\xA9<X:1>y", "<NAME:", "Hans"},  // the next byte is no part of a character
      {"<NAME:3>\x80\x81\x9F", "<NAME:", "\xE2\x82\xAC\xEF\xBF\xBD\xC5\xB8"},  // unassigned byte: U+FFFD
      {"<NAME:10>Hans\r\nMaxi", "<NAME:", "Hans  Maxi"},
      // Text inside a value's length is the value's, markup too.
      {"<COMMENT:17>tnx <EOR> fer qso <NAME:4>Anna", "<NAME:", "Anna"},
      {"<COMMENT:17>ex <CALL:6>ZZ9ZZZ <CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<COMMENT:17>ex <CALL:6>ZZ9ZZZ <CALL:6>DL2BBB", "<COMMENT:", "ex <CALL:6>ZZ9ZZZ"},
      {"<NOTES:25>copied <eoh> from old log <CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<comment:14><CALL:6>ZZ9ZZZ<CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      // A length past the record's end holds nothing: what follows is read.
      {"<NAME:40>Hans <CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      // A length off by what its writer counted otherwise: characters, not
      // bytes; a line break as two bytes; Windows-1252 text in UTF-8 bytes.
      {"<NAME:6>J\xC3\xBCrgen<CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<NOTES:7>a\nb\nc\n<CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<NAME:7>J\xFCrgen<CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<NAME:7>J\xFCrgen<CALL:6>DL2BBB", "<NAME:", "J\xC3\xBCrgen"},
      // A length that ends inside markup (text glued to its end, and a tag
      // or field begun in the value reaching past it) ends where that begins.
      {"<MODE:3>CW<EOR>", "<MODE:", "CW"},
      {"<MODE:3>CW<NAME:3>BOB", "<MODE:", "CW"},
      {"<MODE:3>CW<NAME:3>BOB", "<NAME:", "BOB"},
      {"<MODE:6>CW<NAME:3>BOB", "<NAME:", "BOB"},      // into the tag's name
      {"<MODE:10>CW<NAME:3>BOB", "<NAME:", "BOB"},     // to the end of the tag
      {"<MODE:12>CW<NAME:3>BOB<X:1>y", "<NAME:", "BOB"},  // into the field's value
      {"<QTH:9>N\xDCrnberg<MODE:3>FT8", "<QTH:", "N\xC3\x9Crnberg"},
      {"<QTH:9>N\xDCrnberg<MODE:3>FT8", "<MODE:", "FT8"},
      // A length left too long over a whole field and an end mark ends where the field begins.
      {"<NAME:20>Al <QTH:6>Berlin <EOR>", "<NAME:", "Al"},
      {"<NAME:20>Al <QTH:6>Berlin <EOR>", "<QTH:", "Berlin"},
      {"<NAME:8>J\xFCrgen<CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<NAME:7>J\xC3\xBCrge<CALL:6>DL2BBB", "<CALL:", "DL2BBB"},
      // Followed by a blank, a "<" or the end, the length is taken: the markup is the value's.
      {"<NAME:20>J\xFCrgen<CALL:6>DL2BBB <X:1>y", "<CALL:", ""},
      {"<NAME:20>J\xFCrgen<CALL:6>DL2BBB<X:1>y", "<CALL:", ""},
      {"<NOTES:10>see <X:1>y", "<NOTES:", "see <X:1>y"},
      // A length written with a sign or blanks is read by its digits.
      {"<CALL:+6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<CALL: 6>DL2BBB", "<CALL:", "DL2BBB"},
      {"<CALL: +6 :S>DL2BBB<X:1>y", "<CALL:", "DL2BBB"},
      {"<NAME:-4>Hans", "<NAME:", ""},
      // A length past the record holds nothing: the value ends at the next markup.
      {"<NAME:40>Hans <CALL:6>DL2BBB", "<NAME:", "Hans"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetAdifField(c.record, c.tag), c.want) << c.record << " " << c.tag;
}

TEST(ReadAdifInputs, EqualsTheFieldReaderForEveryInput) {
  const std::string records[] = {
      "<CALL:6>DL1QXA <QSO_DATE:8:D>20240301 <MODE:3>PSK <SUBMODE:5>PSK63 <TX_POWER:3>100 <NOTES:4>#YL ",
      "<COMMENT:14><CALL:3>XYZ ab <CALL:6>DL1QXA <MY_GRIDSQUARE:4>JO62 <GRIDSQUARE:4>FN42 <CALL:3>ABC",
      "<<MODE:2>CW <MODE:3>FT8 <QSO_DATE:8>20240131<TIME_ON:4>1200 <NAME:99999999999999>rest",
      "<RST_SENT:3>599 <FREQ_RX:6>14.074 <FREQ:6>14.075 <BAND_RX:3>20M <CNTY:8>MA,ESSEX <STATE:",
      "<COMMENT:17>tnx <EOR> fer qso <NAME:4>Anna <COMMENT:17>ex <CALL:6>ZZ9ZZZ <CALL:6>DL2BBB <MODE:2>CW",
      "<NOTES:25>copied <eoh> from old log <NOTES:7>a\nb\nc\n<QSO_DATE:8>20240301<NAME:7>J\xFCrgen<TIME_ON:4>1200",
      "",
  };
  const std::pair<const char*, std::string QsoInputs::*> tags[] = {
      {"<MODE:", &QsoInputs::MODE},   {"<SUBMODE:", &QsoInputs::SUBMODE},   {"<QSO_DATE:", &QsoInputs::QSO_DATE},
      {"<CALL:", &QsoInputs::CALL},   {"<TIME_ON:", &QsoInputs::TIME_ON},   {"<FREQ:", &QsoInputs::FREQ},
      {"<BAND:", &QsoInputs::BAND},   {"<NAME:", &QsoInputs::NAME},         {"<GRIDSQUARE:", &QsoInputs::GRIDSQUARE},
      {"<MY_GRIDSQUARE:", &QsoInputs::MY_GRIDSQUARE}, {"<TX_POWER:", &QsoInputs::TX_POWER},
      {"<CNTY:", &QsoInputs::CNTY},   {"<STATE:", &QsoInputs::STATE},       {"<COMMENT:", &QsoInputs::COMMENT},
      {"<NOTES:", &QsoInputs::NOTES}};
  QsoInputs in;
  in.QTH = "left over from the last record";
  for (const std::string& r : records) {
    ReadAdifInputs(r, in);
    for (const auto& [tag, field] : tags) EXPECT_EQ(in.*field, GetAdifField(r, tag)) << r << " " << tag;
    EXPECT_EQ(in.QTH, "");
  }
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::string mode;
  std::vector<std::string> want;
};

struct LoaderTest : ImportTest {};

TEST_F(LoaderTest, SplitsRecordsAndLines) {
  const LoadCase cases[] = {
      {"header and two records", "hdr <EOH> <CALL:1>A<EOR> <CALL:1>B<eor> tail", "ADIF", {" <CALL:1>A", " <CALL:1>B"}},
      {"no header", "<CALL:1>A<EOR><CALL:1>B<EOR>", "ADIF", {"<CALL:1>A", "<CALL:1>B"}},
      {"marks in any letter case", "hdr <Eoh><CALL:1>A<Eor><CALL:1>B<eOR>", "ADIF", {"<CALL:1>A", "<CALL:1>B"}},
      {"line breaks become blanks", "<NAME:9>Hans\r\nMaxi<EOR>", "ADIF", {"<NAME:9>Hans  Maxi"}},
      {"no end mark", "<CALL:1>A <CALL:1>B", "ADIF", {"<CALL:1>A <CALL:1>B"}},
      {"marks written as fields", "hdr <eoh:0><CALL:1>A<EOR:0><CALL:1>B<eor:0>", "ADIF", {"<CALL:1>A", "<CALL:1>B"}},
      {"a field named as a mark with a value", "<EOR:1>x<CALL:1>A<EOR>", "ADIF", {"<EOR:1>x<CALL:1>A"}},
      // A value that ends before its length is kept with the length it was read by.
      {"a length running into the end mark", "<MODE:3>CW<EOR><MODE:2>CW<EOR>", "ADIF", {"<MODE:2>CW", "<MODE:2>CW"}},
      {"a trailer of no field", "<CALL:1>A<EOR>\n<APP_LoTW_EOF>\n", "ADIF", {"<CALL:1>A"}},
      {"text log ending in a break", "one\r\n\r\nthree\r\n", "LOG", {"one", "", "three"}},
      {"text log without final break", "one\r\n\r\nthree", "LOG", {"one", "", "three"}},
      {"text log ending in blanks", "one\r\n  \x1A", "LOG", {"one"}},
      {"UTF-8 mark", "\xEF\xBB\xBF<CALL:1>A<EOR>", "ADIF", {"<CALL:1>A"}},
      {"UTF-16 LE", std::string("\xFF\xFE<\0A\0:\0001\0>\0x\0<\0E\0O\0R\0>\0", 22), "ADIF", {"<A:1>x"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0<\0A\0:\0001\0>\0x\0<\0E\0O\0R\0>", 22), "ADIF", {"<A:1>x"}},
      {"an end mark after no field ends no record", "<CALL:1>A<EOR><EOR>\n<EOR><CALL:1>B<EOR>", "ADIF", {"<CALL:1>A", "<CALL:1>B"}},
      {"records keep the file's bytes", "<NAME:2>\xFF\xC3<EOR>", "ADIF", {"<NAME:2>\xFF\xC3"}},
      {"Windows-1252 line decoded", "K\xF6ln;M\xFCller\n", "LOG", {"K\xC3\xB6ln;M\xC3\xBCller"}},
      {"UTF-8 line kept", "K\xC3\xB6ln\n", "LOG", {"K\xC3\xB6ln"}},
      {"only a byte-order mark", "\xEF\xBB\xBF", "ADIF", {}},
      {"marks inside values", "<COMMENT:17>tnx <EOR> fer qso <NAME:4>Anna<EOR><NOTES:25>copied <eoh> from old log<EOR>",
       "ADIF", {"<COMMENT:17>tnx <EOR> fer qso <NAME:4>Anna", "<NOTES:25>copied <eoh> from old log"}},
      {"a length past the file's end holds no mark", "<CALL:1>A<NAME:50>x<EOR>", "ADIF", {"<CALL:1>A<NAME:50>x"}},
      // Its bytes so counted give the length at its last letter: the line break after it is no part of it.
      {"a length counting line breaks as two bytes", "<NOTES:7>a\nb\nc\n<EOR><CALL:1>B<EOR>", "ADIF",
       {"<NOTES:5>a b c ", "<CALL:1>B"}},
  };
  for (const LoadCase& c : cases) {
    std::vector<std::string> list;
    int64_t n = LoadLogFile(list, c.mode, Write("f.adi", c.bytes));
    EXPECT_EQ(n, static_cast<int64_t>(c.want.size())) << c.name;
    EXPECT_EQ(list, c.want) << c.name;
  }
}

// The file is read in pieces of a megabyte: a value that holds a mark is the
// value's also where a piece ends inside it or inside its field's opening.
TEST_F(LoaderTest, ValuesHoldMarksAcrossPieces) {
  const std::string filler = "<CALL:1>A<EOR>";
  const std::string record = "<COMMENT:20>abcdefghij<EOR>klmno<NAME:1>Z";
  for (const size_t cut : {size_t{3}, size_t{14}, size_t{25}}) {
    SCOPED_TRACE(cut);
    std::string log;
    while (log.size() + filler.size() <= (size_t{1} << 20) - cut) log += filler;
    const size_t fillers = log.size() / filler.size();
    log += std::string((size_t{1} << 20) - cut - log.size(), ' ') + record + "<EOR>";
    std::vector<std::string> list;
    ASSERT_EQ(LoadLogFile(list, "ADIF", Write("pieces.adi", log)), static_cast<int64_t>(fillers + 1));
    EXPECT_EQ(list.back().substr(list.back().find('<')), record);
  }
}

// A value of any length is read by its length, its marks the value's: one
// held whole (up to a few megabytes) and one passed through the stream alike.
// The record keeps of it what a reader takes of a long value
// (kReaderValueTake), so a record stays small and reads back the same. (A
// multi-line field: a single-line one holds no line break.)
TEST_F(LoaderTest, LongValuesHoldMarksAndTheRecordKeepsWhatTheFrameKeeps) {
  for (const size_t size : {size_t{300000}, size_t{5} << 20}) {
    SCOPED_TRACE(size);
    const std::string value = "x<EOR><CALL:6>ZZ9ZZZ<EOR>\n" + std::string(size, 'c') + " end";
    const std::string log = "<NOTES:" + std::to_string(value.size()) + ">" + value + "<CALL:6>DL1ABC<EOR><CALL:1>B<EOR>";
    std::vector<std::string> list;
    ASSERT_EQ(LoadLogFile(list, "ADIF", Write("long.adi", log)), 2);
    EXPECT_EQ(GetAdifField(list[0], "<CALL:"), "DL1ABC");
    EXPECT_LT(list[0].size(), kReaderValueTake + 64);
    const std::string comment = GetAdifField(list[0], "<NOTES:");
    EXPECT_GT(comment.size(), kReaderFieldCap);
    EXPECT_EQ(comment.substr(0, kReaderFieldCap), value.substr(0, kReaderFieldCap).replace(25, 1, " "));
    EXPECT_EQ(list[1], "<CALL:1>B");
  }
}

TEST_F(LoaderTest, UnreadableFilesGiveMinusOneAndLeaveTheList) {
  std::vector<std::string> list{"kept"};
  EXPECT_EQ(LoadLogFile(list, "ADIF", (root / "missing.adi").string()), -1);
  EXPECT_EQ(LoadLogFile(list, "ADIF", Write("empty.adi", "")), -1);
  EXPECT_EQ(LoadLogFile(list, "ADIF", root.string()), -1);  // a folder
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

TEST_F(LoaderTest, EmptyPathReadsTheCurrentLogSource) {
  CurrentLogSource->File = Write("cur.adi", "<CALL:1>A<EOR>");
  std::vector<std::string> list;
  EXPECT_EQ(LoadLogFile(list, "ADIF", ""), 1);
}

// ---------------------------------------------------------------- the reader

std::string Good(const std::string& call, const std::string& date = "20240301", const std::string& time = "1200",
                 const std::string& band = "20M", const std::string& mode = "PSK") {
  return Rec({{"CALL", call}, {"QSO_DATE", date}, {"TIME_ON", time}, {"BAND", band}, {"MODE", mode}});
}

TEST_F(ImportTest, ReaderThreadFillsTheDatabaseAndPostsLogLoaded) {
  CurrentLogSource->File = Write("log.adi", "x<EOH>" + Good("DL1QXA") + Good("F5QXB") + Good("K1QXD"));
  EXPECT_TRUE(RunReaderThread(ReadAdifLog, 4242));
  EXPECT_EQ(ProgramState->ldbrows, 3);
  EXPECT_EQ(Rows("select count(1) from log")[0][0], "3");
}

TEST_F(ImportTest, FailedOrEmptyReadsStoreTheTrueRowCount) {
  const std::string good = Good("DL1QXA");
  struct Case {
    const char* name;
    std::string path;
    int64_t records;
    std::string error;  // what the read says, its file's path after the text
  } const cases[] = {
      {"missing file", (root / "nothing.adi").string(), -1, "The log file could not be read: "},
      {"empty file", Write("e.adi", ""), -1, "The log file is empty: "},
      // What a crash that kept the file's size leaves.
      {"zero bytes only", Write("z.adi", std::string(4096, '\0')), 0, "holds no ADIF log: it holds no text."},
      {"header only", Write("h.adi", "hdr <EOH>\n"), 0, ""},
      // Counted as the contact the read leaves out, and the read fails.
      {"cut inside its value", Write("n.adi", "<CALL:6>DL1QXA <MODE:3>PS"), 1, "cannot be read: it ends inside the record that begins on line 1, cut short."},
      {"all phone", Write("p.adi", Good("DL1QXA", "20240301", "1200", "20M", "SSB")), 1, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Read(Write("first.adi", good + Good("F5QXB"))).stored, 2);
    ASSERT_EQ(ProgramState->ldbrows, 2);
    ReadReport r = Read(c.path);
    if (c.error.empty()) EXPECT_EQ(r.error, "") << c.name;
    else EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    if (!c.error.empty()) {
      EXPECT_NE(r.error.find(c.path), std::string::npos) << c.name << ": " << r.error;
    }
    EXPECT_EQ(r.records, c.records) << c.name;
    EXPECT_EQ(ProgramState->ldbrows, 0) << c.name;
    EXPECT_EQ(Rows("select count(1) from log")[0][0], "0") << c.name;
  }
}

TEST_F(ImportTest, BadInputKeepsEveryOtherContact) {
  const std::string a = Good("DL1QXA"), b = Good("F5QXB", "20240302"), c = Good("JA1QXH", "20240303");
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  auto endingIn = [](std::string record, const char* mark) { return record.replace(record.find("<EOR>"), 5, mark); };
  struct Case {
    const char* name;
    std::string bytes;
    int64_t stored;
  } const cases[] = {
      {"binary garbage", binary, 0},
      {"binary between records", a + binary + "<EOR>" + b, 2},
      {"no header", a + b + c, 3},
      {"end mark inside a value", a + "<COMMENT:12>abc<EOR>defgh " + b + c, 3},
      {"header mark inside a value", a + "<COMMENT:12>abc<EOH>defgh <CALL:6>F5QXB <EOR>" + b + c, 3},
      {"length beyond the file", a + b + "<CALL:6>JA1QXH <QSO_DATE:8>20240303 <BAND:3>20M <MODE:3>PSK <TIME_ON:4>1200 "
                                         "<NAME:900000000000>Taro<EOR>",
       3},
      {"an opening without a length before the field",
       a + b + "<CALL:-1>x <CALL:6>JA1QXH <QSO_DATE:8>20240303 <BAND:3>20M <MODE:3>PSK <TIME_ON:4>1200 <EOR>", 3},
      {"negative and non-numeric lengths",
       a + b + "<CALL:6>JA1QXH <QSO_DATE:8>20240303 <BAND:3>20M <MODE:3>PSK <TIME_ON:4>1200 <NAME:-4>Taro <QTH:x>y<EOR>",
       3},
      {"lower and mixed case tags",
       "<call:6>DL1QXA <qso_date:8>20240301 <Time_On:4>1200 <bAnD:3>20m <mode:3>psk <eor>" + b + c, 3},
      {"end and header marks in any case", "log <Eoh>\n" + endingIn(a, "<Eor>") + endingIn(b, "<eOr>") + c, 3},
      {"byte-order mark", "\xEF\xBB\xBF" + a + b + c, 3},
      {"length counting characters",
       a + "<CALL:6>JA1QXH <NAME:6>J\xC3\xBCrgen<QSO_DATE:8>20240303 <BAND:3>20M <MODE:3>PSK <TIME_ON:4>1200 <EOR>" + b, 3},
  };
  for (const Case& k : cases) {
    ReadReport r = Read(Write("bad.adi", k.bytes));
    EXPECT_EQ(r.stored, k.stored) << k.name;
    EXPECT_EQ(ProgramState->ldbrows, k.stored) << k.name;
  }
}

// Markup inside a value's length is the value's: it neither ends the record
// nor hides the fields after it, nor gives the contact its own field.
TEST_F(ImportTest, MarkupInsideValuesIsTheValues) {
  const std::string log = "log <EOH>\n" + Good("DL1AAA") + "<COMMENT:17>tnx <EOR> fer qso <NAME:4>Anna " +
                          Good("DL1BBB").substr(0, Good("DL1BBB").find("<EOR>")) + "<EOR>\n" +
                          "<COMMENT:17>ex <CALL:6>ZZ9ZZZ " + Good("DL2BBB") +
                          Good("DL3CCC").insert(0, "<NOTES:25>copied <eoh> from old log ");
  const ReadReport r = Read(Write("markup.adi", log));
  EXPECT_EQ(r.records, 4);
  EXPECT_EQ(r.stored, 4);
  EXPECT_EQ(Rows("select callsign, name from log order by id"),
            (std::vector<std::vector<std::string>>{{"DL1AAA", ""}, {"DL1BBB", "ANNA"}, {"DL2BBB", ""}, {"DL3CCC", ""}}));
}

// Writers count a non-ASCII value's length in bytes or in characters, and a
// line break as one byte or two: a length off by that difference reads each
// field found, and the value whole.
TEST_F(ImportTest, LengthsCountedOtherwiseReadEachValueWhole) {
  const std::string rest = "<QSO_DATE:8>20240301<TIME_ON:4>1200<BAND:3>20M<MODE:2>CW<EOR>\n";
  const std::string log =
      // UTF-8, lengths in characters.
      "<NAME:6>J\xC3\xBCrgen<QTH:7>M\xC3\xBCnchen<CALL:6>DL1AAA" + rest +
      // Windows-1252, lengths in the bytes of UTF-8.
      "<NAME:7>M\xFCller<QTH:5>K\xF6ln<CALL:6>DL2BBB" + rest +
      // Line breaks of one byte counted as two.
      "<COMMENT:9>a\nb\nc\nd\n<CALL:6>DL3CCC" + rest;
  const ReadReport r = Read(Write("counted.adi", log));
  EXPECT_EQ(r.stored, 3);
  EXPECT_EQ(Rows("select callsign, name, qth, qsodate from log order by id"),
            (std::vector<std::vector<std::string>>{{"DL1AAA", "J\xC3\x9CRGEN", "M\xC3\x9CNCHEN", "20240301"},
                                                   {"DL2BBB", "M\xC3\x9CLLER", "K\xC3\x96LN", "20240301"},
                                                   {"DL3CCC", "", "", "20240301"}}));
}

TEST_F(ImportTest, FaultyContactsAreKeptWithTheirErrors) {
  std::string log = Good("DL1QXA") + Rec({{"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}}) +
                    Rec({{"CALL", "F5QXB"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}}) +
                    Good("I2QXC", "19441231") + Good("G3QXC", "20991301") + Good("K1QXD", "20240301", "1200", "", "FT8") +
                    Rec({{"CALL", "DL2QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1300"}, {"FREQ", "200"}, {"MODE", "CW"}}) +
                    Rec({{"CALL", "DL3QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1300"}, {"FREQ", "14.074"}, {"MODE", "FT8"}}) +
                    Good("DL1QXA") + Good("DL1QXA", "20240301", "1200", "40M");
  ReadReport r = Read(Write("faults.adi", log));
  EXPECT_EQ(r.records, 10);
  EXPECT_EQ(r.droppedBand, 1);  // 200 MHz lies in no band
  EXPECT_EQ(r.duplicates, 1);   // the repeated DL1QXA on 20M
  EXPECT_EQ(r.stored, 8);
  auto rows = Rows("select callsign, qsodate, band, error, valid_agb from log order by id");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[1][0], "");  // no call: the call step writes nothing but the error
  EXPECT_NE(rows[1][3].find("Error (not allowed signs in CALL):\t><"), std::string::npos) << rows[1][3];
  EXPECT_EQ(rows[2][1], "0");  // no date
  EXPECT_NE(rows[2][3].find("Error (QSO date is faulty):\t>F5QXB< - 0--0"), std::string::npos) << rows[2][3];
  EXPECT_NE(rows[3][3].find("QSO date is faulty"), std::string::npos);  // 1944
  EXPECT_NE(rows[4][3].find("QSO date is faulty"), std::string::npos);  // month 13 of 2099
  EXPECT_EQ(rows[3][4], "0");
  EXPECT_EQ(rows[5][2], "");     // neither band nor frequency
  EXPECT_EQ(rows[6][2], "20M");  // from 14.074
  EXPECT_EQ(rows[7][2], "40M");
}

TEST_F(ImportTest, ValuesAreStoredExactlyOnce) {
  std::string log = Rec({{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"},
                         {"MODE", "CW"}, {"NAME", "O'Hara \"Bud\""}, {"QTH", "L'Aquila"}, {"STATE", "X'Y"}});
  Read(Write("q.adi", log));
  auto rows = Rows("select name, qth, state, spec from log");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "O'HARA \"BUD\"");
  EXPECT_EQ(rows[0][1], "L'AQUILA");
  EXPECT_EQ(rows[0][2], "X'Y");
  EXPECT_EQ(rows[0][3], "");
}

TEST_F(ImportTest, UnicodeTextIsUpperCasedAndKept) {
  std::string log = Rec({{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"},
                         {"MODE", "CW"}, {"NAME", "J\xC3\xBCrgen"}, {"QTH", "Montr\xC3\xA9" "al"}});
  Read(Write("u.adi", log));
  auto rows = Rows("select name, qth from log");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "J\xC3\x9CRGEN");
  EXPECT_EQ(rows[0][1], "MONTR\xC3\x89" "AL");
}

TEST_F(ImportTest, WindowsTextKeepsEveryCharacter) {
  // Lengths count the bytes of a Windows-1252 file: one per character.
  std::string log = Rec({{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"},
                         {"MODE", "CW"}, {"NAME", "M\xFCller"}, {"QTH", "K\xF6ln"}, {"COMMENT", "Gr\xFC\xDF" "e #YL"}}) +
                    Rec({{"CALL", "F5QXB"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"},
                         {"MODE", "CW"}, {"NAME", "Ren\xE9"}});
  ReadReport r = Read(Write("w.adi", log));
  EXPECT_EQ(r.stored, 2);
  auto rows = Rows("select name, qth, yl from log order by id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "M\xC3\x9CLLER");
  EXPECT_EQ(rows[0][1], "K\xC3\x96LN");
  EXPECT_EQ(rows[0][2], "1");  // the "#YL" keyword is read whole
  EXPECT_EQ(rows[1][0], "REN\xC3\x89");
}

TEST_F(ImportTest, ErrorNumbersRunOnAcrossLogsAndPerLogCountersRestart) {
  const std::string log = Good("Q1") + Good("Q2", "20240302");
  Read(Write("e.adi", log));
  auto first = Rows("select error from log order by id");
  Read(Write("e.adi", log));
  auto second = Rows("select error from log order by id");
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  auto number = [](const std::string& e) { return std::stoll(e.substr(0, 4)); };
  EXPECT_EQ(number(first[1][0]), number(first[0][0]) + 1);
  EXPECT_EQ(number(second[0][0]), number(first[1][0]) + 1);
  EXPECT_EQ(first[0][0].find("\r\n"), std::string::npos);  // the final line break is removed
}


// A length that runs into the markup after its value (one byte too long, as a
// hand edit leaves it, or counted in the bytes of UTF-8 for a Windows-1252
// file) ends the value where that markup begins: the next field and the next
// record stay whole, and no value keeps a piece of a tag. A length written
// with a sign or blanks is read by its digits.
TEST_F(ImportTest, LengthsThatRunIntoMarkupEndWhereItBegins) {
  const std::string when = "<QSO_DATE:8>20240302<TIME_ON:4>1200<BAND:3>20M";
  struct Case {
    const char* name;
    std::string record;  // the second of three
    std::vector<std::string> want;  // its call, mode, name and QTH
  } const cases[] = {
      {"one byte too long before the end mark", "<CALL:6>DL2BBB" + when + "<MODE:3>CW<EOR>\n", {"DL2BBB", "CW", "", ""}},
      {"two bytes too long", "<CALL:6>DL2BBB" + when + "<MODE:4>CW<EOR>\n", {"DL2BBB", "CW", "", ""}},
      {"into a lower-case end mark", "<CALL:6>DL2BBB" + when + "<MODE:3>CW<eor>", {"DL2BBB", "CW", "", ""}},
      {"into an end mark written as a field", "<CALL:6>DL2BBB" + when + "<MODE:4>CW<EOR:0>", {"DL2BBB", "CW", "", ""}},
      {"into the next tag", "<CALL:6>DL2BBB" + when + "<MODE:3>CW<NAME:3>BOB<EOR>\n", {"DL2BBB", "CW", "BOB", ""}},
      {"to the end of the next tag", "<CALL:6>DL2BBB" + when + "<MODE:10>CW<NAME:3>BOB<EOR>\n", {"DL2BBB", "CW", "BOB", ""}},
      {"into the next value", "<CALL:6>DL2BBB" + when + "<MODE:12>CW<NAME:3>BOB<EOR>\n", {"DL2BBB", "CW", "BOB", ""}},
      {"Windows-1252 counted in UTF-8 bytes", "<CALL:6>DL2BBB" + when + "<QTH:9>N\xDCrnberg<MODE:3>FT8<EOR>\n",
       {"DL2BBB", "FT8", "", "N\xC3\x9CRNBERG"}},
      {"a length with a sign", "<CALL:+6>DL2BBB" + when + "<MODE:+2>CW<EOR>\n", {"DL2BBB", "CW", "", ""}},
      {"a length after a blank", "<CALL: 6>DL2BBB" + when + "<MODE: 2>CW<EOR>\n", {"DL2BBB", "CW", "", ""}},
      {"a length between blanks", "<CALL: +6 :S>DL2BBB" + when + "<MODE:2 >CW<EOR>\n", {"DL2BBB", "CW", "", ""}},
  };
  for (const Case& c : cases) {
    for (const bool last : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (last ? ", the last record" : ""));
      const std::string log = Good("DL1AAA") + (last ? Good("DL3CCC") + c.record : c.record + Good("DL3CCC"));
      const ReadReport r = Read(Write("into.adi", log));
      EXPECT_EQ(r.records, 3);
      EXPECT_EQ(r.stored, 3);
      const auto rows = Rows("select callsign, mode, name, qth from log order by callsign");
      ASSERT_EQ(rows.size(), 3u);
      EXPECT_EQ(rows[0][0], "DL1AAA");
      EXPECT_EQ(rows[1], c.want);
      EXPECT_EQ(rows[2][0], "DL3CCC");
      EXPECT_EQ(Rows("select count(1) from log where instr(callsign || mode || name || qth || comment, '<') > 0")[0][0], "0");
    }
  }
}

// A value over 128 KiB (a pasted log in the notes) is read by its length as
// a shorter one is: the markup it holds gives no contact and hides no field,
// its length one too long or counting its line breaks as two bytes ends it as
// it ends a short value, and it is stored cut to the frame's cap. The same
// for a value of megabytes, which the reader passes through the stream.
TEST_F(ImportTest, LongValuesAreReadByTheirLength) {
  enum Off { Exact, OneTooLong, LineBreaksCountedTwice };
  struct Case {
    size_t size;
    Off off;
    int contacts;
  } const cases[] = {
      {200 << 10, Exact, 4}, {200 << 10, OneTooLong, 4}, {200 << 10, LineBreaksCountedTwice, 4},
      {5 << 20, Exact, 2},   {5 << 20, OneTooLong, 2},   {5 << 20, LineBreaksCountedTwice, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, off " + std::to_string(c.off));
    std::string log = "pasted notes <EOH>\n";
    for (int i = 0; i < c.contacts; ++i) {
      std::string notes = "old log: " + Good("ZZ9ZZZ") + "<NOTES:3>abc\n";
      if (c.off == LineBreaksCountedTwice) notes += std::string(30, '\n');
      notes += std::string(c.size - notes.size(), 'n');
      const size_t declared = notes.size() + (c.off == OneTooLong ? 1 : c.off == LineBreaksCountedTwice ? 30 : 0);
      log += "<NOTES:" + std::to_string(declared) + ">" + notes + Good("DL" + std::to_string(i + 1) + "AAA");
    }
    const ReadReport r = Read(Write("notes.adi", log));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.records, c.contacts);
    EXPECT_EQ(r.stored, c.contacts);
    EXPECT_EQ(r.capped, c.contacts);
    const auto rows = Rows("select callsign, instr(error, 'field too long') > 0, instr(error, '>NOTES<') > 0 from log order by id");
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.contacts));
    for (int i = 0; i < c.contacts; ++i)
      EXPECT_EQ(rows[static_cast<size_t>(i)], (std::vector<std::string>{"DL" + std::to_string(i + 1) + "AAA", "1", "1"}));
  }
}

// A length left as it was after the value was edited shorter runs over the
// record's end mark into the next record. Where the value holds that mark
// followed by nothing but line breaks and whole fields, and its length ends
// inside a field or right before one its record already holds, the mark ends
// the value and its record, whatever the break between records, for the
// last record too. A value that holds an end mark followed by other text, a
// whole pasted record, or that ends in a mark before a field of its own
// record keeps its text.
TEST_F(ImportTest, ALengthNotCorrectedAfterAnEditEndsAtItsRecordsEndMark) {
  const std::string head = "<CALL:6>DL1AAA<QSO_DATE:8>20240301<TIME_ON:4>1200<BAND:3>20M<MODE:2>CW";
  auto next = [](const std::string& br) {
    return br + "<CALL:6>DL2BBB <QSO_DATE:8>20240302 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>" + br;
  };
  const std::string third = Good("DL3CCC", "20240303");
  // The calls and QTHs of the records of text as the reader reads them.
  auto contacts = [&](const std::string& text) {
    std::vector<std::string> records;
    LoadLogFile(records, "ADIF", Write("edited.adi", text));
    std::vector<std::vector<std::string>> out;
    QsoInputs in;
    for (const std::string& r : records) {
      ReadAdifContact(r, in);
      out.push_back({in.CALL, in.QTH});
    }
    return out;
  };
  const std::vector<std::vector<std::string>> all{{"DL1AAA", "BERLIN"}, {"DL2BBB", ""}, {"DL3CCC", ""}},
      allLast{{"DL3CCC", ""}, {"DL1AAA", "BERLIN"}, {"DL2BBB", ""}};
  for (const std::string br : {"\n", "\r\n"}) {
    // From the mark alone to past the next record's call, date and time, into its band.
    const size_t most = ("Berlin<EOR>" + next(br)).find("<BAND") + 3;
    for (size_t length = 11; length <= most; ++length) {
      for (const bool last : {false, true}) {
        SCOPED_TRACE("length " + std::to_string(length) + (br.size() == 2 ? ", CR LF" : ", LF") + (last ? ", last" : ""));
        const std::string edited = head + "<QTH:" + std::to_string(length) + ">Berlin<EOR>" + next(br);
        EXPECT_EQ(contacts("log <EOH>" + br + (last ? third + edited : edited + third)), last ? allLast : all);
      }
    }
  }
  // Through the reader, as the issue of a hand edit shows it.
  const ReadReport r = Read(Write("edited.adi", head + "<QTH:50>Berlin<EOR>" + next("\n") + third));
  EXPECT_EQ(r.records, 3);
  EXPECT_EQ(r.stored, 3);
  EXPECT_EQ(Rows("select callsign, qth from log order by callsign"), all);

  // Values that hold an end mark and keep it.
  auto field = [](const std::string& name, const std::string& value) {
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value;
  };
  struct Kept {
    const char* name;
    std::string record;  // the first of two
    std::string qth;     // its QTH as read
  } const kept[] = {
      {"an end mark followed by text", head + field("QTH", "see <EOR> in the log") + "<EOR>\n", "SEE <EOR> IN THE LOG"},
      {"a pasted record whole", field("QTH", "old: <CALL:6>ZZ9ZZZ <MODE:2>CW <EOR>") + "\n" + head + "<EOR>\n",
       "OLD: <CALL:6>ZZ9ZZZ <MODE:2>CW <EOR>"},
      // On one line: a QTH holds no line break.
      {"a pasted start of a record before the record's own fields",
       field("QTH", "old: <EOR> <CALL:6>ZZ9ZZZ <MODE:2>CW") + head + "<EOR>\n", "OLD: <EOR> <CALL:6>ZZ9ZZZ <MODE:2>CW"},
      {"an end mark at the value's end before a field the record lacks",
       head + field("QTH", "Berlin<EOR>") + "\n<NAME:3>BOB<EOR>\n", "BERLIN<EOR>"},
  };
  for (const Kept& k : kept) {
    EXPECT_EQ(contacts(k.record + third), (std::vector<std::vector<std::string>>{{"DL1AAA", k.qth}, {"DL3CCC", ""}}))
        << k.name;
  }
}

// Where the file writes CR LF between its records it was never converted, so
// its writer counted a lone LF inside a value as the one byte it is: the
// declared length stands, and markup pasted near the end of a value of LF
// lines gives no contact. In a file that writes LF between its records, a
// line break counted as two bytes is still allowed for.
TEST_F(ImportTest, LineBreaksCountedTwiceOnlyWhereTheFileShowsNoCrLf) {
  std::string lines;
  while (lines.size() < (200 << 10)) lines += "a line of old notes\n";
  const std::string address = "Main St\nBerlin\nMitte\nGermany\nEU\n<EOR>";
  struct Case {
    const char* name;
    const char* field;
    std::string value;
    std::string qth;  // as stored
  } const cases[] = {
      {"200 KiB of LF lines, a contact pasted at their end", "NOTES", lines + "\n" + Good("ZZ9ZZZ") + "<NOTES:3>abc", ""},
      // A multi-line field: a QTH holds no line break.
      {"an address of five LF lines ending in an end mark", "ADDRESS", address, ""},
  };
  for (const Case& c : cases) {
    for (const std::string br : {"\r\n", " \r\n"}) {
      for (const bool first : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (br.size() == 3 ? ", a blank before the break" : "") +
                     (first ? ", in the first record" : ", in the second"));
        auto rec = [&](const std::string& call, const std::string& date, bool with) {
          return (with ? "<" + std::string(c.field) + ":" + std::to_string(c.value.size()) + ">" + c.value + " " : "") +
                 "<CALL:6>" + call + " <QSO_DATE:8>" + date + " <TIME_ON:4>1200 <BAND:3>20M <MODE:3>PSK <EOR>" + br;
        };
        const std::string log = (first ? "" : "log <EOH>" + br) + rec("DL1AAA", "20240301", first) +
                                rec("DL2BBB", "20240302", !first) + rec("DL3CCC", "20240303", false);
        const ReadReport r = Read(Write("crlf.adi", log));
        EXPECT_EQ(r.records, 3);
        const std::string a = first ? c.qth : "", b = first ? "" : c.qth;
        EXPECT_EQ(Rows("select callsign, qth from log order by callsign"),
                  (std::vector<std::vector<std::string>>{{"DL1AAA", a}, {"DL2BBB", b}, {"DL3CCC", ""}}));
      }
    }
  }
  // A converted file: LF everywhere, the lengths counting CR LF. The next
  // record begins with a field the first lacks, so only the allowance for its
  // line breaks ends the QTH at its end mark.
  const std::string qth = "l1\nl2\nl3\nl4\nl5\nl6";
  const std::string converted = "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:3>PSK <QTH:" +
                                std::to_string(qth.size() + 5) + ">" + qth + "<EOR>\n<FREQ:6>14.070 " +
                                Good("DL2BBB", "20240302");
  EXPECT_EQ(Read(Write("converted.adi", converted)).stored, 2);
  EXPECT_EQ(Rows("select callsign, qth from log order by callsign"),
            (std::vector<std::vector<std::string>>{{"DL1AAA", "L1 L2 L3 L4 L5 L6"}, {"DL2BBB", ""}}));
}

// The last record without its end mark is read when it is whole, as it is
// with its end mark written as a field or cut by the end of the file; one cut
// inside a value or a field's opening fails naming the file and the line
// where it begins, and stores nothing, as a cut ADX file does. Text of no field after the last end mark
// is no record.
TEST_F(ImportTest, ALastRecordWithoutItsEndIsReadWholeAndFailsCut) {
  const std::string a = Good("DL1AAA"), b = Good("DL2BBB", "20240302");
  const std::string c = Good("DL3CCC", "20240303").substr(0, Good("DL3CCC").find("<EOR>"));
  struct Case {
    const char* name;
    std::string tail;
    bool cut;
  } const cases[] = {
      {"no end mark", c, false},
      {"no end mark, then line breaks", c + "\r\n\r\n", false},
      {"an end mark written as a field", c + "<EOR:0>", false},
      {"in lower case", c + "<eor:0>\n", false},
      {"the end mark cut", c + "<EO", false},
      {"only its first byte", c + "<", false},
      {"a trailer of no field", c + "<EOR>\n<APP_LoTW_EOF>\n", false},
      {"text of no field", c + "<EOR>\nReport: 3 records\n", false},
      {"cut inside its last value", c.substr(0, c.size() - 2), true},
      {"cut inside its call", c.substr(0, c.find("DL3CCC") + 3), true},
      {"cut inside a field's opening", c + "<NAME:", true},
      {"cut inside a length", c + "<NAME:1", true},
      {"cut after an opening's name", c + "<NAME", true},
      // A record cut inside its first field's name, with or without the zero tail a crash leaves.
      {"a record cut after its first \"<\"", "<", true},
      {"a record cut after \"<E\"", "<E", true},
      {"a record cut after \"<C\"", "<C", true},
      {"a record cut after \"<CALL\"", "<CALL", true},
      {"a record cut after \"<CA\", then zeros", "<CA" + std::string(512, '\0'), true},
      {"a record cut after \"<CAL\", then zeros", "<CAL" + std::string(512, '\0'), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(Read(Write("first.adi", a + b)).stored, 2);
    Requester_Asked();
    const std::string path = Write("last.adi", "log <EOH>\n" + a + b + k.tail);
    const ReadReport r = Read(path);
    EXPECT_EQ(r.records, 3);  // a cut record counted as the one the read leaves out
    EXPECT_EQ(r.stored, k.cut ? 0 : 3);
    EXPECT_EQ(ProgramState->ldbrows, k.cut ? 0 : 3);
    if (!k.cut) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(Rows("select callsign, qsodate from log order by id"),
                (std::vector<std::vector<std::string>>{{"DL1AAA", "20240301"}, {"DL2BBB", "20240302"}, {"DL3CCC", "20240303"}}));
      continue;
    }
    EXPECT_EQ(r.error, "The ADIF file " + path + " cannot be read: it ends inside the record that begins on line 4, cut short.");
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, r.error);
  }
}

// The calls and the named inputs of the records of the ADIF text at path, as the reader takes them.
std::vector<std::vector<std::string>> ReadInputs(const std::string& path,
                                                 std::initializer_list<std::string QsoInputs::*> fields) {
  std::vector<std::string> records;
  EXPECT_GE(LoadLogFile(records, "ADIF", path), 0);
  std::vector<std::vector<std::string>> out;
  QsoInputs in;
  for (const std::string& r : records) {
    ReadAdifContact(r, in);
    out.push_back({in.CALL});
    for (auto f : fields) out.back().push_back(in.*f);
  }
  return out;
}

// A length left too long that runs past the next record's end mark: the
// walk from the value's end mark (or a whole field of its record) passes
// whole fields, end marks, blanks, line breaks and the text between records,
// so every length from the right one to past the third record after it ends
// the value where it was meant to end and loses no record, with CR LF or LF,
// in the middle of the file or in its last record, and for a record of more
// than 64 fields too.
TEST_F(ImportTest, ALengthOverWholeRecordsEndsWhereItsValueEnds) {
  auto rec = [](const std::string& call, const std::string& br, const std::string& between) {
    return "<CALL:6>" + call + " <QSO_DATE:8>20240302 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <RST_SENT:3>599 <EOR>" +
           br + between;
  };
  std::string many;
  for (int i = 0; i < 80; ++i) many += "<APP_TC_" + std::to_string(i) + ":1>" + std::to_string(i % 10) + " ";
  const std::string head = "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW ";
  struct Value {
    const char* name;
    std::string head;      // the record's fields before the value
    std::string field;     // its opening up to the length
    std::string text;      // its text, up to its record's end mark
    size_t right;          // its right length
    std::string between;   // what lies after each record's end mark and line break
    std::string name1, qth1;  // its record's NAME and QTH as read
  } const values[] = {
      {"a QTH", head, "<QTH:", "Berlin", 6, "", "", "BERLIN"},
      {"a NAME before a whole field", head, "<NAME:", "Al <QTH:6>Berlin ", 2, "", "AL", "BERLIN"},
      {"a QTH after 80 fields", many + head, "<QTH:", "Berlin", 6, "", "", "BERLIN"},
      {"a QTH, text between records", head, "<QTH:", "Berlin", 6, "next record:", "", "BERLIN"},
  };
  const std::string calls[] = {"DL2BBB", "DL3CCC", "DL4DDD", "DL5EEE"};
  for (const Value& v : values) {
    for (const std::string br : {"\n", "\r\n"}) {
      const std::string between = v.between.empty() ? "" : v.between + br;
      const std::string first = "log <EOH>" + br + rec("DL0AAA", br, between);
      const std::string own = v.text + "<EOR>" + br + between;
      std::string after;  // the records after the value's
      for (const std::string& c : calls) after += rec(c, br, between);
      for (const bool last : {false, true}) {
        // In the middle: to past the third record after it, into the fourth's call.
        // As the last record: to past the file's end.
        const size_t most = last ? own.size() + 20 : own.size() + after.rfind(calls[3]) + 3;
        for (size_t length = v.right; length <= most; ++length) {
          SCOPED_TRACE(std::string(v.name) + ", length " + std::to_string(length) +
                       (br.size() == 2 ? ", CR LF" : ", LF") + (last ? ", last" : ""));
          const std::string log = first + v.head + v.field + std::to_string(length) + ">" + own + (last ? "" : after);
          std::vector<std::vector<std::string>> want{{"DL0AAA", "", ""}, {"DL1AAA", v.name1, v.qth1}};
          // Whole fields that end right before their record's end mark are the value's: valid ADIF.
          // And so are they where the single line's length is one byte
          // short of them, or runs over the blank after them into the end
          // mark: a writer's slip.
          if (v.field == "<NAME:" && length >= 15 && length <= 21)
            want[1] = {"DL1AAA", "AL <QTH:6>BERLIN", ""};
          // So is the last record's own end mark where the file ends right
          // after it; a line break after it is no single-line value's.
          if (last && v.between.empty() && length == v.text.size() + 5) {
            const std::string whole = UpperCaseRecord(v.text + "<EOR>");
            want[1] = v.field == "<NAME:" ? std::vector<std::string>{"DL1AAA", whole, ""}
                                          : std::vector<std::string>{"DL1AAA", "", whole};
          }
          if (!last)
            for (const std::string& c : calls) want.push_back({c, "", ""});
          ASSERT_EQ(ReadInputs(Write("over.adi", log), {&QsoInputs::NAME, &QsoInputs::QTH}), want);
        }
      }
    }
  }
}

// A value kept by its length though it holds markup: valid ADIF, whose
// length the walk leaves as it is.
TEST_F(ImportTest, ValidLengthsOfValuesHoldingMarkupStandAfterTheWalk) {
  const std::string head = "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW ";
  const std::string next = "<CALL:6>DL2BBB <MODE:2>CW <EOR>\n";
  auto field = [](const std::string& name, const std::string& value) {
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value;
  };
  struct Case {
    const char* name;
    std::string log;
    std::vector<std::vector<std::string>> want;  // call, QTH and notes of each record
  } const cases[] = {
      {"a length ending right before a field its record lacks, after a whole record",
       head + field("NOTES", "Berlin<EOR>\n" + next) + "<FREQ:6>14.070 <EOR>\n" + Good("DL3CCC"),
       {{"DL1AAA", "", "BERLIN<EOR> <CALL:6>DL2BBB <MODE:2>CW <EOR>"}, {"DL3CCC", "", ""}}},
      {"whole fields right before the record's end mark",
       head + field("QTH", "old: " + next.substr(0, 25)) + "<EOR>\n" + Good("DL3CCC"),
       {{"DL1AAA", "OLD: <CALL:6>DL2BBB <MODE:2>CW", ""}, {"DL3CCC", "", ""}}},
      {"an end mark right before another", head + field("QTH", "Berlin<EOR>") + "<EOR>\n" + Good("DL3CCC"),
       {{"DL1AAA", "BERLIN<EOR>", ""}, {"DL3CCC", "", ""}}},
      {"a pasted record and more than a few KiB of text at the file's end",
       head + field("NOTES", "old: <EOR>\n" + next + std::string(5000, 'n')),
       {{"DL1AAA", "", "OLD: <EOR> " + UpperCaseRecord(next.substr(0, next.size() - 1)) + " " + std::string(5000, 'N')}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadInputs(Write("kept.adi", c.log), {&QsoInputs::QTH, &QsoInputs::NOTES}), c.want) << c.name;
}

// A value over 4 MiB, which the reader passes through the stream, ends as a
// short one does: every length from the right one to past the first record
// after it and around the ends of the three records after it, with CR LF or
// LF, in the middle and as the last record.
TEST_F(ImportTest, ALengthOverWholeRecordsEndsAStreamedValueAsAHeldOne) {
  const std::string head = "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW ";
  const std::string text = "Berlin" + std::string((size_t{4} << 20) + 10, ' ');  // its text, then blanks
  const std::string calls[] = {"DL2BBB", "DL3CCC", "DL4DDD"};
  for (const std::string br : {"\n", "\r\n"}) {
    const std::string own = text + "<EOR>" + br;
    std::string after;
    std::vector<size_t> lengths;
    for (const std::string& c : calls) {
      after += "<CALL:6>" + c + " <QSO_DATE:8>20240302 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>" + br;
      for (size_t back = 0; back <= 6 + br.size(); ++back) lengths.push_back(own.size() + after.size() - back);
    }
    for (size_t length = text.size(); length < own.size() + after.find(br) + br.size(); ++length)
      lengths.push_back(length);
    lengths.push_back(own.size() + after.size() + 1);  // past the file's end
    for (const bool last : {false, true}) {
      const std::string log = "log <EOH>" + br + Good("DL0AAA");
      for (const size_t length : lengths) {
        if (last && length > own.size() + 1) continue;
        SCOPED_TRACE("length " + std::to_string(length) + (br.size() == 2 ? ", CR LF" : ", LF") +
                     (last ? ", last" : ""));
        std::vector<std::vector<std::string>> want{{"DL0AAA", ""}, {"DL1AAA", "BERLIN"}};
        if (!last)
          for (const std::string& c : calls) want.push_back({c, ""});
        const std::string path =
            Write("streamed.adi", log + head + "<QTH:" + std::to_string(length) + ">" + own + (last ? "" : after));
        auto got = ReadInputs(path, {&QsoInputs::QTH});
        // The last record's own end mark where the file ends after it: valid
        // ADIF, the QTH is all its length says, kept to the frame's cap.
        if (last && length >= text.size() + 5 && length <= own.size() && got.size() == 2 && got[1][1].size() > kReaderFieldCap &&
            got[1][1].starts_with("BERLIN  "))
          got[1][1] = "BERLIN";
        ASSERT_EQ(got, want);
      }
    }
  }
}

// One length typo in a log of 50,000 contacts loses none of them: values
// held whole (3,000, 30,000, and 2,000,000, whose walk goes on for more than
// a megabyte) and passed through the stream (4 MiB and a byte, 5,000,000).
TEST_F(ImportTest, OneLengthTypoInALogOf50000ContactsLosesNone) {
  constexpr int kContacts = 50000, kTypo = 100;
  for (const uint64_t typo :
       {uint64_t{3000}, uint64_t{30000}, uint64_t{2000000}, (uint64_t{4} << 20) + 1, uint64_t{5000000}}) {
    SCOPED_TRACE(typo);
    std::string log = "generated <EOH>\n";
    log.reserve(kContacts * 210);
    for (int i = 0; i < kContacts; ++i) {
      std::string c = AdifContact(i);
      if (i == kTypo) c.insert(c.find("<EOR>"), "<QTH:" + std::to_string(typo) + ">Berlin");
      log += c;
    }
    ASSERT_GT(log.size(), 2 * typo);
    const ReadReport r = Read(Write("typo.adi", log));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.records, kContacts);
    EXPECT_EQ(r.stored, kContacts);
    EXPECT_EQ(Rows("select count(distinct callsign), sum(qth <> '') from log")[0],
              (std::vector<std::string>{std::to_string(kContacts), "1"}));
    EXPECT_EQ(Rows("select qth from log where callsign = 'DL" + std::to_string(100000 + kTypo) + "'")[0][0], "BERLIN");
  }
}

}  // namespace
