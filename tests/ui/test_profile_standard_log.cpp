// The profile window's choice of the standard log (Logbook > Select), driven
// through the main loop as a user clicks it: the file chosen is opened as the
// read of its kind would open it, and a choice that does not open, or that
// was cancelled, leaves the field and the stored profile as they were; a
// choice that opens goes into both.
#include "ui/LogSources.h"

#include "../import/SqlLogTestEnv.h"
#include "DbaseFiles.h"
#include "OdbcTestConfig.h"
#include "SqlLogBooks.h"
#include "TempDataDir.h"
#include "UiTestEnv.h"
#include "app/MainLoop.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/Workers.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileWindow.h"
#include "ui/DataSourceWindow.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCall = "DL9QXZ";

// The filters of the standard log's requester, in their order.
enum Filter : int {
  kAdif, kAdx, kBkLog, kAcLog, kAirlink, kCheckLog, kDigipan, kDxKeeper, kDxBase, kHamlog32, kHamOffice, kHrdMdb,
  kHrdSql, kLog4Om, kLog4OmV2, kLogHx, kMixwText, kMixwMdb, kMixw4, kSwisslog, kKx0qlb, kVqLog,
  kCancelled = -1,
};

struct StandardLogChoiceTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("standardlog");
    dir.Load(dir.WriteConf("{}"));
    Gui_ResetForTests();
    Requester_Script(true);
    Paths->DataDir = (dir.root / "data").string() + "/";
    fs::create_directories(Paths->DataDir);
    Protect_SetKeyFile((dir.root / "profile.key").string());
    SiteConfig_Reload(TC_SOURCE_DIR "/trophycheck.conf.sample");  // the window's host list
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    CreateDefaultSettings();
    Profile_Hooks.ChooseStandardLog = ChooseStandardLog;
    ResetLogSource(*StandardLogSource);
    _userdata_ u;
    u.RazE = u.ZizIreri = kCall;
    u.FullName = "Test Operator";
    u.Email = "op@example.org";
    u.logprogramid = LogType_None;
    ASSERT_EQ(WriteUserProfileFile(u), 1);
  }
  void TearDown() override {
    Worker_StopAll();
    Profile_Hooks = {};
    Gui_ResetForTests();
    Requester_Script(false);
    dir.Stop();
  }
  // A file of the test's folder with text as its bytes.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir.root / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// Turns the main loop until nothing has happened for a while and no picker or
// check reads its file.
void TurnUntilChoiceSettled() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int idle = 0; idle < 20 && std::chrono::steady_clock::now() < end;) {
    MainLoop_Turn(5);
    idle = CurrentEvent == Event_None && !Worker_AnyAlive() ? idle + 1 : 0;
  }
}

// The profile window with the call's stored profile loaded and its log-book tab shown.
void OpenProfileWindow() {
  OpenUserWindow();
  SetGadgetText(Gadget_CallSign, kCall);
  PostEvent(Event_Gadget, Window_UserData, Gadget_CallSign, EventType_Change);
  TurnUntilChoiceSettled();
  SetGadgetState(Gadget_UserPanel, 2);
  SetGadgetState(Gadget_LogPanel, 0);
  TurnUntilChoiceSettled();
}

// What the profile file stores of the standard log.
std::string StoredLog() {
  _userdata_ stored;
  EXPECT_EQ(ReadUserProfileFile(kCall, stored), 1);
  return std::to_string(stored.logprogramid) + " " + stored.PrefDB + " " + stored.logprogram + " " + stored.Table;
}

std::string SourceText(const LogSource& s) {
  return std::to_string(s.LogType) + " " + s.File + " " + s.ProgramName + " " + s.Table;
}

