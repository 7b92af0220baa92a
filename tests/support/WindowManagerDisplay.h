#pragma once
// A virtual X display with a window manager (Xvfb and openbox) for the tests of
// what a window manager does with the program's windows: which one stays above
// which after a click. Qt picks its window system once per process and the
// other tests run offscreen, so such a test runs its body again in a child of
// the test program, alone, on that display:
//
//   TEST_F(Suite, Name) {
//     if (!OnWindowManagerDisplay()) return;  // the parent: the child's result is the test's
//     ... the body, on the display ...
//   }
//
// The parent skips the test, saying why, only when no display can be made.
// Every wait is bounded; Xvfb, openbox and the child end with the parent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace wmdisplay {

constexpr const char* kChildMark = "TC_ON_WINDOW_MANAGER_DISPLAY";

// Starts program with args and env; its output into outFile ("" keeps it),
// fd handed down when >= 0. -1 when it could not start.
inline pid_t Start(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& outFile = "", int keepFd = -1) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int out = outFile.empty() ? -1 : open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // no display outlives a test program that crashed
    if (getppid() != parent) _exit(127);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (out >= 0) close(out);
  return pid;
}

// Ends a process started here: a request, then force after a second.
inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The environment of this process with the given variables replaced.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& c : changes)
      replaced = replaced || entry.compare(0, c.find('=') + 1, c, 0, c.find('=') + 1) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

inline void Skip(const std::string& why) { GTEST_SKIP() << why; }

// The display, its window manager and the child run of the current test.
struct Session {
  std::filesystem::path dir = MakeTempFolder("wm");
  pid_t xvfb = -1, wm = -1;
  ~Session() {
    Stop(wm);
    Stop(xvfb);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The display's name (":N"), "" with why set when there is none.
  std::string MakeDisplay(std::string& why) {
    for (const char* program : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/xprop", "/usr/bin/xdotool"})
      if (access(program, X_OK) != 0) {
        why = std::string(program) + " is not installed (scripts/setup installs it)";
        return "";
      }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      why = "no pipe for Xvfb";
      return "";
    }
    xvfb = Start("/usr/bin/Xvfb",
                 {"-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                 EnvironmentWith({}), (dir / "xvfb.log").string(), fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    for (char c; poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start: " + Log("xvfb.log");
      return "";
    }
    const std::string display = ":" + number;
    wm = Start("/usr/bin/openbox", {"--sm-disable"},
               EnvironmentWith({"DISPLAY=" + display, "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                "XDG_CACHE_HOME=" + (dir / "cache").string()}),
               (dir / "openbox.log").string());
    // The window manager runs once it names its check window on the root window.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(50)))
      if (Output("DISPLAY=" + display + " /usr/bin/xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
              .find("window id") != std::string::npos)
        return display;
    why = "openbox did not start: " + Log("openbox.log");
    return "";
  }

  std::string Log(const char* name) const {
    std::ifstream f(dir / name);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
};

}  // namespace wmdisplay

// In the child: the titles of the windows the window manager manages, from the
// bottom to the top of its stacking order.
inline std::vector<std::string> StackedWindowTitles() {
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600007"
  const std::string list = wmdisplay::Output("/usr/bin/xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
  std::vector<std::string> titles;
  for (size_t at = list.find("0x"); at != std::string::npos; at = list.find("0x", at + 2)) {
    const std::string id = list.substr(at, list.find_first_of(", \n", at) - at);
    // "_NET_WM_NAME(UTF8_STRING) = "main""
    const std::string name = wmdisplay::Output("/usr/bin/xprop -id " + id + " _NET_WM_NAME 2>/dev/null");
    const size_t open = name.find('"'), close = name.rfind('"');
    titles.push_back(open != std::string::npos && close > open ? name.substr(open + 1, close - open - 1) : "");
  }
  return titles;
}

// In the child: a click of the first mouse button at x, y of the screen, as the
// user gives it (the window manager sees it first).
inline void ClickOnScreen(int x, int y) {
  wmdisplay::Output("/usr/bin/xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                    " click 1 2>&1");
}

// True in the child, which runs the test's body on the display; false in the
// parent, which has run the child and taken its result (or skipped the test).
inline bool OnWindowManagerDisplay() {
  if (std::getenv(wmdisplay::kChildMark)) return true;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  wmdisplay::Session s;
  std::string why;
  const std::string display = s.MakeDisplay(why);
  if (display.empty()) {
    wmdisplay::Skip("no display with a window manager: " + why);
    return false;
  }
  const std::string log = (s.dir / "child.log").string();
  const pid_t child = wmdisplay::Start(
      std::filesystem::read_symlink("/proc/self/exe").string(),
      {std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
      wmdisplay::EnvironmentWith({std::string(wmdisplay::kChildMark) + "=1", "DISPLAY=" + display,
                                  "QT_QPA_PLATFORM=xcb"}),
      log);
  int status = -1;
  bool ended = false;
  // A hang guard only, below ctest's own bound: a large log's read and check
  // on a slow machine under the sanitizers takes minutes.
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(540);
       !ended && std::chrono::steady_clock::now() < end;) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) wmdisplay::Stop(child);
  EXPECT_TRUE(ended) << "the run on the display did not end in time:\n" << s.Log("child.log");
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the run on the display " << display << " failed:\n" << s.Log("child.log");
  return false;
}
