// Logs that end inside a contact: one their logger is still writing while they
// are read, and one a crash left cut with its tail zero-filled. A log that
// grows is read with its whole contacts, and a last one still being written is
// left out and named; one that did not grow fails naming the file. Zero bytes
// that end a file are its tail, a run of them between whole lines or records
// is passed over, and any other makes the file no log.
#include "ImportTestEnv.h"
#include "foundation/FastString.h"

#include <thread>

using namespace importtest;

namespace {

using LogKind = ChangingLog;
constexpr const LogKind& kAdif = kAdifLog;
constexpr const LogKind& kMixw = kMixwLog;
const LogKind* const kKinds[] = {&kAdifLog, &kDigipanLog, &kMixwLog};

// A log of this many contacts is longer than a piece of the stream (a
// megabyte): a change after the first piece comes before the read's end.
constexpr int kContacts = 6000;

std::string Contacts(const LogKind& kind, int count, int first = 0) {
  std::string text;
  for (int i = first; i < first + count; ++i) text += kind.contact(i);
  return text;
}

std::string Call(int i) { return "DL" + std::to_string(100000 + i); }

// The contact i as its logger has written it so far: its first half (ADIF:
// inside its NAME value), or up to a field's end (ADIF: between two fields).
std::string Half(const LogKind& kind, int i) {
  const std::string c = kind.contact(i);
  return c.substr(0, c.size() / 2);
}
std::string UpToMode(int i) {
  const std::string c = AdifContact(i);
  return c.substr(0, c.find("<NAME:"));
}
// The contact whole, without its line break or its end mark.
std::string Unended(const LogKind& kind, int i) {
  std::string c = kind.contact(i);
  return c.substr(0, &kind == &kAdif ? c.find("<EOR>") : c.size() - 2);
}

struct UnfinishedLogTest : ImportTest {
  ReadReport ReadAs(const LogKind& kind, const std::string& path) {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = kind.logType;
    CurrentLogSource->ProgramName = kind.name;
    CurrentLogSource->File = path;
    Requester_Asked();
    kind.reader(5);
    return ReaderFrame_LastReport();
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& row : Rows("select callsign from log order by id")) out.push_back(row[0]);
    return out;
  }
};

std::vector<std::string> CallsOf(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(Call(i));
  return out;
}

// The refusal of a log cut inside the contact that begins on line.
std::string CutText(const LogKind& kind, const std::string& path, int64_t line) {
  const std::string n = std::to_string(line);
  return &kind == &kAdif
             ? "The ADIF file " + path + " cannot be read: it ends inside the record that begins on line " + n + ", cut short."
             : "The log file " + path + " cannot be read: its last line, line " + n + ", ends inside a contact, cut short.";
}

// The read refused as cut short with error: nothing stored, and one box
// that says so.
void ExpectRefusedAsCut(const ReadReport& r, const std::vector<RequesterRecord>& asked, const std::string& error) {
  EXPECT_EQ(r.error, error);
  EXPECT_FALSE(r.committed);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, r.error);
}

// Appended to at each stage of the read (the scan or count, the read's first
// piece, the middle of the read): the whole contacts it gained are read, and
// a last one still being written is left out, named in the read's note (the
// read shows no box: the end of its check says it); the read is stored. The first pass of MixW and Digipan scans the lines, of ADIF counts
// the records; the second reads them.
TEST_F(UnfinishedLogTest, ALogThatGrowsWhileItIsReadKeepsItsWholeContactsAndLeavesOutOneBeingWritten) {
  constexpr int kAdded = 40;
  struct Stage {
    const char* name;
    int pass;
    int64_t at;  // bytes of the pass, in tenths of the file
  } const stages[] = {{"during the scan", 1, 1}, {"as the read begins", 2, 0}, {"during the read", 2, 5}};
  struct Tail {
    const char* name;
    std::string (*text)(const LogKind& kind, int i);
    bool adifOnly;
  } const tails[] = {
      {"a contact half written", Half, false},
      {"a contact without its line break or end mark", Unended, false},
      {"a record cut between its fields", [](const LogKind&, int i) { return UpToMode(i); }, true},
  };
  for (const LogKind* kind : kKinds)
    for (const Stage& stage : stages)
      for (const Tail& tail : tails) {
        if (tail.adifOnly && kind != &kAdif) continue;
        SCOPED_TRACE(std::string(kind->name) + ", " + stage.name + ", " + tail.name);
        const std::string text = Contacts(*kind, kContacts);
        const std::string path = Write("growing.log", text);
        const std::string added = Contacts(*kind, kAdded, kContacts) + tail.text(*kind, kContacts + kAdded);
        ReadReport r;
        {
          ActDuringRead act(stage.pass, static_cast<int64_t>(text.size()) * stage.at / 10,
                            [&] { std::ofstream(path, std::ios::binary | std::ios::app) << added; });
          r = ReadAs(*kind, path);
          EXPECT_TRUE(act.acted);
        }
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.committed);
        EXPECT_EQ(r.note, GrewWhileReadText(path));
        EXPECT_EQ(Calls(), CallsOf(kContacts + kAdded));
        EXPECT_TRUE(Requester_Asked().empty());  // the end of its check says the note
        EXPECT_EQ(CurrentLogSource->LogType, kind->logType);
      }
}

// The logger writes the last contact while the log is read: the file held it
// in part when the read began. Written to its end during the read, it is
// read; still unfinished when the read ends, it is left out and named. A file
// that did not change fails naming it, as one cut by a crash.
TEST_F(UnfinishedLogTest, ALastContactBeingWrittenIsReadWhenItsLoggerEndsItAndLeftOutWhenNot) {
  enum class Then { Ended, StillWritten, Nothing };
  struct Case {
    const char* name;
    int pass;  // 0: nothing happens
    Then then;
  } const cases[] = {
      {"ended during the scan", 1, Then::Ended},
      {"ended during the read", 2, Then::Ended},
      {"written on during the scan", 1, Then::StillWritten},
      {"written on during the read", 2, Then::StillWritten},
      {"no more written", 0, Then::Nothing},
  };
  for (const LogKind* kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind->name) + ", " + c.name);
      const std::string last = kind->contact(kContacts);
      const size_t begun = last.size() / 3;
      const std::string text = Contacts(*kind, kContacts) + last.substr(0, begun);
      const std::string path = Write("writing.log", text);
      const std::string more =
          c.then == Then::Ended ? last.substr(begun) : last.substr(begun, last.size() / 3);
      ReadReport r;
      {
        ActDuringRead act(c.pass, static_cast<int64_t>(text.size()) / 10,
                          [&] { std::ofstream(path, std::ios::binary | std::ios::app) << more; });
        r = ReadAs(*kind, path);
        EXPECT_EQ(act.acted, c.pass != 0);
      }
      const auto asked = Requester_Asked();
      if (c.then == Then::Nothing) {
        ExpectRefusedAsCut(r, asked, CutText(*kind, path, kContacts + 1));
        continue;
      }
      EXPECT_EQ(r.error, "");
      EXPECT_TRUE(r.committed);
      const bool ended = c.then == Then::Ended;
      EXPECT_EQ(Calls(), CallsOf(kContacts + (ended ? 1 : 0)));
      EXPECT_EQ(r.note, ended ? "" : GrewWhileReadText(path));
      EXPECT_TRUE(asked.empty());
    }
}

