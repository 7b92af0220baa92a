// Helper programs run with bounds: each way a run ends, with its report on
// descriptor 3, and the bounds reached by small shell programs standing in for
// a helper that loops, takes memory, prints without end or crashes.
#include <gtest/gtest.h>

#include "platform/HelperProgram.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// One run of a helper and what it must come to. exitCode is -1 in the cases that do not expect
// Helper_Exited, and report is compared only for those that do.
struct HelperCase {
  const char* name;
  std::string script;
  HelperBounds bounds;
  HelperEnd end;
  int exitCode;
  std::string report;
};

// The defaults are 1 GiB of memory and 1 MiB of output, so a case that names only a time leaves
// the other two bounds wide.
HelperBounds Bounds(std::chrono::milliseconds time, size_t memory = size_t{1} << 30, size_t output = size_t{1} << 20) {
  HelperBounds b;
  b.time = time;
  b.memoryBytes = memory;
  b.outputBytes = output;
  return b;
}

}  // namespace

TEST(HelperProgram, EachEndIsToldAndEveryBoundStopsTheProgram) {
  if (access("/bin/sh", X_OK) != 0) GTEST_SKIP() << "no /bin/sh";
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  std::atomic<bool> cancel{false};
  HelperBounds cancelled = Bounds(seconds(60));
  // The lambda holds a reference, so the copies of these bounds in the case table and in the loop
  // still read the one flag above.
  cancelled.cancelled = [&] { return cancel.load(); };
  const HelperCase cases[] = {
      {"answer on descriptor 3, prints kept apart", "echo printed; printf 'the answer' >&3; exit 0", Bounds(seconds(60)),
       Helper_Exited, 0, "the answer"},
      {"refusal with its exit code", "printf 'no' >&3; exit 2", Bounds(seconds(60)), Helper_Exited, 2, "no"},
      {"crash", "kill -SEGV $$", Bounds(seconds(60)), Helper_Crashed, -1, ""},
      {"loop past the time bound", "while :; do :; done", Bounds(milliseconds(300)), Helper_TimeBound, -1, ""},
      {"silent sleep past the time bound", "exec sleep 60", Bounds(milliseconds(300)), Helper_TimeBound, -1, ""},
      {"memory past its bound", "x=$(head -c 300000000 /dev/zero | tr '\\0' a); sleep 60",
       Bounds(seconds(60), size_t{64} << 20), Helper_MemoryBound, -1, ""},
      {"prints without end", "yes warning", Bounds(seconds(60)), Helper_OutputBound, -1, ""},
      {"a report past its bound", "yes answer >&3", Bounds(seconds(60)), Helper_OutputBound, -1, ""},
      {"cancel", "exec sleep 60", cancelled, Helper_Cancelled, -1, ""},
  };
  // The process id keeps test processes running side by side out of each other's folder.
  const std::string dir = std::filesystem::temp_directory_path() / ("tc-helper-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const HelperCase& c : cases) {
    SCOPED_TRACE(c.name);
    HelperBounds b = c.bounds;
    b.reportBytes = size_t{1} << 20;
    const std::string script = dir + "/helper";
    // The unnamed stream closes at the end of this statement. Linux refuses to execute a file that
    // is still open for writing.
    std::ofstream(script) << "#!/bin/sh\n" << c.script << "\n";
    chmod(script.c_str(), 0700);
    // The previous turn left the flag set. It has to be cleared before the new canceller starts,
    // or the cancel case could end at once.
    cancel = false;
    const auto start = std::chrono::steady_clock::now();
    // Started for all cases, though only the bounds of the cancel case look at the flag.
    std::thread canceller([&] {
      std::this_thread::sleep_for(milliseconds(300));
      cancel = true;
    });
    const HelperRun run = RunHelperProgram({script}, b);
    // Joined before the next turn clears the flag, and because destroying a joinable thread ends
    // the whole process.
    canceller.join();
    // Only a hang: every bound above is far below it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(40));
#ifndef __SANITIZE_ADDRESS__
    // Without the sanitizers the address-space limit may refuse the allocation first.
    if (c.end == Helper_MemoryBound && run.end != Helper_MemoryBound) {
      // The shell collects 300,000,000 bytes against a bound of 64 MiB. If an allocation is
      // refused first, the program ends by itself, so a crash or a non-zero exit code also counts
      // as stopped.
      EXPECT_TRUE(run.end == Helper_Crashed || (run.end == Helper_Exited && run.exitCode != 0)) << run.end;
      continue;
    }
#endif
    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.end == Helper_Exited) {
      EXPECT_EQ(run.report, c.report);
    }
    if (c.end == Helper_OutputBound) {
      EXPECT_LE(run.output.size(), 64u * 1024);  // only the beginning is kept
    }
  }
  const HelperRun missing = RunHelperProgram({dir + "/no-such-helper"}, Bounds(seconds(60)));
  EXPECT_EQ(missing.end, Helper_NotStarted);
  std::filesystem::remove_all(dir);
}