// Select pressed and the file answered with filter (kCancelled: the requester
// cancelled); a picker that opens is cancelled, or with pick OK pressed with
// every row ticked. The error boxes that came.
std::vector<std::string> SelectStandardLog(const std::string& file, int filter, bool pick = false) {
  Requester_Asked();
  if (filter >= 0) Requester_PushFileAnswer(file, filter);
  Gui_ClickForTests(Gadget_SelectStandardLog);
  TurnUntilChoiceSettled();
  if (IsWindow(Window_LogList)) {
    EXPECT_TRUE(IsWindowDisabled(Window_UserData));
    if (pick)
      for (int i = 0; i < CountGadgetItems(Gadget_LogList); ++i) SetGadgetItemState(Gadget_LogList, i, ItemState_Checked);
    Gui_ClickForTests(pick ? Gadget_LogListOk : Gadget_LogListCancel);
    TurnUntilChoiceSettled();
  }
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_UserData));
  std::vector<std::string> boxes;
  for (const RequesterRecord& r : Requester_Asked())
    if (r.kind == "message") boxes.push_back(r.text);
  return boxes;
}

// Save pressed: the window closes with the profile stored.
void Save() {
  Gui_ClickForTests(Gadget_Save);
  TurnUntilChoiceSettled();
  EXPECT_FALSE(IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData));
}

// Text logs of Digipan (17 fields) and MixW (22 fields), a line per contact.
std::string TextLogLine(const std::string& call, int fields) {
  std::string line = "1;" + call + ";20240301 12:10:00";
  for (int f = 4; f <= fields; ++f) line += f == 10 ? ";CW" : ";";
  return line;
}

const std::string kAcLogFile = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
const std::string kOtherAccessFile = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV1997.mdb";
const std::string kOtherDbaseFile = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-dbf/people.dbf";

