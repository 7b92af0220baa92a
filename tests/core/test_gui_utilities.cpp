// Message boxes, progress, fitting gadgets to their captions (offscreen platform).
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "core/gui/GuiUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct GuiUtilitiesTest : ::testing::Test {
  void SetUp() override {
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    ShowProgress_Reset();
  }
  void TearDown() override {
    Requester_Script(false);
    Gui_ResetForTests();
  }
};

// Counts the Event_Pump events waiting in the queue (and takes them out).
int TakePumps() {
  int pumps = 0;
  for (int kind; (kind = WindowEvent()) != Event_None;)
    if (kind == Event_Pump) ++pumps;
  return pumps;
}

TEST_F(GuiUtilitiesTest, ShowMessageOrsTheStylesAndReturnsTheAnswer) {
  Requester_PushAnswer("6");
  EXPECT_EQ(ShowMessage("Title", "Text", 0x30, 4, 0x100), 6);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, "message");
  EXPECT_EQ(asked[0].title, "Title");
  EXPECT_EQ(asked[0].text, "Text");
  EXPECT_EQ(asked[0].style, 0x134);
}

TEST_F(GuiUtilitiesTest, ShowMessageFromAWorkerWaitsForTheAnswer) {
  OpenWindow(0, 0, 0, 200, 100, "main");
  Requester_PushAnswer("7");
  std::atomic<int> result{-1};
  std::thread worker([&] { result = ShowMessage("Reader", "Question?", 0x40, 4, 0); });
  // Served only while the GUI thread turns: a slow start of the worker must not end the wait.
  for (int i = 0; i < 12000 && result == -1; ++i) Gui_Delay(10);
  worker.join();
  EXPECT_EQ(result, 7);
}

TEST_F(GuiUtilitiesTest, ShowProgress) {
  OpenWindow(3, 0, 0, 300, 40, "splash", WindowFlag_Invisible);
  ASSERT_TRUE(ProgressBarGadget(0, 0, 0, 300, 20, 0, 100));
  TakePumps();
  struct Case {
    double total, done;
    int64_t state;  // expected bar state
    int pumps;      // events posted
  } const cases[] = {
      {0.0, 5.0, 0, 0},   // no total: nothing
      {-1.0, 5.0, 0, 0},
      {3.0, 1.0, 33, 1},
      {3.0, 1.0, 33, 0},  // the same done again: nothing
      {3.0, 2.0, 67, 1},
      {8.0, 1.0, 12, 1},  // 12.5 goes to the even neighbour
      {8.0, 3.0, 38, 1},  // 37.5 goes to the even neighbour
      {200.0, 200.0, 100, 1},
  };
  for (const auto& c : cases) {
    ShowProgress(0, c.total, c.done);
    EXPECT_EQ(GetGadgetState(0), c.state) << c.done << "/" << c.total;
    EXPECT_EQ(TakePumps(), c.pumps) << c.done << "/" << c.total;
  }
}

TEST_F(GuiUtilitiesTest, FitGadgetToContent) {
  ASSERT_TRUE(OpenWindow(1, 0, 0, 500, 300, "fit", WindowFlag_Invisible));
  // Anchored right: created with width 0 at the wanted right edge.
  ButtonGadget(10, 430, 50, 0, 10, "Delete");
  const int w = GadgetWidth(10, GadgetSize_Required);
  const int h = GadgetHeight(10, GadgetSize_Required);
  ASSERT_GT(w, 0);
  EXPECT_EQ(FitGadgetToContent(10, 2, 0, 0), w);
  EXPECT_EQ(GadgetX(10) + GadgetWidth(10), 430);
  EXPECT_EQ(GadgetHeight(10), h);
  if (h > 10) {
    EXPECT_EQ(GadgetY(10), 50 - (h - 10) / 2);  // grows around its centre
  }

  // Centred in the window's inner width.
  ButtonGadget(11, 0, 100, 0, h, "Save the profile");
  const int w11 = GadgetWidth(11, GadgetSize_Required);
  EXPECT_EQ(FitGadgetToContent(11, 1, 1, 1), w11);
  EXPECT_EQ(GadgetX(11), (500 - w11) / 2);
  EXPECT_EQ(GadgetY(11), 100);

  // Anchored left on a wider gadget: width and x stay, the height becomes the required one.
  ButtonGadget(12, 20, 150, 400, h + 30, "OK");
  EXPECT_EQ(FitGadgetToContent(12, 0, 0, 0), 400);
  EXPECT_EQ(GadgetX(12), 20);
  EXPECT_EQ(GadgetY(12), 150);  // a shrinking gadget keeps its top
  EXPECT_EQ(GadgetHeight(12), GadgetHeight(12, GadgetSize_Required));

  // Another direction changes nothing and reports the required width.
  ButtonGadget(13, 5, 5, 7, 7, "Cancel");
  EXPECT_EQ(FitGadgetToContent(13, 9, 0, 0), GadgetWidth(13, GadgetSize_Required));
  EXPECT_EQ(GadgetWidth(13), 7);

  // A container that does not exist counts as width 0.
  ButtonGadget(14, 5, 200, 0, h, "X");
  const int w14 = GadgetWidth(14, GadgetSize_Required);
  FitGadgetToContent(14, 1, 2, 999);
  EXPECT_EQ(GadgetX(14), (0 - w14) / 2);
}

}  // namespace
