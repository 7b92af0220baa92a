// Crash handler: the recovery table, the report texts, and forced faults that
// end in the orderly path of a fresh process (fork, fault, re-execution).
#include "../core/TestHome.h"
#include "foundation/CrashRecovery.h"
#include "platform/Process.h"
#include "platform/gui/Requesters.h"
#include "app/CrashHandler.h"
#include "app/Main.h"
#include "core/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Pure functions come first here: facts or numbers go in, and a plan or a text comes out. The
// forced-fault tests then cross process borders: the parent fills a private home and forks, the
// child installs the handler and faults, and this same binary starts again, filtered to
// CrashReportChild.Run, to work through the report. What that process starts, asks and returns is
// appended to the file named by TC_CRASH_LOG, and the parent judges by that log and by the files
// left in the home. The environment carries the log path and the scripted answer, so both must be
// set before the fork.
const std::vector<std::string> kAllPacks = {"krvmdb2.zBin", "awdn.zBin", "zones.zBin"};

// Every row states the whole plan, so an action that leaks from one code into another fails as
// well as a missing one. The module can decide between rows of one code: 0xC000001D with
// "sprintf_new" deletes en.lan and de.lan, while with "Initial" it concerns the file in hand.
TEST(CrashRecoveryTable, ActionsByCode) {
  struct Case {
    const char* name;
    // Held in 64 bits because 0xC000001D does not fit a signed 32-bit field, and the braces of the
    // table would reject the narrowing.
    int64_t code;
    const char* module;
    bool quiet;
    const char* file;
    std::vector<std::string> data, language;
    const char* aside;
    bool save, tve, restart, mail;
  } cases[] = {
      {"pack in hand", 1000, "zBin_Unpack", false, "zones.zBin", {"zones.zBin"}, {}, "", false, false, true, false},
      {"pack not named", 1000, "", false, "", kAllPacks, {}, "", false, false, true, false},
      {"strange file named", 1000, "", false, "../DL9QXZ.json", kAllPacks, {}, "", false, false, true, false},
      {"czech members", 1001, "", false, "", {"krvmdb2.zBin"}, {}, "", false, false, true, false},
      {"formatting", 0xC000001D, "sprintf_new", false, "", {}, {"en.lan", "de.lan"}, "", false, false, true, false},
      {"upgrade, one profile", 0xC000001D, "Initial", false, "DL9QXZ.json", {}, {}, "DL9QXZ.json", false, false, true, false},
      {"upgrade, settings file", 0xC000001D, "Initial", false, "Trophycheck.json", {}, {}, "", false, false, true, false},
      {"award without classes", 0x80000003, "", false, "", {}, {}, "DL9QXZ.json", false, false, true, false},
      {"tab bar or tree rows", 0xC0000096, "", false, "", {}, {}, "", false, false, true, false},
      {"unknown code", 42, "", false, "", {}, {}, "", false, false, false, false},
      {"tree control, quiet site", 0, "TreeViewEx", true, "", {}, {}, "", true, true, true, false},
      {"tree control", 0, "TreeViewEx", false, "", {}, {}, "", true, true, true, true},
      {"anywhere else", 0, "Log_ADIFLog", false, "", {}, {}, "", true, false, false, true},
  };
  for (const auto& c : cases) {
    CrashFacts f;
    // Going through uint32_t keeps the bit pattern: 0xC000001D arrives as the negative recovery
    // code -1073741795.
    f.recoveryCode = static_cast<int32_t>(static_cast<uint32_t>(c.code));
    f.module = c.module;
    f.quiet = c.quiet;
    f.fileInHand = c.file;
    // The same profile and language serve all rows. In the upgrade row the file in hand and the
    // current profile are therefore both DL9QXZ.json; the forced fault with DL1QXA.json tells the
    // two apart.
    f.profileName = "DL9QXZ";
    f.languageId = "de";
    const CrashPlan p = PlanCrashRecovery(f);
    EXPECT_EQ(p.deleteData, c.data) << c.name;
    EXPECT_EQ(p.deleteLanguage, c.language) << c.name;
    EXPECT_EQ(p.setAsideProfile, c.aside) << c.name;
    EXPECT_EQ(p.saveProfile, c.save) << c.name;
    EXPECT_EQ(p.setTve, c.tve) << c.name;
    EXPECT_EQ(p.restart, c.restart) << c.name;
    EXPECT_EQ(p.mail, c.mail) << c.name;
  }
  // Names in the report never reach outside the data folder.
  CrashFacts odd;
  odd.recoveryCode = CrashRecovery_Network;
  odd.profileName = "../../home/user/x";
  // A profile name with path parts gives no file at all, not a shortened name that might hit
  // another profile.
  EXPECT_EQ(PlanCrashRecovery(odd).setAsideProfile, "");
  odd.recoveryCode = CrashRecovery_Format;
  odd.module = "sprintf_new";
  odd.languageId = "../x";
  // Only the odd language name drops out of the list; en.lan does not come from the report and is
  // still deleted.
  EXPECT_EQ(PlanCrashRecovery(odd).deleteLanguage, std::vector<std::string>{"en.lan"});
}