// A small log is read in far less time than its logger takes between the
// parts of a contact: the read reaches the end of a file that ends inside one
// before the logger writes on. Its logger's next part, a moment after the
// read's end, tells it from a file a crash cut: the whole contacts are stored,
// the one being written left out and named.
TEST_F(UnfinishedLogTest, ASmallLogItsLoggerWritesOnJustAfterTheReadEndsIsKept) {
  constexpr int kSmall = 20;
  for (const LogKind* kind : kKinds) {
    SCOPED_TRACE(kind->name);
    const std::string text = Contacts(*kind, kSmall) + Half(*kind, kSmall);
    const std::string path = Write("small.log", text);
    const std::string last = kind->contact(kSmall);
    std::thread logger;
    ReadReport r;
    {
      ActDuringRead act(2, static_cast<int64_t>(text.size()), [&] {
        logger = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          std::ofstream(path, std::ios::binary | std::ios::app) << last.substr(last.size() / 2, last.size() / 4);
        });
      });
      r = ReadAs(*kind, path);
      EXPECT_TRUE(act.acted);
    }
    if (logger.joinable()) logger.join();
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.committed);
    EXPECT_EQ(r.note, GrewWhileReadText(path));
    EXPECT_EQ(Calls(), CallsOf(kSmall));
  }
}

// The logger's next parts, written on the reading thread: once the read's
// own pass (the second) has found the end of the file, by a read that got no
// byte more, so that nothing written then is read; and at each read after
// the first of the pass after it, which counts what the read left out, up to
// onCount times.
struct LoggerAfterTheRead {
  std::map<const LogTextStream*, int> passOf;
  int passes = 0;
  bool ended = false;
  LoggerAfterTheRead(std::function<void()> atEnd, int onCount, std::function<void()> onCountRead) {
    LogTextStream_FileReadForTests = [=, this](const LogTextStream& s, int64_t from, int64_t to) mutable {
      if (from == 0) passOf[&s] = ++passes;
      if (passOf[&s] == 2 && from == to && !ended) {
        ended = true;
        atEnd();
      } else if (passOf[&s] == 3 && from > 0 && onCount > 0) {
        --onCount;
        onCountRead();
      }
    };
  }
  ~LoggerAfterTheRead() { LogTextStream_FileReadForTests = nullptr; }
};

// The read reaches the end of a log whose last contact is being written; its
// logger then ends it and writes more before the note is made: the note
// counts the contacts the read left out as the file stands then, the one
// being written with the whole ones after it, and no contact begun after
// them. A logger that goes on writing while they are counted ends no count:
// the file is counted as it stood.
TEST_F(UnfinishedLogTest, TheNoteOfALogThatGrewCountsTheContactsItsLoggerWroteAfterTheOneBeingWritten) {
  constexpr int kSmall = 20;
  const std::string grew = " grew while it was read: its last contact, still being written, ";
  struct Case {
    const char* name;
    int whole;          // whole contacts written after the one being written
    bool begun;         // and half of the next one
    int writtenOnCount;  // contacts written at the count's reads
    const char* note;   // after the file's name and the text above
  } const cases[] = {
      {"the contact ended, nothing after it", 0, false, 0, "was left out. Open the log again to check it too."},
      {"the contact ended, one after it", 1, false, 0,
       "and the contact written after it were left out. Open the log again to check them too."},
      {"the contact ended, 218 after it", 218, false, 0,
       "and the 218 contacts written after it were left out. Open the log again to check them too."},
      {"the contact ended, 218 after it and one begun", 218, true, 0,
       "and the 218 contacts written after it were left out. Open the log again to check them too."},
      {"20 after it, more written while they are counted", 20, false, 500,
       "and the 20 contacts written after it were left out. Open the log again to check them too."},
  };
  for (const LogKind* kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind->name) + ", " + c.name);
      const std::string last = kind->contact(kSmall);
      const std::string path = Write("growing.log", Contacts(*kind, kSmall) + Half(*kind, kSmall));
      std::string later = last.substr(Half(*kind, kSmall).size()) + Contacts(*kind, c.whole, kSmall + 1);
      if (c.begun) later += Half(*kind, kSmall + 1 + c.whole);
      int next = kSmall + 1 + c.whole;
      auto append = [&](const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::app) << text; };
      ReadReport r;
      {
        LoggerAfterTheRead logger([&] { append(later); }, c.writtenOnCount, [&] { append(kind->contact(next++)); });
        r = ReadAs(*kind, path);
        EXPECT_TRUE(logger.ended);
      }
      EXPECT_EQ(r.error, "");
      EXPECT_TRUE(r.committed);
      EXPECT_EQ(r.note, "The log file " + path + grew + c.note);
      EXPECT_EQ(Calls(), CallsOf(kSmall));
      EXPECT_TRUE(Requester_Asked().empty());
    }
}

// A log caught while its logger writes a value that holds a pasted record,
// right after the pasted end mark or a few bytes before it: the file ends
// inside that value's length, a log still being written, whatever the value
// holds so far. Its logger's next part, a moment after the read's end, keeps
// its whole contacts; a file that does not grow fails as cut short, never as
// a record written on after a cut, for nothing came after it.
TEST_F(UnfinishedLogTest, ALogCaughtInsideAValueHoldingAPastedRecordIsALogStillBeingWritten) {
  constexpr int kSmall = 20;
  const std::string pasted = "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <TIME_ON:4>0101 <BAND:3>15M <MODE:2>CW <EOR>";
  const std::string last = Rec({{"CALL", Call(kSmall)}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"},
                                {"COMMENT", "pse QSL " + pasted + " tnx"}, {"BAND", "20M"}, {"MODE", "CW"}});
  const size_t pastedEnd = last.find(pasted) + pasted.size();
  for (const size_t caught : {pastedEnd, pastedEnd - 5})
    for (const bool writesOn : {false, true}) {
      SCOPED_TRACE(std::string(caught == pastedEnd ? "right after the pasted end mark" : "5 bytes before it") +
                   (writesOn ? ", written on" : ", no more written"));
      const std::string path = Write("pasted.adi", Contacts(kAdif, kSmall) + last.substr(0, caught));
      std::thread logger;
      ReadReport r;
      {
        ActDuringRead act(2, 1, [&] {
          if (writesOn)
            logger = std::thread([&] {
              std::this_thread::sleep_for(std::chrono::milliseconds(300));
              std::ofstream(path, std::ios::binary | std::ios::app) << last.substr(caught, 4);
            });
        });
        r = ReadAs(kAdif, path);
      }
      if (logger.joinable()) logger.join();
      const auto asked = Requester_Asked();
      if (!writesOn) {
        ExpectRefusedAsCut(r, asked, CutText(kAdif, path, kSmall + 1));
        continue;
      }
      EXPECT_EQ(r.error, "");
      EXPECT_TRUE(r.committed);
      EXPECT_EQ(r.note, GrewWhileReadText(path));
      EXPECT_EQ(Calls(), CallsOf(kSmall));
      EXPECT_TRUE(asked.empty());
    }
}

