#include "foundation/CrashRecovery.h"

std::atomic<int> CrashRecoveryCode{0};
std::atomic<std::thread::id> CrashRecoveryThread{};
FaultContextRecord FaultContext;