// Two rows share signal and code and differ only in the overflow flag, so a stack overflow can be
// told from a plain bad access by that flag alone. The texts are compared to the byte, including
// the blank at the end of "Division by zero ".
TEST(CrashRecoveryTable, SignalsMapToFaultCodes) {
  struct Case {
    int signal, code;
    bool overflow;
    uint32_t fault;
    const char* text;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, false, 0xC0000005, "Invalid memory access"},
      {SIGSEGV, SEGV_MAPERR, true, 0xC00000FD, "Stack overflow"},
      {SIGFPE, FPE_INTDIV, false, 0xC0000094, "Division by zero "},
      {SIGFPE, FPE_FLTOVF, false, 0xC0000091, "Floating-point overflow (exponent to great)"},
      {SIGBUS, BUS_ADRALN, false, 0x80000002, "Misaligned data access"},
      {SIGILL, ILL_ILLOPC, false, 0xC000001D, "Illegal instruction"},
      {SIGTRAP, TRAP_BRKPT, false, 0x80000003, "Debugger breakpoint reached"},
      {SIGABRT, 0, false, Fault_Abort, "Unknown error code"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FaultCodeOfSignal(c.signal, c.code, c.overflow), c.fault) << c.signal;
    EXPECT_EQ(FaultMessageText(c.fault), c.text) << c.signal;
  }
}

TEST(CrashReport, ReportTextsAndMailLink) {
  // The fault stands in decimal: 3221225477 is 0xC0000005, hence "Invalid memory access" in the
  // summary. The key "new" at the end is unknown and must be passed over without upsetting the
  // fields before it.
  const CrashFacts f = ParseCrashReport(
      "fault=3221225477\nrecovery=0\nmodule=Log_ADIFLog\nline=212\nquiet=0\nfile=\nlogtype=-1\n"
      "profile=DL9QXZ\nlanguage=de\nued=1714521600\nawarddate=0\nzonedate=\nsaved=1\nnew=ignored\n");
  EXPECT_TRUE(f.profileSaved);
  EXPECT_EQ(ReportSummary(f),
            "Error Message: Invalid memory access\r\nError line: 212\r\nError file: Log_ADIFLog\r\nLog type: -1");
  // The CPU name comes with blanks and a tab in front, which must be gone in the last line of the
  // body. 16ull << 30 is 16 times 1024^3 bytes, printed as 16 GiB.
  const std::string body = ReportBody(f, "Debian GNU/Linux 13", "Trophycheck (64) V2.7.32", "  \tSome CPU", 16ull << 30);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the body begins with this text.
  EXPECT_EQ(body.rfind("\r\n\r\nInsert a brief description of what you did until the error occurred\r\n" +
                           std::string(67, '=') + "\r\n\r\n\r\n\r\n\r\nSteps to reproduce\r\n",
                       0),
            0u);
  EXPECT_NE(body.find("\r\nNotes\r\n-----\r\n\r\n\r\nError Message: Invalid memory access\r\n"), std::string::npos);
  EXPECT_NE(body.find("Log type: -1\r\n\r\n*** Debian GNU/Linux 13\r\n*** Trophycheck (64) V2.7.32 (01 May 2024 00:00)"),
            std::string::npos);
  const std::string last = "*** Some CPU with 16 GiB RAM";
  // Compared as the ending, so not even a line break may follow the hardware line.
  EXPECT_EQ(body.substr(body.size() - last.size()), last);
  EXPECT_EQ(CpuAndMemoryLine("", 0), "*** Unknown CPU with 0 RAM");

  TestHome env;
  env.Start();
  // A raw "&" or "=" in the text could add a header such as cc to the mail link, so both are
  // percent-encoded, as are the line breaks. The UTF-8 letter is encoded byte by byte as %C3%A4,
  // and "~" stays as it is.
  const std::string link = SupportMailLink("[TRCK] Bug report", "a&cc=x@y\r\n\xC3\xA4 ~=");
  EXPECT_EQ(link, "mailto:support@example.invalid?subject=%5BTRCK%5D%20Bug%20report&body=a%26cc%3Dx%40y%0D%0A%C3%A4%20~%3D");
  env.Stop();
}