// ---------------------------------------------------------------- a crash's zero fill

// The log's last contact, cut inside each of its fields (at its middle) as a
// crash leaves it, then zero bytes to the file's old size. Text logs: every
// field but the last, whose cut leaves the line whole.
std::vector<std::string> CutsInsideEachField(const LogKind& kind, const std::string& last) {
  std::vector<std::string> cuts;
  if (&kind == &kAdif) {
    for (size_t open = last.find('<'); open != std::string::npos && last.compare(open, 5, "<EOR>") != 0;
         open = last.find('<', open + 1)) {
      const size_t value = last.find('>', open) + 1, end = last.find(' ', value);
      cuts.push_back(last.substr(0, value + (end - value) / 2 + (end - value == 1)));
      // Inside the opening of a field after the first: before it, the record holds nothing yet.
      if (open > 0) cuts.push_back(last.substr(0, open + 3));
    }
    return cuts;
  }
  const size_t fields = static_cast<size_t>(std::count(last.begin(), last.end(), ';'));
  for (size_t f = 0, start = 0; f < fields; ++f) {
    const size_t end = last.find(';', start);
    cuts.push_back(last.substr(0, start + (end - start + 1) / 2));
    start = end + 1;
  }
  return cuts;
}

TEST(ZeroFilledLogs, ZeroBytesThatEndAFileAreItsTailAndWhatTheyCutIsCut) {
  for (const LogKind* kind : kKinds) {
    const std::string whole = Contacts(*kind, 3);
    const std::string last = kind->contact(3);
    for (const std::string& cut : CutsInsideEachField(*kind, last))
      for (const size_t zeros : {size_t{0}, size_t{1}, size_t{512}, size_t{4096}}) {
        SCOPED_TRACE(std::string(kind->name) + ", cut to " + cut + ", " + std::to_string(zeros) + " zero bytes");
        LogSplit split;
        const std::string text = whole + cut + std::string(zeros, '\0');
        LogTextStream_OpenMemory(split.text, text);
        if (kind == &kAdif) {
          int records = 0;
          while (NextAdifRecord(split, nullptr)) ++records;
          EXPECT_EQ(records, 3);
          EXPECT_TRUE(split.cut);
          EXPECT_FALSE(split.zeroSeen);
          continue;
        }
        const TextLogScan scan = ScanTextLines(split);
        EXPECT_EQ(scan.lines, 4);
        EXPECT_FALSE(split.zeroSeen);
        EXPECT_FALSE(TextLogCutMessage(scan, kind == &kMixw, "f").empty());
      }
    // Whole, with or without its break or end mark: a zero tail changes nothing.
    for (const std::string& end : {kind->contact(3), Unended(*kind, 3)})
      for (const size_t zeros : {size_t{1}, size_t{512}, size_t{4096}}) {
        SCOPED_TRACE(std::string(kind->name) + ", whole, " + std::to_string(zeros) + " zero bytes");
        std::vector<std::string> elements;
        EXPECT_EQ(SplitLogData(whole + end + std::string(zeros, '\0'), kind == &kAdif ? "ADIF" : "LOG", elements), 4);
        EXPECT_EQ(elements.back().find('\0'), std::string::npos);
      }
  }
  // In UTF-16 the tail is of zero units.
  const std::string cut = "<CALL:6>DL1AAA <MODE:6>OLI";
  std::string utf16 = "\xFF\xFE";
  for (char c : cut) utf16 += std::string{c, '\0'};
  utf16 += std::string(512, '\0');
  LogSplit split;
  LogTextStream_OpenMemory(split.text, utf16);
  EXPECT_FALSE(NextAdifRecord(split, nullptr));
  EXPECT_TRUE(split.cut);
}

// A stream gives its source's text whole and takes no more memory for its
// pieces than what is left of the source (of a file, at least a floor of
// 64 KiB): a reader that opens many small logs must not allocate and clear a
// megabyte for each. A UTF-16 surrogate pair that straddles two pieces comes
// whole.
TEST(LogTextStreamPieces, TheTextComesWholeInPiecesNoLargerThanItsSource) {
  const std::string contact = AdifContact(1);
  std::string big;
  while (big.size() < (size_t{3} << 20) + 7) big += contact;
  // UTF-16 LE: the high surrogate of U+1F600 the last whole unit of the first
  // piece (the mark's third byte is carried into it), then its low surrogate.
  std::string utf16 = "\xFF\xFE";
  std::string utf16Text;
  for (size_t i = 0; i < (size_t{1} << 19) - 1; ++i) utf16 += std::string{'a', '\0'}, utf16Text += 'a';
  utf16 += std::string("\x3D\xD8\x00\xDE", 4);
  utf16Text += "\xF0\x9F\x98\x80";
  for (const char c : contact) utf16 += std::string{c, '\0'}, utf16Text += c;
  struct Case {
    const char* name;
    std::string bytes, text;
    bool file;
    size_t heldMost;  // the most the stream's buffers may hold
  } cases[] = {
      {"a small log in memory", contact, contact, false, size_t{1} << 10},
      {"a small log file", contact, contact, true, size_t{64} << 10},
      {"a log of megabytes in memory", big, big, false, size_t{2} << 20},
      {"a log file of megabytes", big, big, true, size_t{2} << 20},
      {"UTF-16 in memory, a pair across two pieces", utf16, utf16Text, false, size_t{2} << 20},
      {"a small UTF-16 log file", "\xFF\xFE" + std::string{'D', '\0', 'L', '\0'}, "DL", true, size_t{64} << 10},
  };
  const fs::path folder = MakeTempFolder("pieces");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogTextStream s;
    const std::string path = (folder / "log").string();
    if (c.file) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
      ASSERT_TRUE(LogTextStream_Open(s, path));
    } else {
      LogTextStream_OpenMemory(s, c.bytes);
    }
    std::string piece, text;
    size_t held = 0;
    while (LogTextStream_Read(s, piece)) {
      text += piece;
      held = std::max({held, piece.capacity(), s.raw.capacity()});
    }
    EXPECT_TRUE(text == c.text) << "first differs at byte "
                                << std::mismatch(text.begin(), text.end(), c.text.begin(), c.text.end()).first - text.begin();
    EXPECT_LE(held, c.heldMost + 16);
  }
  fs::remove_all(folder);
}

