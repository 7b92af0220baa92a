// Gadgets, missing numbers, the worker-to-GUI queue and a grabbed window.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"

namespace {

// Exercises windows, gadgets, tool tips and the worker-to-GUI queue on the test's own thread,
// which acts as the GUI thread. Window, gadget and queue state is global and tests use fixed
// numbers, so the fixture resets it before and after each test; an ASSERT that leaves a test
// early, or a test that leaves windows open, still reaches TearDown. Queued commands and timed
// changes take effect only while the loop runs, so tests pump it through WaitFor, Drain or
// Gui_PumpUntil before checking results. The plain TEST cases further down don't get this reset
// and do their own where they open windows.
struct GadgetTest : ::testing::Test {
  void SetUp() override {
    Gui_ResetForTests();
    Requester_Script(true);
    ThreadToGUI_Shutdown();
  }
  void TearDown() override {
    ThreadToGUI_Shutdown();
    Gui_ResetForTests();
  }
};

// Runs the loop until an event of this kind arrives; other events (activation, moves) pass.
bool WaitFor(int kind, int ms = 2000) {
  // Each call takes the matching event out of the loop, so two expected events need two calls. The
  // steady clock keeps the limit right if the system time is changed, and each wait is at most 10
  // ms so that the limit is checked often.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end)
    if (WaitWindowEvent(10) == kind) return true;
  return false;
}

// Gives pending events 5 ms to arrive, then discards them until WindowEvent returns zero. A check
// for "no event" needs this first, or it would see events from earlier set-up.
void Drain() {
  Gui_Delay(5);
  while (WindowEvent()) {
  }
}

TEST_F(GadgetTest, OperationsOnMissingNumbersDoNothing) {
  // The lambdas below can name this without a capture because it is a const int with a constant
  // initialiser and only its value is read. Making it a run-time value would stop them compiling.
  const int missing = 9999;
  const std::vector<std::function<void()>> calls = {
      [] { CloseWindow(missing); }, [] { HideWindow(missing, true); }, [] { ResizeWindow(missing, 1, 2, 3, 4); },
      [] { SetWindowTitle(missing, "x"); }, [] { AddWindowTimer(missing, 1, 10); }, [] { FreeGadget(missing); },
      [] { SetGadgetText(missing, "x"); }, [] { SetGadgetState(missing, 3); }, [] { SetGadgetAttribute(missing, 1, 2); },
      [] { ResizeGadget(missing, 1, 2, 3, 4); }, [] { DisableGadget(missing, true); }, [] { HideGadget(missing, true); },
      [] { ClearGadgetItems(missing); }, [] { SetGadgetItemText(missing, 0, "x"); }, [] { SetGadgetItemData(missing, 0, 5); },
      [] { SetGadgetFont(missing, missing); }, [] { GadgetToolTip(missing, "x"); },
      [] { StatusBarText(missing, 0, "x"); }, [] { FreeStatusBar(missing); }, [] { DisableMenuItem(missing, 1, true); },
      [] { DisplayPopupMenu(missing, 0); }, [] { FreeImage(missing); }, [] { SetActiveGadget(missing); },
      [] { SetEditorSelection(missing, 0, 0); }, [] { SetColumnWidth(missing, 0, 10); },
  };
  // Nothing is compared here: the calls pass by returning. The checks that follow cover the
  // queries, which answer false, zero or an empty string.
  for (auto& call : calls) call();
  EXPECT_FALSE(IsWindow(missing));
  EXPECT_FALSE(IsGadget(missing));
  EXPECT_EQ(GetGadgetText(missing), "");
  EXPECT_EQ(GetGadgetState(missing), 0);
  EXPECT_EQ(GadgetWidth(missing), 0);
  EXPECT_EQ(CountGadgetItems(missing), 0);
  // The failure value is -1 because 0 is a valid result, the position of a first item.
  EXPECT_EQ(AddGadgetItem(missing, -1, "x"), -1);
  EXPECT_EQ(GetGadgetItemText(missing, 0), "");
  EXPECT_EQ(GetStatusBarText(missing, 0), "");
  EXPECT_EQ(WindowWidth(missing), 0);
  EXPECT_FALSE(StartDrawing(CanvasOutput(missing)));
  EXPECT_FALSE(StartDrawing(ImageOutput(missing)));
  // Items of an existing gadget: out-of-range positions are ignored too.
  ASSERT_TRUE(OpenWindow(1, 0, 0, 200, 200, "w"));
  ASSERT_TRUE(ComboBoxGadget(10, 0, 0, 100, 20));
  // The combo box is still empty, so position 5 lies past its end; the query below tries the other
  // side with -1.
  SetGadgetItemText(10, 5, "x");
  RemoveGadgetItem(10, 5);
  EXPECT_EQ(GetGadgetItemData(10, -1), 0);
  // Gadgets need a window to live in.
  CloseWindow(1);
  EXPECT_EQ(ButtonGadget(11, 0, 0, 10, 10, "x"), 0);
}

TEST_F(GadgetTest, AutomaticNumbersAvoidTheProgramsRanges) {
  int img = CreateImage(Gui_Any, 4, 4);
  EXPECT_GE(img, Gui_FirstAutoNumber);
  int win = OpenWindow(Gui_Any, 0, 0, 50, 50, "x");
  // The lower bound keeps automatic numbers apart from fixed ones chosen below
  // Gui_FirstAutoNumber, so both styles can be mixed in one program.
  EXPECT_GE(win, Gui_FirstAutoNumber);
  int g = ButtonGadget(Gui_Any, 0, 0, 10, 10, "b");
  EXPECT_GE(g, Gui_FirstAutoNumber);
  EXPECT_NE(g, img);
  // ButtonGadget was given no window: a new gadget goes into the window opened last, so the order
  // of the calls decides where it lives.
  EXPECT_EQ(GadgetWindow(g), win);
  CloseWindow(win);
  EXPECT_FALSE(IsGadget(g));  // closing a window frees its gadgets
  FreeImage(img);
}

TEST_F(GadgetTest, GadgetKindsKeepTextStateAndItems) {
  ASSERT_TRUE(OpenWindow(1, 0, 0, 500, 400, "profile"));
  ASSERT_TRUE(StringGadget(416, 10, 10, 100, 20, "dl1abc", StringFlag_UpperCase));
  ASSERT_TRUE(CheckBoxGadget(463, 10, 40, 100, 20, "Proxy"));
  ASSERT_TRUE(OptionGadget(20, 10, 70, 100, 20, "A"));
  ASSERT_TRUE(OptionGadget(21, 10, 90, 100, 20, "B"));
  ASSERT_TRUE(TextGadget(22, 10, 110, 100, 20, "label"));
  ASSERT_TRUE(OptionGadget(23, 10, 130, 100, 20, "C"));  // a new group after another gadget
  ASSERT_TRUE(ComboBoxGadget(521, 120, 10, 100, 20));
  ASSERT_TRUE(ProgressBarGadget(31, 120, 70, 120, 10, 0, 100));
  ASSERT_TRUE(ListIconGadget(32, 250, 10, 240, 150, "Name", 100, ListIconFlag_CheckBoxes));

  SetGadgetState(463, 1);
  EXPECT_EQ(GetGadgetState(463), 1);
  // Selecting 21 must clear 20, while selecting 23 must leave 21 alone. The groups come from
  // creation order: the text gadget 22 between them ends the first group, so moving its creation
  // would change the result.
  SetGadgetState(20, 1);
  SetGadgetState(21, 1);
  SetGadgetState(23, 1);
  EXPECT_EQ(GetGadgetState(20), 0);  // A and B are one group
  EXPECT_EQ(GetGadgetState(21), 1);
  EXPECT_EQ(GetGadgetState(23), 1);

  EXPECT_EQ(AddGadgetItem(521, -1, "first"), 0);
  EXPECT_EQ(AddGadgetItem(521, -1, "second"), 1);
  // Inserting at 0 shifts the others, giving zero, first, second. That is why "second" is read at
  // position 2 below and state 1 selects "first".
  EXPECT_EQ(AddGadgetItem(521, 0, "zero"), 0);
  // The value needs more than 32 bits; cut to 32 it would come back as 0x23456789 and fail the
  // check.
  SetGadgetItemData(521, 2, 0x123456789LL);
  EXPECT_EQ(GetGadgetItemText(521, 2), "second");
  EXPECT_EQ(GetGadgetItemData(521, 2), 0x123456789LL);
  SetGadgetState(521, 1);
  EXPECT_EQ(GetGadgetText(521), "first");

  SetGadgetAttribute(31, GadgetAttr_Maximum, 50);
  SetGadgetState(31, 25);
  EXPECT_EQ(GetGadgetAttribute(31, GadgetAttr_Maximum), 50);
  EXPECT_EQ(GetGadgetState(31), 25);

  // Column -1 appends. A width of 0 hides the column from the user but it still holds text: the
  // newline in an item's text separates columns, so "row1\nsecret1" puts "secret1" in column 1.
  AddGadgetColumn(32, -1, "Hidden", 0);
  AddGadgetItem(32, -1, "row0\nsecret0");
  AddGadgetItem(32, -1, "row1\nsecret1");
  EXPECT_EQ(GetColumnWidth(32, 1), 0);
  EXPECT_EQ(GetGadgetItemText(32, 1, 1), "secret1");
  // Item states are bits that can be set together, and the comparison is exact, so an extra bit
  // would fail as well. Row 0 must stay untouched.
  SetGadgetItemState(32, 1, ItemState_Checked | ItemState_Selected);
  EXPECT_EQ(GetGadgetItemState(32, 1), ItemState_Checked | ItemState_Selected);
  EXPECT_EQ(GetGadgetItemState(32, 0), 0);
  EXPECT_TRUE(IsListIcon(32));
  EXPECT_FALSE(IsListIcon(521));

  SetGadgetData(416, -7);
  EXPECT_EQ(GetGadgetData(416), -7);
  // Gui_Ignore leaves a value as it was: only y changes from 10 to 50, while x stays 10 and the
  // width 100.
  ResizeGadget(416, Gui_Ignore, 50, Gui_Ignore, Gui_Ignore);
  EXPECT_EQ(GadgetX(416), 10);
  EXPECT_EQ(GadgetY(416), 50);
  EXPECT_EQ(GadgetWidth(416), 100);
  EXPECT_GT(GadgetWidth(22, GadgetSize_Required), 0);

  // Programmatic changes post no gadget events.
  Drain();
  SetGadgetText(416, "x");
  SetGadgetState(521, 0);
  // Other kinds of event may still turn up and are let through; only a gadget event fails. The
  // loop ends when the queue is empty.
  for (int k; (k = WindowEvent()) != Event_None;) EXPECT_NE(k, Event_Gadget);
}

TEST_F(GadgetTest, TimedTooltipShowsInItsColoursAndGoesAfterItsLifetime) {
  Gui_PinLookForTests();
  ASSERT_TRUE(OpenWindow(1, 0, 0, 300, 200, "tips"));
  CanvasGadget(10, 0, 0, 140, 100);
  CanvasGadget(11, 150, 0, 140, 100);
  // A condition that is never true turns Gui_PumpUntil into a plain wait that keeps the loop
  // running, here for 200 ms.
  Gui_PumpUntil([] { return false; }, 200);  // the window's activation, which would take a tip away
  constexpr int kLifetime = 600;
  const uint32_t ink = 0x102030, paper = 0xC0E0F0;
  GadgetToolTipTimed(10, "A & B\tC", kLifetime, ink, paper);
  Gui_ToolTipRequestForTests(10, 20, 20);
  ShownToolTipForTests tip = Gui_ShownToolTipForTests();
  ASSERT_TRUE(tip.visible);
  EXPECT_EQ(tip.text, "A & B\tC");  // "&" and the tab stand as they are
  EXPECT_EQ(tip.textColor, ink);
  EXPECT_EQ(tip.backColor, paper);
  // Still there shortly before its lifetime ends, with no pointer movement (the
  // platform's timer may end up to 5 % early); gone soon after it.
  Gui_PumpUntil([] { return false; }, kLifetime - 100);
  EXPECT_TRUE(Gui_ShownToolTipForTests().visible);
  // The 30000 ms is only the longest wait accepted, so this proves that the tip goes, not how
  // punctually.
  EXPECT_TRUE(Gui_PumpUntil([] { return !Gui_ShownToolTipForTests().visible; }, 30000));

  // A plain tip afterwards has the platform's colours again, and stays past the other's lifetime.
  GadgetToolTip(11, "plain");
  Gui_ToolTipRequestForTests(11, 160, 20);
  tip = Gui_ShownToolTipForTests();
  ASSERT_TRUE(tip.visible);
  EXPECT_EQ(tip.text, "plain");
  EXPECT_EQ(tip.textColor, Gui_SystemColor(SysColor_InfoText));
  EXPECT_EQ(tip.backColor, Gui_SystemColor(SysColor_InfoBack));
  // Waits 1100 ms, well past the 600 ms of the first tip, so a lifetime carried over to the plain
  // tip would show.
  Gui_PumpUntil([] { return false; }, kLifetime + 500);
  EXPECT_TRUE(Gui_ShownToolTipForTests().visible);
  // A canvas whose shown tip becomes empty takes it away at once.
  GadgetToolTip(11, "");
  EXPECT_TRUE(Gui_PumpUntil([] { return !Gui_ShownToolTipForTests().visible; }, 30000));
}

TEST_F(GadgetTest, ClosingAWindowClosesTheWindowsItOwns) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  // The last argument names window 0 as the owner. The list icon created next goes into 13, so
  // closing 0 has to reach it through two levels: window 0, window 13, gadget 600.
  ASSERT_TRUE(OpenWindow(13, 0, 0, 100, 100, "picker", WindowFlag_SystemMenu | WindowFlag_WindowCentered, 0));
  ASSERT_TRUE(ListIconGadget(600, 0, 0, 90, 90, "Table", 80));
  CloseWindow(0);
  EXPECT_FALSE(IsWindow(13));
  EXPECT_FALSE(IsGadget(600));
  ASSERT_TRUE(OpenWindow(13, 0, 0, 100, 100, "picker again"));  // the numbers are free again
  ASSERT_TRUE(ListIconGadget(600, 0, 0, 90, 90, "Table", 80));
}

