#pragma once
// Starting other programs, detached: web and mail links through xdg-open,
// the program's own restart, and any outside program (installers). All of
// them go through one runner that tests replace to record the calls.
#include <string>
#include <vector>

// Starts argv[0] (looked up on PATH) with the arguments, detached; true when it started.
using ProcessRunner = bool (*)(const std::vector<std::string>& argv);
void Process_SetRunner(ProcessRunner runner);  // nullptr: the real runner
bool Process_StartDetached(const std::vector<std::string>& argv);

// Opens a web address, "mailto:" link or file with the user's program for it; does not wait.
bool OpenURL(const std::string& url);
// Starts the executable argv[0] (a path) detached, not through the runner; it
// runs once this process has ended or execed, or after limitMs at the latest.
// True when it was started (its exec is not awaited: the file is checked).
bool Process_StartAfterExit(const std::vector<std::string>& argv, int limitMs);
// Starts the running executable anew (detached, through the runner); the
// caller then ends the program. The new process runs once this one has ended,
// so it does not find the instance lock still held by this one.
inline constexpr int Process_RestartWaitMs = 10000;
bool RestartProgram();
// Path of the running executable.
std::string Process_SelfPath();