// Zero bytes between whole lines or records, with the logger's later ones
// after them, are passed over; inside a line, a value or between the fields of
// a record they make the file no log.
TEST(ZeroFilledLogs, ZeroRunsBetweenWholeContactsArePassedOverAndInsideOneAreNoLog) {
  for (const LogKind* kind : kKinds)
    for (const size_t zeros : {size_t{1}, size_t{512}, size_t{4096}}) {
      SCOPED_TRACE(std::string(kind->name) + ", " + std::to_string(zeros) + " zero bytes");
      const std::string z(zeros, '\0'), a = kind->contact(0), b = kind->contact(1), c = kind->contact(2);
      const bool adif = kind == &kAdif;
      auto read = [&](const std::string& text, bool& zeroSeen) {
        LogSplit split;
        LogTextStream_OpenMemory(split.text, text);
        int64_t n = 0;
        if (adif) {
          while (NextAdifRecord(split, nullptr)) ++n;
        } else {
          n = ScanTextLines(split).lines;
        }
        zeroSeen = split.zeroSeen;
        return n;
      };
      bool zeroSeen = false;
      EXPECT_EQ(read(a + z + b + z + c, zeroSeen), 3);
      EXPECT_FALSE(zeroSeen);
      // Inside a contact: in the middle of a value, at a line's end, after a field.
      const size_t middle = a.find("00000") + 2;
      for (const std::string& damaged :
           {a.substr(0, middle) + z + a.substr(middle) + b, a.substr(0, a.size() - 2) + z + a.substr(a.size() - 2) + b,
            adif ? a.substr(0, a.find("<QSO_DATE")) + z + a.substr(a.find("<QSO_DATE")) : z.substr(0, 0) + z + a}) {
        read(damaged, zeroSeen);
        EXPECT_TRUE(zeroSeen) << damaged.size();
      }
    }
}

// A value of megabytes passes through the stream: a zero byte inside it makes
// the file no log, and one between the records that a length left too long
// ran over (given back to them) does not.
TEST(ZeroFilledLogs, AValuePassedThroughTheStreamIsNoLogWithAZeroByteInsideIt) {
  const std::string head = "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW ";
  const std::string big(size_t{5} << 20, 'x');
  // The log goes on past the length's end, a run of zero bytes between its first two records.
  std::string next = AdifContact(1) + std::string(512, '\0');
  int contacts = 1;
  while (next.size() < 5100000) next += AdifContact(++contacts);
  struct Case {
    const char* name;
    std::string text;
    int records;
    bool zeroSeen;
  } const cases[] = {
      {"a zero byte inside the value", head + "<NOTES:" + std::to_string(big.size()) + ">" + big.substr(0, 100) + '\0' +
                                           big.substr(101) + " <EOR>\n" + AdifContact(1),
       0, true},
      {"zero bytes between records a length ran over",
       head + "<QTH:5000000>Berlin<EOR>\n" + next, contacts + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogSplit split;
    LogTextStream_OpenMemory(split.text, c.text);
    int records = 0;
    while (NextAdifRecord(split, nullptr)) ++records;
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(split.zeroSeen, c.zeroSeen);
  }
}

// Through the reader: the cut and zero-filled log fails naming the file and
// stores nothing, one with zero bytes between its contacts is read whole, and
// one with zero bytes inside a contact fails as no log.
TEST_F(UnfinishedLogTest, ZeroFilledLogsThroughTheReader) {
  for (const LogKind* kind : kKinds) {
    const std::string z(512, '\0'), whole = Contacts(*kind, 3), last = kind->contact(3);
    const bool adif = kind == &kAdif;
    const std::string noLog = adif ? "cannot be read: it holds zero bytes inside a record." : "The log file is not a text log: ";
    struct Case {
      const char* name;
      std::string text;
      int64_t rows;  // -1: fails cut; -2: fails as no log
    } const cases[] = {
        {"cut and zero-filled", whole + last.substr(0, last.size() / 2) + z, -1},
        {"zero bytes between contacts", kind->contact(0) + z + Contacts(*kind, 3, 1), 4},
        {"whole, then zero bytes", whole + last + z, 4},
        {"zero bytes inside a contact", whole + last.substr(0, 20) + z + last.substr(20), -2},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind->name) + ", " + c.name);
      const std::string path = Write("zero.log", c.text);
      const ReadReport r = ReadAs(*kind, path);
      const auto asked = Requester_Asked();
      if (c.rows >= 0) {
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(Calls(), CallsOf(static_cast<int>(c.rows)));
        EXPECT_TRUE(asked.empty());
        continue;
      }
      EXPECT_EQ(ProgramState->ldbrows, 0);
      if (c.rows == -1) EXPECT_EQ(r.error, CutText(*kind, path, 4));
      else EXPECT_NE(r.error.find(noLog), std::string::npos) << r.error;
      EXPECT_NE(r.error.find(path), std::string::npos);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, r.error);
    }
  }
}

// ---------------------------------------------------------------- a crash's cut, written on

// The contact a crash cut: an ADIF record of six fields ending in its end
// mark, or a text log's line without its break.
const std::string kSixFields =
    "<CALL:6>DL2BBB <QSO_DATE:8>20240102 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <NAME:3>Bob <EOR>";
std::string CutOne(const LogKind& kind) { return &kind == &kAdif ? kSixFields : Unended(kind, 99000); }

// Where CutOne is cut in each kind of byte. ADIF: inside an opening's name,
// after its ":", inside a value, after a whole field (and inside the end
// mark). A text log: inside the call, the date, the name, and right after a
// field's ";".
std::vector<size_t> CutsOfEachKind(const LogKind& kind, bool endMark = false) {
  const std::string cut = CutOne(kind);
  if (&kind == &kAdif) {
    std::vector<size_t> at{cut.find("<QSO_D") + 6, cut.find("<QSO_DATE:") + 10, cut.find("20240") + 5,
                           cut.find("1200") + 5};
    if (endMark) at.push_back(cut.find("<EOR>") + 3);
    return at;
  }
  auto semicolon = [&](int n) {
    size_t p = 0;
    while (n-- > 0) p = cut.find(';', p) + 1;
    return p;
  };
  return {semicolon(1) + 3, semicolon(2) + 6, semicolon(14) + 50, semicolon(10)};
}

std::string WithLf(std::string text) {
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
  return text;
}

