// Event queue, binding, timers, worker message boxes, window basics.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "platform/Threads.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"

namespace {

using Clock = std::chrono::steady_clock;

struct GuiTest : ::testing::Test {
  void SetUp() override {
    Gui_ResetForTests();
    Requester_Script(true);
  }
  void TearDown() override { Gui_ResetForTests(); }
};

// Runs the loop until pred holds or the time is up.
template <class Pred>
bool LoopUntil(Pred pred, int ms = 3000) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!pred()) {
    if (Clock::now() > end) return false;
    WaitWindowEvent(10);
  }
  return true;
}

// Runs the loop until an event of this kind arrives; other events (activation, moves) pass.
bool WaitFor(int kind, int ms = 2000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end)
    if (WaitWindowEvent(10) == kind) return true;
  return false;
}

std::vector<std::string> g_trace;
int g_clicks501 = 0, g_clicks502 = 0;
void OnTrace() { g_trace.push_back("handler:" + std::to_string(EventGadget())); }
void On501() {
  if (EventGadget() == 501 && EventType() == EventType_LeftClick) ++g_clicks501;
}
void On502() { ++g_clicks502; }

TEST_F(GuiTest, PostedEventsKeepOrderPerThread) {
  constexpr int kThreads = 3, kEach = 2000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) PostEvent(Event_FirstCustom + 7, -1, t, 0, i);
    });
  std::map<int, int64_t> last;
  int seen = 0;
  bool ordered = true;
  auto end = Clock::now() + std::chrono::seconds(10);
  while (seen < kThreads * kEach && Clock::now() < end) {
    if (WaitWindowEvent(10) != Event_FirstCustom + 7) continue;
    int64_t expect = last.count(EventGadget()) ? last[EventGadget()] + 1 : 0;
    ordered = ordered && EventData() == expect;
    last[EventGadget()] = EventData();
    ++seen;
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(seen, kThreads * kEach);
  EXPECT_TRUE(ordered);
}

TEST_F(GuiTest, BoundHandlerRunsBeforeTheLoopSeesTheEvent) {
  g_trace.clear();
  BindEvent(Event_FirstCustom + 9, OnTrace);
  BindEvent(Event_FirstCustom + 9, OnTrace);  // a second binding adds nothing
  PostEvent(Event_FirstCustom + 9, -1, 42);
  ASSERT_TRUE(LoopUntil([] {
    return !g_trace.empty() && (g_trace.push_back("loop:" + std::to_string(EventGadget())), true);
  }));
  EXPECT_EQ(g_trace, (std::vector<std::string>{"handler:42", "loop:42"}));
}

TEST_F(GuiTest, PostedClickReachesTheBoundHandlerOfThatGadget) {
  ASSERT_TRUE(OpenWindow(6, 0, 0, 200, 100, "question"));
  ASSERT_TRUE(ButtonGadget(501, 10, 10, 80, 24, "Yes"));
  ASSERT_TRUE(ButtonGadget(502, 100, 10, 80, 24, "No"));
  g_clicks501 = g_clicks502 = 0;
  BindGadgetEvent(501, On501);
  BindGadgetEvent(502, On502, EventType_LeftClick);
  PostEvent(Event_Gadget, 6, 501, EventType_LeftClick);
  PostEvent(Event_Gadget, 6, 502, EventType_Change);  // other type: not bound
  ASSERT_TRUE(LoopUntil([] { return g_clicks501 > 0; }));
  while (WindowEvent()) {
  }
  EXPECT_EQ(g_clicks501, 1);
  EXPECT_EQ(g_clicks502, 0);
  UnbindGadgetEvent(501, On501);
  PostEvent(Event_Gadget, 6, 501, EventType_LeftClick);
  EXPECT_TRUE(WaitFor(Event_Gadget));
  EXPECT_EQ(g_clicks501, 1);
}

TEST_F(GuiTest, TimersTickAndDieWithTheirWindow) {
  ASSERT_TRUE(OpenWindow(2, 0, 0, 100, 100, "t", WindowFlag_Invisible));  // ticks while hidden too
  AddWindowTimer(2, 1, 20);
  int ticks = 0;
  auto count = [&] {
    int k = WaitWindowEvent(10);
    if (k == Event_Timer && EventWindow() == 2 && EventTimer() == 1) ++ticks;
  };
  auto end = Clock::now() + std::chrono::milliseconds(400);
  while (Clock::now() < end && ticks < 3) count();
  EXPECT_GE(ticks, 3);
  CloseWindow(2);
  while (WindowEvent()) {
  }
  ticks = 0;
  end = Clock::now() + std::chrono::milliseconds(150);
  while (Clock::now() < end) count();
  EXPECT_EQ(ticks, 0);
}

TEST_F(GuiTest, RemovedTimerStopsTicking) {
  ASSERT_TRUE(OpenWindow(7, 0, 0, 100, 100, "t"));
  AddWindowTimer(7, 503, 15);
  ASSERT_TRUE(LoopUntil([] { return EventTimer() == 503; }));
  RemoveWindowTimer(7, 503);
  while (WindowEvent()) {
  }
  auto end = Clock::now() + std::chrono::milliseconds(100);
  while (Clock::now() < end) EXPECT_NE(WaitWindowEvent(10), Event_Timer);
}