// Every kind chosen on a file that its read refuses, the LogHX and HamOffice
// pickers on files of another kind, a picker cancelled and the requester
// cancelled: each leaves the field and the standard log as they were, a
// refusal said in one box that names the kind (not damage) for a file of
// another kind. A choice that opens then goes in, stays through the
// refusals after it, and Save stores it; loaded again, a refused choice still
// leaves the stored profile as it was.
TEST_F(StandardLogChoiceTest, AChoiceThatDoesNotOpenLeavesTheFieldAndTheStoredProfile) {
  for (const std::string& f : {kAcLogFile, kOtherAccessFile, kOtherDbaseFile})
    if (!fs::exists(f)) GTEST_SKIP() << "no sample " << f;
  const std::string& aclog = kAcLogFile;
  const std::string adif = (dir.root / "log.mdb").string();
  fs::copy_file(TC_FIXTURES "/sample-log.adi", adif);
  const std::string book = (dir.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA"}}}, error)) << error;
  const std::string digipanCut = Write("cut.log", TextLogLine("DL1QXA", 17) + "\r\n" + "2;F5QXB;2024");
  const std::string mixwCut =
      Write("mixw.log", TextLogLine("DL1QXA", 22) + "\r\n" + TextLogLine("F5QXB", 22) + "\r\n" + "3;G4QXC;2024;;");
  const std::string adifCut = Write("cut.adi", "<CALL:6>DL1QXA<MODE:2>CW<EOR>\n<CALL:5>F5QX");
  const std::string empty = Write("empty.adi", "");
  // A contact its logger was stopped inside, and the next one written on after it.
  const std::string digipanWrittenOn = Write("on.log", TextLogLine("DL1QXA", 17) + "\r\n" + "2;F5QXB;2024" +
                                                           TextLogLine("G4QXC", 17) + "\r\n");
  const std::string mixwWrittenOn = Write("mixwon.log", TextLogLine("DL1QXA", 22) + "\r\n" + "2;F5QXB;2024;;" +
                                                            TextLogLine("G4QXC", 22) + "\r\n" +
                                                            TextLogLine("I2QXD", 22) + "\r\n");
  const std::string adifWrittenOn =
      Write("on.adi", "<CALL:6>DL1QXA<MODE:2>CW<EOR>\n<CALL:5>F5QXB<MODE:2>C<CALL:5>G4QXC<MODE:2>CW<EOR>\n");
  const auto writtenOn = [](const std::string& path, int line) {
    return "The log file " + path + " cannot be read: its line " + std::to_string(line) +
           " holds a contact cut short, with the next contact written on after it.";
  };
  // A text log's kind chosen for a file of no text log: an ADIF log (with its
  // last line break and without), and the zero bytes a crash leaves of a log.
  const std::string adifLog = TC_FIXTURES "/sample-log.adi";
  const std::string adifUnbroken = Write("unbroken.adi", "<CALL:6>DL1QXA <MODE:2>CW <EOR>\n<CALL:5>F5QXB <MODE:2>CW <EOR>");
  const std::string zeros = Write("zeros.log", std::string(4096, '\0'));
  const auto noLines = [](const std::string& path, const std::string& kind) {
    return "The log file " + path + " holds no " + kind + " log: none of its lines is a " + kind + " contact.";
  };
  const auto noText = [](const std::string& path, const std::string& kind) {
    return "The log file " + path + " holds no " + kind + " log: it holds no text.";
  };
  const std::string file = "The file " + aclog;
  struct Case {
    const char* name;
    std::string file;
    int filter;
    std::string says;  // the one box, "" none
    bool pick = false;  // a picker's OK with every log ticked
  } const cases[] = {
      {"Airlink Express on the AC Log file", aclog, kAirlink, file + " holds no Airlink Express logbook table."},
      {"DXKeeper on the AC Log file", aclog, kDxKeeper, file + " holds no DXKeeper logbook table."},
      {"DXBase 2007 on the AC Log file", aclog, kDxBase, file + " holds no DXBase 2007 logbook table."},
      {"MixW (mdb) on the AC Log file", aclog, kMixwMdb, file + " holds no MixW logbook table."},
      {"SWISSLOG5 on the AC Log file", aclog, kSwisslog, file + " holds no Swisslog logbook table."},
      {"VQLog on the AC Log file", aclog, kVqLog, file + " holds no VQLog logbook table."},
      {"HRD, DM780 on the AC Log file", aclog, kHrdMdb, file + " holds no HRD logbook table."},
      {"KX0QLB Log 3 on the AC Log file", aclog, kKx0qlb,
       file + " holds no KX0QLB logbook: the log list \"Aconfig\" is missing."},
      {"CheckLog on the AC Log file", aclog, kCheckLog,
       file + " holds no CheckLog logbook: the log list \"CONFIG\" is missing."},
      {"ACLog on another Access file", kOtherAccessFile, kAcLog,
       "The file " + kOtherAccessFile + " holds no AC Log logbook table."},
      {"ACLog on an ADIF file", adif, kAcLog, "The file " + adif + " holds no AC Log logbook: it is no Access file."},
      {"HRD, DM780 on an ADIF file", adif, kHrdMdb, "The file " + adif + " holds no HRD logbook: it is no Access file."},
      {"LogHX on the AC Log file, its logs picked", aclog, kLogHx,
       file + " holds no LogHX logbook table \"tblContacts\": the column \"Call\" is missing.", true},
      {"LogHX on the AC Log file, its picker cancelled", aclog, kLogHx, ""},
      {"HamOffice on the AC Log file", aclog, kHamOffice,
       file + " holds no HamOffice logbook: it is no SQLite database (file is not a database)."},
      {"Log4OM on an ADIF file", adif, kLog4Om,
       "The file " + adif + " holds no Log4OM logbook: it is no SQLite database (file is not a database)."},
      {"Log4OM on a HamOffice logbook", book, kLog4Om, "The file " + book + " holds no Log4OM logbook table \"Log\"."},
      {"Log4OM V2 on a HamOffice logbook", book, kLog4OmV2,
       "The file " + book + " holds no Log4OM V2 logbook table \"Log\"."},
      {"MixW4 on a HamOffice logbook", book, kMixw4, "The file " + book + " holds no MixW4 logbook table \"tbl_logQSO\"."},
      {"HRD >= 6.9 on a HamOffice logbook", book, kHrdSql,
       "The file " + book + " holds no HRD logbook table \"TABLE_HRD_CONTACTS_V07\"."},
      {"BKLog on a HamOffice logbook", book, kBkLog, "The file " + book + " holds no BKLog logbook table \"userlogbuch\"."},
      {"Hamlog32 on another dBase file", kOtherDbaseFile, kHamlog32,
       "The file " + kOtherDbaseFile + " holds no Hamlog32 logbook table: the column \"CALLSIGN\" is missing."},
      {"Hamlog32 on an ADIF file", adif, kHamlog32, "The file " + adif + " holds no Hamlog32 logbook: it is no dBase file."},
      {"Digipan on a log whose last line is cut", digipanCut, kDigipan,
       "The log file " + digipanCut + " cannot be read: its last line, line 2, ends inside a contact, cut short."},
      {"MixW on a log whose last line is cut", mixwCut, kMixwText,
       "The log file " + mixwCut + " cannot be read: its last line, line 3, ends inside a contact, cut short."},
      {"Digipan on the AC Log file", aclog, kDigipan, "The log file is not a text log: " + aclog},
      {"MixW on the AC Log file", aclog, kMixwText, "The log file is not a text log: " + aclog},
      {"MixW on an ADIF log", adifLog, kMixwText, noLines(adifLog, "MixW")},
      {"Digipan on an ADIF log", adifLog, kDigipan, noLines(adifLog, "Digipan")},
      {"Digipan on an ADIF log without its last line break", adifUnbroken, kDigipan, noLines(adifUnbroken, "Digipan")},
      {"MixW on a zero-filled file", zeros, kMixwText, noText(zeros, "MixW")},
      {"Digipan on a zero-filled file", zeros, kDigipan, noText(zeros, "Digipan")},
      {"ADIF on a file cut inside a record", adifCut, kAdif,
       "The ADIF file " + adifCut + " cannot be read: it ends inside the record that begins on line 2, cut short."},
      {"Digipan on a log cut inside a contact and written on", digipanWrittenOn, kDigipan, writtenOn(digipanWrittenOn, 2)},
      {"MixW on a log cut inside a contact and written on", mixwWrittenOn, kMixwText, writtenOn(mixwWrittenOn, 2)},
      {"ADIF on a log cut inside a record and written on", adifWrittenOn, kAdif,
       "The ADIF file " + adifWrittenOn +
           " cannot be read: the record that begins on line 2 is cut short, with the next record written on after it."},
      {"ADIF on an empty file", empty, kAdif, "The log file is empty: " + empty},
      {"ADIF on a zero-filled file", zeros, kAdif, noText(zeros, "ADIF")},
      {"ADIX on an ADIF file", adif, kAdx,
       "The ADX file " + adif + " cannot be read: it is not a well-formed XML document: syntax error (line 1, column 1)."},
      {"the requester cancelled", aclog, kCancelled, ""},
  };
  const auto refuseEach = [&](const std::string& field, const std::string& source) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<std::string> boxes = SelectStandardLog(c.file, c.filter, c.pick);
      EXPECT_EQ(boxes, c.says.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.says});
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), field);
      EXPECT_EQ(SourceText(*StandardLogSource), source);
    }
  };
  OpenProfileWindow();
  const std::string none = StoredLog();
  ASSERT_EQ(none, std::to_string(LogType_None) + "   ");
  ASSERT_EQ(GetGadgetText(Gadget_PrefDb), "");
  refuseEach("", SourceText(*StandardLogSource));
  Save();
  EXPECT_EQ(StoredLog(), none);

  // A choice that opens after them, and the refusals again after it.
  OpenProfileWindow();
  EXPECT_EQ(SelectStandardLog(aclog, kAcLog), std::vector<std::string>{});
  const std::string chosen = std::to_string(LogType_AcLog) + " " + aclog + " ACLog ";
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), aclog);
  EXPECT_EQ(SourceText(*StandardLogSource), chosen);
  refuseEach(aclog, chosen);
  EXPECT_EQ(StoredLog(), none);  // only Save stores
  Save();
  EXPECT_EQ(StoredLog(), chosen);

  // The stored standard log in the window again; what is refused over it is not stored.
  OpenProfileWindow();
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), aclog);
  refuseEach(aclog, chosen);
  Save();
  EXPECT_EQ(StoredLog(), chosen);
}

