#pragma once
// Turning the main loop the way the program does while a log is read and checked.
#include "app/MainLoop.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "evaluation/CheckLog.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// The check of an opened log waits while held, as a long check runs on while
// the user works in the main window (the main loop's CheckLog entry).
inline std::atomic<bool> g_checkHeld{false};
inline int HeldCheckLog(LogSource* source) {
  while (g_checkHeld && !Worker_CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return CheckLog(source);
}

// Turns the main loop until the check of the opened log has ended and every
// worker has stopped (at most a minute); the custom events of the check in
// the order they came.
inline std::vector<int> TurnUntilChecked() {
  std::vector<int> seen;
  bool ended = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(ended && !Worker_AnyAlive()) && std::chrono::steady_clock::now() < end) {
    MainLoop_Turn(10);
    if (CurrentEvent >= Event_LogLoaded && CurrentEvent <= Event_NoQsos) seen.push_back(CurrentEvent);
    ended = ended || CurrentEvent == Event_ShowResults || CurrentEvent == Event_NoQsos;
  }
  Worker_StopAll();
  return seen;
}

// Turns the main loop until nothing has happened for a while (the main window
// brings many events of its own), as after a user's click.
inline void TurnUntilQuiet() {
  for (int idle = 0, n = 0; idle < 10 && n < 5000; ++n) {
    MainLoop_Turn(3);
    idle = CurrentEvent == Event_None ? idle + 1 : 0;
  }
}

inline bool HasEvent(const std::vector<int>& events, int e) {
  return std::find(events.begin(), events.end(), e) != events.end();
}