TEST_F(GadgetTest, EditorBecomesReadOnlyAtRunTime) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(EditorGadget(394, 0, 0, 290, 190, EditorFlag_WordWrap));
  SetGadgetText(394, "line one\nline two");
  EXPECT_EQ(GetGadgetAttribute(394, GadgetAttr_ReadOnly), 0);
  // Switches an editor that already holds text, so the check after it also shows that both lines
  // survive the change.
  SetGadgetAttribute(394, GadgetAttr_ReadOnly, 1);
  EXPECT_EQ(GetGadgetAttribute(394, GadgetAttr_ReadOnly), 1);
  EXPECT_EQ(GetGadgetText(394), "line one\nline two");
  SetEditorSelection(394, 0, 0);
}

TEST_F(GadgetTest, WorkerRunsADialogOnTheGuiThread) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  // Lives on the test's stack and is filled in through a pointer, so it must outlast the call; the
  // join below guarantees that the worker has finished with it.
  struct Job {
    bool onGui = false;
    int window = 0;
  } job;
  std::thread worker([&] {
    // The lambda captures nothing and gets its data through the void pointer, so anything it needs
    // has to be in Job.
    Gui_CallOnGuiThread([](void* c) {
      auto* j = static_cast<Job*>(c);
      j->onGui = Gui_IsGuiThread();
      j->window = OpenWindow(13, 0, 0, 100, 100, "table picker");
    }, &job);
  });
  // The loop has to run before the join: the dialog function executes on this thread, and only
  // while it handles events. Joining first could leave both threads waiting for each other.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!IsWindow(13) && std::chrono::steady_clock::now() < end) WaitWindowEvent(10);
  worker.join();
  EXPECT_TRUE(job.onGui);
  EXPECT_TRUE(IsWindow(13));
}