// A log of each reader's kind that opens is taken (a MixW choice on a Digipan
// log too: the MixW read hands such a file to the Digipan reader), shown in
// the field, and stored by Save.
TEST_F(StandardLogChoiceTest, AChoiceThatOpensIsTakenAndSaved) {
  if (!fs::exists(kAcLogFile)) GTEST_SKIP() << "no sample " << kAcLogFile;
  const std::string book = (dir.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA"}}, {"Club", "club.adi", "club", {}}},
                                 error))
      << error;
  const std::string log4om = (dir.root / "log4om.SQLite").string();
  ASSERT_TRUE(WriteSqliteFile(log4om,
                              "CREATE TABLE Log (Call, QsoDate, TimeOn, QsoDateOff, TimeOff, Band, Freq, Mode, Name, "
                              "Qth, Cqz, Ituz, GridSquare, Iota, TxPwrDecimal, RxPwrDecimal, State, Comment, Cont, "
                              "Cnty, SWL, SatName, SatMode, MyGridSquare);"
                              "INSERT INTO Log (Call, QsoDate, TimeOn, Mode) VALUES ('DL1QXA', '20240301', '121000', "
                              "'CW');",
                              error))
      << error;
  const std::string hamlog = (dir.root / "HAMLOG.DBF").string();
  dbasefiles::WriteDbf(hamlog, dbasefiles::kHamlogFields,
                       {{{"CALLSIGN", "DL1QXA"}, {"DATUM", "20240301"}, {"AZEIT", "12:10"}, {"MODE", "CW"}}});
  const std::string digipan = Write("digipan.log", TextLogLine("DL1QXA", 17) + "\r\n" + TextLogLine("F5QXB", 17) + "\r\n");
  const std::string mixw = Write("mixw.log", TextLogLine("DL1QXA", 22) + "\r\n" + TextLogLine("F5QXB", 22) + "\r\n");
  const std::string adif = TC_FIXTURES "/sample-log.adi", adx = TC_FIXTURES "/sample-log.adx";
  struct Case {
    const char* name;
    std::string file;
    int filter;
    std::string stored;  // type, file, program and table
    bool pick = false;
  } const cases[] = {
      {"ADIF", adif, kAdif, std::to_string(LogType_Adif) + " " + adif + "  "},
      {"ADIX", adx, kAdx, std::to_string(LogType_Adx) + " " + adx + "  "},
      {"ACLog", kAcLogFile, kAcLog, std::to_string(LogType_AcLog) + " " + kAcLogFile + " ACLog "},
      {"Log4OM", log4om, kLog4Om, std::to_string(LogType_Log4OmSqlite) + " " + log4om + " Log4OM "},
      {"HamOffice, its logs picked", book, kHamOffice,
       std::to_string(LogType_HamOffice) + " " + book + " HamOffice club|home", true},
      {"Hamlog32", hamlog, kHamlog32, std::to_string(LogType_Hamlog32) + " " + hamlog + " Hamlog32 "},
      {"Digipan", digipan, kDigipan, std::to_string(LogType_Digipan) + " " + digipan + " Digipan "},
      {"MixW", mixw, kMixwText, std::to_string(LogType_MixwText) + " " + mixw + " MixW "},
      {"MixW on a Digipan log", digipan, kMixwText, std::to_string(LogType_MixwText) + " " + digipan + " MixW "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenProfileWindow();
    EXPECT_EQ(SelectStandardLog(c.file, c.filter, c.pick), std::vector<std::string>{});
    EXPECT_EQ(GetGadgetText(Gadget_PrefDb), c.file);
    EXPECT_EQ(SourceText(*StandardLogSource), c.stored);
    Save();
    EXPECT_EQ(StoredLog(), c.stored);
  }
}