// What one pass over text gives: the contacts before it stops, and the line
// (from 1) of the contact cut short with the next written on after it that
// it stops at (0: none). ADIF splits its records; a text log scans its lines
// and looks at each.
struct WrittenOnPass {
  int64_t contacts = 0;
  int64_t line = 0;
  bool operator==(const WrittenOnPass&) const = default;
};
std::ostream& operator<<(std::ostream& o, const WrittenOnPass& p) {
  return o << p.contacts << " contacts, stopped at line " << p.line;
}
WrittenOnPass PassOver(const LogKind& kind, const std::string& text) {
  WrittenOnPass out;
  LogSplit split;
  LogTextStream_OpenMemory(split.text, text);
  if (&kind == &kAdif) {
    while (NextAdifRecord(split, nullptr)) ++out.contacts;
    EXPECT_FALSE(split.cut || split.zeroSeen);
    if (split.writtenOn)
      out.line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(split.writtenOnAt), '\n');
    return out;
  }
  const TextLogScan scan = ScanTextLines(split);
  LogSplit lines;
  LogTextStream_OpenMemory(lines.text, text);
  std::string line;
  for (int64_t n = 1; NextLogLine(lines, &line); ++n, ++out.contacts)
    if (TextLineWrittenOn(scan, &kind == &kMixw, line)) {
      out.line = n;
      break;
    }
  return out;
}

// A contact cut at any byte, and the contacts its logger wrote when it was
// started again: an ADIF record's directly after the cut, after blanks or a
// line break; a text log's on the same line. The pass stops at the line where
// the cut contact begins, in a small log and in the middle of thousands of
// contacts (past the stream's first piece), whether or not the logger's last
// contact ends in its end mark or line break. Left with "<" and part of the
// first field's name (ADIF), or part of a line's first field (a text log: the
// next line's first field holds it), the cut is lost text before the next
// contact, which is read as it is.
// Whole contacts, and ones that merely look like two, read as they are.
TEST(CutAndWrittenOnLogs, APassStopsAtTheLineOfAContactCutAtAnyByteAndWrittenOn) {
  for (const LogKind* kind : kKinds) {
    const bool adif = kind == &kAdif;
    const std::string cut = CutOne(*kind);
    const std::vector<std::string> afterCut = adif ? std::vector<std::string>{"", " ", "\r\n", "\n"}
                                                   : std::vector<std::string>{""};
    // A text log's cut inside its first field, or an ADIF record's inside "<CALL".
    const size_t lostText = adif ? std::string("<CALL").size() : cut.find(';');
    for (const int before : {2, kContacts})
      for (const bool lf : {false, true}) {
        if (lf && adif) continue;  // ADIF's records are ended by LF alone
        const std::string head = Contacts(*kind, before);
        // The logger's later contacts: three, or one without its end mark or
        // line break (the file's last, which ends the cut record's text).
        const std::pair<std::string, int> tails[] = {{Contacts(*kind, 3, before + 1), 3},
                                                     {Unended(*kind, before + 1), 1}};
        // Every byte in the small log; in the log of thousands, a byte of each kind.
        std::vector<size_t> cuts = CutsOfEachKind(*kind, true);
        if (before != kContacts) {
          cuts.clear();
          for (size_t k = 1; k <= cut.size() - (adif ? 1 : 0); ++k) cuts.push_back(k);
        }
        // The last contact unended: in the small log.
        for (size_t t = 0; t < (before == kContacts ? 1u : 2u); ++t)
          for (const std::string& gap : afterCut)
            for (const size_t k : cuts) {
              const std::string text = head + cut.substr(0, k) + gap + tails[t].first;
              SCOPED_TRACE(std::string(kind->name) + ", " + std::to_string(before) + " before, cut to " +
                           cut.substr(0, k) + "|" + gap + (lf ? ", LF" : "") + (t ? ", the last contact unended" : ""));
              const WrittenOnPass want =
                  k <= lostText ? WrittenOnPass{before + tails[t].second, 0} : WrittenOnPass{before, before + 1};
              ASSERT_EQ(PassOver(*kind, lf ? WithLf(text) : text), want);
            }
      }
  }
  // Whole contacts, and ones that merely look like two: all read.
  const std::string a = AdifContact(0), b = AdifContact(1);
  const std::string mixw = Unended(kMixw, 0), digipan = Unended(kDigipanLog, 0);
  const auto mixwWith = [&](const std::string& comment) {
    const size_t field17 = mixw.find(";rome;") + 6;
    return mixw.substr(0, field17) + comment + mixw.substr(field17) + "\r\n";
  };
  const std::string pasted = "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <EOR>";
  struct Case {
    const char* name;
    const LogKind* kind;
    std::string text;
    int64_t contacts;
  } const cases[] = {
      {"ADIF: the cut record whole", &kAdif, a + kSixFields + "\n" + b, 3},
      {"ADIF: a record that holds its call again, last", &kAdif,
       a + "<CALL:6>VE3QXF <QSO_DATE:8>20240306 <MODE:4>RTTY <CALL:6>VE9ZZZ <EOR>\n" + b, 3},
      {"ADIF: a record of its first field twice and no other", &kAdif, a + "<CALL:6>DL1AAA <CALL:6>DL1AAB <EOR>\n" + b, 3},
      {"ADIF: a field other than the first twice", &kAdif,
       a + "<CALL:6>DL1AAA <NAME:3>Bob <QSO_DATE:8>20240306 <NAME:3>Ann <EOR>\n" + b, 3},
      {"ADIF: a record pasted into a comment by its length", &kAdif,
       a + "<CALL:6>DL1AAA <COMMENT:" + std::to_string(pasted.size()) + ">" + pasted + " <QSO_DATE:8>20240306 <EOR>\n" + b,
       3},
      {"ADIF: an opening cut before its '>' inside a comment by its length", &kAdif,
       a + "<CALL:6>DL1AAA <COMMENT:14><QSO_DATE:8 x <NAME:3>Ann <EOR>\n" + b, 3},
      {"ADIF: a header that holds a call, records after it", &kAdif,
       "<PROGRAMID:3>abc <CALL:6>DL9QXZ <EOH>\n" + a + b, 2},
      {"ADIF: '<' and the start of a name between records", &kAdif, a + "<CALL < <CA\n" + b, 2},
      {"MixW: a comment of one ';'", &kMixw, mixwWith("tnx; 73") + MixwContact(1), 2},
      {"MixW: a comment of two ';' holding a call and a date", &kMixw,
       mixwWith("qsl via;dl1abc;20240301") + MixwContact(1), 2},
      {"MixW: a line of more fields than the others", &kMixw, MixwContact(0) + mixw + ";;\r\n" + MixwContact(1), 3},
      {"MixW: empty lines", &kMixw, MixwContact(0) + "\r\n\r\n" + MixwContact(1), 4},
      {"Digipan: a comment of two ';'", &kDigipanLog, digipan + "tnx;73;gl\r\n" + DigipanContact(1), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PassOver(*c.kind, c.text), (WrittenOnPass{c.contacts, 0}));
  }
}

// ---------------------------------------------------------------- records that differ in their fields

