// The shipped program in processes of its own, offscreen and with nothing
// scripted: message boxes that come before any window (a second instance, a
// crash report) are shown and answered, and the process ends. Beside it, the
// program in children of the test program, each with its check database, on
// one data folder.
#include "app/CrashHandler.h"
#include "app/Main.h"
#include "app/MainLoop.h"
#include "checkdb/CheckDatabase.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"

#include "../core/TestHome.h"
#include "SqlQuery.h"
#include "WindowManagerDisplay.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct ProgramRun : ::testing::Test {
  TestHome env;
  std::string log;
  void SetUp() override {
    env.Start();
    log = (env.root / "program.log").string();
  }
  void TearDown() override { env.Stop(); }

  // Starts the program with this test's folders; extra variables as "NAME=value".
  pid_t Start(const std::vector<std::string>& extra = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      setenv("TC_PROGRAM_LOG", log.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      for (const std::string& v : extra) putenv(strdup(v.c_str()));
      execl(TC_AUTO_USER_PROGRAM, TC_AUTO_USER_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }
  // Exit code of the process, or -1 when it has not ended within the time (it is then killed).
  static int EndsWithin(pid_t pid, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
};

// True while another process holds the instance lock of the data folder.
bool InstanceLockHeld() {
  const std::string path = Paths->DataDir + "trophycheck.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

TEST_F(ProgramRun, SecondInstanceSaysSoAndEnds) {
  const pid_t first = Start();
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (!InstanceLockHeld() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(InstanceLockHeld()) << ReadText(log);

  const auto t0 = Clock::now();
  const pid_t second = Start();
  EXPECT_EQ(EndsWithin(second, std::chrono::seconds(30)), 1);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  EXPECT_NE(ReadText(log).find("box\tTrophycheck\tTrophycheck is already running.\n"), std::string::npos)
      << ReadText(log);
  std::printf("second instance ended after %.2f s\n", seconds);

  // The first one is still running, untouched by the second.
  EXPECT_TRUE(InstanceLockHeld());
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);
  // Asked to end, it ends as Exit ends it: through its shut-down, which lets the data folder go.
  kill(first, SIGTERM);
  EXPECT_EQ(EndsWithin(first, std::chrono::seconds(30)), 0);
  EXPECT_FALSE(InstanceLockHeld());
}

// A child of the test program plays a role in a test of several programs on
// one data folder: "check CALL" is the program, which checks a log; "hold
// CALL" a check without windows beside it (as the checklog tool runs), which
// keeps its check database. Each says in the file TC_ROLE_READY that it has
// its check database, then runs until it is ended.
constexpr const char* kRole = "TC_PROGRAM_ROLE";
constexpr const char* kRoleReady = "TC_ROLE_READY";
constexpr const char* kRoleLog = "TC_ROLE_LOG";

// In a child: the ready file, written whole under another name first.
void SayReady(const std::string& text) {
  const std::string ready = std::getenv(kRoleReady);
  WriteText(ready + ".part", text);
  fs::rename(ready + ".part", ready);
}

// The program, started on the folders the parent set: it checks the parent's
// log opened from the log-type menu, and runs until an end signal.
int RunProgramThatChecks(const std::string& call) {
  Requester_Script(true);  // its boxes (no server answers here) get their default answer
  if (!StartProgram()) return 1;
  UserData->RazE = UserData->ZizIreri = call;
  UserData->checked[0] = 1;  // the online award check has run
  Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));  // the award table no pack gives here
  Requester_PushAnswer(std::getenv(kRoleLog));
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
  bool checked = false;
  const auto until = Clock::now() + std::chrono::seconds(120);
  while (!(checked && !Worker_AnyAlive()) && Clock::now() < until) {
    MainLoop_Turn(10);
    checked = checked || CurrentEvent == Event_ShowResults || CurrentEvent == Event_NoQsos;
  }
  SayReady(checked && ProgramState->ldb ? "checked" : "not checked");
  RunMainLoop();
  ShutDownProgram();
  return 0;
}

// A check database made and kept, as a check without windows keeps it while it runs.
int HoldACheckDatabase(const std::string& call) {
  CreateDataRecords();
  Paths->DataDir = std::string(std::getenv("XDG_DATA_HOME")) + "/KRV/";
  UserData->RazE = UserData->ZizIreri = call;
  SayReady(CreateCheckDatabase() == 0 ? "checked" : CheckDatabaseError());
  for (;;) pause();
}

// The parent's side of a test of several programs: the fixture's folders are
// made by the parent alone; a child takes them from its environment.
struct ProgramsOnOneFolder : ProgramRun {
  void SetUp() override {
    if (!std::getenv(kRole)) ProgramRun::SetUp();
  }
  void TearDown() override {
    if (!std::getenv(kRole)) ProgramRun::TearDown();
  }
  std::vector<pid_t> children;
  ~ProgramsOnOneFolder() override {
    for (pid_t pid : children)  // those still running (the others are reaped already)
      if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
  }

  // Starts this test again in a child playing role ("check CALL", "hold CALL")
  // and waits until it has its check database; its pid, -1 when it never had.
  pid_t StartRole(const std::string& role) {
    const std::string call = role.substr(role.find(' ') + 1);
    const std::string ready = (env.root / ("ready-" + call)).string(), output = (env.root / ("child-" + call)).string();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const pid_t pid = wmdisplay::Start(
        fs::read_symlink("/proc/self/exe").string(),
        {std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
        wmdisplay::EnvironmentWith({std::string(kRole) + "=" + role, std::string(kRoleReady) + "=" + ready,
                                    std::string(kRoleLog) + "=" + (env.root / "log.adi").string(),
                                    "QT_QPA_PLATFORM=offscreen"}),
        output);
    children.push_back(pid);
    for (const auto until = Clock::now() + std::chrono::seconds(120); Clock::now() < until && !fs::exists(ready);)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadText(ready), "checked") << ReadText(output);
    return ReadText(ready) == "checked" ? pid : -1;
  }
  std::string Db(const std::string& call) const { return Paths->DataDir + "log" + call + ".db3"; }
  static std::string Rows(const std::string& db) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    const std::string n = QueryValue(c, "select count(*) from log");
    sqlite3_close(c);
    return n;
  }
};