// A worker's message box is shown by the GUI thread while it waits in any kind of wait.
TEST_F(GuiTest, WorkerMessageBoxDoesNotDeadlock) {
  for (int wait : {0, 1, 2}) {
    Requester_Script(true, true);
    Requester_PushAnswer("6");
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = Gui_MessageBox("Question", "Go on?", MB_IconWarning | MB_YesNo); });
    auto end = Clock::now() + std::chrono::seconds(5);
    while (answer == -1 && Clock::now() < end) {
      if (wait == 0) WaitWindowEvent(100);
      if (wait == 1) Gui_Delay(100);
      if (wait == 2) Delay(100);
    }
    worker.join();
    EXPECT_EQ(answer, MB_ResultYes) << "wait " << wait;
    auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "message");
    EXPECT_EQ(asked[0].text, "Go on?");
    EXPECT_EQ(asked[0].style, MB_IconWarning | MB_YesNo);
  }
}

TEST_F(GuiTest, ScriptedWorkerBoxIsAnsweredWithoutTheGuiThread) {
  Requester_PushAnswer("11");
  int answer = 0;
  std::thread([&] { answer = Gui_MessageBox("Error", "x", MB_IconError | MB_CancelTryContinue); }).join();
  EXPECT_EQ(answer, MB_ResultContinue);
}

TEST_F(GuiTest, ScriptedRequestersWithoutAnswersGiveCancelValues) {
  struct Case {
    int style, expect;
  } cases[] = {{MB_Ok, MB_ResultOk}, {MB_YesNo, MB_ResultNo}, {MB_CancelTryContinue | MB_DefButton2, MB_ResultCancel}};
  for (const Case& c : cases) EXPECT_EQ(Gui_MessageBox("t", "x", c.style), c.expect) << "style " << c.style;
  EXPECT_EQ(OpenFileRequester("Open", "", "ADIF|*.adi;*.adif|All|*.*"), "");
  EXPECT_EQ(SaveFileRequester("Save", "a.adi", "ADIF|*.adi"), "");
  EXPECT_EQ(InputRequester("In", "Name?", "x"), "");
  Requester_PushAnswer("/tmp/logs");
  EXPECT_EQ(PathRequester("Folder", "/"), "/tmp/logs/");
  EXPECT_EQ(Requester_Asked().size(), 7u);
}

int g_sizeCalls = 0;
void OnSize() { ++g_sizeCalls; }

TEST_F(GuiTest, ResizeWindowCallsSizeHandlersAtOnceAndDropsTheEcho) {
  ASSERT_TRUE(OpenWindow(0, 10, 10, 300, 200, "main", WindowFlag_SystemMenu | WindowFlag_SizeGadget));
  Gui_Delay(30);
  while (WindowEvent()) {
  }
  g_sizeCalls = 0;
  BindEvent(Event_SizeWindow, OnSize, 0);
  ResizeWindow(0, Gui_Ignore, Gui_Ignore, 400, Gui_Ignore);
  EXPECT_EQ(g_sizeCalls, 1);
  EXPECT_EQ(WindowWidth(0), 400);
  EXPECT_EQ(WindowHeight(0), 200);
  Gui_Delay(50);
  while (WindowEvent()) {
  }
  EXPECT_EQ(g_sizeCalls, 1);
}

TEST_F(GuiTest, CloseBoxOnlyReports) {
  ASSERT_TRUE(OpenWindow(4, 0, 0, 100, 100, "lang"));
  PostEvent(Event_CloseWindow, 4, 411);
  EXPECT_TRUE(WaitFor(Event_CloseWindow));
  EXPECT_EQ(EventWindow(), 4);
  EXPECT_EQ(EventGadget(), 411);
  EXPECT_TRUE(IsWindow(4));
}

// What an action of the user leaves in the queue: "close W:O" or "click W:O",
// activation and focus aside.
std::vector<std::string> ClicksAndClosesAfter(const std::function<void()>& act) {
  while (WaitWindowEvent(20) != Event_None) {
  }
  act();
  std::vector<std::string> out;
  for (auto end = Clock::now() + std::chrono::milliseconds(100); Clock::now() < end;) {
    const int kind = WaitWindowEvent(5);
    const std::string at = std::to_string(EventWindow()) + ":" + std::to_string(EventGadget());
    if (kind == Event_CloseWindow) out.push_back("close " + at);
    if (kind == Event_Gadget && EventType() == EventType_LeftClick) out.push_back("click " + at);
  }
  return out;
}

// ... after a close request of the window system (close box, Alt+F4).
std::vector<std::string> AfterCloseRequest(int window) {
  return ClicksAndClosesAfter([window] { Gui_CloseRequestForTests(window); });
}
// ... after Escape pressed in the window that has the keyboard.
std::vector<std::string> AfterEscape() {
  return ClicksAndClosesAfter([] { Gui_KeyForTests(Key_Escape); });
}

