// The reader frame around a source: failures it must show at once, the cap on
// a value's length and a cancel in the middle of a large read.
#include "ImportTestEnv.h"

#include "platform/CustomEvents.h"
#include "core/gui/Workers.h"
#include "import/AdxReader.h"
#include "import/TextLogReader.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

using namespace importtest;

namespace {

QsoInputs ContactInputs(const std::string& call) {
  QsoInputs in;
  in.CALL = call;
  in.QSO_DATE = "20240301";
  in.TIME_ON = "1200";
  in.BAND = "20M";
  in.MODE = "CW";
  return in;
}

// A source of the given contacts; before it hands out any, open runs sql on the check database.
struct ListSource {
  std::vector<QsoInputs> contacts;
  std::string sql;
  size_t next = 0;
  bool closed = false;
  LogReader Reader() {
    LogReader r;
    r.open = [this](std::string&) {
      if (!sql.empty()) sqlite3_exec(ProgramState->ldb, sql.c_str(), nullptr, nullptr, nullptr);
      return static_cast<int64_t>(contacts.size());
    };
    r.next = [this](QsoInputs& in) {
      if (next >= contacts.size()) return false;
      in = contacts[next++];
      return true;
    };
    r.close = [this] { closed = true; };
    return r;
  }
};

TEST_F(ImportTest, InsertThatCannotBePreparedIsShownAtOnceAndStoresNothing) {
  ListSource src{{ContactInputs("DL1QXA"), ContactInputs("F5QXB")}, "ALTER TABLE log RENAME COLUMN dist TO distance"};
  LogReader reader = src.Reader();
  ReaderFrame_Run(reader, 3);
  const ReadReport r = ReaderFrame_LastReport();
  EXPECT_NE(r.error.find("dist"), std::string::npos) << r.error;
  EXPECT_FALSE(r.committed);
  EXPECT_EQ(r.stored, 0);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
  EXPECT_TRUE(src.closed);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);  // the real error, and no later one about the commit
  EXPECT_EQ(asked[0].text, r.error);
  EXPECT_TRUE(LogLoadedPosted());
}

// The look-up tables are built beside the check database, on another thread:
// still from the reference data as it is when the read starts, so reference
// data refilled since the last read decides the next one.
TEST_F(ImportTest, EachReadUsesTheReferenceDataAsItsReadStarts) {
  const auto entityOfOneContact = [&] {
    ListSource src;
    src.contacts.push_back(ContactInputs("ZS6QX"));
    LogReader reader = src.Reader();
    ReaderFrame_Run(reader, 0);
    EXPECT_TRUE(ReaderFrame_LastReport().committed);
    const auto rows = Rows("select dxcc, cont from log");
    return rows.size() == 1 ? rows[0][0] + " " + rows[0][1] : std::string("no row");
  };
  const std::string before = entityOfOneContact();
  EXPECT_NE(before, "ZS AF");
  CloseCheckDatabase(true);
  Clubs->DxccEntities.insert(Clubs->DxccEntities.begin(), Entity("ZS", "38", "57", "AF", {{"ZS[0-9].*", "", ""}}));
  ProgramState->dxcc = static_cast<int64_t>(Clubs->DxccEntities.size()) - 1;
  EXPECT_EQ(entityOfOneContact(), "ZS AF");
  CloseCheckDatabase(true);
  Clubs->DxccEntities.erase(Clubs->DxccEntities.begin());
  ProgramState->dxcc = static_cast<int64_t>(Clubs->DxccEntities.size()) - 1;
  EXPECT_EQ(entityOfOneContact(), before);
}