// The kinds of log a logger writes on as it goes, a contact at a time.
struct WrittenKind {
  const char* name;
  int filter;
  std::string (*contact)(int i);
  int64_t type;
};
const WrittenKind kWrittenKinds[] = {{"Digipan", kDigipan, importtest::DigipanContact, LogType_Digipan},
                                     {"MixW", kMixwText, importtest::MixwContact, LogType_MixwText},
                                     {"ADIF", kAdif, importtest::AdifContact, LogType_Adif}};

// A text log that its logger writes while the choice checks it: the file
// ends inside a contact when the check begins, and its logger writes on as the
// check opens the file, while it reads it and as its read reaches the end.
// The file grew while it was checked, so it is taken as its read takes it (the
// read leaves the contact still being written out, with a note); the same
// file that does not grow is refused as cut (above).
TEST_F(StandardLogChoiceTest, ALogWrittenOnWhileTheChoiceChecksItIsTaken) {
  // Longer than a piece of the stream (a megabyte): the middle of the check comes before its end.
  constexpr int kContacts = 6000, kAdded = 40;
  struct Stage {
    const char* name;
    int64_t at;  // bytes the check has read, in tenths of the file
  } const stages[] = {{"as the check opens the file", 0}, {"while the check reads it", 5}, {"as the check reaches its end", 10}};
  OpenProfileWindow();
  for (const WrittenKind& k : kWrittenKinds)
    for (const Stage& stage : stages) {
      SCOPED_TRACE(std::string(k.name) + ", " + stage.name);
      std::string text;
      for (int i = 0; i < kContacts; ++i) text += k.contact(i);
      const std::string begun = k.contact(kContacts);
      text += begun.substr(0, begun.size() / 2);
      const std::string path = Write(std::string("writing-") + k.name + ".log", text);
      std::string more = begun.substr(begun.size() / 2);
      for (int i = kContacts + 1; i <= kContacts + kAdded; ++i) more += k.contact(i);
      more += k.contact(kContacts + kAdded + 1).substr(0, begun.size() / 3);
      std::vector<std::string> boxes;
      {
        importtest::ActDuringRead act(1, static_cast<int64_t>(text.size()) * stage.at / 10,
                                      [&] { std::ofstream(path, std::ios::binary | std::ios::app) << more; });
        boxes = SelectStandardLog(path, k.filter);
        EXPECT_TRUE(act.acted);
      }
      EXPECT_EQ(boxes, std::vector<std::string>{});
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), path);
      EXPECT_EQ(StandardLogSource->LogType, k.type);
    }
  Save();
  EXPECT_EQ(StoredLog(), std::to_string(LogType_Adif) + " " + (dir.root / "writing-ADIF.log").string() + "  ");
}