TEST_F(GadgetTest, ScrollAreaKeepsItsInnerAreaAndScrollPosition) {
  ASSERT_TRUE(OpenWindow(20, 0, 0, 300, 200, "grid map"));
  // Shows 200 by 150 of an inner area of 800 by 600. Creating it also makes it the target for new
  // gadgets until CloseGadgetList, so leaving that call out would put button 516 inside the scroll
  // area.
  ASSERT_TRUE(ScrollAreaGadget(519, 0, 0, 200, 150, 800, 600, 20));
  ASSERT_TRUE(ImageGadget(521, 0, 0, 800, 600, -1));  // inside the scroll area
  CloseGadgetList();
  ASSERT_TRUE(ButtonGadget(516, 210, 0, 80, 24, "+"));  // back in the window
  EXPECT_EQ(GadgetX(516, GadgetPos_Window), 210);
  // Both positions are within reach: the inner area exceeds the visible one by 600 across and 450
  // down.
  SetGadgetAttribute(519, GadgetAttr_ScrollX, 100);
  SetGadgetAttribute(519, GadgetAttr_ScrollY, 50);
  EXPECT_EQ(GetGadgetAttribute(519, GadgetAttr_ScrollX), 100);
  EXPECT_EQ(GetGadgetAttribute(519, GadgetAttr_ScrollY), 50);
  // Width and height are separate attributes, so doubling the width to 1600 must leave the height
  // at 600.
  SetGadgetAttribute(519, GadgetAttr_InnerWidth, 1600);
  EXPECT_EQ(GetGadgetAttribute(519, GadgetAttr_InnerWidth), 1600);
  EXPECT_EQ(GetGadgetAttribute(519, GadgetAttr_InnerHeight), 600);
  int img = CreateImage(Gui_Any, 16, 16);
  SetGadgetState(521, img);
  EXPECT_EQ(GetGadgetState(521), img);
  // Taking the image out of the gadget comes before FreeImage, so the gadget doesn't hold the
  // number of a freed image.
  SetGadgetState(521, -1);  // no image
  EXPECT_EQ(GetGadgetState(521), -1);
  FreeImage(img);
}

