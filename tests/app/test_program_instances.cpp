// The shipped program in processes of its own, offscreen and with nothing
// scripted: message boxes that come before any window (a second instance, a
// crash report) are shown and answered, and the process ends.
#include "app/CrashHandler.h"
#include "core/GlobalRecords.h"

#include "../core/TestHome.h"

#include <gtest/gtest.h>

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