// A fresh main window 0 (button 401, text field 400) and its dialog 13 with OK
// 483 and Cancel 484; gadgets made next go into the dialog.
void OpenMainAndDialog(int dialogFlags) {
  Gui_ResetForTests();
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(ButtonGadget(401, 10, 10, 80, 24, "Main"));
  ASSERT_TRUE(StringGadget(400, 10, 40, 100, 20, ""));
  ASSERT_TRUE(OpenWindow(13, 0, 0, 300, 200, "picker", dialogFlags, 0));
  ASSERT_TRUE(ButtonGadget(483, 10, 165, 75, 25, "OK"));
  ASSERT_TRUE(ButtonGadget(484, 215, 165, 75, 25, "Cancel"));
}

// A window with a Cancel button ends by the window manager as by that button; any
// other window reports the request and stays for the program to decide.
TEST_F(GuiTest, CloseRequestOfTheWindowSystemPressesTheWindowsCancel) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    int cancel;         // the window's Cancel gadget, or -1
    int flags;
    bool cancelEnabled;
    V expected;
  } const cases[] = {
      {"no Cancel named", -1, 0, true, V{"close 13:0"}},
      {"Cancel named", 484, 0, true, V{"click 13:484"}},
      {"Cancel disabled: refused as its click is", 484, 0, false, V{}},
      {"a gadget of another window named", 401, 0, true, V{"close 13:0"}},
      {"Cancel named for Escape alone", 484, CancelFlag_EscapeOnly, true, V{"close 13:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMainAndDialog(WindowFlag_Tool);
    if (HasFatalFailure()) return;
    DisableGadget(484, !c.cancelEnabled);
    if (c.cancel >= 0) SetWindowCancelGadget(13, c.cancel, c.flags);
    EXPECT_EQ(AfterCloseRequest(13), c.expected);
    EXPECT_TRUE(IsWindow(13));
    EXPECT_FALSE(IsWindowHidden(13));
  }
}

// Escape in a window that names its Cancel presses that Cancel, wherever the
// focus stands, unless a gadget takes the key for itself: an open combo box list
// or menu closes alone, and a canvas hears every key. A disabled Cancel refuses
// it; a window without a Cancel, the main window above all, neither closes nor
// hears of it.
TEST_F(GuiTest, EscapePressesTheCancelOfTheWindowThatHasTheKeyboard) {
  using V = std::vector<std::string>;
  enum Focus { OnString, OnOk, OnCombo, InComboList, InMenu, OnCanvas };
  struct Case {
    const char* what;
    int window;  // the window that has the keyboard
    int cancel;  // the Cancel that the dialog 13 names, or -1
    int flags;
    bool cancelEnabled;
    Focus focus;
    V expected;
  } const cases[] = {
      {"in a text field", 13, 484, 0, true, OnString, V{"click 13:484"}},
      {"on another button", 13, 484, 0, true, OnOk, V{"click 13:484"}},
      {"on a combo box", 13, 484, 0, true, OnCombo, V{"click 13:484"}},
      {"named for Escape alone", 13, 484, CancelFlag_EscapeOnly, true, OnString, V{"click 13:484"}},
      {"Cancel disabled: refused", 13, 484, 0, false, OnString, V{}},
      {"no Cancel named", 13, -1, 0, true, OnString, V{}},
      {"the main window: its dialog's Cancel stays", 0, 484, 0, true, OnString, V{}},
      {"a combo box's open list closes alone", 13, 484, 0, true, InComboList, V{}},
      {"an open menu closes alone", 13, 484, 0, true, InMenu, V{}},
      {"a canvas takes its keys", 13, 484, 0, true, OnCanvas, V{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMainAndDialog(WindowFlag_SystemMenu);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StringGadget(481, 10, 10, 100, 20, ""));
    ASSERT_TRUE(ComboBoxGadget(482, 10, 40, 100, 24));
    AddGadgetItem(482, -1, "first");
    AddGadgetItem(482, -1, "second");
    ASSERT_TRUE(CanvasGadget(485, 10, 70, 100, 50, CanvasFlag_Keyboard));
    ASSERT_TRUE(CreatePopupMenu(47));
    MenuItem(61, "ADIF (*.adi*)");
    DisableGadget(484, !c.cancelEnabled);
    if (c.cancel >= 0) SetWindowCancelGadget(13, c.cancel, c.flags);
    SetActiveWindow(c.window);
    const int focus[] = {c.window == 0 ? 400 : 481, 483, 482, 482, 481, 485};
    SetActiveGadget(focus[c.focus]);
    ASSERT_TRUE(LoopUntil([&] { return GetActiveWindow() == c.window && GetActiveGadget() == focus[c.focus]; }));
    if (c.focus == InComboList) Gui_ClickForTests(482);
    if (c.focus == InMenu) DisplayPopupMenu(47, 13);
    const bool popup = c.focus == InComboList || c.focus == InMenu;
    ASSERT_EQ(Gui_PopupOpenForTests(), popup);
    EXPECT_EQ(AfterEscape(), c.expected);
    EXPECT_FALSE(Gui_PopupOpenForTests());
    for (int w : {0, 13}) {
      EXPECT_TRUE(IsWindow(w));
      EXPECT_FALSE(IsWindowHidden(w));
    }
    // With the list or menu gone, the next Escape reaches the window.
    if (popup) {
      EXPECT_EQ(AfterEscape(), V{"click 13:484"});
    }
  }
}

int g_menuHits = 0;
void OnMenu() { ++g_menuHits; }

TEST_F(GuiTest, MenuBindingSurvivesRebuildAndNeverDoubles) {
  g_menuHits = 0;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(CreatePopupMenu(50));
    MenuItem(24, "Languages...");
    MenuBar();
    OpenSubMenu("More");
    MenuItem(142, "Help");
    CloseSubMenu();
    BindMenuEvent(50, 24, OnMenu);
  }
  EXPECT_EQ(GetMenuItemText(50, 142), "Help");
  SetMenuItemText(50, 142, "Hilfe");
  EXPECT_EQ(GetMenuItemText(50, 142), "Hilfe");
  FreeMenu(50);
  EXPECT_FALSE(IsMenu(50));
  PostEvent(Event_Menu, 0, 24);
  EXPECT_TRUE(WaitFor(Event_Menu));
  EXPECT_EQ(EventMenu(), 24);
  EXPECT_EQ(g_menuHits, 1);
}

// What the loop sees of real input, in order: kind, window, object, type.
struct Seen {
  int kind, window, object, type;
  bool operator==(const Seen&) const = default;
};
std::vector<Seen> Collect(int ms = 60) {
  std::vector<Seen> out;
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    int k = WaitWindowEvent(5);
    if (k == Event_Gadget || k == Event_Menu) out.push_back({k, EventWindow(), EventGadget(), EventType()});
  }
  return out;
}

