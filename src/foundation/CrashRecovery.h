#pragma once
// What the crash handler needs to know about the moment of a fault: which
// guarded operation was running (it decides what to delete before a restart)
// and which module and statement were current (named in the report).
#include <atomic>
#include <thread>

enum CrashRecovery : int {
  CrashRecovery_None = 0,
  CrashRecovery_DataPack = 1000,        // a data pack is being read
  CrashRecovery_CzechMembers = 1001,    // the Czech member list is being read
  CrashRecovery_Format = static_cast<int>(0xC000001D),   // format routine, data-folder upgrade
  CrashRecovery_TabOrTree = static_cast<int>(0xC0000096),  // tab-bar select, tree-control rows
  CrashRecovery_Network = static_cast<int>(0x80000003),  // set by the network client before it calls the handler
};

// Set on entry to a guarded operation, 0 on its exit; regions do not nest.
extern std::atomic<int> CrashRecoveryCode;
// The thread that set the code: a fault on another thread must not make the
// handler delete what this one was reading.
extern std::atomic<std::thread::id> CrashRecoveryThread;

// The file the guarded operation has in hand (a pack, a profile file): the
// handler deletes or sets aside only this one. The text must outlive the
// region (a literal or a string the caller keeps); nullptr when none.
extern std::atomic<const char*> CrashRecoveryFile;
inline void CrashRecovery_InHand(const char* file) { CrashRecoveryFile.store(file, std::memory_order_release); }

// Fault context: module name and source location of the statement running.
// Only string literals are stored, so the handler can read them at any time.
struct FaultContextRecord {
  std::atomic<const char*> module{""};
  std::atomic<const char*> file{""};
  std::atomic<int> line{0};
  std::atomic<int> quiet{0};  // 1 at a site whose fault ends the program without a report
};
extern FaultContextRecord FaultContext;

inline void FaultContext_Set(const char* module, const char* file, int line, int quiet = 0) {
  FaultContext.module.store(module, std::memory_order_relaxed);
  FaultContext.file.store(file, std::memory_order_relaxed);
  FaultContext.line.store(line, std::memory_order_relaxed);
  FaultContext.quiet.store(quiet, std::memory_order_relaxed);
}
#define TC_FAULT_HERE(module) FaultContext_Set((module), __FILE__, __LINE__)
#define TC_FAULT_QUIET(module) FaultContext_Set((module), __FILE__, __LINE__, 1)

// Sets the code (and the file in hand) for the lifetime of the guard. The fault
// context is cleared on entry: a module named by earlier work must not decide
// what recovery does with the file this region has in hand.
struct CrashRecoveryGuard {
  explicit CrashRecoveryGuard(int code, const char* file = nullptr) {
    FaultContext_Set("", "", 0);
    CrashRecoveryThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    CrashRecovery_InHand(file);
    CrashRecoveryCode.store(code, std::memory_order_release);
  }
  ~CrashRecoveryGuard() {
    CrashRecoveryCode.store(0, std::memory_order_release);
    CrashRecovery_InHand(nullptr);
  }
  CrashRecoveryGuard(const CrashRecoveryGuard&) = delete;
  CrashRecoveryGuard& operator=(const CrashRecoveryGuard&) = delete;
};