// Where each record of an ADIF text begins (its first field) and where the
// next begins, read by their lengths past the header: the records a test cuts.
struct RecordSpan {
  size_t begins, next;
};
std::vector<RecordSpan> RecordSpans(const std::string& text) {
  std::vector<RecordSpan> out;
  const std::string upper = AsciiUpper(text);
  size_t i = upper.find("<EOH>");
  i = i == std::string::npos ? 0 : i + 5;
  size_t begins = std::string::npos;
  for (size_t p; (p = text.find('<', i)) != std::string::npos;) {
    const size_t close = text.find('>', p);
    if (close == std::string::npos) break;
    const std::string tag = upper.substr(p + 1, close - p - 1);
    if (tag == "EOR") {
      if (begins != std::string::npos) {
        if (!out.empty()) out.back().next = begins;
        out.push_back({begins, text.size()});
      }
      begins = std::string::npos;
      i = close + 1;
      continue;
    }
    const size_t colon = tag.find(':');
    if (colon == std::string::npos || colon == 0) {
      i = p + 1;
      continue;
    }
    if (begins == std::string::npos) begins = p;
    i = close + 1 + std::stoul(tag.substr(colon + 1));
  }
  return out;
}

// A log's text around its record r, cut k bytes into it, with the text gap
// after the cut and the logger's next records written on after that: its
// header, the record before, the cut one, and the three after it. The pass
// stops at the line where the cut record begins, or, when the cut left no
// more than "<" and part of its first field's name, reads the other four.
struct CutRecord {
  std::string text;
  WrittenOnPass want;
};
CutRecord CutInto(const std::string& log, const std::vector<RecordSpan>& spans, size_t r, size_t k,
                  const std::string& gap) {
  const size_t before = r > 0 ? spans[r - 1].begins : spans[r].begins;
  const size_t after = r + 4 < spans.size() ? spans[r + 4].begins : log.size();
  const std::string head = log.substr(0, spans[0].begins) + log.substr(before, spans[r].begins - before);
  const std::string cut = log.substr(spans[r].begins, k);
  CutRecord c;
  c.text = head + cut + gap + log.substr(spans[r].next, after - spans[r].next);
  const bool lost = cut.find_first_of(":>") == std::string::npos && gap.find('\0') == std::string::npos;
  const int64_t others = (r > 0 ? 1 : 0) + static_cast<int64_t>(std::min(spans.size(), r + 4) - r - 1);
  c.want = lost ? WrittenOnPass{others, 0}
                : WrittenOnPass{r > 0 ? 1 : 0, 1 + std::count(head.begin(), head.end(), '\n')};
  return c;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // as the stream gives it
  return text;
}

// Records whose fields differ from record to record, as loggers write them,
// cut at any byte and the next records written on after the cut (at once or
// after a line break): the pass stops at the line where the cut record
// begins, wherever the cut is and however many fields the records hold. A
// cut that left "<" and part of the first field's name is lost text before
// the next record, as ever. Real logs: a QRZ export (records of 33 to 56
// fields, its own record number first) at every byte of the record whose
// next leaves out its county, and Log4OM (65 to 85 fields, a JSON value of
// 763 bytes) at every 9th byte of 12 records; a generated log whose records
// hold a submode or a comment only sometimes, one whose records each open
// with a field of their own, and one of 85-field records cut around their
// 70th field. After a zero run (what a crash leaves unwritten
// before the logger's next record) the cut stops the pass too, also right
// after the first field's ":".
TEST(CutAndWrittenOnLogs, ARecordCutInALogWhoseRecordsDifferInTheirFieldsStopsThePassAtItsLine) {
  struct Log {
    std::string name, text;
    std::vector<size_t> records;  // the records cut
    size_t step;                  // every how many bytes of each
    std::string from, to;         // the cuts run from where from begins in each to where to begins
    bool opensAlike = true;       // its records open with fields the log's records opened with
  };
  std::vector<Log> logs;
  const fs::path real = fs::path(TC_SHARED_DIR) / "real-logs";
  if (fs::is_directory(real)) {
    Log qrz{"qrz.adi", ReadFile(real / "qrz.adi"), {}, 1, "", ""};
    const size_t k5kua = qrz.text.find("<call:5>K5KUA", qrz.text.find("<call:5>K5KUA") + 1);
    const std::vector<RecordSpan> spans = RecordSpans(qrz.text);
    for (size_t r = 0; r < spans.size(); ++r)
      if (spans[r].begins < k5kua && k5kua < spans[r].next) qrz.records = {r};
    logs.push_back(qrz);
    Log log4om{"Log4OM.adi", ReadFile(real / "Log4OM.adi"), {}, 9, "", ""};
    for (size_t r = 0; r < 120; r += 10) log4om.records.push_back(r);
    logs.push_back(log4om);
  }
  // Calls, dates and times of their own; a submode in every third, a comment in every other.
  Log varying{"a log whose records vary their fields", "<PROGRAMID:4>test <EOH>\r\n", {12}, 1, "", ""};
  for (int i = 0; i < 20; ++i) {
    varying.text += "<CALL:6>DL" + std::to_string(1000 + i) + " <QSO_DATE:8>202403" + std::to_string(10 + i) +
                    " <TIME_ON:4>12" + std::to_string(10 + i) + " <BAND:3>20M <MODE:3>PSK ";
    if (i % 3 == 0) varying.text += "<SUBMODE:5>PSK31 ";
    if (i % 2 == 0) varying.text += "<COMMENT:" + std::to_string(7 + i / 10) + ">tnx qso" + std::to_string(i) + " ";
    varying.text += "<EOR>\r\n";
  }
  logs.push_back(varying);
  // Each record opens with a field of its own, as the ADIF project's test
  // file writes them: no opening comes again, but the contact's fields do.
  // Cut before its date's length, a record holds no more than one field of
  // the next (its call), and is read as one with it.
  Log own{"records that each open with a field of their own", "<PROGRAMID:4>test <EOH>\r\n", {4}, 1, "8>202403", "", false};
  for (int i = 0; i < 10; ++i)
    own.text += "<APP_X_OWN" + std::to_string(i) + ":3>abc <CALL:6>DL" + std::to_string(3000 + i) + " <QSO_DATE:8>202403" +
                std::to_string(10 + i) + " <TIME_ON:4>12" + std::to_string(10 + i) + " <BAND:3>20M <MODE:2>CW <EOR>\r\n";
  logs.push_back(own);
  // 85 fields: the contact's own, then 80 of the application's.
  Log wide{"records of 85 fields", "", {3}, 1, "<APP_X_F64:", "<APP_X_F73:"};
  for (int i = 0; i < 8; ++i) {
    std::string r = "<CALL:6>DL" + std::to_string(2000 + i) + " <QSO_DATE:8>20240301 <TIME_ON:4>1" + std::to_string(100 + i) +
                    " <BAND:3>20M <MODE:2>CW ";
    for (int f = 6; f <= 85; ++f) r += "<APP_X_F" + std::to_string(f) + ":3>" + std::to_string(100 + f) + " ";
    wide.text += r + "<EOR>\n";
  }
  logs.push_back(wide);
  for (const Log& log : logs) {
    const std::vector<RecordSpan> spans = RecordSpans(log.text);
    ASSERT_GT(spans.size(), 5u) << log.name;
    EXPECT_EQ(PassOver(kAdif, log.text), (WrittenOnPass{static_cast<int64_t>(spans.size()), 0})) << log.name;
    for (const size_t r : log.records) {
      const std::string record = log.text.substr(spans[r].begins, spans[r].next - spans[r].begins);
      const size_t eor = AsciiUpper(record).rfind("<EOR>");
      const size_t from = log.from.empty() ? 1 : record.find(log.from);
      const size_t to = log.to.empty() ? eor + 4 : record.find(log.to) + 1;
      for (size_t k = from; k < to; k += log.step)
        for (const std::string gap : {"", "\r\n"}) {
          const CutRecord c = CutInto(log.text, spans, r, k, gap);
          SCOPED_TRACE(log.name + ", record " + std::to_string(r) + " cut to ..." +
                       record.substr(k > 40 ? k - 40 : 0, std::min<size_t>(k, 40)) + "|" + (gap.empty() ? "" : " CR LF"));
          ASSERT_EQ(PassOver(kAdif, c.text), c.want);
        }
      // A crash's zero run between the cut and the next record. Where the
      // next record's opening is none the log's records opened with, zero
      // bytes after a field opening of the record are damage inside it, as ever.
      const std::string zeros(512, '\0');
      for (const size_t k : {record.find(':') + 1, record.find(':') + 2, record.find('>') + 3, record.find('<', 1),
                             record.find('<', 1) + 4, eor})
        for (const std::string& gap : {zeros, zeros + "\r\n"}) {
          const CutRecord c = CutInto(log.text, spans, r, k, gap);
          SCOPED_TRACE(log.name + ", record " + std::to_string(r) + " cut to " + record.substr(0, k) + "| and zero bytes");
          if (log.opensAlike || k <= record.find('>')) {
            ASSERT_EQ(PassOver(kAdif, c.text), c.want);
            continue;
          }
          LogSplit split;
          LogTextStream_OpenMemory(split.text, c.text);
          while (NextAdifRecord(split, nullptr)) {
          }
          EXPECT_TRUE(split.zeroSeen && !split.writtenOn);
        }
    }
  }
}

