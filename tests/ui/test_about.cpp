// The About window and its scrolling credits, offscreen: the credits list, the
// window's gadgets, the first frame, ticks, the restart from below, pausing by
// a click and the step at a display scale of 1.5.
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/gui/Drawing.h"
#include "ui/Credits.h"
#include "ui/Images.h"
#include "ui/Windows.h"

#include "UiTestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AboutTest : ::testing::Test {
  UiTestHome home;
  void SetUp() override {
    home.StartUi();
    for (int i = 1; i <= 10; ++i)
      Dictionaries->LangTexts["[about]_txt" + std::to_string(i)] = "Text " + std::to_string(i);
    Dictionaries->LangTexts["[start]_tbbtnabout"] = "About";
    // The watermark alone: the whole catalogue is not needed here.
    const std::string_view png = EmbeddedPictureData("Trophycheck");
    const int emblem = CatchImage(Gui_Any, png.data(), png.size());
    Dictionaries->ImageNumbers["Trophycheck"] = {emblem, emblem};
    OpenWindow(Window_Main, 0, 0, 800, 600, "main");
  }
  void TearDown() override { home.StopUi(); }

  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const CreditLine& l : Lists->CreditLines) out.push_back(l.Text);
    return out;
  }
  // Only the ticks a test fires count: the window system's timer is taken away and
  // a tick it raised already is let through first.
  static void HoldTimer() {
    RemoveWindowTimer(Window_About, Timer_Credits);
    Gui_PumpUntil([] { return false; }, 30);
  }
  static void Click(int canvas) {
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonDown, 50, 50);
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonUp, 50, 50);
  }
  // One tick of the credits timer through the event loop.
  static void Tick() {
    const double before = CreditsArea->Y;
    Gui_FireTimerForTests(Window_About, Timer_Credits);
    Gui_PumpUntil([&] { return CreditsArea->Y != before; }, 1000);
  }
};

TEST_F(AboutTest, CreditsListInItsOrder) {
  Lists->Donators = {"Anna, DL1AAA", "Bert, G4BBB"};
  FillCreditsList();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[0], "Text 3");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3], "Text 4");
  EXPECT_EQ(lines[6], "Text 5");
  EXPECT_EQ(lines[8], "Text 6");
  EXPECT_NE(lines[9].find("(Bahasa Indonesia)"), std::string::npos);
  EXPECT_NE(lines[24].find("(Українська)"), std::string::npos);
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[26], "Text 7");
  EXPECT_EQ(lines[27], "Anna, DL1AAA");
  EXPECT_EQ(lines[28], "Bert, G4BBB");
  EXPECT_EQ(lines[29], "");
  EXPECT_EQ(lines[30], "Text 8");
  EXPECT_EQ(lines[32], "Text 10");
  EXPECT_EQ(lines[33], "");

  // No donors: the heading is followed by the empty line; a missing key gives an empty entry.
  Lists->Donators.clear();
  Dictionaries->LangTexts.erase("[about]_txt8");
  FillCreditsList();
  const std::vector<std::string> again = Lines();
  ASSERT_EQ(again.size(), 32u);
  EXPECT_EQ(again[26], "Text 7");
  EXPECT_EQ(again[27], "");
  EXPECT_EQ(again[28], "");
}

TEST_F(AboutTest, WindowShowsItsTextsAndTheFirstFrame) {
  FillCreditsList();
  BuildAboutWindow();
  ASSERT_TRUE(IsWindow(Window_About));
  EXPECT_FALSE(IsWindowHidden(Window_About));
  EXPECT_EQ(GetWindowTitle(Window_About), "About");
  EXPECT_EQ(WindowWidth(Window_About), 400);
  EXPECT_EQ(GetGadgetText(Gadget_AboutText1), "Text 1");
  EXPECT_EQ(GetGadgetText(Gadget_AboutText2), "Text 2");
  EXPECT_EQ(GetGadgetText(Gadget_AboutMail), "support@example.invalid");
  ASSERT_NE(CreditsArea, nullptr);
  const int canvas = Credits_GetCanvas(CreditsArea);
  EXPECT_EQ(CanvasWidth(canvas), 386);
  EXPECT_EQ(CanvasHeight(canvas), 270);
  EXPECT_EQ(CreditsScroller->Step, 1);
  EXPECT_EQ(CreditsScroller->Running, 1);
  EXPECT_EQ(CreditsArea->Active, 1);
  // The paragraph starts at the text box's bottom edge; the emblem was resized in the catalogue.
  EXPECT_EQ(CreditsArea->Y, 265);
  EXPECT_GT(CreditsArea->TextHeight, 300);
  EXPECT_EQ(ImageWidth(int(ImageByName("Trophycheck").Image)), 260);
  EXPECT_EQ(CreditsArea->Image, int(ImageByName("Trophycheck").Image));
  // Background outside the text box, faint emblem in the middle.
  const uint32_t face = Gui_SystemColor(SysColor_ButtonFace) & 0xFFFFFFu;
  EXPECT_EQ(Gui_CanvasPixelForTests(canvas, 2, 2) & 0xFFFFFFu, face);
  EXPECT_NE(Gui_CanvasPixelForTests(canvas, 154, 122) & 0xFFFFFFu, face);
}