// A logger writing its log on a thread of its own, as a logger writes: each
// contact in two parts a little apart (one write each), the file ending
// inside a contact between them. It begins with the rest of the contact the
// file ends in (whose first `written` bytes are there), and stops at its end.
struct LoggerWriting {
  static constexpr auto kGap = std::chrono::milliseconds(150);
  std::mutex m;
  std::condition_variable stopped;
  bool stop = false;
  std::thread thread;
  LoggerWriting(const std::string& path, std::string (*contact)(int i), int next, size_t written) {
    thread = std::thread([this, path, contact, next, written]() mutable {
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      std::unique_lock lk(m);
      for (int i = next; fd >= 0 && !stopped.wait_for(lk, kGap, [this] { return stop; });) {
        const std::string c = contact(i);
        const std::string part = written == 0 ? c.substr(0, c.size() / 2) : c.substr(written);
        EXPECT_EQ(::write(fd, part.data(), part.size()), static_cast<ssize_t>(part.size()));
        written = written == 0 ? c.size() / 2 : 0;
        if (written == 0) ++i;
      }
      if (fd >= 0) ::close(fd);
    });
  }
  ~LoggerWriting() {
    {
      std::lock_guard lk(m);
      stop = true;
    }
    stopped.notify_all();
    thread.join();
  }
};

