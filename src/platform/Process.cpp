#include "platform/Process.h"

#include "foundation/SiteConfig.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace {

// Double fork: the program is re-parented to init, so nothing is left to reap and it outlives us.
bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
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
    execvp(args[0], args.data());
    char failed = 1;  // exec failed: tell the parent through the pipe
    (void)!write(pipefd[1], &failed, 1);
    _exit(127);
  }
  close(pipefd[1]);
  int status = 0;
  waitpid(child, &status, 0);
  char failed = 0;
  ssize_t n = read(pipefd[0], &failed, 1);  // EOF when exec succeeded (close-on-exec)
  close(pipefd[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n <= 0;
}

std::atomic<ProcessRunner> g_runner{nullptr};

}  // namespace

void Process_SetRunner(ProcessRunner runner) { g_runner = runner; }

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
  std::string self = Process_SelfPath();
  return !self.empty() && Process_StartDetached({self});
}
