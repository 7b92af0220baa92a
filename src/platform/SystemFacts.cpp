/*
 * Reads facts about the machine from system files, system calls and the locale variables, afresh
 * on each call. The two parsers, OsPrettyNameFrom and CpuNameFrom, take the text itself, so they
 * work without the real files. A file that cannot be opened reads as empty text, which the parsers
 * answer with "".
 */
#include "platform/SystemFacts.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  size_t b = s.find_last_not_of(" \t\r\n");
  // Text of blanks alone has no first character to keep; substr would throw on that position.
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

utsname Uname() {
  utsname u{};
  uname(&u);
  return u;
}

}  // namespace

std::string OsPrettyNameFrom(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string v = Trim(line.substr(12));
    // Quotes go only as a matching pair, and the size check keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return v;
  }
  return "";
}

std::string OsPrettyName() { return OsPrettyNameFrom(ReadFile("/etc/os-release")); }
std::string KernelName() { return Uname().sysname; }
std::string KernelRelease() { return Uname().release; }
std::string MachineArchitecture() { return Uname().machine; }

std::string CpuNameFrom(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon != std::string::npos && Trim(line.substr(0, colon)) == "model name") return Trim(line.substr(colon + 1));
  }
  return "";
}

std::string CpuName() { return CpuNameFrom(ReadFile("/proc/cpuinfo")); }

int CpuCount() {
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? int(n) : 1;
}

uint64_t TotalMemoryBytes() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes; it is widened first so that the product is formed in
  // 64 bits.
  return uint64_t(info.totalram) * info.mem_unit;
}

std::string LocaleLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s = v;
    // The first variable that is set decides: LC_ALL=C gives "" even when LANG names a language.
    if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "";
    // Without any of these separators the whole value is the language, as substr then takes
    // everything.
    return s.substr(0, s.find_first_of("_.@"));
  }
  return "";
}