// Records that hold a field twice, each read as a plain reader by lengths
// reads it: the call twice at the start, the call again after the date, the
// date again after the call, a comment again after the call, all with the
// values they had; a comment again with another value; one holding its
// comment twice, the first a pasted record by its right length. Alone
// between two whole records, and in a log of 2,000 records where every 20th
// holds one of them.
TEST(CutAndWrittenOnLogs, RecordsThatHoldAFieldTwiceAreRead) {
  const std::string pasted = "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <EOR>";
  struct Twice {
    const char* name;
    std::string record;
    std::string call, date, comment;  // as the record gives them
  } const twice[] = {
      {"the call twice at the start", "<CALL:6>DL1AAA <CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <MODE:2>CW <EOR>\n",
       "DL1AAA", "20240301", ""},
      {"the call again after the date", "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <CALL:6>DL1AAA <TIME_ON:4>1200 <MODE:2>CW <EOR>\n",
       "DL1AAA", "20240301", ""},
      {"the date again after the call", "<QSO_DATE:8>20240301 <CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <EOR>\n",
       "DL1AAA", "20240301", ""},
      {"a comment again after the call", "<COMMENT:3>tnx <CALL:6>DL1AAA <COMMENT:3>tnx <QSO_DATE:8>20240301 <EOR>\n",
       "DL1AAA", "20240301", "TNX"},
      {"a comment again with another value", "<CALL:6>DL1AAA <COMMENT:3>tnx <QSO_DATE:8>20240301 <COMMENT:3>73! <EOR>\n",
       "DL1AAA", "20240301", "TNX"},
      {"the comment twice, the first a pasted record",
       "<CALL:6>DL1AAA <COMMENT:" + std::to_string(pasted.size()) + ">" + pasted +
           " <QSO_DATE:8>20240301 <COMMENT:3>tnx <TIME_ON:4>1200 <EOR>\n",
       "DL1AAA", "20240301", UpperCaseRecord(pasted)},
  };
  auto read = [](const std::string& text) {
    LogSplit split;
    LogTextStream_OpenMemory(split.text, text);
    std::vector<std::vector<std::string>> out;
    std::string record;
    QsoInputs in;
    while (NextAdifRecord(split, &record)) {
      ReadAdifContact(record, in, !split.crlf);
      out.push_back({in.CALL, in.QSO_DATE, in.COMMENT});
    }
    EXPECT_FALSE(split.writtenOn || split.zeroSeen || split.cut);
    return out;
  };
  const std::string a = AdifContact(0), b = AdifContact(1);
  const std::vector<std::string> first = {"DL100000", "20240301", ""}, second = {"DL100001", "20240301", ""};
  for (const Twice& t : twice) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(read(a + t.record + b), (std::vector<std::vector<std::string>>{first, {t.call, t.date, t.comment}, second}));
  }
  std::string log;
  for (int i = 0; i < 2000; ++i) log += i % 20 == 10 ? twice[(i / 20) % std::size(twice)].record : AdifContact(i);
  const auto records = read(log);
  ASSERT_EQ(records.size(), 2000u);
  for (size_t i = 10; i < records.size(); i += 20) EXPECT_EQ(records[i][0], "DL1AAA") << i;
}

// Through the reader: a log that holds a contact cut short and written on
// fails naming the file and the line where that contact begins, in one box,
// with nothing stored; one cut inside its first field's name reads the others.
TEST_F(UnfinishedLogTest, ALogCutShortAndWrittenOnFailsNamingTheLine) {
  for (const LogKind* kind : kKinds) {
    const bool adif = kind == &kAdif;
    const std::string cut = CutOne(*kind);
    const std::vector<size_t> at = CutsOfEachKind(*kind);
    struct Case {
      std::string text;
      int64_t line;  // 0: read whole
    };
    std::vector<Case> cases;
    for (const size_t k : at)
      for (const std::string& gap : adif ? std::vector<std::string>{"", "\r\n"} : std::vector<std::string>{""})
        cases.push_back({Contacts(*kind, 2) + cut.substr(0, k) + gap + Contacts(*kind, 3, 3), 3});
    cases.push_back({WithLf(cases.back().text), 3});
    cases.push_back({Contacts(*kind, 2) + cut.substr(0, at[2]) + Unended(*kind, 3), 3});
    cases.push_back({Contacts(*kind, kContacts) + cut.substr(0, at[2]) + Contacts(*kind, 3, kContacts + 1), kContacts + 1});
    if (adif) cases.push_back({Contacts(*kind, 2) + "<CA" + Contacts(*kind, 3, 2), 0});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind->name) + ", cut on line " + std::to_string(c.line) + ", " +
                   std::to_string(c.text.size()) + " bytes");
      const std::string path = Write("cut.log", c.text);
      const ReadReport r = ReadAs(*kind, path);
      const auto asked = Requester_Asked();
      if (c.line == 0) {
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(Calls(), CallsOf(5));
        EXPECT_TRUE(asked.empty());
        continue;
      }
      EXPECT_EQ(r.error, adif ? "The ADIF file " + path + " cannot be read: the record that begins on line " +
                                    std::to_string(c.line) + " is cut short, with the next record written on after it."
                              : "The log file " + path + " cannot be read: its line " + std::to_string(c.line) +
                                    " holds a contact cut short, with the next contact written on after it.");
      EXPECT_EQ(ProgramState->ldbrows, 0);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, r.error);
    }
  }
}

