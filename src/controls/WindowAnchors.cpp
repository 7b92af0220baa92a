// Window anchoring: gadgets keep their distances to the window edges they are
// anchored to, and every window's last normal-state geometry is remembered.
#include "controls/WindowAnchors.h"

#include "platform/gui/Gui.h"

std::unordered_map<int64_t, ResizeWindowEntry> ResizeWindows;
std::unordered_map<int64_t, ResizeGadgetEntry> ResizeGadgets;

namespace {

// One axis of a share: a stretching gadget takes 1/share of its growth; one anchored to the far
// edge only moves by 1/share of its way (and grows by it with the grow option).
void Share(int64_t share, int64_t nearAnchor, int64_t farAnchor, bool grow, int64_t start, int64_t startSize,
           int64_t& pos, int64_t& size) {
  if (!share) return;
  if (nearAnchor && farAnchor) {
    size = startSize + (size - startSize) / share;
  } else if (farAnchor) {
    const int64_t t = (pos - start) / share;
    if (grow) size = startSize + t;
    pos = start + t;
  }
}

}  // namespace

int Resize_Init() {
  ResizeWindows.clear();
  ResizeGadgets.clear();
  ResizeWindows.reserve(512);
  ResizeGadgets.reserve(512);
  BindEvent(Event_SizeWindow, Resize_OnSizeWindow);
  BindEvent(Event_MoveWindow, Resize_OnMoveWindow);
  return 0;
}

int Resize_AddGadget(int window, int gadget, int anchors) {
  if (!IsWindow(window) || !IsGadget(gadget)) return 0;
  const int64_t W0 = WindowWidth(window), H0 = WindowHeight(window);
  const int64_t x0 = GadgetX(gadget), y0 = GadgetY(gadget), w0 = GadgetWidth(gadget), h0 = GadgetHeight(gadget);
  ResizeGadgetEntry& e = ResizeGadgets[gadget];
  e.WindowNumber = window;
  e.GadgetNumber = gadget;
  // Anchors add to those of an earlier registration of the same number.
  if (anchors & Resize_Left) e.AnchorLeft = 1;
  if (anchors & Resize_Top) e.AnchorTop = 1;
  if (anchors & Resize_Right) e.AnchorRight = 1;
  if (anchors & Resize_Bottom) e.AnchorBottom = 1;
  e.StartX = x0;
  e.StartY = y0;
  e.StartWidth = w0;
  e.StartHeight = h0;
  int64_t xr = x0, yr = y0;
  if (anchors & Resize_CenterH) {
    xr = (W0 - w0) / 2;
    e.CenterH = 1;
  }
  if (anchors & Resize_CenterV) {
    yr = (H0 - h0) / 2;
    e.CenterV = 1;
  }
  if (!e.AnchorLeft) e.OffsetX = W0 - xr;
  if (!e.AnchorTop) e.OffsetY = H0 - yr;
  if (e.AnchorRight) e.MarginRight = W0 - (xr + w0);
  if (e.AnchorBottom) e.MarginBottom = H0 - (yr + h0);
  if (anchors & (Resize_CenterH | Resize_CenterV)) ResizeGadget(gadget, int(xr), int(yr), Gui_Ignore, Gui_Ignore);
  return 0;
}

int Resize_SetGadgetOptions(int gadget, int shareH, int shareV, int options) {
  ResizeGadgetEntry& e = ResizeGadgets[gadget];
  e.ShareH = shareH;
  e.ShareV = shareV;
  e.Options = int64_t(int32_t(options));
  return 0;
}

int Resize_RemoveWindow(int window) {
  ResizeWindows.erase(window);
  std::erase_if(ResizeGadgets, [window](const auto& entry) { return entry.second.WindowNumber == window; });
  return 0;
}

void Resize_OnSizeWindow() {
  const int window = EventWindow();
  if (!IsWindow(window)) return;
  const int64_t ww = WindowWidth(window), wh = WindowHeight(window);
  if (GetWindowState(window) == WindowState_Normal) {
    ResizeWindowEntry& w = ResizeWindows[window];
    w.InnerWidth = ww;
    w.InnerHeight = wh;
  }
  for (const auto& [number, e] : ResizeGadgets) {
    const int gadget = int(number);
    if (e.WindowNumber != window || !IsGadget(gadget)) continue;
    int64_t x = GadgetX(gadget), y = GadgetY(gadget);
    int64_t w = Gui_Ignore, h = Gui_Ignore;
    if (!e.AnchorLeft) x = ww - e.OffsetX;
    if (!e.AnchorTop) y = wh - e.OffsetY;
    if (e.AnchorRight) w = ww - x - e.MarginRight;
    if (e.AnchorBottom) h = wh - y - e.MarginBottom;
    if (e.CenterH) x = (ww - GadgetWidth(gadget)) / 2;
    if (e.CenterV) y = (wh - GadgetHeight(gadget)) / 2;
    Share(e.ShareV, e.AnchorTop, e.AnchorBottom, e.Options & Resize_GrowHeight, e.StartY, e.StartHeight, y, h);
    Share(e.ShareH, e.AnchorLeft, e.AnchorRight, e.Options & Resize_GrowWidth, e.StartX, e.StartWidth, x, w);
    ResizeGadget(gadget, int(x), int(y), int(w), int(h));
  }
}

void Resize_OnMoveWindow() {
  const int window = EventWindow();
  if (!IsWindow(window) || GetWindowState(window) != WindowState_Normal) return;
  ResizeWindowEntry& w = ResizeWindows[window];
  w.PosX = WindowX(window);
  w.PosY = WindowY(window);
}