// Units step by 1024 and end at TiB, so 1024^5 bytes read "1024 TiB". With two decimals 1536 gives
// "1.50 KiB", but -1 gives "1.5 KiB", and plain bytes are not padded either. Zero and negative
// sizes give a bare "0" without a unit.
TEST(CrashReport, ByteSizes) {
  struct Case {
    double size;
    int decimals;
    const char* text;
  } cases[] = {{512, 0, "512 Byte"},
               {1.5, 2, "1.5 Byte"},
               {1536, 2, "1.50 KiB"},
               {1024, 2, "1.00 KiB"},
               {16.0 * 1024 * 1024 * 1024, 0, "16 GiB"},
               {1024.0 * 1024 * 1024 * 1024 * 1024, 0, "1024 TiB"},
               {1536, -1, "1.5 KiB"},
               {0, 2, "0"},
               {-5, 2, "0"}};
  for (const auto& c : cases) EXPECT_EQ(FormatByteSize(c.size, c.decimals), c.text) << c.size;
  EXPECT_EQ(UrlEncode(""), "");
}

TEST(CrashReport, RestartsAreSpacedOut) {
  EXPECT_TRUE(CrashRestartAllowed(1000, 0));
  // The present time comes first, the last restart second. One second short of the pause is
  // refused; exactly the pause is enough.
  EXPECT_FALSE(CrashRestartAllowed(1000, 1000 - CrashRestartPause + 1));
  EXPECT_TRUE(CrashRestartAllowed(1000, 1000 - CrashRestartPause));
  EXPECT_TRUE(CrashRestartAllowed(1000, 5000));  // a clock set back
}

// ---------------------------------------------------------------- forced faults in a child process

bool RecordStart(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : "\t") + a;
  // The stream is closed at the end of the statement, so the line is in the file before the caller
  // goes on. TC_CRASH_LOG must be set, since a null path cannot be opened.
  std::ofstream(std::getenv("TC_CRASH_LOG"), std::ios::app) << "start\t" << line << "\n";
  return true;
}

// The fresh process: the test binary run again with the report variable set.
TEST(CrashReportChild, Run) {
  const char* report = std::getenv(CrashReportVariable);
  if (!report) GTEST_SKIP() << "only the fresh process of a forced fault runs this";
  // Copied before the variable is removed, because the pointer from getenv need not stay valid
  // after unsetenv.
  const std::string path = report;
  unsetenv(CrashReportVariable);
  Process_SetRunner(RecordStart);
  Requester_Script(true);
  if (const char* answer = std::getenv("TC_CRASH_ANSWER")) Requester_PushAnswer(answer);
  InstallServices();
  const int code = CrashHandler_RunReport(path);
  // Opened after the report has run, so the start lines come first, then the boxes, then the exit
  // code. Line breaks inside a box text are written as they are, so one box can span several
  // lines.
  std::ofstream log(std::getenv("TC_CRASH_LOG"), std::ios::app);
  for (const RequesterRecord& r : Requester_Asked()) log << "asked\t" << r.title << "\t" << r.text << "\n";
  log << "exit\t" << code << "\n";
}

std::vector<std::vector<std::string>> g_started;
bool RecordInMemory(const std::vector<std::string>& argv) {
  g_started.push_back(argv);
  return true;
}