TEST_F(GuiTest, UserInputArrivesAsGadgetAndMenuEvents) {
  ASSERT_TRUE(OpenWindow(1, 0, 0, 300, 200, "profile"));
  ASSERT_TRUE(ButtonGadget(411, 10, 10, 80, 24, "Save"));
  ASSERT_TRUE(StringGadget(416, 10, 40, 100, 20, "", StringFlag_UpperCase));
  ASSERT_TRUE(CanvasGadget(30, 120, 10, 100, 50));
  ASSERT_TRUE(HyperLinkGadget(31, 10, 70, 100, 20, "www.example.org", RGB(255, 0, 0)));
  ASSERT_TRUE(CreatePopupMenu(47));
  MenuItem(61, "ADIF (*.adi*)");
  MenuItem(62, "ADIX (*.adx)");
  DisableMenuItem(47, 62, true);
  DisplayPopupMenu(47, 1);
  Collect(20);
  Gui_ClickForTests(411);
  Gui_TypeForTests(416, "dl1abc");
  Gui_ClickForTests(31);
  Gui_ChooseMenuItemForTests(47, 61);
  Gui_ChooseMenuItemForTests(47, 62);  // disabled: nothing
  std::vector<Seen> seen = Collect();
  std::erase_if(seen, [](const Seen& s) { return s.type == EventType_Focus || s.type == EventType_LostFocus; });
  EXPECT_EQ(seen, (std::vector<Seen>{{Event_Gadget, 1, 411, EventType_LeftClick},
                                     {Event_Gadget, 1, 416, EventType_Change},
                                     {Event_Gadget, 1, 31, EventType_LeftClick},
                                     {Event_Menu, 1, 61, 0}}));
  EXPECT_EQ(GetGadgetText(416), "DL1ABC");

  Gui_CanvasMouseForTests(30, EventType_LeftButtonDown, 12, 7);
  Gui_CanvasMouseForTests(30, EventType_LeftButtonUp, 12, 7);
  Gui_CanvasMouseForTests(30, EventType_MouseWheel, 12, 7, -240);
  seen = Collect();
  // Simulated input moves the cursor too, which the toolkit reports as enter and move events.
  std::erase_if(seen, [](const Seen& s) {
    return s.object != 30 || s.type == EventType_MouseEnter || s.type == EventType_MouseMove;
  });
  EXPECT_EQ(seen, (std::vector<Seen>{{Event_Gadget, 1, 30, EventType_LeftButtonDown},
                                     {Event_Gadget, 1, 30, EventType_LeftButtonUp},
                                     {Event_Gadget, 1, 30, EventType_LeftClick},
                                     {Event_Gadget, 1, 30, EventType_MouseWheel}}));
  EXPECT_EQ(GetGadgetAttribute(30, GadgetAttr_MouseX), 12);
  EXPECT_EQ(GetGadgetAttribute(30, GadgetAttr_MouseY), 7);
  EXPECT_EQ(GetGadgetAttribute(30, GadgetAttr_WheelDelta), -2);
}

