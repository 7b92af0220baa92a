// Tree control records: creation with its gadgets, rows, the close button,
// the scroll bar, window sizes, the completion toggle and the one tooltip.
#include "controls/TreeControl.h"

#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t Colour(int r, int g, int b) { return RGB(r, g, b); }

// Device pixels of a logical size and back (the gadgets take logical units).
int64_t Scaled(double v) { return std::llround(v * DpiScale()); }

// The plus and minus glyphs: a grey 9 x 9 frame at (4, 4) on transparency with a black bar (and post).
int MakeGlyph(bool plus) {
  const int image = CreateImage(Gui_Any, 16, 16, ImageDepth_32, RGBA(0, 0, 0, 0));
  if (!image || !StartDrawing(ImageOutput(image))) return image;
  DrawingMode(DrawingMode_AllChannels | DrawingMode_Outlined);
  Box(4, 4, 9, 9, RGBA(128, 128, 128, 255));
  DrawingMode(DrawingMode_AllChannels);
  Box(6, 8, 5, 1, RGBA(0, 0, 0, 255));
  if (plus) Box(8, 6, 1, 5, RGBA(0, 0, 0, 255));
  StopDrawing();
  return image;
}

// The tree whose field equals the event's gadget.
ct_main* TreeOfGadget(int64_t ct_main::*field) {
  const int gadget = EventGadget();
  for (const auto& t : ProgramState->TVE_trees)
    if (t && (*t).*field == gadget) return t.get();
  return nullptr;
}

void Unbind(ct_main* t) {
  UnbindGadgetEvent(static_cast<int>(t->gadgetId), TreeViewEx_OnCanvasEvent);
  UnbindGadgetEvent(static_cast<int>(t->ButtonId), TreeViewEx_OnClose, EventType_LeftClick);
  UnbindGadgetEvent(static_cast<int>(t->vScrollId), TreeViewEx_OnGadgetEvent);
  if (t->mode == TreeMode_Awards) UnbindGadgetEvent(static_cast<int>(t->SwitchId), TreeViewEx_OnFilterButton, EventType_LeftClick);
  UnbindEvent(Event_CloseWindow, TreeViewEx_OnWindowClosed, static_cast<int>(t->WindowID));
}

// Removes the record (its gadgets go with their window).
void Forget(ct_main* t) {
  Unbind(t);
  if (t->mode == TreeMode_Awards) TreeViewEx_FreeImages(t->childs);
  FreeImage(static_cast<int>(t->image_collapsed));
  FreeImage(static_cast<int>(t->image_expanded));
  std::erase_if(ProgramState->TVE_trees, [t](const auto& p) { return p.get() == t; });
}

int g_tipGadget = 0;  // the canvas that shows the current tip

}  // namespace

int TreeViewEx_Logical(int64_t device) { return DeviceToLogical(static_cast<int>(device)); }