TEST_F(ImportTest, RowsKeepTheLogsOrderValuesAndOutcomesAcrossWriterBatches) {
  // Several of the writer's batches and a part of one; values that repeat,
  // vanish and come back from one row to the next; repeats and phone
  // contacts in between.
  ListSource src;
  std::vector<std::vector<std::string>> expected;
  int64_t duplicates = 0, phone = 0;
  for (int i = 0; i < 700; ++i) {
    if (i % 50 == 49) {  // the previous contact again
      src.contacts.push_back(src.contacts.back());
      ++duplicates;
      continue;
    }
    QsoInputs in = ContactInputs("DL" + std::to_string(100000 + i));
    const char* names[] = {"", "ANNA", "ANNA", "", nullptr};
    in.NAME = names[i % 5] ? names[i % 5] : "OP" + std::to_string(i);
    in.QTH = i % 3 == 0 ? "Berlin" : "";
    if (i % 97 == 0) {
      in.MODE = "SSB";
      ++phone;
    } else {
      expected.push_back({in.CALL, in.NAME, in.QTH});
    }
    src.contacts.push_back(in);
  }
  LogReader reader = src.Reader();
  ReaderFrame_Run(reader, 0);
  const ReadReport r = ReaderFrame_LastReport();
  EXPECT_TRUE(r.committed);
  EXPECT_EQ(r.stored, static_cast<int64_t>(expected.size()));
  EXPECT_EQ(r.duplicates, duplicates);
  EXPECT_EQ(r.droppedMode, phone);
  EXPECT_EQ(ProgramState->ldbrows, static_cast<int64_t>(expected.size()));
  EXPECT_EQ(Rows("select callsign, name, qth from log order by rowid"), expected);
}