std::vector<Seen> g_heard;
void Heard() { g_heard.push_back({Event_Gadget, EventWindow(), EventGadget(), EventType()}); }

// Focus moves as the user works: over the gadgets, into a window opened over
// the main window and back when it closes, into a message box and back. A
// button, check box, option or hyperlink bound for every event kind hears
// none of that, only its clicks; a string field still hears its focus.
TEST_F(GuiTest, ButtonLikeGadgetsAnswerTheirClickOnly) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(ButtonGadget(401, 10, 10, 80, 24, "Save"));
  ASSERT_TRUE(CheckBoxGadget(402, 10, 40, 80, 20, "Box"));
  ASSERT_TRUE(OptionGadget(403, 10, 70, 80, 20, "Option"));
  ASSERT_TRUE(HyperLinkGadget(404, 10, 100, 100, 20, "www.example.org", RGB(255, 0, 0)));
  ASSERT_TRUE(StringGadget(405, 10, 130, 100, 20, ""));
  const int gadgets[] = {401, 402, 403, 404, 405};
  for (int g : gadgets) BindGadgetEvent(g, Heard);
  SetActiveWindow(0);
  Collect(30);
  g_heard.clear();

  for (int g : {405, 401, 402, 403, 405, 401}) {
    SetActiveGadget(g);
    Collect(10);
  }
  ASSERT_TRUE(OpenWindow(4, 0, 0, 200, 100, "dialog", WindowFlag_SystemMenu | WindowFlag_WindowCentered, 0));
  ASSERT_TRUE(ButtonGadget(407, 10, 10, 80, 24, "Cancel"));
  SetActiveWindow(4);
  SetActiveGadget(407);
  Collect(30);
  CloseWindow(4);
  SetActiveWindow(0);
  Collect(30);
  Requester_Script(false);
  Gui_AnswerMessageBoxesForTests([](const std::string&, const std::string&) {});
  EXPECT_EQ(Gui_MessageBox("Question", "Go on?", MB_YesNo), MB_ResultNo);
  Gui_AnswerMessageBoxesForTests(nullptr);
  SetActiveWindow(0);  // as the main loop does when a window of its own closes
  Collect(30);
  EXPECT_EQ(GetActiveGadget(), 401);  // the focus came back to the button

  // The focus did move: the string field heard it come and go.
  auto heardOn = [](int gadget, int type) {
    return std::count(g_heard.begin(), g_heard.end(), Seen{Event_Gadget, 0, gadget, type});
  };
  EXPECT_GE(heardOn(405, EventType_Focus), 2);
  EXPECT_GE(heardOn(405, EventType_LostFocus), 2);
  std::erase_if(g_heard, [](const Seen& s) { return s.object == 405; });
  EXPECT_EQ(g_heard, std::vector<Seen>{});

  g_heard.clear();
  for (int g : gadgets) Gui_ClickForTests(g);
  Collect();
  std::erase_if(g_heard, [](const Seen& s) { return s.object == 405; });
  EXPECT_EQ(g_heard, (std::vector<Seen>{{Event_Gadget, 0, 401, EventType_LeftClick},
                                        {Event_Gadget, 0, 402, EventType_LeftClick},
                                        {Event_Gadget, 0, 403, EventType_LeftClick},
                                        {Event_Gadget, 0, 404, EventType_LeftClick}}));
}

// A message box takes the focus from the field that had it, which hears its
// LostFocus; yet its window keeps that field as its focus and gives it back:
// the loss to another window is no move inside the window.
int g_focusWhenLost = 0;
void NoteFocusWhenLost() { g_focusWhenLost = GetWindowFocusGadget(0); }
TEST_F(GuiTest, AWindowKeepsItsFocusGadgetWhileAMessageBoxIsActive) {
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(StringGadget(405, 10, 10, 100, 20, ""));
  ASSERT_TRUE(StringGadget(406, 10, 40, 100, 20, ""));
  SetActiveWindow(0);
  SetActiveGadget(406);
  SetActiveGadget(405);
  Collect(30);
  EXPECT_EQ(GetWindowFocusGadget(0), 405);
  BindGadgetEvent(405, NoteFocusWhenLost, EventType_LostFocus);
  g_focusWhenLost = 0;
  Requester_Script(false);
  Gui_AnswerMessageBoxesForTests([](const std::string&, const std::string&) {});
  Gui_MessageBox("Error", "Something failed.", 0);
  Gui_AnswerMessageBoxesForTests(nullptr);
  Collect(30);
  EXPECT_EQ(g_focusWhenLost, 405);  // heard, and the field is still the window's
  EXPECT_EQ(GetWindowFocusGadget(0), 405);
  SetActiveWindow(0);  // the window active again, its field with it
  Collect(30);
  EXPECT_EQ(GetActiveGadget(), 405);
  g_focusWhenLost = 0;
  SetActiveGadget(406);
  Collect(30);
  EXPECT_EQ(g_focusWhenLost, 406);  // a move inside the window
  EXPECT_EQ(GetWindowFocusGadget(0), 406);
  EXPECT_EQ(GetWindowFocusGadget(7), -1);  // no such window
}

