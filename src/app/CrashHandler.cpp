// Crash handler: the faulting process writes a report and becomes a fresh
// process of the program, which does the cleaning up in a sound state.
#include "app/CrashHandler.h"

#include "foundation/CrashRecovery.h"
#include "foundation/FastString.h"
#include "foundation/SiteConfig.h"
#include "platform/Process.h"
#include "platform/SystemFacts.h"
#include "core/gui/GuiUtilities.h"
#include "core/Language.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "app/SystemInfo.h"
#include "core/Utilities.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ucontext.h>

extern char** environ;

namespace {

// ---------------------------------------------------------------- fault codes

struct FaultMessageRow {
  uint32_t code;
  const char* text;
};
// FaultMessageText searches this by code. Codes without a row, such as Fault_Abort,
// Fault_CppException and the 0 of OnProgramError, get the "Unknown error code" text.
const FaultMessageRow kFaultMessages[] = {
    {Fault_AccessViolation, "Invalid memory access"},
    {Fault_ArrayBounds, "Array bounds exceeded"},
    {Fault_Breakpoint, "Debugger breakpoint reached"},
    {Fault_Misaligned, "Misaligned data access"},
    {Fault_FltDenormal, "Denormal floating-point operand"},
    {Fault_FltDivide, "Division by zero (floating-point)"},
    {Fault_FltInexact, "Inexact floating-point result"},
    {Fault_FltInvalid, "Invalid floating-point operation"},
    {Fault_FltOverflow, "Floating-point overflow (exponent to great)"},
    {Fault_FltStack, "Floating-point stack overflow or underflow"},
    {Fault_FltUnderflow, "Floating-point underflow (exponent too small)"},
    {Fault_IllegalInstruction, "Illegal instruction"},
    {Fault_PageError, "Memory page error"},
    {Fault_IntDivide, "Division by zero "},
    {Fault_IntOverflow, "Integer overflow"},
    {0xC0000026, "Exception handler returned unknown value"},
    {0xC0000025, "Exception handler tried to continue after non-continuable exception"},
    {Fault_Privileged, "Privileged instruction"},
    {Fault_SingleStep, "Single step trap"},
    {Fault_StackOverflow, "Stack overflow"},
};

// ---------------------------------------------------------------- state prepared at install
// Everything the signal handler touches is built beforehand: it allocates nothing.
char g_reportPath[4096];
std::vector<std::string> g_argStore;
// Points into the strings of g_argStore and ends with a null, as execve needs. The store must not
// change once these pointers are taken; g_envp depends on g_envStore in the same way.
std::vector<char*> g_argv;
std::vector<std::string> g_envStore;
std::vector<char*> g_envp;
// Set by the first fault to arrive, through a signal or through terminate. A later one finds it
// set and exits at once instead of writing a second report.
std::atomic<int> g_inHandler{0};
std::vector<char> g_altStack;
std::terminate_handler g_previousTerminate = nullptr;

// ---------------------------------------------------------------- report writing (async-signal-safe)
void PutBytes(int fd, const char* s, size_t n) {
  while (n > 0) {
    // write may take only part of the bytes, so the loop goes on from where it stopped. An
    // interrupted call is repeated; after any other error the rest is dropped, as there is nowhere
    // left to report it.
    const ssize_t w = write(fd, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

// One value on one line: line breaks become blanks, length is bounded.
void PutValue(int fd, const char* s, size_t n) {
  // The value goes out in pieces through a small stack buffer: 300 bytes become one write of 256
  // and one of 44. ParseCrashReport splits at line breaks, so a break kept inside a value would
  // start a new field there.
  char buf[256];
  size_t used = 0;
  if (n > 4096) n = 4096;
  for (size_t i = 0; i < n; ++i) {
    buf[used++] = (s[i] == '\n' || s[i] == '\r') ? ' ' : s[i];
    if (used == sizeof buf) {
      PutBytes(fd, buf, used);
      used = 0;
    }
  }
  PutBytes(fd, buf, used);
}

// A null value still writes "key=", which the parser reads back as an empty text.
void PutField(int fd, const char* key, const char* value, size_t n) {
  PutBytes(fd, key, strlen(key));
  PutBytes(fd, "=", 1);
  if (value) PutValue(fd, value, n);
  PutBytes(fd, "\n", 1);
}

void PutText(int fd, const char* key, const char* value) { PutField(fd, key, value, value ? strlen(value) : 0); }
void PutString(int fd, const char* key, const std::string* value) {
  PutField(fd, key, value ? value->data() : nullptr, value ? value->size() : 0);
}

// Digits are made by hand because snprintf is not async-signal-safe. They fill the buffer from its
// end: for -42 first '2', then '4', then the sign.
void PutNumber(int fd, const char* key, int64_t v) {
  char buf[24];
  size_t i = sizeof buf;
  const bool negative = v < 0;
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive
  // counterpart does not fit the signed type.
  uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  do {
    buf[--i] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (negative) buf[--i] = '-';
  PutField(fd, key, buf + i, sizeof buf - i);
}

// The file in hand as a base name.
const char* BaseName(const char* path) {
  if (!path) return nullptr;
  const char* base = path;
  // Both separators count, so "/data/awdn.zBin" gives "awdn.zBin". PlanCrashRecovery compares with
  // plain names, so a full path would match none of them.
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

// Never returns: the process is either replaced by execve or ended by _exit. If the report cannot
// be opened, the fresh process is started all the same.
[[noreturn]] void WriteReportAndExec(uint32_t fault, bool profileSaved, int exitCode) {
  // The recovery code counts only on the thread that set it: a fault elsewhere
  // must not delete what this one was reading.
  const bool ownThread = CrashRecoveryThread.load() == std::this_thread::get_id();
  const int recovery = ownThread ? CrashRecoveryCode.load() : 0;
  // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, so no link
  // target is truncated. Mode 0600 keeps a newly created report readable by its owner only.
  const int fd = open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    PutNumber(fd, "fault", fault);
    PutNumber(fd, "recovery", recovery);
    PutText(fd, "module", FaultContext.module.load());
    PutNumber(fd, "line", FaultContext.line.load());
    PutNumber(fd, "quiet", FaultContext.quiet.load());
    PutText(fd, "file", ownThread ? BaseName(CrashRecoveryFile.load()) : nullptr);
    // The records may not exist yet when the fault comes early. Their keys are then left out, and
    // the parser keeps its defaults, such as -1 for the log type.
    if (UserData) {
      PutNumber(fd, "logtype", UserData->logprogramid);
      PutString(fd, "profile", &UserData->ZizIreri);
      PutString(fd, "language", &UserData->LanguageID);
    }
    if (ProgramState) {
      PutString(fd, "ued", &ProgramState->UED);
      PutString(fd, "awarddate", &ProgramState->AwardDate);
      PutString(fd, "zonedate", &ProgramState->ZoneDate);
    }
    PutNumber(fd, "saved", profileSaved ? 1 : 0);
    close(fd);
  }
  if (!g_argv.empty()) {
    sigset_t none;
    sigemptyset(&none);
    // The mask survives execve, and a signal is blocked while its own handler runs. Without this
    // the new process could not receive the signal that brought it about.
    sigprocmask(SIG_SETMASK, &none, nullptr);  // the fresh process starts with no signal blocked
    execve(g_argv[0], g_argv.data(), g_envp.data());
  }
  // Reached when execve fails or when g_argv is empty, as it is after CrashHandler_Uninstall.
  // _exit skips exit handlers and static destructors, which could touch damaged state.
  _exit(exitCode);
}

bool NearStackPointer([[maybe_unused]] const siginfo_t* info, [[maybe_unused]] const void* context) {
#if defined(__x86_64__)
  if (!info || !context) return false;
  const auto* uc = static_cast<const ucontext_t*>(context);
  const auto sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
  const auto addr = reinterpret_cast<uintptr_t>(info->si_addr);
  // Distance in either direction, since a push faults just below the stack pointer and a large
  // frame may fault further away. A fault 8 bytes below it counts as an overflow, one 1 MiB away
  // does not.
  const uintptr_t distance = addr > sp ? addr - sp : sp - addr;
  return distance < 65536;
#else
  return false;
#endif
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  // The status follows the shell convention of 128 plus the signal number, so SIGSEGV (11) ends
  // with 139.
  if (g_inHandler.exchange(1)) _exit(128 + signal);
  const bool overflow = signal == SIGSEGV && NearStackPointer(info, context);
  // The profile is never saved on this path: saving allocates and writes files, which is not
  // allowed in a signal handler.
  WriteReportAndExec(FaultCodeOfSignal(signal, info ? info->si_code : 0, overflow), false, 128 + signal);
}

// A thrown exception nobody caught: the process is still sound enough to
// write the profile before it is replaced.
[[noreturn]] void EndWithReport(uint32_t fault) {
  if (g_inHandler.exchange(1)) _exit(70);
  bool saved = false;
  const bool ownThread = CrashRecoveryThread.load() == std::this_thread::get_id();
  // With a recovery code set on this thread, a guarded operation was under way and the profile is
  // left alone. A code set by another thread does not prevent saving.
  if ((!ownThread || CrashRecoveryCode.load() == 0) && UserData) {
    try {
      // A failed save must not cost the report, so any exception ends here and saved stays false.
      saved = UpdateUserProfileFile() != 0;
    } catch (...) {
    }
  }
  WriteReportAndExec(fault, saved, 70);
}

void OnTerminate() { EndWithReport(Fault_CppException); }

// ---------------------------------------------------------------- the fresh process


bool IsPackName(const std::string& name) {
  // Only these names are accepted from a report as a pack to delete; any other text makes the plan
  // fall back to its fixed list.
  return name == "awdn.zBin" || name == "zones.zBin" || name == "krvmdb2.zBin";
}

// A profile file name (not a settings file).
bool IsProfileName(const std::string& name) {
  // The length test refuses a bare ".json"; "a.json" with six characters is the shortest that
  // passes.
  if (!IsPlainFileName(name) || name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) return false;
  // Compared in upper case, so a settings file is recognised however its name is written and is
  // never set aside as a profile.
  return AsciiUpper(name).find("TROPHYCHECK") == std::string::npos;
}

std::string RestartStampPath() { return Paths->DataDir + "crash-restart.txt"; }

// Automatic restarts are spaced out, so a fault at start-up cannot loop.
bool AutomaticRestart() {
  const int64_t now = DateNow();
  if (!CrashRestartAllowed(now, LeadingNumber(ReadWholeFile(RestartStampPath())))) return false;
  // The stamp is written before the start, so a new process that crashes at once already finds it
  // and is not restarted again within the pause.
  SaveTextFileAtomic(RestartStampPath(), std::to_string(now));
  return RestartProgram();
}

const char* const kCrLf = "\r\n";

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += kCrLf;
    out += lines[i];
  }
  return out;
}

}  // namespace

std::string FaultMessageText(uint32_t code) {
  for (const auto& row : kFaultMessages)
    if (row.code == code) return row.text;
  return "Unknown error code";
}

// stackOverflow matters for SIGSEGV alone. The si_code picks the finer cause: an integer division
// by zero arrives as SIGFPE with FPE_INTDIV, while a SIGFPE code not listed counts as an invalid
// operation. Other signals give 0.
uint32_t FaultCodeOfSignal(int signal, int siCode, bool stackOverflow) {
  switch (signal) {
    case SIGSEGV: return stackOverflow ? Fault_StackOverflow : Fault_AccessViolation;
    case SIGBUS: return siCode == BUS_ADRALN ? Fault_Misaligned : Fault_PageError;
    case SIGILL: return siCode == ILL_PRVOPC || siCode == ILL_PRVREG ? Fault_Privileged : Fault_IllegalInstruction;
    case SIGTRAP: return siCode == TRAP_TRACE ? Fault_SingleStep : Fault_Breakpoint;
    case SIGABRT: return Fault_Abort;
    case SIGFPE:
      switch (siCode) {
        case FPE_INTDIV: return Fault_IntDivide;
        case FPE_INTOVF: return Fault_IntOverflow;
        case FPE_FLTDIV: return Fault_FltDivide;
        case FPE_FLTOVF: return Fault_FltOverflow;
        case FPE_FLTUND: return Fault_FltUnderflow;
        case FPE_FLTRES: return Fault_FltInexact;
        case FPE_FLTSUB: return Fault_ArrayBounds;
        default: return Fault_FltInvalid;
      }
    default: return 0;
  }
}

CrashFacts ParseCrashReport(std::string_view text) {
  CrashFacts f;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a line break is still read, so a report cut short yields the fields it
    // holds.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Split at the first '=', so "profile=a=b" gives the value "a=b". Lines without one are
    // skipped.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    const std::string value(line.substr(eq + 1));
    // PutNumber writes decimal, so an access violation stands here as 3221225477, which is
    // 0xC0000005. If a key appears twice, the later line wins.
    if (key == "fault") f.faultCode = static_cast<uint32_t>(LeadingNumber(value));
    else if (key == "recovery") f.recoveryCode = LeadingNumber(value);
    else if (key == "module") f.module = value;
    else if (key == "line") f.line = LeadingNumber(value);
    else if (key == "quiet") f.quiet = LeadingNumber(value) != 0;
    else if (key == "file") f.fileInHand = value;
    else if (key == "logtype") f.logprogramid = LeadingNumber(value);
    else if (key == "profile") f.profileName = value;
    else if (key == "language") f.languageId = value;
    else if (key == "ued") f.ued = value;
    else if (key == "awarddate") f.awardDate = value;
    else if (key == "zonedate") f.zoneDate = value;
    else if (key == "saved") f.profileSaved = LeadingNumber(value) != 0;
  }
  return f;
}

// Decides from the facts alone and touches no file. Each known recovery code returns early with a
// clean-up and a silent restart; only CrashRecovery_None gets as far as the mail at the end. An
// unknown code gives an empty plan, so nothing is deleted or restarted.
CrashPlan PlanCrashRecovery(const CrashFacts& f) {
  CrashPlan p;
  switch (f.recoveryCode) {
    case CrashRecovery_None: break;
    case CrashRecovery_DataPack:
      // The pack being read; all three only when the report names none.
      if (IsPackName(f.fileInHand))
        p.deleteData = {f.fileInHand};
      else
        p.deleteData = {"krvmdb2.zBin", "awdn.zBin", "zones.zBin"};
      p.restart = true;
      return p;
    case CrashRecovery_CzechMembers:
      p.deleteData = {"krvmdb2.zBin"};
      p.restart = true;
      return p;
    case CrashRecovery_Format:
      // The module separates two causes under one code: a fault in the format routine points to
      // the language texts, any other to the profile file in hand.
      if (f.module == "sprintf_new") {
        // The language files whose texts were in use; they are fetched again at start.
        p.deleteLanguage = {"en.lan"};
        // The code from the report becomes part of a file name, so it must be valid first. "de"
        // gives en.lan and de.lan; "en" is not listed twice.
        if (IsValidLanguageCode(f.languageId) && f.languageId != "en") p.deleteLanguage.push_back(f.languageId + ".lan");
      } else if (IsProfileName(f.fileInHand)) {
        p.setAsideProfile = f.fileInHand;
      }
      p.restart = true;
      return p;
    case CrashRecovery_Network:
      if (IsProfileName(f.profileName + ".json")) p.setAsideProfile = f.profileName + ".json";
      p.restart = true;
      return p;
    case CrashRecovery_TabOrTree:
      p.restart = true;
      return p;
    default:
      return p;
  }
  p.saveProfile = true;
  // The one case that can both restart by itself and offer the mail; CrashHandler_RunReport sees
  // to it that the program is not started twice.
  if (f.module == "TreeViewEx") {
    p.setTve = true;
    p.restart = true;
  }
  p.mail = !f.quiet;
  return p;
}

std::string ReportSummary(const CrashFacts& f) {
  return JoinLines({"Error Message: " + FaultMessageText(f.faultCode), "Error line: " + std::to_string(f.line),
                    "Error file: " + f.module, "Log type: " + std::to_string(f.logprogramid)});
}


std::string CpuAndMemoryLine(const std::string& cpuName, uint64_t memoryBytes) {
  const size_t first = cpuName.find_first_not_of(" \t");
  // A name that is empty or all blanks becomes "Unknown CPU". With no decimals, 17179869184 bytes
  // read as "16 GiB".
  const std::string cpu = first == std::string::npos ? "Unknown CPU" : cpuName.substr(first);
  return "*** " + cpu + " with " + FormatByteSize(static_cast<double>(memoryBytes), 0) + " RAM";
}

std::string ReportBody(const CrashFacts& f, const std::string& osVersion, const std::string& titleAndVersion,
                       const std::string& cpuName, uint64_t memoryBytes) {
  // A form for the user to fill in, followed by the facts. Each underline is as long as the
  // heading above it. ReportSummary is one entry here but brings four lines of its own.
  std::vector<std::string> lines = {"", "", "Insert a brief description of what you did until the error occurred",
                                    std::string(67, '='), "", "", "", "",
                                    "Steps to reproduce", std::string(18, '-'), "", "", "", "",
                                    "Screenshots", std::string(11, '-'), "", "", "", "",
                                    "Notes", std::string(5, '-'), "", "",
                                    ReportSummary(f), "",
                                    "*** " + osVersion,
                                    "*** " + titleAndVersion + " (" + PackDateText(f.ued) + ")",
                                    "*** awdn.zBin: " + PackDateText(f.awardDate),
                                    "*** zones.zBin: " + PackDateText(f.zoneDate),
                                    CpuAndMemoryLine(cpuName, memoryBytes)};
  return JoinLines(lines);
}

std::string UrlEncode(std::string_view text) { return PercentEncode(text); }

namespace {
// Shortest decimal text with at most ten decimals.
std::string ShortestDecimal(double v) {
  // The largest double needs 309 digits, a point and ten decimals, which fits this buffer.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.10f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the removal of zeros, so 100 shrinks from "100.0000000000" to "100." and then
  // to "100", keeping the zeros of the whole number.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

std::string FormatByteSize(double size, int decimals) {
  // Written as a negation so that NaN gives "0" too, like zero and negative sizes.
  if (!(size > 0)) return "0";
  if (size < 1024) return ShortestDecimal(size) + " Byte";
  static const char units[] = "KMGT";
  int divisions = 0;
  // Stops after four divisions, so larger sizes stay in TiB. 1536 is divided once to 1.5 and takes
  // units[0], giving "1.5 KiB" when decimals is -1.
  while (size >= 1024 && divisions < 4) {
    size /= 1024;
    ++divisions;
  }
  std::string number;
  if (decimals == -1) {
    number = ShortestDecimal(size);
  } else {
    char buf[600];
    // Decimals are held to 0 to 512, and snprintf cuts whatever would exceed the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals > 512 ? 512 : decimals, size);
    number = buf;
  }
  return number + " " + units[divisions - 1] + "iB";
}

std::string SupportMailLink(const std::string& subject, const std::string& body) {
  const std::string address = SiteConfig_String("SupportMailAddress");
  // The empty result tells CrashHandler_RunReport to open no link.
  if (!IsValidEmail(address)) return {};
  return "mailto:" + address + "?subject=" + UrlEncode(subject) + "&body=" + UrlEncode(body);
}

bool CrashRestartAllowed(int64_t now, int64_t lastRestart) {
  // With a last restart at 1000, 1119 is refused and 1120 allowed. A stamp in the future means the
  // clock was set back; it is ignored, or it could block restarts for a long time.
  return lastRestart <= 0 || now < lastRestart || now - lastRestart >= CrashRestartPause;
}

void CrashHandler_Install(const std::vector<std::string>& argv) {
  // A process started for a report never hands on another one: no chain of fresh processes.
  if (std::getenv(CrashReportVariable)) return;
  // Without Paths the report goes to /tmp. The path is copied to a fixed array so that the handler
  // need not build a string.
  const std::string report = (Paths ? Paths->DataDir : std::string("/tmp/")) + "crash-report.txt";
  std::snprintf(g_reportPath, sizeof g_reportPath, "%s", report.c_str());
  // execve does no PATH search, so the first argument must be a usable path to the program, as the
  // default is.
  g_argStore = argv.empty() ? std::vector<std::string>{Process_SelfPath()} : argv;
  g_argv.clear();
  for (std::string& a : g_argStore) g_argv.push_back(a.data());
  g_argv.push_back(nullptr);
  // An inherited setting is dropped before the new one is added, so the variable occurs once. The
  // '=' is part of the comparison, which keeps variables whose longer names merely begin the same
  // way.
  const std::string marker = std::string(CrashReportVariable) + "=";
  g_envStore.clear();
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, marker.c_str(), marker.size()) != 0) g_envStore.emplace_back(*e);
  g_envStore.push_back(marker + report);
  g_envp.clear();
  // The pointers are taken only when the store is complete, since adding to it can move its
  // strings.
  for (std::string& e : g_envStore) g_envp.push_back(e.data());
  g_envp.push_back(nullptr);
  g_inHandler = 0;