TEST_F(GadgetTest, PanelPagesTakeGadgetsAndReportTheirSize) {
  ASSERT_TRUE(OpenWindow(1, 0, 0, 400, 300, "p"));
  ASSERT_TRUE(PanelGadget(40, 5, 5, 390, 290));
  AddGadgetItem(40, -1, "General");
  EXPECT_GT(GetGadgetAttribute(40, GadgetAttr_ItemWidth), 300);  // readable right after the first tab
  EXPECT_GT(GetGadgetAttribute(40, GadgetAttr_ItemHeight), 200);
  ASSERT_TRUE(ButtonGadget(41, 5, 5, 80, 24, "on page 0"));
  // Adding a page also makes it the target for new gadgets: 41 went to page 0, and 42 goes to page
  // 1.
  AddGadgetItem(40, -1, "Proxy");
  ASSERT_TRUE(ButtonGadget(42, 5, 5, 80, 24, "on page 1"));
  CloseGadgetList();
  ASSERT_TRUE(ButtonGadget(43, 5, 5, 80, 24, "in window"));
  // Without a second argument the position is relative to the page, so the window position must be
  // larger by the panel's offset. The exact difference is left open because borders and tabs take
  // part in it.
  EXPECT_EQ(GadgetX(42, GadgetPos_Window) > GadgetX(42), true);
  EXPECT_EQ(GadgetX(43, GadgetPos_Window), 5);
  SetGadgetItemText(40, 1, "Proxy server");
  EXPECT_EQ(GetGadgetItemText(40, 1), "Proxy server");
  RemoveGadgetItem(40, 1);
  EXPECT_FALSE(IsGadget(42));  // removing a page frees its gadgets
  EXPECT_TRUE(IsGadget(41));
}