// A small log that its logger writes while the choice checks it is checked
// in far less time than the logger takes between the parts of a contact: a
// file that ends inside a contact is watched for the logger's next part, and
// taken once it grows. Each try is taken, whether the file ended after a
// contact, or inside one when the choice began; the same file that no
// logger writes on, ended inside a contact by a crash, is refused as cut.
TEST_F(StandardLogChoiceTest, ASmallLogItsLoggerWritesInPartsIsTakenEveryTime) {
  constexpr int kContacts = 400, kTries = 10;
  // The contact begun, one a line after the whole ones.
  const auto cut = [](const WrittenKind& k, const std::string& path) {
    const std::string line = std::to_string(kContacts + 1);
    return k.type == LogType_Adif
               ? "The ADIF file " + path + " cannot be read: it ends inside the record that begins on line " + line +
                     ", cut short."
               : "The log file " + path + " cannot be read: its last line, line " + line + ", ends inside a contact, cut short.";
  };
  OpenProfileWindow();
  for (const WrittenKind& k : kWrittenKinds) {
    std::string whole;
    for (int i = 0; i < kContacts; ++i) whole += k.contact(i);
    const std::string begun = k.contact(kContacts);
    std::string taken;
    for (int t = 0; t < kTries; ++t) {
      SCOPED_TRACE(std::string(k.name) + ", try " + std::to_string(t));
      // The file ends after a whole contact, or a third or two thirds into the next one.
      const size_t written = begun.size() * static_cast<size_t>(t % 3) / 3;
      const std::string path = Write(std::string("logger-") + k.name + "-" + std::to_string(t) + ".log",
                                     whole + begun.substr(0, written));
      std::vector<std::string> boxes;
      {
        const LoggerWriting logger(path, k.contact, kContacts, written);
        boxes = SelectStandardLog(path, k.filter);
      }
      EXPECT_EQ(boxes, std::vector<std::string>{});
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), path);
      EXPECT_EQ(StandardLogSource->LogType, k.type);
      taken = path;
    }
    SCOPED_TRACE(std::string(k.name) + ", cut by a crash");
    const std::string crashed = Write(std::string("crashed-") + k.name + ".log", whole + begun.substr(0, begun.size() / 2));
    EXPECT_EQ(SelectStandardLog(crashed, k.filter), std::vector<std::string>{cut(k, crashed)});
    EXPECT_EQ(GetGadgetText(Gadget_PrefDb), taken);
  }
}

// An ADIF contact whose comment holds a pasted record.
std::string PastedAdifContact(int i) {
  return importtest::Rec({{"CALL", "DL" + std::to_string(100000 + i)}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"},
                          {"COMMENT", "pse QSL <CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <BAND:3>15M <EOR> tnx"},
                          {"BAND", "20M"}, {"MODE", "CW"}});
}

// A log caught while its logger writes a comment that holds a pasted record,
// right after the pasted end mark: the file ends inside the comment's length,
// a log still being written. Its logger writing on, the log is taken; the
// same file that does not grow is refused as cut short, never as a record
// written on after a cut.
TEST_F(StandardLogChoiceTest, ALogCaughtInsideAValueHoldingAPastedRecordIsWatchedForItsLogger) {
  constexpr int kContacts = 400;
  OpenProfileWindow();
  std::string whole;
  for (int i = 0; i < kContacts; ++i) whole += PastedAdifContact(i);
  const std::string begun = PastedAdifContact(kContacts);
  const size_t caught = begun.find("<EOR>") + 5;
  const std::string path = Write("pasted-writing.adi", whole + begun.substr(0, caught));
  {
    const LoggerWriting logger(path, PastedAdifContact, kContacts, caught);
    EXPECT_EQ(SelectStandardLog(path, kAdif), std::vector<std::string>{});
  }
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), path);
  const std::string crashed = Write("pasted-caught.adi", whole + begun.substr(0, caught));
  EXPECT_EQ(SelectStandardLog(crashed, kAdif),
            std::vector<std::string>{"The ADIF file " + crashed + " cannot be read: it ends inside the record that begins on line " +
                                     std::to_string(kContacts + 1) + ", cut short."});
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), path);
}