  // Own stack for the handler, so a stack overflow still reaches it.
  g_altStack.assign(1 << 16, 0);
  // The kernel keeps this address, so g_altStack must not be resized or freed while it is
  // registered. sigaltstack applies to the calling thread only.
  stack_t ss{};
  ss.ss_sp = g_altStack.data();
  ss.ss_size = g_altStack.size();
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_sigaction = OnSignal;
  // SA_SIGINFO supplies the si_code and context used to classify the fault, and SA_ONSTACK selects
  // the stack above. SA_RESETHAND restores the default action on entry, so the same signal raised
  // again is not sent back into OnSignal.
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigaction(signal, &sa, nullptr);
  const std::terminate_handler previous = std::set_terminate(OnTerminate);
  // On a second install the previous handler is already OnTerminate; storing that would make the
  // uninstall restore it.
  if (previous != OnTerminate) g_previousTerminate = previous;
}

void CrashHandler_Uninstall() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigaction(signal, &sa, nullptr);
  if (g_previousTerminate) std::set_terminate(g_previousTerminate);
  // From here on OnProgramError still writes its report but ends the process without starting a
  // fresh one.
  g_argv.clear();
}

// No signal lies behind this call, so the fault code is 0 and CrashRecoveryCode alone steers the
// clean-up.
void OnProgramError() { EndWithReport(0); }