// ---------------------------------------------------------------- worker-to-GUI queue
TEST_F(GadgetTest, QueueRefusesPostsWhileNotInitialised) {
  // Posting returns 0 when refused and 1 when queued.
  EXPECT_EQ(ThreadToGUI_PostSetGadgetState(1, 2), 0);
  ThreadToGUI_Init(Event_ThreadToGUI);
  ThreadToGUI_Init(Event_FirstCustom + 50);  // a second call keeps the first binding
  // Accepted although gadget 9999 doesn't exist: a post reports only that the command was queued,
  // not that its target is there.
  EXPECT_EQ(ThreadToGUI_PostSetGadgetState(9999, 2), 1);
  // Also proves which binding counts: had the second Init won, the event would carry the other
  // number and this would time out.
  EXPECT_TRUE(WaitFor(Event_ThreadToGUI));
  ThreadToGUI_Shutdown();
  EXPECT_EQ(ThreadToGUI_PostStatusBarText(1, 0, "x", 0), 0);
}

TEST_F(GadgetTest, QueueCommandsRunInPostingOrder) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(ProgressBarGadget(395, 0, 0, 200, 10, 0, 1000));
  ASSERT_TRUE(ButtonGadget(396, 0, 20, 80, 24, "b"));
  ASSERT_TRUE(CreateStatusBar(0, 0));
  // Fields go to the status bar created last and are numbered from 0, so the stretching one is
  // field 1, which the worker writes to.
  AddStatusBarField(100);
  AddStatusBarField(StatusField_Stretch);
  ThreadToGUI_Init(Event_ThreadToGUI);
  std::thread worker([] {
    for (int i = 1; i <= 1000; ++i) ThreadToGUI_PostSetGadgetState(395, i);
    ThreadToGUI_PostDisableGadget(396, 1);
    ThreadToGUI_PostSetGadgetAttribute(395, GadgetAttr_Maximum, 2000);
    ThreadToGUI_PostStatusBarText(0, 1, "Reading...", StatusFlag_Center);
  });
  // Counts handled commands: 1000 states plus the three others make 1003. Each event must stand
  // for exactly one command, so after the n-th event the bar shows n. Merged or reordered commands
  // would break the comparison, and a lost one would run into the 10 s limit.
  int64_t expect = 1;
  bool ordered = true;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (expect <= 1003 && std::chrono::steady_clock::now() < end) {
    if (WaitWindowEvent(10) != Event_ThreadToGUI) continue;
    // After 1000 the counter only tracks the last three commands, which don't change the state.
    if (expect <= 1000) ordered = ordered && GetGadgetState(395) == expect;
    ++expect;
  }
  worker.join();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(GetGadgetState(395), 1000);
  EXPECT_TRUE(IsGadgetDisabled(396));
  EXPECT_EQ(GetGadgetAttribute(395, GadgetAttr_Maximum), 2000);
  EXPECT_EQ(GetStatusBarText(0, 1), "Reading...");
}

