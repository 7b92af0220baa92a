#pragma once
// The program's own helper programs, run on work that may not end (a library
// that trusts a damaged file): each is a small executable installed beside the
// program, started as a process of its own (never a fork of the window
// process) with its time, memory, output and file size bounded; a cancel
// stops it. It reports on descriptor 3; its standard output and error are
// drained, and only their beginning is kept.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct HelperBounds {
  std::chrono::milliseconds time{std::chrono::minutes(10)};  // wall clock (CPU time too)
  size_t memoryBytes = size_t{1} << 30;                      // resident set
  size_t outputBytes = size_t{16} << 20;                      // standard output and error together
  size_t reportBytes = size_t{16} << 20;                      // descriptor 3
  size_t fileBytes = size_t{2} << 30;                         // any file it writes
  std::function<bool()> cancelled;                            // looked at every 50 ms
};

enum HelperEnd : int {
  Helper_NotStarted,  // the program is missing or cannot run
  Helper_Exited,      // it ended by itself: exitCode
  Helper_Crashed,     // ended by a signal
  Helper_TimeBound,
  Helper_MemoryBound,
  Helper_OutputBound,
  Helper_Cancelled,
};

struct HelperRun {
  HelperEnd end = Helper_NotStarted;
  int exitCode = -1;
  std::string report;  // what it wrote on descriptor 3
  std::string output;  // the first 64 KiB of its standard output and error
};

// The path of a helper program: beside the running executable, else in the
// build folder (the test programs and tools live in folders of their own).
std::string HelperProgramPath(const std::string& name);
// Runs argv (argv[0] a path) to its end or to a bound; killed at a bound or a cancel.
HelperRun RunHelperProgram(const std::vector<std::string>& argv, const HelperBounds& bounds);
