// Window anchoring on an offscreen window: anchors, centring, shares, the
// remembered normal-state geometry and removal.
#include "ControlsTestEnv.h"
#include "controls/WindowAnchors.h"

namespace {

constexpr int kWin = 40, kGadget = 41, kOther = 42;

struct AnchorTest : ControlsTest {
  void SetUp() override {
    Open(1.0);
    Resize_Init();
    OpenWindow(kWin, 100, 100, 400, 300, "anchors",
               WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_MaximizeGadget);
    Settle();
  }
};

struct AnchorCase {
  const char* name;
  int anchors, laterAnchors, shareH, shareV;
  int dw, dh;  // window growth
  int x, y, w, h;
};

TEST_F(AnchorTest, GadgetsFollowTheirAnchors) {
  // The gadget starts at 10, 20, 100 x 50 in a 400 x 300 window.
  const AnchorCase cases[] = {
      {"no anchor moves with the right and bottom edges", 0, 0, 0, 0, 100, 100, 110, 120, 100, 50},
      {"left and top stay", 3, 0, 0, 0, 100, 100, 10, 20, 100, 50},
      {"left and right stretch", 5, 0, 0, 0, 100, 0, 10, 20, 200, 50},
      {"a share of 2 takes half the growth", 5, 0, 2, 0, 100, 0, 10, 20, 150, 50},
      {"far edges with shares move by half, truncated", 12, 0, 2, 2, 101, 51, 60, 45, 100, 50},
      {"shrinking moves back by half, truncated toward zero", 12, 0, 2, 2, -101, -51, -40, -5, 100, 50},
      {"right alone keeps the width", 4, 0, 0, 0, 100, 0, 110, 20, 100, 50},
      {"centred at once and again by its width", 16, 0, 0, 0, 100, 0, 200, 20, 100, 50},
      {"a later registration adds anchors", 1, 4, 0, 0, 100, 0, 10, 20, 200, 50},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResizeWindow(kWin, Gui_Ignore, Gui_Ignore, 400, 300);
    UseGadgetList(kWin);
    ButtonGadget(kGadget, 10, 20, 100, 50, "g");
    ResizeGadgets.clear();
    Resize_AddGadget(kWin, kGadget, c.anchors);
    if (c.laterAnchors) Resize_AddGadget(kWin, kGadget, c.laterAnchors);
    if (c.shareH || c.shareV) Resize_SetGadgetOptions(kGadget, c.shareH, c.shareV, 0);
    if (c.anchors & Resize_CenterH) {
      EXPECT_EQ(GadgetX(kGadget), 150) << "centred at registration";
    }
    ResizeWindow(kWin, Gui_Ignore, Gui_Ignore, 400 + c.dw, 300 + c.dh);
    EXPECT_EQ(GadgetX(kGadget), c.x);
    EXPECT_EQ(GadgetY(kGadget), c.y);
    EXPECT_EQ(GadgetWidth(kGadget), c.w);
    EXPECT_EQ(GadgetHeight(kGadget), c.h);
  }
}

TEST_F(AnchorTest, StackedGadgetsShareTheVerticalGrowth) {
  UseGadgetList(kWin);
  ButtonGadget(kGadget, 10, 10, 380, 100, "upper");
  ButtonGadget(kOther, 10, 120, 380, 100, "lower");
  Resize_AddGadget(kWin, kGadget, 15);
  Resize_AddGadget(kWin, kOther, 13);
  Resize_SetGadgetOptions(kGadget, 0, 2, 0);
  Resize_SetGadgetOptions(kOther, 0, 2, Resize_GrowHeight);
  ResizeWindow(kWin, Gui_Ignore, Gui_Ignore, 400, 400);
  EXPECT_EQ(GadgetHeight(kGadget), 150);
  EXPECT_EQ(GadgetY(kOther), 170);
  EXPECT_EQ(GadgetHeight(kOther), 150);
  EXPECT_EQ(400 - GadgetY(kOther) - GadgetHeight(kOther), 80);  // bottom margin kept
}

TEST_F(AnchorTest, NormalGeometryIsRememberedAndRemovalIsPerWindow) {
  ResizeWindow(kWin, 120, 130, 420, 310);
  ASSERT_EQ(ResizeWindows.count(kWin), 1u);
  EXPECT_EQ(ResizeWindows[kWin].InnerWidth, 420);
  EXPECT_EQ(ResizeWindows[kWin].InnerHeight, 310);
  EXPECT_EQ(ResizeWindows[kWin].PosX, WindowX(kWin));
  UseGadgetList(kWin);
  ButtonGadget(kGadget, 10, 20, 100, 50, "g");
  Resize_AddGadget(kWin, kGadget, 5);
  SetWindowState(kWin, WindowState_Maximize);
  Settle();
  if (GetWindowState(kWin) == WindowState_Maximize && WindowWidth(kWin) != 420) {
    EXPECT_EQ(ResizeWindows[kWin].InnerWidth, 420) << "maximised: the normal size stays";
    EXPECT_EQ(GadgetWidth(kGadget), WindowWidth(kWin) - 10 - 310) << "but the gadgets follow";
  }
  // A window without registered gadgets still gets its entry; removal keeps the other window's.
  OpenWindow(kWin + 1, 0, 0, 200, 100, "other", WindowFlag_SystemMenu | WindowFlag_SizeGadget);
  UseGadgetList(kWin + 1);
  ButtonGadget(kOther, 0, 0, 50, 20, "o");
  Resize_AddGadget(kWin + 1, kOther, 3);
  ResizeWindow(kWin + 1, Gui_Ignore, Gui_Ignore, 210, 110);
  EXPECT_EQ(ResizeWindows[kWin + 1].InnerWidth, 210);
  Resize_RemoveWindow(kWin);
  EXPECT_EQ(ResizeWindows.count(kWin), 0u);
  EXPECT_EQ(ResizeGadgets.count(kGadget), 0u);
  EXPECT_EQ(ResizeGadgets.count(kOther), 1u);
  // A freed gadget is skipped.
  FreeGadget(kOther);
  ResizeWindow(kWin + 1, Gui_Ignore, Gui_Ignore, 230, 110);
  EXPECT_EQ(ResizeWindows[kWin + 1].InnerWidth, 230);
}

}  // namespace