TEST_F(GadgetTest, QueueCommandForAClosedWindowIsDroppedSilently) {
  ASSERT_TRUE(OpenWindow(3, 0, 0, 300, 200, "splash"));
  ASSERT_TRUE(CreateStatusBar(7, 3));
  AddStatusBarField(StatusField_Stretch);
  ThreadToGUI_Init(Event_ThreadToGUI);
  // The status bar still exists at this point, while gadget 12345 never did; both posts are
  // accepted alike.
  EXPECT_EQ(ThreadToGUI_PostStatusBarText(7, 0, "late", 0), 1);
  EXPECT_EQ(ThreadToGUI_PostSetGadgetState(12345, 1), 1);
  // Closing comes before the loop runs again, so the command finds its status bar gone.
  CloseWindow(3);
  // One event per post arrives even when the command had nothing to act on, hence two waits.
  EXPECT_TRUE(WaitFor(Event_ThreadToGUI));
  EXPECT_TRUE(WaitFor(Event_ThreadToGUI));
  EXPECT_FALSE(IsStatusBar(7));
}

TEST_F(GadgetTest, ShutdownOnAWorkerLeavesQueuedCommandsUnexecuted) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(ProgressBarGadget(395, 0, 0, 200, 10, 0, 100));
  ThreadToGUI_Init(Event_ThreadToGUI);
  EXPECT_EQ(ThreadToGUI_PostSetGadgetState(395, 30), 1);
  // The join makes sure that the shutdown is complete before the next post is tried.
  std::thread([] { ThreadToGUI_Shutdown(); }).join();  // as the crash handler would
  EXPECT_EQ(ThreadToGUI_PostSetGadgetState(395, 40), 0);
  // The event posted before the shutdown still arrives, but its command no longer runs, so the bar
  // stays at 0 instead of 30. Taking the event out here also means that the later wait belongs to
  // the post of 50.
  EXPECT_TRUE(WaitFor(Event_ThreadToGUI));
  EXPECT_EQ(GetGadgetState(395), 0);
  ThreadToGUI_Init(Event_ThreadToGUI);  // usable again
  EXPECT_EQ(ThreadToGUI_PostSetGadgetState(395, 50), 1);
  EXPECT_TRUE(WaitFor(Event_ThreadToGUI));
  EXPECT_EQ(GetGadgetState(395), 50);
}