// A real save dialog proposes the name it was given, with its plain extension,
// and writes nothing but that; its filter still lists files in any letter case.
std::string g_proposed, g_listed;
TEST_F(GuiTest, SaveDialogProposesThePlainExtensionAndListsAnyCase) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tc-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* f : {"OLD.TXT", "old.txt", "Old.Png", "log.adi", "LOG.ADIF", "notes.md"})
    std::ofstream(dir / f) << "x";
  Requester_Script(false);
  Gui_AnswerFileDialogsForTests([](const std::string& name, const std::string& listed) {
    g_proposed = name;
    g_listed = listed;
  });
  struct Case {
    const char* pattern;
    int position;
    const char* name;
    const char* listed;
  } const cases[] = {
      {"Text (*.txt)|*.txt", 0, "DL9ZZZ-KRV-CAYTA-20261217145933.txt", "OLD.TXT\nold.txt"},
      {"PNG (*.png)|*.png", 0, "grid.png", "Old.Png"},
      {"ADIF (*.adi)|*.adi;*.adif", 0, "DL9ZZZ.adi", "LOG.ADIF\nlog.adi"},
      {"ADIF (*.adi)|*.adi|ADX (*.adx)|*.adx|Text (*.txt)|*.txt", 2, "results.txt", "OLD.TXT\nold.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    g_proposed = g_listed = "-";
    const std::string path = SaveFileRequester("Save", (dir / c.name).string(), c.pattern, c.position);
    EXPECT_EQ(g_proposed, c.name);
    EXPECT_EQ(g_listed, c.listed);
    EXPECT_EQ(path, (dir / c.name).string());
    EXPECT_EQ(SelectedFilePattern(), c.position);  // the filter shown is the one reported
  }
  Gui_AnswerFileDialogsForTests(nullptr);
  std::filesystem::remove_all(dir);
}

// Clicks each gadget and returns the gadgets whose click events arrived, as window:gadget.
std::vector<std::string> ClicksThatArrive(std::initializer_list<int> gadgets) {
  Collect(20);
  for (int g : gadgets) Gui_ClickForTests(g);
  std::vector<std::string> out;
  for (const Seen& s : Collect())
    if (s.kind == Event_Gadget && s.type == EventType_LeftClick)
      out.push_back(std::to_string(s.window) + ":" + std::to_string(s.object));
  return out;
}

int g_requesterParent = -2;
void NoteRequesterParent(int transientFor) { g_requesterParent = transientFor; }

// Closed by the window manager, a requester gives the answer of its Cancel, No
// or OK and leaves the program's windows as usable as before; it stays above
// the window it blocks, the active one or, while none of the program's is
// active (the user is in another program), the one on top.
TEST_F(GuiTest, RequesterClosedByTheWindowSystemAnswersAsItsCancel) {
  using V = std::vector<std::string>;
  Requester_Script(false);
  Gui_CloseRequestersForTests(NoteRequesterParent);
  struct Ask {
    const char* what;
    std::string (*ask)();
    std::string answer;
  } const asks[] = {
      {"OK box", [] { return std::to_string(Gui_MessageBox("t", "x", MB_Ok)); }, std::to_string(MB_ResultOk)},
      {"Yes/No box", [] { return std::to_string(Gui_MessageBox("t", "x", MB_YesNo)); }, std::to_string(MB_ResultNo)},
      {"Cancel/Try/Continue box",
       [] { return std::to_string(Gui_MessageBox("t", "x", MB_CancelTryContinue | MB_DefButton2)); },
       std::to_string(MB_ResultCancel)},
      {"worker's box",
       [] {
         int answer = 0;
         std::thread worker([&answer] { answer = Gui_MessageBox("t", "x", MB_YesNo); });
         while (answer == 0) WaitWindowEvent(10);
         worker.join();
         return std::to_string(answer);
       },
       std::to_string(MB_ResultNo)},
      {"open requester", [] { return OpenFileRequester("Open", "", "ADIF|*.adi"); }, ""},
      {"save requester", [] { return SaveFileRequester("Save", "a.adi", "ADIF|*.adi"); }, ""},
      {"folder requester", [] { return PathRequester("Folder", "/"); }, ""},
      {"input requester", [] { return InputRequester("In", "Name?", "x"); }, ""},
  };
  struct Situation {
    const char* what;
    int active;  // made active before the question; -1: the active window closes first
    int blocked;
  } const situations[] = {{"main window active", 0, 0}, {"its dialog active", 4, 4}, {"none active", -1, 4}};
  for (const Situation& s : situations)
    for (const Ask& a : asks) {
      SCOPED_TRACE(std::string(s.what) + ", " + a.what);
      Gui_ResetForTests();
      ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
      ASSERT_TRUE(ButtonGadget(401, 10, 10, 80, 24, "Main"));
      ASSERT_TRUE(OpenWindow(4, 0, 0, 200, 100, "dialog", WindowFlag_SystemMenu, 0));
      ASSERT_TRUE(ButtonGadget(407, 10, 10, 80, 24, "Dialog"));
      if (s.active >= 0) {
        SetActiveWindow(s.active);
      } else {
        ASSERT_TRUE(OpenWindow(7, 0, 0, 100, 50, "map"));
        SetActiveWindow(7);
        Gui_Delay(20);
        CloseWindow(7);
      }
      Gui_Delay(20);
      g_requesterParent = -2;
      EXPECT_EQ(a.ask(), a.answer);
      EXPECT_EQ(g_requesterParent, s.blocked);
      EXPECT_FALSE(IsWindowDisabled(0));
      EXPECT_EQ(ClicksThatArrive({401, 407}), (V{"0:401", "4:407"}));
    }
  Gui_CloseRequestersForTests(nullptr);
}

