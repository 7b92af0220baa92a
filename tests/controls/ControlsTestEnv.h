#pragma once
// Shared set-up of the control tests: a fresh GUI at a chosen display scale,
// pinned fonts and palette, a window to put controls in, and small helpers
// over the platform's test harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/TabBar.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"

constexpr int kTestWindow = 7;

struct ControlsTest : ::testing::Test {
  void Open(double scale) {
    Gui_ResetForTests();
    Requester_Script(true);
    SetDpiScale(scale);
    Gui_PinLookForTests();
    TabBar_Initialize();
    OpenWindow(kTestWindow, 0, 0, 640, 200, "controls", WindowFlag_SystemMenu | WindowFlag_SizeGadget);
  }
  void TearDown() override {
    Gui_SpyOnPostedEvents(false);
    Gui_ResetForTests();
  }
};

// Lets queued events run until nothing is pending for a moment.
inline void Settle(int quietMs = 30) {
  for (int idle = 0; idle < quietMs / 5;) idle = WaitWindowEvent(5) == Event_None ? idle + 1 : 0;
}

// Spied gadget events of one gadget with a type, in order.
inline std::vector<SpiedEvent> Spied(int gadget, int type) {
  std::vector<SpiedEvent> out;
  for (const SpiedEvent& e : Gui_SpiedEvents())
    if (e.kind == Event_Gadget && e.object == gadget && e.type == type) out.push_back(e);
  return out;
}

// A mouse action on a canvas, then the events it raised are handled.
inline void Mouse(int gadget, int type, int64_t x, int64_t y, int modifiers = 0) {
  Gui_CanvasMouseForTests(gadget, type, int(x), int(y), 0, modifiers);
  Settle();
}

inline void Click(int gadget, int64_t x, int64_t y, int modifiers = 0) {
  Mouse(gadget, EventType_MouseMove, x, y);
  Mouse(gadget, EventType_LeftButtonDown, x, y, modifiers);
  Mouse(gadget, EventType_LeftButtonUp, x, y, modifiers);
}