TEST_F(AboutTest, CreditsScrollPauseAndRestartFromBelow) {
  FillCreditsList();
  BuildAboutWindow();
  const int canvas = Credits_GetCanvas(CreditsArea);
  EXPECT_EQ(CreditsArea->Y, 265);
  HoldTimer();
  double y = CreditsArea->Y;
  Tick();
  EXPECT_EQ(CreditsArea->Y, y - 1);
  Tick();
  EXPECT_EQ(CreditsArea->Y, y - 2);

  // A click pauses where the text stands; ticks then move nothing; the next click resumes.
  Click(canvas);
  ASSERT_TRUE(Gui_PumpUntil([] { return CreditsArea->Active == 0; }));
  EXPECT_EQ(CreditsScroller->Running, 0);
  y = CreditsArea->Y;
  Gui_FireTimerForTests(Window_About, Timer_Credits);
  Gui_PumpUntil([] { return false; }, 50);
  EXPECT_EQ(CreditsArea->Y, y);
  Click(canvas);
  ASSERT_TRUE(Gui_PumpUntil([] { return CreditsArea->Active == 1; }));
  EXPECT_EQ(CreditsScroller->Running, 1);
  HoldTimer();
  y = CreditsArea->Y;
  Tick();
  EXPECT_EQ(CreditsArea->Y, y - 1);

  // The bottom edge at the canvas's top: the next tick restarts below, not one earlier.
  CreditsArea->Y = -CreditsArea->TextHeight + 1;
  Tick();
  EXPECT_EQ(CreditsArea->Y, -CreditsArea->TextHeight);
  Tick();
  EXPECT_EQ(CreditsArea->Y, 265);

  // Built again: the same area goes on where it stood.
  const ScrollArea* area = CreditsArea;
  HideWindow(Window_About, true);
  BuildAboutWindow();
  EXPECT_EQ(CreditsArea, area);
  EXPECT_EQ(CreditsArea->Y, 265);
  EXPECT_FALSE(IsWindowHidden(Window_About));
}

TEST_F(AboutTest, AtScaleOneAndAHalfTheStepIsTwo) {
  SetDpiScale(1.5);
  FillCreditsList();
  BuildAboutWindow();
  EXPECT_EQ(CreditsScroller->Step, 2);
  const int canvas = Credits_GetCanvas(CreditsArea);
  EXPECT_EQ(CanvasWidth(canvas), 579);
  EXPECT_EQ(CanvasHeight(canvas), 405);
  EXPECT_EQ(ImageWidth(int(ImageByName("Trophycheck").Image)), 390);
  // The first pass starts from the unscaled height, later ones from the canvas's.
  EXPECT_EQ(CreditsArea->Y, 265);
  HoldTimer();
  const double y = CreditsArea->Y;
  Tick();
  EXPECT_EQ(CreditsArea->Y, y - 2);
  CreditsArea->Y = -CreditsArea->TextHeight;
  Tick();
  EXPECT_EQ(CreditsArea->Y, 400);
}

TEST_F(AboutTest, StepFollowsTheSquareOfTheScale) {
  struct Case {
    double scale;
    int step;
  } cases[] = {{1.0, 1}, {1.25, 2}, {1.5, 2}, {1.75, 3}, {2.0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    SetDpiScale(c.scale);
    EXPECT_EQ(Credits_Create(Window_About, Timer_Credits, 1, 20)->Step, c.step);
  }
}

}  // namespace