// Through the reader, the real log of the QRZ export: its record 466 (K5KUA)
// cut after its county or inside its call, and record 467 (KW5CW, which
// leaves out fields 466 holds before its county) written on right after it
// or on the next line, fails naming line 23711 with nothing stored; so does a record cut
// after its first field's ":" with zero bytes before the next. Whole, the
// log stores its 591 contacts.
TEST_F(UnfinishedLogTest, ARealLogCutShortAndWrittenOnFailsNamingTheLine) {
  const fs::path real = fs::path(TC_SHARED_DIR) / "real-logs";
  if (!fs::is_directory(real)) GTEST_SKIP() << real << " is not present";
  const std::string qrz = ReadFile(real / "qrz.adi");
  const size_t k5kua = qrz.find("<call:5>K5KUA", qrz.find("<call:5>K5KUA") + 1);
  const size_t begins = qrz.rfind("<app_qrzlog_logid:", k5kua), next = qrz.find("<app_qrzlog_logid:", k5kua);
  const std::string county = "<cnty:12>TX,Galveston";
  ASSERT_EQ(qrz.substr(next, qrz.find("<eor>", next) - next).find("<app_qrzlog_qsldate:"), std::string::npos);
  struct Case {
    const char* name;
    std::string text;
    int64_t line;  // 0: read whole
  } const cases[] = {
      {"whole", qrz, 0},
      {"cut after the county", qrz.substr(0, qrz.find(county, begins) + county.size()) + qrz.substr(next), 23711},
      {"cut after the county, the next on the next line",
       qrz.substr(0, qrz.find(county, begins) + county.size()) + "\n" + qrz.substr(next), 23711},
      {"cut inside the call", qrz.substr(0, k5kua + 10) + qrz.substr(next), 23711},
      {"cut after the first field's ':', zero bytes before the next",
       qrz.substr(0, begins + std::string("<app_qrzlog_logid:").size()) + std::string(4096, '\0') + qrz.substr(next), 23711},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("qrz.adi", c.text);
    const ReadReport r = ReadAs(kAdif, path);
    const auto asked = Requester_Asked();
    if (c.line == 0) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.stored, 591);
      EXPECT_TRUE(asked.empty());
      continue;
    }
    EXPECT_EQ(r.error, "The ADIF file " + path + " cannot be read: the record that begins on line " +
                           std::to_string(c.line) + " is cut short, with the next record written on after it.");
    EXPECT_EQ(ProgramState->ldbrows, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, r.error);
  }
}

// A log cut inside its last contact by a crash, not growing: the refusal
// names the line where that contact begins, wherever the cut lies in it and
// however many lines and bytes come before it (past the stream's first
// piece, whose text the splitter drops). An ADIF record that begins inside an
// earlier value's declared length, right after an end mark inside it or a
// record later, is that record's rest: the earlier record's line is named.
TEST_F(UnfinishedLogTest, ALogCutInsideItsLastContactIsRefusedNamingTheLineWhereItBegins) {
  struct Case {
    std::string name, text;
    int64_t line;
  };
  // A record whose notes' length (its type allows markup and line breaks)
  // runs over its end mark into the records after it: the value ends at its
  // end mark, the length where the text does not.
  const std::string spanned = "<CALL:6>DL1AAA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <MODE:2>CW <NOTES:";
  const std::string next = "<CALL:6>DL1BBB <QSO_DATE:8>20240302 <TIME_ON:4>1300 <MODE:2>CW <EOR>\n";
  const std::string cutNext = next.substr(0, next.find("<TIME_ON:") + 12);
  const std::string header = "exported by hand\n<ADIF_VER:5>3.1.4\n<EOH>\n";
  const std::vector<Case> adif = {
      {"the log's only record, cut inside its first value", "<CALL:6>DL2", 1},
      {"after a header and two records, cut inside a field's name", header + Contacts(kAdif, 2) + "<CALL:6>DL2BBB <QSO_D", 6},
      {"after two records, cut after a field's ':'", Contacts(kAdif, 2) + kSixFields.substr(0, kSixFields.find("<MODE:") + 6), 3},
      {"a record of a field a line, cut in its last", Contacts(kAdif, 2) + "<CALL:6>DL2BBB\n<QSO_DATE:8>20240102\n<NAME:3>Bo", 3},
      {"after thousands of records", Contacts(kAdif, kContacts) + Half(kAdif, kContacts), kContacts + 1},
      {"after thousands of records, cut inside its first field's name", Contacts(kAdif, kContacts) + "<CAL", kContacts + 1},
      {"right after an end mark inside a length", AdifContact(0) + spanned + "20>tnx <EOR>\n" + cutNext, 2},
      {"a record later inside that length", AdifContact(0) + spanned + "90>tnx <EOR>\n" + next + cutNext, 2},
      {"a record past that length", AdifContact(0) + spanned + "20>tnx <EOR>\n" + next + cutNext, 4},
  };
  for (const LogKind* kind : kKinds) {
    std::vector<Case> cases = adif;
    if (kind != &kAdif)
      cases = {
          {"the log's only line", "", 1},
          {"after two lines", Contacts(*kind, 2), 3},
          {"after an empty line and one ended by LF alone", kind->contact(0) + "\r\n" + WithLf(kind->contact(1)), 4},
          {"after thousands of lines", Contacts(*kind, kContacts), kContacts + 1},
      };
    for (Case& c : cases) {
      SCOPED_TRACE(std::string(kind->name) + ", " + c.name);
      if (kind != &kAdif) c.text += Half(*kind, 99000);
      const std::string path = Write("cut.log", c.text);
      const ReadReport r = ReadAs(*kind, path);
      ExpectRefusedAsCut(r, Requester_Asked(), CutText(*kind, path, c.line));
    }
  }
}

}  // namespace