// A dialog owned by a disabled window keeps working: the owner is disabled
// while its dialog is open. The owner's own gadgets are disabled, and an owned
// window that was disabled itself stays so through its owner's changes.
TEST_F(GuiTest, OwnedWindowStaysUsableWhileItsOwnerIsDisabled) {
  using V = std::vector<std::string>;
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(ButtonGadget(401, 10, 10, 80, 24, "Main"));
  ASSERT_TRUE(OpenWindow(4, 0, 0, 200, 100, "dialog", WindowFlag_SystemMenu | WindowFlag_WindowCentered, 0));
  ASSERT_TRUE(ButtonGadget(407, 10, 10, 80, 24, "Cancel"));
  ASSERT_TRUE(OpenWindow(5, 0, 0, 200, 100, "second", WindowFlag_SystemMenu, 0));
  ASSERT_TRUE(ButtonGadget(408, 10, 10, 80, 24, "Other"));
  DisableWindow(5, true);
  DisableWindow(0, true);
  EXPECT_TRUE(IsWindowDisabled(0));
  EXPECT_FALSE(IsWindowDisabled(4));
  EXPECT_TRUE(IsWindowDisabled(5));
  EXPECT_EQ(ClicksThatArrive({401, 407, 408}), V{"4:407"});

  DisableWindow(0, false);
  EXPECT_FALSE(IsWindowDisabled(0));
  EXPECT_FALSE(IsWindowDisabled(4));
  EXPECT_TRUE(IsWindowDisabled(5));
  EXPECT_EQ(ClicksThatArrive({401, 408}), V{"0:401"});

  // A dialog opened while its owner is already disabled works too.
  DisableWindow(0, true);
  CloseWindow(4);
  ASSERT_TRUE(OpenWindow(4, 0, 0, 200, 100, "dialog", WindowFlag_SystemMenu | WindowFlag_WindowCentered, 0));
  ASSERT_TRUE(ButtonGadget(407, 10, 10, 80, 24, "Cancel"));
  EXPECT_FALSE(IsWindowDisabled(4));
  EXPECT_EQ(ClicksThatArrive({401, 407}), V{"4:407"});
}

// Owned windows stay above their owner where no window manager keeps them
// there: one shown again comes to the top, and an owner brought to the front
// takes its shown windows (and theirs) along above it; a window it does not own
// and a hidden one stay where they are.
TEST_F(GuiTest, OwnedWindowsStayAboveTheirOwner) {
  using V = std::vector<int>;
  ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main"));
  ASSERT_TRUE(OpenWindow(4, 0, 0, 200, 100, "dialog", WindowFlag_SystemMenu | WindowFlag_Invisible, 0));
  ASSERT_TRUE(OpenWindow(5, 0, 0, 200, 100, "question", WindowFlag_SystemMenu, 0));
  ASSERT_TRUE(OpenWindow(6, 0, 0, 100, 50, "question's own", WindowFlag_SystemMenu, 5));
  ASSERT_TRUE(OpenWindow(7, 0, 0, 200, 100, "map", WindowFlag_SystemMenu));
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{0, 5, 6, 7}));

  SetActiveWindow(0);
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{7, 0, 5, 6}));
  HideWindow(4, false, WindowFlag_WindowCentered);
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{7, 0, 5, 6, 4}));
  HideWindow(4, true);
  SetActiveWindow(0);
  HideWindow(4, false);  // shown again after its owner came to the front
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{7, 0, 5, 6, 4}));
  HideWindow(0, true);  // the owner hidden and shown again, as around the profile window
  HideWindow(0, false);
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{7, 0, 5, 6, 4}));
  SetActiveWindow(7);
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{0, 5, 6, 4, 7}));
  HideWindow(5, false);  // already shown: stays where it is
  EXPECT_EQ(Gui_StackingOrderForTests(), (V{0, 5, 6, 4, 7}));
}

