/*
 * Defines the process-wide fault state, starting with no guarded operation.
 */
#include "foundation/CrashRecovery.h"

std::atomic<int> CrashRecoveryCode{0};
std::atomic<std::thread::id> CrashRecoveryThread{};
std::atomic<const char*> CrashRecoveryFile{nullptr};
FaultContextRecord FaultContext;