int CrashHandler_RunReport(const std::string& path) {
  const CrashFacts facts = ParseCrashReport(ReadWholeFile(path));
  // Removed once it is parsed and before anything is carried out, so the same report is not acted
  // on twice.
  std::remove(path.c_str());
  CreateDataRecords();
  // Set before the texts are loaded, so the message below appears in the language the crashed
  // process used.
  if (IsValidLanguageCode(facts.languageId)) UserData->LanguageID = facts.languageId;
  ReloadLanguage(UserData->LanguageID);

  const CrashPlan plan = PlanCrashRecovery(facts);
  // Files are deleted or set aside before any restart, so the new process does not meet the file
  // that caused the fault.
  for (const std::string& name : plan.deleteData) DeleteDataFile(Paths->DataDir, name);
  for (const std::string& name : plan.deleteLanguage) DeleteDataFile(Paths->LanguageDir, name);
  if (!plan.setAsideProfile.empty()) SetProfileFileAside(Paths->DataDir, plan.setAsideProfile);
  if (plan.setTve) Settings_SetMember("TVE", 1);
  // AutomaticRestart is called only when the plan asks for it, as an allowed call also renews the
  // stamp. A refusal leaves restarted false, so the question below can still start the program.
  bool restarted = plan.restart && AutomaticRestart();
  if (plan.mail) {
    const std::string title = ProgramState->title + ProgramState->SWV;
    const std::string body = ReportBody(facts, GetOSVersionText(), title, CpuName(), TotalMemoryBytes());
    const std::string link = SupportMailLink("[TRCK] Bug report", body);
    if (!link.empty()) OpenURL(link);
    const int answer = ShowMessage(LangText("[windows]_winerror"),
                                   ReportSummary(facts) + "\r\n\r\n" + LangText("[messages]_msgrestart2"),
                                   0x10, 4, 0x100);
    if (answer == 6 && !restarted) restarted = RestartProgram();
  }
  return 3;
}

void CrashHandler_ForceFault(int kind) {
  switch (kind) {
    case 1: raise(SIGSEGV); break;
    case 2: {
      siginfo_t info{};
      info.si_signo = SIGFPE;
      info.si_code = FPE_INTDIV;
      // Calls the handler directly with a made-up siginfo_t, so the integer-division path runs
      // without a real division.
      OnSignal(SIGFPE, &info, nullptr);
      break;
    }
    default: std::terminate();  // what an exception nobody catches ends in
  }
  // Reached only if raise returns, for instance while SIGSEGV is blocked.
  _exit(1);
}