// The program's entry point with a report waiting: it cleans up and ends
// without starting the program itself.
TEST(CrashReport, ProgramEntryRunsAWaitingReport) {
  TestHome env;
  env.Start();
  for (const std::string& pack : kAllPacks) WriteText(Paths->DataDir + pack, "pack");
  const std::string report = Paths->DataDir + "crash-report.txt";
  // Recovery code 1001 concerns krvmdb2.zBin alone, which is why awdn.zBin must survive below.
  WriteText(report, "fault=3221225477\nrecovery=1001\nmodule=Initial\nline=7\n");
  setenv(CrashReportVariable, report.c_str(), 1);
  g_started.clear();
  Process_SetRunner(RecordInMemory);
  Requester_Script(true);
  EXPECT_EQ(MainProgram(), 3);
  Requester_Script(false);
  Process_SetRunner(nullptr);
  EXPECT_EQ(std::getenv(CrashReportVariable), nullptr);  // a restart does not inherit it
  EXPECT_FALSE(fs::exists(report));
  EXPECT_FALSE(fs::exists(Paths->DataDir + "krvmdb2.zBin"));
  EXPECT_TRUE(fs::exists(Paths->DataDir + "awdn.zBin"));
  ASSERT_EQ(g_started.size(), 1u);
  EXPECT_EQ(g_started[0], std::vector<std::string>{fs::read_symlink("/proc/self/exe").string()});
  EXPECT_TRUE(Requester_Asked().empty());
  env.Stop();
}

class ForcedFault : public ::testing::Test {
 protected:
  TestHome env;
  std::string logPath;
  void SetUp() override {
    env.Start();
    logPath = (env.root / "crash.log").string();
    setenv("TC_CRASH_LOG", logPath.c_str(), 1);
    // The test that answers Yes leaves this variable set, and a forked child would inherit it and
    // restart where No is expected.
    unsetenv("TC_CRASH_ANSWER");
    for (const std::string& pack : kAllPacks) WriteText(Paths->DataDir + pack, "pack");
    WriteText(Paths->LanguageDir + "en.lan", "[windows]\nwinerror=Error\n[messages]\nmsgrestart2=Restart?\n");
    WriteText(Paths->DataDir + "DL9QXZ.json", R"({"RazE":"DL9QXZ"})");
    WriteText(Paths->DataDir + "DL1QXA.json", R"({"RazE":"DL1QXA"})");
  }
  void TearDown() override {
    unsetenv("TC_CRASH_LOG");
    env.Stop();
  }
  // Forks; the child installs the handler with this test binary as the fresh
  // process, prepares and faults. Returns the log of the fresh process.
  std::string Run(int kind, const std::function<void()>& prepare) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t pid = fork();
    if (pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      UserData->RazE = UserData->ZizIreri = "DL9QXZ";
      UserData->LanguageID = "en";
      // Installed before prepare runs, so that prepare may also end the program itself.
      CrashHandler_Install({self, "--gtest_filter=CrashReportChild.Run"});
      prepare();
      // This must not return: the child would fall through to the parent's checks and carry on as
      // a second test runner.
      CrashHandler_ForceFault(kind);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_FALSE(fs::exists(Paths->DataDir + "crash-report.txt"));
    // The log is only ever appended to, so a second Run in one test returns the lines of the first
    // as well.
    return ReadText(logPath);
  }
  static bool Exists(const std::string& name) { return fs::exists(Paths->DataDir + name); }
};

TEST_F(ForcedFault, FaultWhileAPackIsReadDeletesThatPackAndRestarts) {
  const std::string log = Run(1, [] {
    // Static, because the fault comes after this lambda has returned, when a local guard would
    // already be gone.
    static CrashRecoveryGuard guard(CrashRecovery_DataPack, "/somewhere/zones.zBin");
    TC_FAULT_HERE("zBin_Unpack");
  });
  EXPECT_FALSE(Exists("zones.zBin"));
  EXPECT_TRUE(Exists("awdn.zBin"));
  EXPECT_TRUE(Exists("krvmdb2.zBin"));
  EXPECT_TRUE(Exists("DL9QXZ.json"));
  EXPECT_TRUE(Exists("DL1QXA.json"));
  EXPECT_NE(log.find("start\t" + fs::read_symlink("/proc/self/exe").string() + "\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("asked"), std::string::npos) << log;
  EXPECT_NE(log.find("exit\t3"), std::string::npos) << log;

  // A second fault right after the restart does not restart again.
  const std::string again = Run(1, [] { static CrashRecoveryGuard guard(CrashRecovery_DataPack, "awdn.zBin"); });
  EXPECT_FALSE(Exists("awdn.zBin"));
  // The log now holds both runs. One line more than before is the second exit code alone; a
  // restart would have added a start line.
  EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), std::count(log.begin(), log.end(), '\n') + 1) << again;
}

