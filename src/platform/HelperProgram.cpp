// Helper programs run with bounds: started with fork and exec so that the
// limits are in place before it runs, watched from here for the wall clock,
// its resident memory (the address-space limit cannot be set under the
// sanitizers), its output and a cancel.
#include "platform/HelperProgram.h"

#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#ifndef TC_HELPER_BUILD_DIR
#define TC_HELPER_BUILD_DIR ""
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TC_HELPER_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TC_HELPER_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr size_t kOutputKept = 64 * 1024;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // Without a slash the directory is "."; for "/tool" the cut is at 0 and the result is empty,
  // which still gives "/name" once the caller adds "/" and a name.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The resident set of a process in bytes (0 when it cannot be read).
size_t ResidentBytes(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const int got = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  // The second number of statm counts pages: 256 pages of 4096 bytes give 1 MiB. The 0 of a failed
  // read lies under the memory bound, so it stops nothing.
  return got == 2 ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// A descriptor above the three standard ones and the report slot.
int HighDescriptor(int fd) {
  // The duplicate gets the lowest free number from 10 up, so the child's dup2 calls onto 0 to 3
  // can neither overwrite a source still needed nor meet source and target as one number, which
  // would keep close-on-exec set.
  const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
  close(fd);
  return high;
}

void Limit(int resource, rlim_t value) {
  // Soft and hard limit are equal, so an unprivileged helper cannot raise its limit again.
  const rlimit r{value, value};
  setrlimit(resource, &r);
}

// In the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void StartChild(const char* path, char* const* argv, int out, int report, int devnull,
                             const HelperBounds& b, pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The death signal covers only a parent that ends after prctl; one that ended between fork and
  // prctl shows here as a changed parent id.
  if (getppid() != parent) _exit(127);
  dup2(devnull, 0);
  dup2(out, 1);
  dup2(out, 2);
  dup2(report, 3);
  // Also closes descriptors that other code of the parent opened without close-on-exec, so the
  // helper inherits 0 to 3 alone.
  close_range(4, ~0U, 0);
  // Whole seconds plus one keep the CPU limit above the wall clock bound: 1500 ms gives 2 s, ten
  // minutes give 601 s.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(b.time).count() + 1;
  Limit(RLIMIT_CPU, static_cast<rlim_t>(seconds));
  Limit(RLIMIT_FSIZE, b.fileBytes);
  Limit(RLIMIT_CORE, 0);
#ifndef TC_HELPER_UNDER_ASAN
  Limit(RLIMIT_AS, b.memoryBytes + (size_t{256} << 20));  // the libraries' mappings beside the heap
#endif
  execv(path, argv);
  // Reached when execv fails; RunHelperProgram reads 127 as Helper_NotStarted, so a helper must
  // not use that code for a result of its own.
  _exit(127);
}

}  // namespace

std::string HelperProgramPath(const std::string& name) {
  const std::string self = Process_SelfPath();
  std::string beside = DirectoryOf(self) + "/" + name;
  if (self.empty() || access(beside.c_str(), X_OK) != 0) {
    const std::string built = std::string(TC_HELPER_BUILD_DIR) + "/" + name;
    if (*TC_HELPER_BUILD_DIR && access(built.c_str(), X_OK) == 0) return built;
  }
  // Returned even when neither place holds the program; RunHelperProgram then finds it not
  // executable and reports Helper_NotStarted.
  return beside;
}

HelperRun RunHelperProgram(const std::vector<std::string>& argv, const HelperBounds& bounds) {
  HelperRun run;
  if (argv.empty() || access(argv[0].c_str(), X_OK) != 0) return run;
  int outPipe[2], reportPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) return run;
  if (pipe2(reportPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return run;
  }
  for (int* fd : {&outPipe[0], &outPipe[1], &reportPipe[0], &reportPipe[1]}) *fd = HighDescriptor(*fd);
  const int devnull = HighDescriptor(open("/dev/null", O_RDONLY | O_CLOEXEC));
  // Built before the fork because the child may not allocate memory. The pointers borrow the
  // strings of argv, which outlive the call.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) StartChild(args[0], args.data(), outPipe[1], reportPipe[1], devnull, bounds, parent);
  // The parent must give up its write ends, or its reads would never see the end of the pipes
  // after the helper has closed them.
  close(outPipe[1]);
  close(reportPipe[1]);
  close(devnull);
  if (pid < 0) {
    close(outPipe[0]);
    close(reportPipe[0]);
    return run;
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  int fds[2] = {outPipe[0], reportPipe[0]};
  size_t outputSeen = 0;
  HelperEnd stop = Helper_Exited;
  int status = 0;
  bool reaped = false;
  for (;;) {
    pollfd p[2];
    nfds_t n = 0;
    for (int fd : fds)
      if (fd >= 0) p[n++] = {fd, POLLIN, 0};
    if (n == 0) {
      // Both pipes closed: wait for its end, still within the bounds.
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid || r < 0) {
        reaped = true;
        break;
      }
      usleep(20 * 1000);
    } else if (poll(p, n, 50) > 0) {
      for (nfds_t i = 0; i < n; ++i) {
        // A hangup without data is let through too: read then returns 0 and the pipe's slot
        // becomes -1, which takes it out of the next poll.
        if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[65536];
        const ssize_t got = read(p[i].fd, buf, sizeof buf);
        const bool isOutput = p[i].fd == fds[0];
        if (got <= 0) {
          close(p[i].fd);
          (isOutput ? fds[0] : fds[1]) = -1;
          continue;
        }
        const size_t g = static_cast<size_t>(got);
        if (isOutput) {
          // Output past the kept part is still read and counted, so the helper does not block on a
          // full pipe. With 60 KiB kept, a 10 KiB chunk adds 4 KiB, while outputSeen grows by 10.
          if (run.output.size() < kOutputKept) run.output.append(buf, std::min(g, kOutputKept - run.output.size()));
          outputSeen += g;
          if (outputSeen > bounds.outputBytes) stop = Helper_OutputBound;
        } else if (run.report.size() + g > bounds.reportBytes) {
          stop = Helper_OutputBound;
        } else {
          run.report.append(buf, g);
        }
      }
    }
    // An output bound met in this round keeps its place as the reason; otherwise a cancel goes
    // before time, and time before memory.
    if (stop == Helper_Exited) {
      if (bounds.cancelled && bounds.cancelled()) stop = Helper_Cancelled;
      else if (Clock::now() - start > bounds.time) stop = Helper_TimeBound;
      else if (ResidentBytes(pid) > bounds.memoryBytes) stop = Helper_MemoryBound;
    }
    if (stop != Helper_Exited) {
      kill(pid, SIGKILL);
      break;
    }
  }
  for (int fd : fds)
    if (fd >= 0) close(fd);
  if (!reaped) waitpid(pid, &status, 0);
  // The stop reason goes before the status, which after the SIGKILL above would read as a crash.
  if (stop != Helper_Exited) {
    run.end = stop;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 127) {
    run.end = Helper_Exited;
    run.exitCode = WEXITSTATUS(status);
  } else {
    run.end = WIFEXITED(status) ? Helper_NotStarted : Helper_Crashed;
  }
  return run;
}