TEST_F(GadgetTest, WaitingPosterGetsItsRecordBack) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(ProgressBarGadget(395, 0, 0, 200, 10, 0, 100));
  ThreadToGUI_Init(Event_ThreadToGUI);
  // Starts at 0, so try_acquire below succeeds only if handling the command has released it.
  std::binary_semaphore done(0);
  // The record stays on this stack and only its address travels with the event, so it must remain
  // valid until the semaphore is released.
  ThreadToGUICommand cmd;
  cmd.Command = GuiCmd_SetGadgetState;
  cmd.Object = 395;
  cmd.Value1 = 42;
  cmd.Semaphore = &done;
  PostEvent(Event_ThreadToGUI, 0, 0, 0, reinterpret_cast<int64_t>(&cmd));
  EXPECT_TRUE(WaitFor(Event_ThreadToGUI));
  // Doesn't block. Poster and GUI loop share one thread here, so a blocking acquire before the
  // loop ran would never return.
  EXPECT_TRUE(done.try_acquire());
  EXPECT_EQ(GetGadgetState(395), 42);
}

// ---------------------------------------------------------------- a whole window as picture
TEST_F(GadgetTest, WindowWithCanvasListProgressAndStatusGrabsToPNG) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 400, 300, "Trophycheck", WindowFlag_SystemMenu | WindowFlag_SizeGadget));
  ASSERT_TRUE(CanvasGadget(100, 0, 0, 200, 100));
  ASSERT_TRUE(ListIconGadget(101, 0, 110, 390, 100, "Award", 200, ListIconFlag_GridLines | ListIconFlag_FullRowSelect));
  AddGadgetColumn(101, 1, "Score", 80);
  AddGadgetItem(101, -1, "DXCC\n120");
  ASSERT_TRUE(ProgressBarGadget(102, 0, 215, 390, 12, 0, 100));
  SetGadgetState(102, 60);
  ASSERT_TRUE(CreateStatusBar(0, 0));
  AddStatusBarField(120);
  AddStatusBarField(StatusField_Stretch);
  StatusBarText(0, 0, "QSOs: 120");
  EXPECT_GT(StatusBarHeight(0), 0);
  ASSERT_TRUE(StartDrawing(CanvasOutput(100)));
  Box(0, 0, OutputWidth(), OutputHeight(), RGBA(0, 0, 255, 255));
  Box(10, 10, 50, 30, RGBA(255, 0, 0, 255));
  StopDrawing();
  Gui_Delay(30);

  std::string path = TempPath("tc_platform_grab.png");
  // Removes a picture left by an earlier run, so the image loaded below can only come from this
  // grab.
  std::filesystem::remove(path);
  ASSERT_TRUE(Gui_GrabWindowPNG(0, path));
  int img = LoadImage(Gui_Any, path);
  ASSERT_TRUE(IsImage(img));
  // The picture has the size given to OpenWindow, and the canvas sits at 0,0, so canvas
  // coordinates can be used directly in the picture.
  EXPECT_EQ(ImageWidth(img), 400);
  EXPECT_EQ(ImageHeight(img), 300);
  ASSERT_TRUE(StartDrawing(ImageOutput(img)));
  // Colours hold red in the lowest byte, so RGBA(255, 0, 0, 255) reads as 0x0000FF once the mask
  // drops alpha. The red box covers x 10 to 59 and y 10 to 39; 150,80 lies outside it.
  EXPECT_EQ(Point(20, 20) & 0xFFFFFF, 0x0000FFu);  // red box of the canvas
  EXPECT_EQ(Point(150, 80) & 0xFFFFFF, 0xFF0000u);  // blue background
  StopDrawing();
  FreeImage(img);
  std::filesystem::remove(path);
}

}  // namespace

