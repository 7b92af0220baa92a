#pragma once
// Window anchoring: registered gadgets keep their distances to chosen window
// edges, are centred or share the window's growth whenever the window's size
// changes; the last normal-state position and inner size of every window are
// remembered for the geometry store. Logical pixels; GUI thread only.
#include <cstdint>
#include <unordered_map>

constexpr int Resize_Left = 1, Resize_Top = 2, Resize_Right = 4, Resize_Bottom = 8;
constexpr int Resize_CenterH = 16, Resize_CenterV = 32;
constexpr int Resize_GrowWidth = 64, Resize_GrowHeight = 128;

struct ResizeWindowEntry {
  int64_t PosX = 0, PosY = 0, InnerWidth = 0, InnerHeight = 0;
};

struct ResizeGadgetEntry {
  int64_t GadgetNumber = 0, WindowNumber = 0;
  int64_t OffsetX = 0, OffsetY = 0, MarginRight = 0, MarginBottom = 0;
  int64_t StartX = 0, StartY = 0, StartWidth = 0, StartHeight = 0;
  int64_t AnchorLeft = 0, AnchorTop = 0, AnchorRight = 0, AnchorBottom = 0, CenterH = 0, CenterV = 0;
  int64_t ShareH = 0, ShareV = 0, Options = 0;
};

// By window number and by gadget number; an entry written for the first time starts at 0.
extern std::unordered_map<int64_t, ResizeWindowEntry> ResizeWindows;
extern std::unordered_map<int64_t, ResizeGadgetEntry> ResizeGadgets;

// Start-up: empty tables; the size and move handlers bound for all windows.
int Resize_Init();
int Resize_AddGadget(int window, int gadget, int anchors);
int Resize_SetGadgetOptions(int gadget, int shareH, int shareV, int options);
int Resize_RemoveWindow(int window);
void Resize_OnSizeWindow();
void Resize_OnMoveWindow();
