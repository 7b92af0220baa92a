#pragma once
// A private home with the data records and the GUI records (metrics, fonts) of
// a started program, at a fixed look and display scale 1 unless a test sets one.
#include "core/gui/GuiRecords.h"
#include "platform/gui/Gui.h"

#include "../core/TestHome.h"

struct UiTestHome : TestHome {
  void StartUi() {
    Start();
    Gui_ResetForTests();
    Gui_PinLookForTests();
    SetDpiScale(1.0);
    GuiMetrics = CreateGuiMetrics();
    Fonts = CreateFontSet();
  }
  void StopUi() {
    Gui_ResetForTests();
    SetDpiScale(0);
    Stop();
  }
};