TEST_F(ImportTest, OverlongValuesAreCutWithAnErrorLineNamingTheField) {
  // The cut falls inside the two bytes of a character, which stays out whole.
  const std::string name = std::string(kReaderFieldCap - 1, 'a') + "\xC3\xBC" + std::string(200000, 'b');
  const std::string comment(3 * kReaderFieldCap, 'c');
  const std::string log =
      Rec({{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"},
           {"NAME", name}, {"QTH", "Berlin"}, {"COMMENT", comment}}) +
      Rec({{"CALL", "F5QXB"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"},
           {"NAME", "Jean"}});
  const ReadReport r = Read(Write("long.adi", log));
  EXPECT_EQ(r.stored, 2);
  EXPECT_EQ(r.capped, 1);
  auto rows = Rows("select length(cast(name as blob)), qth, error from log order by id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], std::to_string(kReaderFieldCap - 1));
  EXPECT_EQ(rows[0][1], "BERLIN");
  EXPECT_NE(rows[0][2].find(" Error (field too long):\tDL1QXA - 2024-03-01 - >NAME COMMENT<"), std::string::npos)
      << rows[0][2].substr(0, 200);
  EXPECT_EQ(rows[1][2].find("too long"), std::string::npos);
}

// A text log holding one value of hundreds of megabytes (a wrong, huge file)
// is read in memory that does not grow with it: the peak rises no more than
// for the same log with a short value. The value is cut with its error line,
// and the fields after it are still read.
TEST_F(ImportTest, ValueOfHundredsOfMegabytesIsReadInBoundedMemory) {
  constexpr size_t kValueMiB = 200;
  struct Case {
    const char* name;
    int64_t logType;
    void (*reader)(int64_t);
    std::string head, tail;
  };
  const std::string adxHead = "<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>DL1QXA</CALL><QSO_DATE>20240301</QSO_DATE>"
                              "<TIME_ON>1200</TIME_ON><BAND>20M</BAND><MODE>CW</MODE><COMMENT>";
  const Case cases[] = {
      {"ADIF", LogType_Adif, ReadAdifLog,
       "<CALL:6>DL1QXA <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <COMMENT:" +
           std::to_string(kValueMiB << 20) + ">",
       " <NAME:3>Ann <STATE:2>NY <EOR>\n"},
      {"ADX", LogType_Adx, ReadAdxLog, adxHead, "</COMMENT><NAME>Ann</NAME><STATE>NY</STATE></RECORD></RECORDS></ADX>\n"},
      {"MixW", LogType_MixwText, ReadMixwTextLog, "1;dl1qxa;20240301120000;90;;;14.074;;;CW;;;;;ann;rome;",
       ";ny;;KINGS;eu-005;jo62qm\r\n"},
      {"Digipan", LogType_Digipan, ReadDigipanLog, "1;dl1qxa;20240301120000;;;;;14.070;;cw;;;;;ann;berlin;", "\r\n"},
  };
  auto write = [&](const Case& c, size_t valueBytes) {
    const std::string path = (root / "huge.log").string();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << c.head;
    const std::string chunk(1 << 20, 'x');
    for (size_t left = valueBytes; left > 0; left -= std::min(left, chunk.size()))
      f.write(chunk.data(), static_cast<std::streamsize>(std::min(left, chunk.size())));
    f << c.tail;
    return path;
  };
  auto read = [&](const Case& c, const std::string& path) {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = c.logType;
    CurrentLogSource->File = path;
    c.reader(7);
    return ReaderFrame_LastReport();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same log with a short value; the first read of a process also sets
    // up what every later one uses.
    Case shortCase = c;
    if (c.logType == LogType_Adif) shortCase.head.replace(shortCase.head.rfind(':') + 1, std::string::npos, "4>");
    const std::string shortLog = write(shortCase, 4);
    EXPECT_EQ(read(c, shortLog).stored, 1);
    PeakMemory peak;
    ASSERT_TRUE(peak.Start());
    EXPECT_EQ(read(c, shortLog).stored, 1);
    const long shortMiB = peak.GrowthMiB();
    const std::string path = write(c, kValueMiB << 20);
    ASSERT_TRUE(peak.Start());
    const ReadReport r = read(c, path);
    EXPECT_LT(peak.GrowthMiB(), shortMiB + 32) << "the log with a short value: " << shortMiB << " MiB";
    fs::remove(path);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.capped, 1);
    EXPECT_EQ(Rows("select callsign, name, state, instr(error, 'field too long') > 0, instr(error, '>COMMENT<') > 0 from log"),
              (std::vector<std::vector<std::string>>{{"DL1QXA", "ANN", c.logType == LogType_Digipan ? "" : "NY", "1", "1"}}));
  }
}

TEST_F(ImportTest, CancelDuringALargeReadEndsFastAndStoresNothing) {
  // Far more contacts than the reader gets through before the cancel.
  constexpr int kContacts = 300000;
  std::string log = "generated <EOH>\n";
  log.reserve(kContacts * 110);
  for (int i = 0; i < kContacts; ++i)
    log += "<CALL:8>DL" + std::to_string(100000 + i) + " <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M "
           "<MODE:2>CW <EOR>\n";
  CloseCheckDatabase(true);
  CurrentLogSource->File = Write("big.adi", log);
  LogLoadedPosted();
  // The read holds at a tenth of the log until the cancel is asked (a
  // minute at most): the cancel comes mid-read however fast the machine.
  std::atomic<bool> midRead{false};
  ReaderFrame_ProgressForTests = [&](int64_t percent) {
    if (percent < 10 || midRead) return;
    midRead = true;
    for (int waited = 0; !Worker_CancelRequested() && waited < 60000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  Worker_Start(Worker_Reader, [] { ReadAdifLog(9); });
  for (int waited = 0; !midRead && Worker_AnyAlive() && waited < 60000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool reading = Worker_AnyAlive();
  if (!reading) ReaderFrame_ProgressForTests = nullptr;
  ASSERT_TRUE(reading) << "the read ended before the cancel";
  const auto t0 = std::chrono::steady_clock::now();
  Worker_StopAll();
  ReaderFrame_ProgressForTests = nullptr;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Only a hang; a missed cancel shows below as a read that was committed.
  EXPECT_LT(seconds, 60.0);
  const ReadReport r = ReaderFrame_LastReport();
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.records, kContacts);
  EXPECT_FALSE(r.committed);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_FALSE(LogLoadedPosted());  // no evaluation starts on a cancelled read
}

// Text logs whose file changes under the reader: contacts of about 200
// bytes. The file is read in pieces of a megabyte, and the ADIF source runs at
// most nine batches of 256 contacts ahead of the frame: when the frame passes
// a tenth of a large log (3 MB), the source has read less than 2 MB of it,
// while a small log has by then been read whole.
constexpr ChangingLog kAdxLog{"ADX", LogType_Adx, ReadAdxLog, nullptr};

constexpr int kLargeLog = 16000, kSmallLog = 200;

// contacts contacts, numbered from first.
std::string ChangingLogText(const ChangingLog& log, int contacts, int first = 0) {
  if (!log.contact) return AdxLog(contacts, first);
  std::string text;
  for (int i = first; i < first + contacts; ++i) text += log.contact(i);
  return text;
}

// The log of contacts contacts written anew by its program: sorted the other
// way, with added more after them (no longer its first bytes, and longer).
std::string SortedAndLonger(const ChangingLog& log, int contacts, int added) {
  std::string (*contact)(int) = log.contact ? log.contact : AdxRecord;
  std::string text;
  for (int i = contacts - 1; i >= 0; --i) text += contact(i);
  for (int i = contacts; i < contacts + added; ++i) text += contact(i);
  if (log.contact) return text;
  std::string adx = AdxLog(0);
  return adx.insert(adx.find("</RECORDS>"), text);
}

// Reads path as log, calling change once when the frame has passed percent of it.
ReadReport ReadChanging(const ChangingLog& log, const std::string& path, int64_t percent,
                        const std::function<void()>& change) {
  CloseCheckDatabase(true);
  CurrentLogSource->LogType = log.logType;
  CurrentLogSource->File = path;
  bool changed = false;
  ReaderFrame_ProgressForTests = [&](int64_t at) {
    if (changed || at < percent) return;
    changed = true;
    change();
  };
  log.reader(5);
  ReaderFrame_ProgressForTests = nullptr;
  EXPECT_TRUE(changed) << "the read never passed " << percent << " %";
  return ReaderFrame_LastReport();
}

std::vector<std::string> AskedTexts() {
  std::vector<std::string> texts;
  for (const auto& asked : Requester_Asked()) texts.push_back(asked.text);
  return texts;
}


// What a read of a text log that changed under it leaves: the message naming
// the file, shown alone, and nothing stored.
void ExpectReadFailedAsChanged(const ReadReport& r, const std::string& path) {
  const std::string expected = ChangedWhileReadText(path);
  EXPECT_EQ(r.error, expected);
  EXPECT_FALSE(r.committed);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_EQ(QueryRows(ProgramState->ldb, "select count(1) from log")[0][0], "0");
  EXPECT_EQ(AskedTexts(), std::vector<std::string>{expected});
}

enum class Change { CutToATenth, CutAndFilledWithBlanks };

TEST_F(ImportTest, TextLogCutWhileItIsReadFailsNamingTheFile) {
  struct Case {
    const ChangingLog& log;
    int contacts;
    int64_t percent;
    Change change;
  };
  const Case cases[] = {
      // The reader meets the new end long before the counted contacts.
      {kAdifLog, kLargeLog, 10, Change::CutToATenth},
      {kDigipanLog, kLargeLog, 10, Change::CutToATenth},
      {kMixwLog, kLargeLog, 10, Change::CutToATenth},
      // Written again to its old length: the contacts still end early.
      {kAdifLog, kLargeLog, 10, Change::CutAndFilledWithBlanks},
      {kDigipanLog, kLargeLog, 10, Change::CutAndFilledWithBlanks},
      // Held whole before the cut: every counted contact came, the file is shorter.
      {kAdifLog, kSmallLog, 50, Change::CutToATenth},
      {kDigipanLog, kSmallLog, 50, Change::CutToATenth},
      {kAdxLog, kSmallLog, 50, Change::CutToATenth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.log.name) + " of " + std::to_string(c.contacts) +
                 (c.change == Change::CutToATenth ? ", cut" : ", cut and filled"));
    const std::string path = Write("changing.log", ChangingLogText(c.log, c.contacts));
    const auto size = fs::file_size(path);
    Requester_Asked();
    LogLoadedPosted();
    const ReadReport r = ReadChanging(c.log, path, c.percent, [&] {
      fs::resize_file(path, size / 10);
      if (c.change == Change::CutAndFilledWithBlanks)
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(size - size / 10, ' ');
    });
    ExpectReadFailedAsChanged(r, path);
    EXPECT_TRUE(LogLoadedPosted());
  }
}

// The frame also holds the file to the size it had before open, or before
// the reader's own first pass: a cut there leaves open nothing to read, or
// fails it for another reason, or reads the cut file whole.
TEST_F(ImportTest, TextLogCutBeforeOrDuringOpenFailsNamingTheFile) {
  struct Case {
    const char* name;
    bool sizeTakenByReader;  // the reader read the file before the frame ran
    uintmax_t cutTo;
    int64_t opened;  // what open returns
    const char* openError;
  };
  const Case cases[] = {
      {"cut to nothing, nothing to read", false, 0, -1, ""},
      {"cut short, the rest unreadable", false, 40, 0, "The file cannot be read: it ends inside an element."},
      {"cut before the frame, read whole", true, 40, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("cut.log", std::string(400, 'x'));
    ListSource src{{ContactInputs("DL1QXA"), ContactInputs("F5QXB")}, ""};
    LogReader reader = src.Reader();
    reader.textFile = path;
    if (c.sizeTakenByReader) {
      reader.textFileStamp = LogFileStampOf(path);
      fs::resize_file(path, c.cutTo);
    }
    reader.open = [&](std::string& error) {
      fs::resize_file(path, c.cutTo);
      error = c.openError;
      return c.opened;
    };
    Requester_Asked();
    LogLoadedPosted();
    ReaderFrame_Run(reader, 3);
    const ReadReport r = ReaderFrame_LastReport();
    const std::string expected = ChangedWhileReadText(path);
    EXPECT_EQ(r.error, expected);
    EXPECT_FALSE(r.committed);
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{expected});
    EXPECT_TRUE(src.closed);
    EXPECT_TRUE(LogLoadedPosted());
  }
}

TEST_F(ImportTest, TextLogThatGrowsWhileItIsReadIsReadWithWhatItGained) {
  constexpr int kAdded = 500;
  for (const ChangingLog* log : {&kAdifLog, &kDigipanLog}) {
    SCOPED_TRACE(log->name);
    const std::string path = Write("growing.log", ChangingLogText(*log, kLargeLog));
    std::string added;
    for (int i = kLargeLog; i < kLargeLog + kAdded; ++i) added += log->contact(i);
    const ReadReport r =
        ReadChanging(*log, path, 10, [&] { std::ofstream(path, std::ios::binary | std::ios::app) << added; });
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.committed);
    EXPECT_EQ(r.records, kLargeLog);
    EXPECT_EQ(ProgramState->ldbrows, kLargeLog + kAdded);
    EXPECT_TRUE(Requester_Asked().empty());
  }
}

enum class FileChange { OtherContacts, OtherTextLines, RenamedOver, Touched, Grown, SortedAndLonger, WrittenAnewLonger };

// Each pass of each text reader (the file is read in pieces of a megabyte, and
// the change comes after the first): written again to its own length or
// longer (its contacts in another order and more), or replaced, or only
// touched, the file fails the read naming it; one that only grew, also when
// written anew with more at its end, is read with what it gained.
TEST_F(ImportTest, TextLogChangedInAnyPassFailsNamingTheFileAndOneThatGrewIsRead) {
  constexpr ChangingLog kDigipanAsMixw{"Digipan opened as MixW", LogType_MixwText, ReadMixwTextLog, DigipanContact};
  constexpr int kOtherFirst = 500000, kAdded = 500;
  struct Case {
    const ChangingLog& log;
    int pass;
    FileChange change;
  };
  // The passes: MixW scans the file, then reads it; Digipan and ADIF count,
  // then read; ADX decides the coding, then parses; a Digipan log opened as
  // MixW is scanned as MixW, then counted and read as Digipan.
  const Case cases[] = {
      // Its end no MixW line any more: once taken for a Digipan log without a contact.
      {kMixwLog, 1, FileChange::OtherTextLines},
      {kMixwLog, 1, FileChange::OtherContacts},
      {kMixwLog, 2, FileChange::OtherContacts},
      {kDigipanLog, 1, FileChange::OtherContacts},
      {kDigipanLog, 2, FileChange::OtherContacts},
      {kAdifLog, 1, FileChange::OtherContacts},
      {kAdifLog, 2, FileChange::OtherContacts},
      {kAdxLog, 1, FileChange::OtherContacts},
      {kAdxLog, 2, FileChange::OtherContacts},
      {kDigipanAsMixw, 2, FileChange::OtherContacts},
      {kDigipanAsMixw, 3, FileChange::OtherContacts},
      // Another file of the same length at the path (the stream reads on in the first).
      {kDigipanLog, 2, FileChange::RenamedOver},
      {kAdifLog, 1, FileChange::RenamedOver},
      // Written at its old size and nothing else: it cannot be told from a rewrite.
      {kAdifLog, 2, FileChange::Touched},
      {kMixwLog, 1, FileChange::Grown},
      {kMixwLog, 2, FileChange::Grown},
      {kDigipanLog, 1, FileChange::Grown},
      {kAdifLog, 1, FileChange::Grown},
      {kDigipanAsMixw, 2, FileChange::Grown},
      // Sorted anew and more appended, in place: longer, but its bytes already read are others.
      {kMixwLog, 1, FileChange::SortedAndLonger},
      {kMixwLog, 2, FileChange::SortedAndLonger},
      {kDigipanLog, 1, FileChange::SortedAndLonger},
      {kDigipanLog, 2, FileChange::SortedAndLonger},
      {kAdifLog, 1, FileChange::SortedAndLonger},
      {kAdifLog, 2, FileChange::SortedAndLonger},
      {kAdxLog, 1, FileChange::SortedAndLonger},
      {kAdxLog, 2, FileChange::SortedAndLonger},
      {kDigipanAsMixw, 1, FileChange::SortedAndLonger},
      {kDigipanAsMixw, 2, FileChange::SortedAndLonger},
      {kDigipanAsMixw, 3, FileChange::SortedAndLonger},
      // Written anew as it was, with more at its end: it only grew.
      {kMixwLog, 1, FileChange::WrittenAnewLonger},
      {kDigipanLog, 2, FileChange::WrittenAnewLonger},
      {kAdifLog, 1, FileChange::WrittenAnewLonger},
      {kAdifLog, 2, FileChange::WrittenAnewLonger},
      {kDigipanAsMixw, 3, FileChange::WrittenAnewLonger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.log.name) + ", pass " + std::to_string(c.pass) + ", change " +
                 std::to_string(static_cast<int>(c.change)));
    const std::string path = Write("changing.log", ChangingLogText(c.log, kLargeLog));
    const auto size = fs::file_size(path);
    // Written a while ago: any write in the read gives it another time.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::string other = c.change == FileChange::OtherTextLines ? OtherTextLines(size) : ChangingLogText(c.log, kLargeLog, kOtherFirst);
    if (c.change == FileChange::Grown) other = ChangingLogText(c.log, kAdded, kLargeLog);
    if (c.change == FileChange::SortedAndLonger) other = SortedAndLonger(c.log, kLargeLog, kAdded);
    if (c.change == FileChange::WrittenAnewLonger) other = ChangingLogText(c.log, kLargeLog + kAdded);
    const bool grows = c.change == FileChange::Grown || c.change == FileChange::WrittenAnewLonger;
    if (c.change == FileChange::Grown) {
    } else if (c.change == FileChange::SortedAndLonger || grows) {
      ASSERT_GT(other.size(), size);
    } else {
      ASSERT_EQ(other.size(), size);
    }
    auto change = [&] {
      if (c.change == FileChange::Grown) {
        std::ofstream(path, std::ios::binary | std::ios::app) << other;
      } else if (c.change == FileChange::RenamedOver) {
        fs::rename(Write("other.log", other), path);
      } else if (c.change == FileChange::Touched) {
        fs::last_write_time(path, fs::file_time_type::clock::now());
      } else {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << other;
      }
    };
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = c.log.logType;
    CurrentLogSource->File = path;
    Requester_Asked();
    LogLoadedPosted();
    {
      ActDuringRead act(c.pass, static_cast<int64_t>(size / 10), change);
      c.log.reader(5);
      EXPECT_TRUE(act.acted) << "no such pass, or it ended before a tenth";
    }
    const ReadReport r = ReaderFrame_LastReport();
    EXPECT_TRUE(LogLoadedPosted());
    if (grows) {
      EXPECT_EQ(r.error, "");
      EXPECT_TRUE(r.committed);
      EXPECT_EQ(ProgramState->ldbrows, kLargeLog + kAdded);
      EXPECT_TRUE(Requester_Asked().empty());
      continue;
    }
    ExpectReadFailedAsChanged(r, path);
    if (&c.log == &kMixwLog) {
      EXPECT_EQ(CurrentLogSource->LogType, LogType_MixwText) << "handed over to the Digipan reader";
    }
  }
}

}  // namespace