// A window manager keeps a window above the one its native window is transient
// for: every owned window names its owner's, however the two came to be shown.
TEST_F(GuiTest, OwnedWindowsAreTransientForTheirOwner) {
  struct Case {
    const char* what;
    int ownerFlags, ownedFlags;
  };
  const Case cases[] = {
      {"both shown at once", WindowFlag_SystemMenu, WindowFlag_SystemMenu},
      {"owned created hidden, shown later", WindowFlag_SystemMenu, WindowFlag_SystemMenu | WindowFlag_Invisible},
      {"owner shown after the owned", WindowFlag_SystemMenu | WindowFlag_Invisible, WindowFlag_SystemMenu},
      {"both hidden, owned shown first", WindowFlag_SystemMenu | WindowFlag_Invisible,
       WindowFlag_SystemMenu | WindowFlag_Invisible},
      {"owned tool window", WindowFlag_SystemMenu, WindowFlag_Tool | WindowFlag_Invisible},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gui_ResetForTests();
    ASSERT_TRUE(OpenWindow(0, 0, 0, 300, 200, "main", c.ownerFlags));
    ASSERT_TRUE(OpenWindow(4, 0, 0, 200, 100, "dialog", c.ownedFlags, 0));
    ASSERT_TRUE(OpenWindow(7, 0, 0, 200, 100, "map", WindowFlag_SystemMenu));
    HideWindow(4, false);
    HideWindow(0, false);
    ASSERT_TRUE(OpenWindow(5, 0, 0, 100, 50, "dialog's own", WindowFlag_SystemMenu | WindowFlag_Invisible, 4));
    HideWindow(5, false);
    EXPECT_EQ(Gui_TransientParentForTests(4), 0);
    EXPECT_EQ(Gui_TransientParentForTests(5), 4);
    EXPECT_EQ(Gui_TransientParentForTests(7), -1);
    EXPECT_EQ(Gui_TransientParentForTests(0), -1);
  }
}

TEST_F(GuiTest, IdleWaitReturnsAfterItsTimeout) {
  auto t0 = Clock::now();
  EXPECT_EQ(WaitWindowEvent(10), Event_None);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  EXPECT_GE(ms, 9);
  EXPECT_LT(ms, 10000);  // only a wait that never ends
}

}  // namespace

namespace {

int g_stateSizeCalls = 0;
void CountSize() { ++g_stateSizeCalls; }

TEST_F(GuiTest, StateChangesTheProgramMakesRunSizeHandlersOnce) {
  OpenWindow(3, 10, 10, 300, 200, "state", WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_MaximizeGadget);
  LoopUntil([] { return WindowEvent() == Event_None; }, 200);
  g_stateSizeCalls = 0;
  BindEvent(Event_SizeWindow, CountSize, 3);
  SetWindowState(3, WindowState_Maximize);
  const int atOnce = g_stateSizeCalls;
  Gui_Delay(50);
  while (WindowEvent() != Event_None) {
  }
  if (WindowWidth(3) != 300) {
    EXPECT_EQ(atOnce, 1) << "before SetWindowState returned";
    EXPECT_EQ(g_stateSizeCalls, 1) << "the window system's echo is dropped";
  }
  ResizeWindow(3, Gui_Ignore, Gui_Ignore, 320, 210);
  EXPECT_EQ(g_stateSizeCalls, atOnce + 1);
}

TEST_F(GuiTest, SpiesRecordPostedEventsAndWorkerCommands) {
  ThreadToGUI_Init(Event_ThreadToGUI);
  Gui_SpyOnPostedEvents(true);
  ThreadToGUI_SpyForTests(true);
  std::thread worker([] {
    PostEvent(Event_Gadget, 1, 25, 0x40003, 2);
    ThreadToGUI_PostSetGadgetState(395, 7);
  });
  worker.join();
  const std::vector<SpiedEvent> events = Gui_SpiedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, 0x40003);
  EXPECT_EQ(events[0].data, 2);
  EXPECT_EQ(events[1].kind, Event_ThreadToGUI);
  const std::vector<ThreadToGUICommand> commands = ThreadToGUI_SpiedForTests();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Command, GuiCmd_SetGadgetState);
  EXPECT_EQ(commands[0].Value1, 7);
  Gui_SpyOnPostedEvents(false);
  ThreadToGUI_SpyForTests(false);
  while (WindowEvent() != Event_None) {
  }
}

TEST_F(GuiTest, TimersFireOnRequestAndPixelsAreReadFromAnyThread) {
  OpenWindow(4, 0, 0, 100, 100, "timer");
  Gui_FireTimerForTests(4, 12);
  EXPECT_TRUE(Gui_PumpUntil([] { return EventTimer() == 12 && EventWindow() == 4; }, 30000));
  const int image = CreateImage(Gui_Any, 3, 2, ImageDepth_32, RGBA(1, 2, 3, 4));
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::thread reader([&] {
    ReadImagePixels(image, px, w, h);
    px[5] = RGBA(9, 8, 7, 255);
    WriteImagePixels(image, px);
  });
  reader.join();
  ASSERT_EQ(px.size(), 6u);
  EXPECT_EQ(px[0], RGBA(1, 2, 3, 4));
  std::vector<uint32_t> again;
  ReadImagePixels(image, again, w, h);
  EXPECT_EQ(again[5], RGBA(9, 8, 7, 255));
  FreeImage(image);
}

}  // namespace
