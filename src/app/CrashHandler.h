#pragma once
// The last-resort handler of faults. A fatal signal, an uncaught exception
// (std::terminate) or a direct call (OnProgramError) writes a short report
// file and replaces the process with a fresh one of the program, which reads
// the report, cleans up what the recovery code names, offers the bug-report
// mail and the restart, and ends. The signal handler itself only writes the
// report with write(2) and calls execve.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- fault codes
inline constexpr uint32_t Fault_AccessViolation = 0xC0000005;
inline constexpr uint32_t Fault_ArrayBounds = 0xC000008C;
inline constexpr uint32_t Fault_Breakpoint = 0x80000003;
inline constexpr uint32_t Fault_Misaligned = 0x80000002;
inline constexpr uint32_t Fault_FltDenormal = 0xC000008D;
inline constexpr uint32_t Fault_FltDivide = 0xC000008E;
inline constexpr uint32_t Fault_FltInexact = 0xC000008F;
inline constexpr uint32_t Fault_FltInvalid = 0xC0000090;
inline constexpr uint32_t Fault_FltOverflow = 0xC0000091;
inline constexpr uint32_t Fault_FltStack = 0xC0000092;
inline constexpr uint32_t Fault_FltUnderflow = 0xC0000093;
inline constexpr uint32_t Fault_IllegalInstruction = 0xC000001D;
inline constexpr uint32_t Fault_PageError = 0xC0000006;
inline constexpr uint32_t Fault_IntDivide = 0xC0000094;
inline constexpr uint32_t Fault_IntOverflow = 0xC0000095;
inline constexpr uint32_t Fault_Privileged = 0xC0000096;
inline constexpr uint32_t Fault_SingleStep = 0x80000004;
inline constexpr uint32_t Fault_StackOverflow = 0xC00000FD;
inline constexpr uint32_t Fault_CppException = 0xE06D7363;  // uncaught exception (std::terminate)
inline constexpr uint32_t Fault_Abort = 0x40000015;         // abort()

// Message text of a fault code; "Unknown error code" for others.
std::string FaultMessageText(uint32_t code);
// Fault code of a signal and its si_code; stackOverflow when the faulting
// address lies next to the stack pointer.
uint32_t FaultCodeOfSignal(int signal, int siCode, bool stackOverflow);

// ---------------------------------------------------------------- report and plan
// What the crashed process knew; the report file holds it as key=value lines.
struct CrashFacts {
  uint32_t faultCode = 0;
  int64_t recoveryCode = 0;     // CrashRecoveryCode of the faulting thread
  std::string module;           // fault context
  int64_t line = 0;
  bool quiet = false;           // a quiet fault site
  std::string fileInHand;       // base name of the file the guarded operation had open
  int64_t logprogramid = -1;
  std::string profileName;      // ZizIreri
  std::string languageId;
  std::string ued, awardDate, zoneDate;
  bool profileSaved = false;    // the crashed process wrote the profile itself
};
// Report lines: fault, recovery, module, line, quiet, file, logtype, profile,
// language, ued, awarddate, zonedate, saved (unknown keys are skipped).
CrashFacts ParseCrashReport(std::string_view text);

// What the fresh process does, decided from the facts alone.
struct CrashPlan {
  std::vector<std::string> deleteData;       // plain names in the data folder (packs)
  std::vector<std::string> deleteLanguage;   // plain names in the language folder
  std::string setAsideProfile;               // profile file moved to .bad ("" none)
  bool saveProfile = false;                  // in the crashed process, when it can
  bool setTve = false;                       // tree control off in the settings file
  bool restart = false;                      // automatic restart
  bool mail = false;                         // bug-report mail and restart question
};
CrashPlan PlanCrashRecovery(const CrashFacts& facts);

// The four-line summary and the mail body of the bug report (CR LF lines).
std::string ReportSummary(const CrashFacts& facts);
std::string ReportBody(const CrashFacts& facts, const std::string& osVersion, const std::string& titleAndVersion,
                       const std::string& cpuName, uint64_t memoryBytes);
// "*** " lines of the system: processor and memory ("Unknown CPU" when none).
std::string CpuAndMemoryLine(const std::string& cpuName, uint64_t memoryBytes);

// Every byte but A-Z a-z 0-9 - . _ ~ as %XX (also & and =, so no value can add a mail header).
std::string UrlEncode(std::string_view text);
// "0", "n Byte" (shortest decimal), or KiB..TiB with the given decimals.
std::string FormatByteSize(double size, int decimals);
// "mailto:" link to the support address (site setting SupportMailAddress) with
// subject and body encoded; "" when the address is no mail address.
std::string SupportMailLink(const std::string& subject, const std::string& body);

// An automatic restart is refused when the last one was less than this ago.
inline constexpr int64_t CrashRestartPause = 120;
bool CrashRestartAllowed(int64_t now, int64_t lastRestart);

// ---------------------------------------------------------------- running
inline constexpr const char* CrashReportVariable = "TROPHYCHECK_CRASH_REPORT";
// Registers the signal and terminate handlers. The fresh process is argv
// (default: the program file itself) started with CrashReportVariable set.
void CrashHandler_Install(const std::vector<std::string>& argv = {});
// Back to the system's default handling (the end of the shut-down).
void CrashHandler_Uninstall();
// A direct call: CrashRecoveryCode says what to clean up. Does not return.
[[noreturn]] void OnProgramError();
// The fresh process: carries out the report at path. Returns the exit code.
int CrashHandler_RunReport(const std::string& path);
// Test hook: 1 SIGSEGV, 2 SIGFPE (integer division), 3 uncaught exception.
[[noreturn]] void CrashHandler_ForceFault(int kind);
