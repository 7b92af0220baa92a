// A stand-in for a logging program that writes its log file anew while
// another program reads it, preloaded into that program (LD_PRELOAD; under
// AddressSanitizer after its runtime). Inside the read that takes a pass of
// the file TC_REWRITE_FILE to TC_REWRITE_AT bytes or past, the file is written
// anew in place (same inode) with the bytes of TC_REWRITE_WITH: every read
// after it sees the new text. A pass is one descriptor's reads from offset 0
// on; TC_REWRITE_PASS counts them from 1 in the order they begin. The file is
// written once per process.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction RealRead() {
  static const auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  return real;
}

struct Target {
  const char* path = std::getenv("TC_REWRITE_FILE");
  const char* with = std::getenv("TC_REWRITE_WITH");
  int pass = std::getenv("TC_REWRITE_PASS") ? std::atoi(std::getenv("TC_REWRITE_PASS")) : 0;
  long long at = std::getenv("TC_REWRITE_AT") ? std::atoll(std::getenv("TC_REWRITE_AT")) : 0;
  struct stat file {};
  bool known = path && with && stat(path, &file) == 0;
};

std::mutex g_mutex;
constexpr int kDescriptors = 4096;
int g_passOf[kDescriptors];
int g_passes = 0;
bool g_written = false;

void WriteAnew(const Target& t) {
  const int in = open(t.with, O_RDONLY | O_CLOEXEC);
  const int out = open(t.path, O_WRONLY | O_TRUNC | O_CLOEXEC);
  static char buffer[1 << 16];
  for (ssize_t n; in >= 0 && out >= 0 && (n = RealRead()(in, buffer, sizeof buffer)) > 0;)
    for (ssize_t done = 0, w; done < n && (w = write(out, buffer + done, static_cast<size_t>(n - done))) > 0;) done += w;
  if (in >= 0) close(in);
  if (out >= 0) close(out);
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t bytes) {
  const int saved = errno;
  const off_t from = lseek(fd, 0, SEEK_CUR);  // -1: no file (a pipe, a socket)
  errno = saved;
  const ssize_t got = RealRead()(fd, buffer, bytes);
  if (got <= 0 || from < 0 || fd >= kDescriptors) return got;
  const int kept = errno;
  static const Target target;
  struct stat st;
  if (target.known && fstat(fd, &st) == 0 && st.st_dev == target.file.st_dev && st.st_ino == target.file.st_ino) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (from == 0) g_passOf[fd] = ++g_passes;
    if (!g_written && g_passOf[fd] == target.pass && from + got >= target.at) {
      g_written = true;
      WriteAnew(target);
    }
  }
  errno = kept;
  return got;
}