ct_main* TreeViewEx_Create(int window, int x, int y, int width, int height, int64_t flags,
                           const std::string& headerTexts, int mode) {
  // A window holds one tree: the record of a tree whose window was replaced
  // under the same number goes with its gadgets, so the window's tree is found
  // (and filled again) as the new one.
  if (ct_main* earlier = TreeViewEx_OfWindow(window)) Forget(earlier);
  // A record whose window went away without its close handler (never expected) must not be found again.
  std::erase_if(ProgramState->TVE_trees, [](const auto& p) { return !p || !IsWindow(static_cast<int>(p->WindowID)); });
  auto record = std::make_shared<ct_main>();
  ct_main* t = record.get();
  ProgramState->TVE_trees.push_back(record);
  t->btnWidth = std::max<int64_t>(Scaled(Gui_TextWidth(" " + LangText("[buttons]_close") + " ")), Scaled(80));
  t->btnWidth1 = Scaled(Gui_TextWidth(" <100% "));
  t->width = std::max<int64_t>(width, t->btnWidth + t->btnWidth1 + 30);
  t->WindowID = window, t->mode = mode, t->x = x, t->y = y, t->height = height, t->flags = flags;
  t->scbW = GuiMetrics->ScrollBarWidth;
  t->image_expanded = MakeGlyph(false);
  t->image_collapsed = MakeGlyph(true);
  const uint32_t fore = Colour(60, 60, 60), back = Colour(255, 255, 255);
  t->customization = {fore, Colour(0, 128, 0), Colour(0, 0, 128), Colour(192, 0, 0), Colour(241, 225, 22),
                      Colour(0, 128, 0), back, Colour(243, 243, 243), Colour(254, 253, 241), Colour(254, 253, 233),
                      back, fore, Colour(180, 180, 180), fore, Colour(230, 230, 230)};
  t->lineHeight = Scaled(20);
  UseGadgetList(window);
  t->gadgetId = CanvasGadget(Gui_Any, TreeViewEx_Logical(x), TreeViewEx_Logical(y), TreeViewEx_Logical(t->width - t->scbW), TreeViewEx_Logical(height),
                             CanvasFlag_Border | CanvasFlag_Keyboard);
  t->vScrollId = ScrollBarGadget(Gui_Any, TreeViewEx_Logical(x + t->width - t->scbW), TreeViewEx_Logical(y), TreeViewEx_Logical(t->scbW),
                                 TreeViewEx_Logical(height), 0, 1, 1, ScrollBarFlag_Vertical);
  const int buttonY = TreeViewEx_Logical(height + 10), buttonH = GuiMetrics->ButtonHeight;
  const std::string close = LangText("[buttons]_close");
  if (mode == TreeMode_Awards) {
    t->ButtonId = ButtonGadget(Gui_Any, TreeViewEx_Logical(t->width - t->btnWidth - 10), buttonY, TreeViewEx_Logical(t->btnWidth), buttonH, close);
    t->SwitchId = ButtonGadget(Gui_Any, TreeViewEx_Logical(10), buttonY, TreeViewEx_Logical(t->btnWidth1), buttonH, "100% ", ButtonFlag_Toggle);
  } else {
    t->ButtonId = ButtonGadget(Gui_Any, TreeViewEx_Logical((t->width - t->btnWidth) / 2), buttonY, TreeViewEx_Logical(t->btnWidth), buttonH, close);
  }
  for (int i = 0; i < 3; ++i) {
    t->header[i].text = GetField(headerTexts, i + 1, "\t");
    t->header[i].position = i * Scaled(100);
    t->header[i].width = Scaled(100);
  }
  BindGadgetEvent(static_cast<int>(t->gadgetId), TreeViewEx_OnCanvasEvent);
  BindGadgetEvent(static_cast<int>(t->ButtonId), TreeViewEx_OnClose, EventType_LeftClick);
  BindGadgetEvent(static_cast<int>(t->vScrollId), TreeViewEx_OnGadgetEvent);
  if (mode == TreeMode_Awards) BindGadgetEvent(static_cast<int>(t->SwitchId), TreeViewEx_OnFilterButton, EventType_LeftClick);
  // Whichever way the window closes, the record leaves the list with it.
  BindEvent(Event_CloseWindow, TreeViewEx_OnWindowClosed, window);
  return t;
}

ct_entry* TreeViewEx_AddItem(ct_main* tree, ct_entry* parent, const std::string& text, const std::string& itemDataStr,
                             int64_t oddline, int64_t itemDataPtr, int64_t fullfilled, int64_t imageId) {
  TreeRows& list = parent ? parent->childs : tree->childs;
  list.push_back(std::make_unique<ct_entry>());
  ct_entry* e = list.back().get();
  e->oddline = oddline, e->itemDataStr = itemDataStr, e->itemDataPtr = itemDataPtr, e->fullfilled = fullfilled;
  e->parent = parent;
  const int64_t fields = CountFields(text, "\t");
  e->text = GetField(text, 1, "\t");
  for (int64_t k = 2; k <= fields; ++k) e->columns.push_back({GetField(text, k, "\t"), imageId, "", itemDataPtr});
  tree->headerCount = std::max(tree->headerCount, fields - 1);
  return e;
}

void TreeViewEx_FreeImages(TreeRows& entries) {
  for (auto& e : entries)
    if (!e->columns.empty() && e->columns.back().imageId > 0) FreeImage(static_cast<int>(e->columns.back().imageId));
}