// The check database of a killed program stays behind it; the next start
// removes it, as no running program holds it. A check database that another
// program running beside holds stays, and so does the one of the program
// that runs when a second instance is started and refused. The running one
// ends through its shut-down, which removes its own.
TEST_F(ProgramsOnOneFolder, CheckDatabaseOfAKilledProgramGoesAtTheNextStartAndOneHeldStays) {
  if (const char* role = std::getenv(kRole)) {
    const std::string r = role, call = r.substr(r.find(' ') + 1);
    std::_Exit(r.rfind("check ", 0) == 0 ? RunProgramThatChecks(call) : HoldACheckDatabase(call));
  }
  std::string adif = "made by a test <EOH>\n";
  for (int i = 0; i < 300; ++i)
    adif += "<CALL:6>DL" + std::to_string(1000 + i) +
            " <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\n";
  WriteText((env.root / "log.adi").string(), adif);

  const pid_t killed = StartRole("check Q1AAA");
  ASSERT_GT(killed, 0);
  kill(killed, SIGKILL);
  waitpid(killed, nullptr, 0);
  ASSERT_TRUE(fs::exists(Db("Q1AAA")));
  EXPECT_EQ(Rows(Db("Q1AAA")), "300");

  const pid_t beside = StartRole("hold Q1CCC");
  ASSERT_GT(beside, 0);
  const pid_t running = StartRole("check Q1BBB");
  ASSERT_GT(running, 0);
  EXPECT_FALSE(fs::exists(Db("Q1AAA")));
  EXPECT_TRUE(fs::exists(Db("Q1CCC")));
  EXPECT_EQ(Rows(Db("Q1BBB")), "300");

  const pid_t second = Start();
  EXPECT_EQ(EndsWithin(second, std::chrono::seconds(30)), 1);
  EXPECT_NE(ReadText(log).find("Trophycheck is already running."), std::string::npos) << ReadText(log);
  EXPECT_EQ(Rows(Db("Q1BBB")), "300");
  EXPECT_TRUE(fs::exists(Db("Q1CCC")));

  kill(running, SIGTERM);
  EXPECT_EQ(EndsWithin(running, std::chrono::seconds(60)), 0);
  EXPECT_FALSE(fs::exists(Db("Q1BBB")));
  EXPECT_TRUE(fs::exists(Db("Q1CCC")));
}

TEST_F(ProgramRun, CrashReportRunOpensTheMailAsksAndEnds) {
  const std::string report = Paths->DataDir + "crash-report.txt";
  WriteText(report, "fault=3221225477\nrecovery=0\nmodule=Log_ADIFLog\nline=7\n");
  const pid_t pid = Start({std::string(CrashReportVariable) + "=" + report});
  EXPECT_EQ(EndsWithin(pid, std::chrono::seconds(30)), 3);
  const std::string text = ReadText(log);
  const size_t mail = text.find("start\txdg-open\tmailto:support@example.invalid?subject=");
  const size_t question = text.find("Error Message: Invalid memory access\r\nError line: 7\r\nError file: Log_ADIFLog");
  EXPECT_NE(mail, std::string::npos) << text;
  EXPECT_NE(question, std::string::npos) << text;
  EXPECT_LT(mail, question) << text;
  EXPECT_EQ(text.find("start\t/"), std::string::npos) << "no restart after No: " << text;
  EXPECT_FALSE(fs::exists(report));
}

}  // namespace