TEST_F(ForcedFault, FaultOnAnotherThreadThanTheGuardedOneCleansNothing) {
  const std::string log = Run(2, [] {
    // The guard belongs to a thread that has ended before the fault. Were its code shared between
    // threads, zones.zBin would be deleted.
    std::thread([] { static CrashRecoveryGuard guard(CrashRecovery_DataPack, "zones.zBin"); }).join();
    TC_FAULT_HERE("Log_ADIFLog");
  });
  for (const std::string& pack : kAllPacks) EXPECT_TRUE(Exists(pack)) << pack;
  // Code 0: the report path, with the mail and the question.
  EXPECT_NE(log.find("start\txdg-open\tmailto:support@example.invalid?subject=%5BTRCK%5D%20Bug%20report&body="),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("asked\tError\tError Message: Division by zero \r\nError line: "), std::string::npos) << log;
  EXPECT_NE(log.find("Error file: Log_ADIFLog\r\nLog type: -1\r\n\r\nRestart?"), std::string::npos) << log;
  // A restart is logged with an absolute path, so this pattern misses the mail start, which begins
  // with xdg-open.
  EXPECT_EQ(log.find("start\t/"), std::string::npos) << "no restart after No";
}

TEST_F(ForcedFault, UncaughtExceptionSavesTheProfileAndRestartsOnYes) {
  setenv("TC_CRASH_ANSWER", "6", 1);
  const std::string log = Run(3, [] {
    InstallServices();
    // Changed only in the child's memory, so the file can hold it only if the profile is saved
    // before that process is gone.
    UserData->Grid = "JO62QM";
    TC_FAULT_HERE("Log_Pipeline");
  });
  EXPECT_NE(ReadText(Paths->DataDir + "DL9QXZ.json").find("JO62QM"), std::string::npos);
  EXPECT_NE(log.find("asked\tError\tError Message: Unknown error code"), std::string::npos) << log;
  EXPECT_NE(log.find("start\t" + fs::read_symlink("/proc/self/exe").string() + "\n"), std::string::npos) << log;
}

TEST_F(ForcedFault, QuietTreeSiteTurnsTheTreeOffWithoutAMail) {
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32","TVE":0,"User":"DL9QXZ"})");
  const std::string log = Run(1, [] { TC_FAULT_QUIET("TreeViewEx"); });
  const auto settings = nlohmann::json::parse(ReadText(Paths->SettingsFile));
  EXPECT_EQ(settings["TVE"], 1);
  // The other settings must survive the change of TVE.
  EXPECT_EQ(settings["User"], "DL9QXZ");
  EXPECT_EQ(log.find("mailto:"), std::string::npos) << log;
  EXPECT_EQ(log.find("asked"), std::string::npos) << log;
  EXPECT_NE(log.find("start\t/"), std::string::npos) << log;
}

// A fault in the data-folder upgrade after a text was formatted: the report
// names no stale module, so recovery sets the profile in hand aside and leaves
// the language files alone.
TEST_F(ForcedFault, FaultInTheUpgradeSetsTheProfileInHandAsideAfterFormatting) {
  const std::string log = Run(1, [] {
    TC_FAULT_HERE("sprintf_new");  // what the last formatted text left behind
    // The order matters: the guard must come after the marker, since this code together with
    // "sprintf_new" would plan the deletion of language files instead.
    static CrashRecoveryGuard guard(CrashRecovery_Format, "DL1QXA.json");
  });
  EXPECT_FALSE(Exists("DL1QXA.json"));
  EXPECT_TRUE(Exists("DL1QXA.json.bad"));
  EXPECT_TRUE(Exists("DL9QXZ.json"));
  EXPECT_TRUE(fs::exists(Paths->LanguageDir + "en.lan"));
  EXPECT_NE(log.find("exit\t3"), std::string::npos) << log;
}

TEST_F(ForcedFault, AwardWithoutClassesSetsOnlyTheCurrentProfileAside) {
  // The network client's direct call.
  const std::string log = Run(3, [] {
    // No file is named, so the profile to set aside is the current one, DL9QXZ, which Run puts
    // into the child's user data.
    static CrashRecoveryGuard guard(CrashRecovery_Network);
    OnProgramError();
  });
  EXPECT_FALSE(Exists("DL9QXZ.json"));
  EXPECT_TRUE(Exists("DL9QXZ.json.bad"));
  EXPECT_TRUE(Exists("DL1QXA.json"));
  EXPECT_NE(log.find("exit\t3"), std::string::npos) << log;
}

}  // namespace