void TreeViewEx_Refill(int window, const std::function<void(ct_main*)>& fill) {
  ct_main* t = IsWindow(window) ? TreeViewEx_OfWindow(window) : nullptr;
  if (!t) return;
  if (t->mode == TreeMode_Awards) TreeViewEx_FreeImages(t->childs);
  t->childs.clear();
  t->scrollY = 0;
  SetGadgetState(static_cast<int>(t->vScrollId), 0);
  fill(t);
  TreeViewEx_Redraw(t, 1);
}

void TreeViewEx_ClearSelection(TreeRows& entries) {
  for (auto& e : entries) {
    e->selected = 0;
    TreeViewEx_ClearSelection(e->childs);
  }
}

void TreeViewEx_ResetChildPositions(TreeRows& entries) {
  for (auto& e : entries)
    if (e->status == 1)
      for (auto& c : e->childs) c->x = c->y = -1;
}

ct_main* TreeViewEx_OfWindow(int window) {
  for (const auto& t : ProgramState->TVE_trees)
    if (t && t->WindowID == window) return t.get();
  return nullptr;
}

void TreeViewEx_OnClose() {
  ct_main* t = TreeOfGadget(&ct_main::ButtonId);
  if (!t) return;
  const int window = static_cast<int>(t->WindowID), button = static_cast<int>(t->ButtonId);
  Forget(t);
  HideWindow(window, true);
  PostEvent(Event_CloseWindow, window, button);
}

void TreeViewEx_OnWindowClosed() { TreeViewEx_ForgetWindow(EventWindow()); }

void TreeViewEx_ForgetWindow(int window) {
  if (ct_main* t = TreeViewEx_OfWindow(window)) Forget(t);
}

void TreeViewEx_CloseWindow(int window) {
  if (!IsWindow(window)) return;
  UnbindEvent(Event_SizeWindow, TreeViewEx_OnSizeWindow, window);
  TreeViewEx_ForgetWindow(window);
  CloseWindow(window);
}

void TreeViewEx_OnSizeWindow() {
  const int window = EventWindow();
  if (window != Window_MyAwards && window != Window_ContinentStatistics) return;
  ct_main* t = TreeViewEx_OfWindow(window);
  if (!t) return;
  const int64_t height = Scaled(WindowHeight(window) - (GuiMetrics->ButtonHeight + 20));
  if (t->height == height) return;
  t->height = height;
  TreeViewEx_Redraw(t, 1);
}

void TreeViewEx_OnGadgetEvent() {
  ct_main* t = TreeOfGadget(&ct_main::vScrollId);
  if (!t) return;
  t->scrollY = GetGadgetState(static_cast<int>(t->vScrollId)) * t->lineHeight;
  SetActiveGadget(static_cast<int>(t->gadgetId));
  TreeViewEx_Redraw(t, 0);
}

void TreeViewEx_OnFilterButton() {
  ct_main* t = TreeOfGadget(&ct_main::SwitchId);
  if (!t) return;
  SetGadgetText(static_cast<int>(t->SwitchId), GetGadgetState(static_cast<int>(t->SwitchId)) == 0 ? "100% " : "<100% ");
  TreeViewEx_ResetChildPositions(t->childs);
  t->scrollY = 0;
  SetGadgetState(static_cast<int>(t->vScrollId), 0);
  TreeViewEx_Redraw(t, 0);
  SetActiveGadget(static_cast<int>(t->gadgetId));
}

// The platform's tooltip stands in for the system tip control: one tip at a
// time for all trees, the title on its own line above the text; without text
// there is no tip. A shown tip goes after five seconds, in the desktop's tip colours.
void TreeViewEx_ShowTooltip(ct_main* tree, const std::string& text, const std::string& title, int) {
  auto set = [](int gadget, const std::string& tip) {
    GadgetToolTipTimed(gadget, tip, TreeViewEx_TipLifetimeMs, Gui_SystemColor(SysColor_InfoText),
                       Gui_SystemColor(SysColor_InfoBack));
  };
  if (g_tipGadget && IsGadget(g_tipGadget)) set(g_tipGadget, "");
  g_tipGadget = static_cast<int>(tree->gadgetId);
  set(g_tipGadget, text.empty() ? std::string() : title.empty() ? text : title + "\n" + text);
}
