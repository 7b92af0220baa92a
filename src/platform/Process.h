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
// Starts the running executable anew (detached); the caller then ends the program.
bool RestartProgram();
// Path of the running executable.
std::string Process_SelfPath();
