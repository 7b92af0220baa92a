#pragma once
// Worker threads by handle: every handle is kept, so the program can test
// whether a worker still runs and wait for all of them at shut-down.
#include <cstdint>

using ThreadProc = void (*)(int64_t parameter);

int64_t CreateThread(ThreadProc proc, int64_t parameter);  // handle > 0, or 0 when it cannot start
bool IsThreadAlive(int64_t handle);                          // false for 0 and unknown handles
// Waits up to timeout ms (-1 forever); true when the thread has ended (its handle is then released).
bool WaitThread(int64_t handle, int timeout = -1);
void WaitAllThreads();                                       // joins every thread still known
// Sleeps; on the GUI thread the GUI layer keeps paints and workers' message boxes going meanwhile.
void Delay(int milliseconds);
// Set by the GUI layer: handles a delay when called on its thread (returns true), else returns false.
void Threads_SetDelayHook(bool (*hook)(int milliseconds));
