#include "platform/Process.h"

#include "foundation/SiteConfig.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace {

int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

// In the started process before its exec: waits until the pipe's only writer,
// the process that started it, has ended (end of file), at most limitMs.
void WaitForWriterToEnd(int readEnd, int limitMs) {
  const int64_t until = NowMs() + limitMs;
  for (;;) {
    const int64_t left = until - NowMs();
    if (left <= 0) return;
    pollfd p{readEnd, POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    char byte = 0;
    const ssize_t got = read(readEnd, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return;
  }
}

// Double fork: the program is re-parented to init, so nothing is left to reap
// and it outlives us. afterExitMs >= 0: it execs once this process has ended
// (the pipe's write end closes), at most that many ms later; its exec is then
// not awaited, as it comes after our end, so the file is checked first.
bool SpawnDetached(const std::vector<std::string>& argv, int afterExitMs = -1) {
  if (argv.empty()) return false;
  const bool afterExit = afterExitMs >= 0;
  if (afterExit && access(argv[0].c_str(), X_OK) != 0) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return false;
  }
  if (child == 0) {
    setsid();
    pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    if (afterExit) {
      close(pipefd[1]);
      WaitForWriterToEnd(pipefd[0], afterExitMs);
    }
    execvp(args[0], args.data());
    char failed = 1;  // exec failed: tell the parent through the pipe
    (void)!write(pipefd[1], &failed, 1);
    _exit(127);
  }
  int status = 0;
  if (afterExit) {
    close(pipefd[0]);
    waitpid(child, &status, 0);
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Otherwise the write end stays open (close-on-exec) until this process ends or execs.
    if (!started) close(pipefd[1]);
    return started;
  }
  close(pipefd[1]);
  waitpid(child, &status, 0);
  char failed = 0;
  ssize_t n = read(pipefd[0], &failed, 1);  // EOF when exec succeeded (close-on-exec)
  close(pipefd[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n <= 0;
}

std::atomic<ProcessRunner> g_runner{nullptr};

}  // namespace

void Process_SetRunner(ProcessRunner runner) { g_runner = runner; }

bool Process_StartAfterExit(const std::vector<std::string>& argv, int limitMs) {
  return SpawnDetached(argv, limitMs < 0 ? 0 : limitMs);
}

bool Process_StartDetached(const std::vector<std::string>& argv) {
  ProcessRunner r = g_runner.load();
  return r ? r(argv) : SpawnDetached(argv);
}

bool OpenURL(const std::string& url) {
  if (url.empty()) return false;
  // The address is one argument of xdg-open; no shell sees it.
  return Process_StartDetached({"xdg-open", url});
}

std::string Process_SelfPath() { return ExecutablePath(); }

bool RestartProgram() {
  const std::string self = Process_SelfPath();
  if (self.empty()) return false;
  ProcessRunner r = g_runner.load();
  return r ? r({self}) : Process_StartAfterExit({self}, Process_RestartWaitMs);
}