// The data-source tab's Select: a source is HRD's or MixW's by its first
// table ("QSO" exactly: MixW) and is taken once it opens as its read would
// open it. One whose first table lacks the kind's columns, or that holds no
// table, is refused in one box naming it, and leaves the field, the standard
// log and, after Save, the stored profile as they were; the empty entry has
// no standard log.
TEST_F(StandardLogChoiceTest, TheDataSourceTabTakesOnlyASourceThatOpens) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  const OdbcTestConfig odbc;
  const auto source = [&](const std::string& name, const std::string& sql) {
    const std::string file = (dir.root / (name + ".db")).string();
    importtest::MakeSqliteFile(file, sql);
    ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=" + name, "Database=" + file, "UID=op"}));
  };
  const std::string mixwColumns =
      " (Call, StartTime, EndTime, FqTX, Mode, Name, QTH, CQZ, ITUZ, WWLoc, Iota, Dom, Info, CONT, County);";
  source("HRD log", importtest::HrdCreate("TABLE_HRD_CONTACTS_V01", "") +
                        importtest::HrdInserts("TABLE_HRD_CONTACTS_V01", importtest::kFullContacts));
  source("MixW log", "CREATE TABLE QSO" + mixwColumns +
                         "INSERT INTO QSO (Call,StartTime,EndTime,FqTX,Mode) VALUES "
                         "('DL1ABC','20240301120000','20240301120500','14080000','BPSK');");
  source("Small letters", "CREATE TABLE qso" + mixwColumns);
  source("No table", "CREATE VIEW v AS SELECT 1;");
  Profile_Hooks.ReadDsnList = ReadDsnList;
  Profile_Hooks.OnUserLogFields = [] { OnUserLogFields(); };
  // The source chosen in the tab (its user filled as the list fills it) and Select pressed: the boxes that came.
  const auto select = [](const std::string& name) {
    for (int i = 0; i < CountGadgetItems(Gadget_Dsn); ++i)
      if (GetGadgetItemText(Gadget_Dsn, i) == name) SetGadgetState(Gadget_Dsn, i);
    EXPECT_EQ(GetGadgetText(Gadget_Dsn), name);
    PostEvent(Event_Gadget, Window_UserData, Gadget_Dsn, EventType_Change);
    TurnUntilChoiceSettled();
    Requester_Asked();
    Gui_ClickForTests(Gadget_SelectDsn);
    TurnUntilChoiceSettled();
    EXPECT_FALSE(IsWindowDisabled(Window_UserData));
    std::vector<std::string> boxes;
    for (const RequesterRecord& r : Requester_Asked())
      if (r.kind == "message") boxes.push_back(r.text);
    return boxes;
  };
  struct Refusal {
    const char* source;
    std::string says;
  } const refusals[] = {
      {"Small letters", "The data source Small letters holds no HRD logbook table: the column \"COL_CALL\" is missing."},
      {"No table", "The data source No table holds no HRD logbook table."},
  };
  const auto refuseEach = [&](const std::string& field, const std::string& log) {
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.source);
      EXPECT_EQ(select(r.source), std::vector<std::string>{r.says});
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), field);
      EXPECT_EQ(SourceText(*StandardLogSource), log);
    }
  };
  OpenProfileWindow();
  refuseEach("", SourceText(*StandardLogSource));
  const std::string hrd = std::to_string(LogType_HrdDsn) + " HRD log HRD DSN TABLE_HRD_CONTACTS_V01";
  const std::string mixw = std::to_string(LogType_MixwDsn) + " MixW log MixW DSN QSO";
  EXPECT_EQ(select("HRD log"), std::vector<std::string>{});
  EXPECT_EQ(SourceText(*StandardLogSource), hrd);
  EXPECT_EQ(select("MixW log"), std::vector<std::string>{});
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "MixW log");
  EXPECT_EQ(SourceText(*StandardLogSource), mixw);
  EXPECT_EQ(StandardLogSource->User, "op");
  refuseEach("MixW log", mixw);
  Save();
  EXPECT_EQ(StoredLog(), mixw);

  OpenProfileWindow();
  EXPECT_EQ(GetGadgetText(Gadget_Dsn), "MixW log");
  refuseEach("MixW log", mixw);
  EXPECT_EQ(select(""), std::vector<std::string>{});
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "");
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);
}

}  // namespace