namespace {

TEST(RichText, RtfBecomesPlainText) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"plain notes\nline 2", "plain notes\nline 2"},
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0\fs20 Version 3.1\par - Fix\tab A\par})",
       "Version 3.1\n- Fix\tA"},
      {R"({\rtf1 Gr\'fc\'dfe \u8364?uro {\*\generator Writer;}Ende})", "Grüße €uro Ende"},
      {R"({\rtf1 \{braces\} and \\ back})", "{braces} and \\ back"},
      {"{\\rtf1 schon UTF-8: \xC3\xA4}", "schon UTF-8: \xC3\xA4"},
      {R"({\rtf1\uc2 x\u8364\'80\'80y})", "x€y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Gui_RtfToText(c.in), c.want) << c.in;
}

TEST(RichText, EditorTakesTheTextUpToItsZeroByte) {
  Gui_ResetForTests();
  ASSERT_TRUE(OpenWindow(11, 0, 0, 300, 200, "update", WindowFlag_Invisible));
  ASSERT_TRUE(EditorGadget(7, 5, 5, 290, 165, EditorFlag_ReadOnly | EditorFlag_WordWrap));
  // The explicit length keeps the bytes behind the zero: 21 of RTF, the zero and 4 of "junk" make
  // 26. Without it the string would end at the zero and the test would show nothing.
  SetEditorRichText(7, std::string("{\\rtf1 New\\par notes}\0junk", 26));
  EXPECT_EQ(GetGadgetText(7), "New\nnotes");
  CloseWindow(11);
}

}  // namespace

namespace {

TEST(GuiServices, FontsClipboardAndScale) {
  Gui_ResetForTests();
  struct Case {
    std::string asked, used;
  } faces[] = {{"Ubuntu", "DejaVu Sans"}, {"Ubuntu Mono", "DejaVu Sans Mono"}, {"DejaVu Serif", "DejaVu Serif"}};
  for (const Case& c : faces) EXPECT_EQ(Gui_FontFace(c.asked), c.used);
  int mono = LoadFont(Gui_Any, "Ubuntu Mono", 10, FontFlag_Bold);
  EXPECT_TRUE(IsFont(mono));
  // Narrow and wide letters take the same width only in a monospaced face, so this checks the font
  // really loaded and not just its name.
  EXPECT_EQ(Gui_TextWidth("iiii", mono), Gui_TextWidth("WWWW", mono));  // the substitute is monospaced
  FreeFont(mono);
  EXPECT_FALSE(IsFont(mono));

  // System colours carry no alpha, so they compare directly with plain colour values; an unknown
  // index gives 0.
  EXPECT_EQ(Alpha(Gui_SystemColor(SysColor_ButtonFace)), 0);
  EXPECT_NE(Gui_SystemColor(SysColor_ButtonFace), Gui_SystemColor(SysColor_ButtonText));
  EXPECT_EQ(Gui_SystemColor(-1), 0u);

  SetClipboardText("DL1ABC-1234");
  EXPECT_EQ(GetClipboardText(), "DL1ABC-1234");

  SetDpiScale(1.5);
  // An exact comparison works because 1.5 has an exact binary form; a scale such as 1.1 would need
  // more care in the products below.
  EXPECT_EQ(DpiScale(), 1.5);
  EXPECT_EQ(DesktopScaled(100), 150);
  ASSERT_TRUE(OpenWindow(0, 0, 0, 200, 100, "scaled"));
  // Sizes are given unscaled and the scale is set before the window opens: 100 by 40 becomes 150
  // by 60 device pixels at 1.5.
  ASSERT_TRUE(CanvasGadget(1, 0, 0, 100, 40));
  ASSERT_TRUE(StartDrawing(CanvasOutput(1)));
  EXPECT_EQ(OutputWidth(), 150);  // canvases draw in device pixels
  EXPECT_EQ(OutputHeight(), 60);
  StopDrawing();
  SetDpiScale(0);
  Gui_ResetForTests();
}

}  // namespace
