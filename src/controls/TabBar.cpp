// Tab bar records, item operations, the selection history, redraw requests,
// the canvas callback and the auto-repeat thread.
#include "controls/TabBar.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "foundation/CrashRecovery.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

// Keeps the records behind tab bars drawn on canvases and turns changes to tabs, selection and
// scrolling into repaints. TabBar_Initialize fills the shared colours and sizes, which
// TabBar_Create copies, so it must run first. Tabs are identified by address in the selection, its
// history links and the hover and press fields, so an item must keep its address and those fields
// must be cleared before it goes. Most operations change the record and ask for a posted redraw,
// which TabBar_OnCanvasEvent carries out. A background thread posts repeat events for as long as
// RepeatBar is set.
TabBarGlobalsRecord TabBarGlobals;

namespace {

// Rounds to the nearest pixel, halves away from zero: at a scale of 1.25, 6 becomes 7.5 and so 8,
// while 5 becomes 6.25 and so 6.
int64_t ScaledMetric(int64_t value) { return std::lround(double(value) * DpiScale()); }

int64_t OpaqueValue(uint32_t color) { return int64_t(color | 0xFF000000u); }

// Looks for a bar every 50 ms, waits 250 ms once it sees one, then posts every 150 ms. If
// RepeatBar is cleared during the first wait, nothing is posted.
void RepeatThread() {
  TabBarGlobalsRecord& g = TabBarGlobals;
  for (;;) {
    if (!g.RepeatBar.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    for (;;) {
      std::unique_lock lock(g.RepeatLock);
      // Read again under the lock and used before unlocking, so code that clears RepeatBar while
      // holding RepeatLock knows the thread is done with the bar.
      TabBar* bar = g.RepeatBar.load();
      if (!bar) break;
      PostEvent(Event_Gadget, int(bar->Window), int(bar->Gadget), TabBarEvent_Repeat, g.RepeatDirection);
      // Released before the sleep, so nobody waits 150 ms for the lock.
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }
}

// A null item clears all of these fields, otherwise only those naming the item. SelectedItem and
// the NextSelected links are not covered; the callers deal with them.
void ClearReferencesTo(TabBar* bar, const TabBarItem* item) {
  for (TabBarItem** ref : {&bar->HoverItem, &bar->HoverCheckBox, &bar->HoverClose, &bar->PressedItem,
                           &bar->PressedCheckBox, &bar->PressedClose, &bar->MovedItem, &bar->MoveCandidate,
                           &bar->Editor.Item})
    if (!item || *ref == item) *ref = nullptr;
}

// Drawing is open on the bar's canvas while the layout and the paint run.
bool Redraw(TabBar* bar) {
  if (!StartDrawing(CanvasOutput(int(bar->Gadget)))) return false;
  TabBar_Layout(bar);
  TabBar_PaintBar(bar);
  StopDrawing();
  return true;
}

}  // namespace

// May be called again to refresh colours and sizes: the once_flag keeps it to a single repeat
// thread. Bars that exist already keep the defaults they copied.
void TabBar_Initialize() {
  TabBarGlobalsRecord& g = TabBarGlobals;
  g.BarColor = OpaqueValue(Gui_SystemColor(SysColor_ButtonFace));
  g.FaceColor = g.BarColor;
  g.HoverLift = 0xFF101010;
  g.SelectLift = 0xFF101010;
  g.BorderColor = OpaqueValue(Gui_SystemColor(SysColor_ButtonShadow));
  g.TextColor = OpaqueValue(Gui_SystemColor(SysColor_ButtonText));
  g.MarginAlong = ScaledMetric(6);
  g.MarginAcross = ScaledMetric(5);
  g.EdgeGap = 0;
  g.Spacing = ScaledMetric(3);
  g.CloseSize = ScaledMetric(15);
  g.CheckSize = ScaledMetric(10);
  g.ImageSize = ScaledMetric(16);
  g.ArrowSize = ScaledMetric(5);
  g.ArrowZone = ScaledMetric(16);
  g.PopupZone = ScaledMetric(18);
  g.DefaultRadius = ScaledMetric(3);
  g.DefaultMinLength = 0;
  g.DefaultMaxLength = 10000;
  g.DefaultAlignment = -1;
  g.VerticalTextFactor = 1.05f;
  g.FadeLength = 32;
  g.WheelDirection = -1;
  static std::once_flag started;
  std::call_once(started, [] { std::thread(RepeatThread).detach(); });
}

// Tells a canvas from other gadgets but not one canvas from another, so callers must pass a canvas
// made by TabBar_Create.
TabBar* TabBar_Of(int gadget) {
  if (GadgetType(gadget) != GadgetType_Canvas) return nullptr;
  return reinterpret_cast<TabBar*>(GetGadgetData(gadget));
}

int TabBar_Create(int gadget, int x, int y, int width, int height, int64_t flags, int window) {
  auto* bar = new TabBar();
  if (!IsWindow(window)) {
    delete bar;
    return 0;
  }
  OpenWindowGadgetList(window);
  const int result = CanvasGadget(gadget, x, y, width, DeviceToLogical(height), CanvasFlag_Keyboard);
  CloseGadgetList();
  if (!result) {
    delete bar;
    return 0;
  }
  // With Gui_Any the id is known only from the result; the steps below need the real one.
  if (gadget == Gui_Any) gadget = result;
  // The height is in device pixels: the canvas gets that many pixels.
  ResizeCanvasDevice(gadget, Gui_Ignore, Gui_Ignore, Gui_Ignore, height);
  // Must precede TabBar_Update, which finds the bar through this value.
  SetGadgetData(gadget, reinterpret_cast<int64_t>(bar));
  bar->Flags = flags;
  bar->Gadget = gadget;
  bar->Window = window;
  bar->NewTabItem.TextColor = TabBarGlobals.TextColor;
  bar->NewTabItem.FaceColor = TabBarGlobals.FaceColor;
  bar->Radius = TabBarGlobals.DefaultRadius;
  bar->MinItemLength = TabBarGlobals.DefaultMinLength;
  bar->MaxItemLength = TabBarGlobals.DefaultMaxLength;
  bar->TextAlignment = TabBarGlobals.DefaultAlignment;
  bar->FontId = -1;
  bar->EventItem = -1;
  BindGadgetEvent(gadget, TabBar_OnCanvasEvent);
  // Lays out and paints right away, without waiting for a posted redraw.
  TabBar_Update(gadget);
  return result;
}

// ---------------------------------------------------------------- positions

TabBarItem* TabBar_ItemByPosition(TabBar* bar, int64_t position) {
  // A position may be a special constant, an index or an item's address. The constants are tested
  // first, then the index range; any larger number is compared with the addresses of the existing
  // items, so that of a removed one is not dereferenced.
  if (!bar) return nullptr;
  if (position == TabBar_EventPosition) {
    position = bar->EventItem;
    // The event's item may itself be a special position, but not this one, which would refer to
    // itself.
    if (position == TabBar_EventPosition) return nullptr;
  }
  if (position == TabBar_SelectedPosition) return bar->SelectedItem;
  if (position == TabBar_NewTabPosition) return &bar->NewTabItem;
  if (position < 0) return nullptr;
  const int64_t count = int64_t(bar->Items.size());
  if (position < count) {
    auto it = bar->Items.begin();
    std::advance(it, position);
    return &*it;
  }
  for (TabBarItem& item : bar->Items)
    if (reinterpret_cast<int64_t>(&item) == position) return &item;
  return nullptr;
}

bool TabBar_ShowsClose(const TabBarItem& item) {
  return (item.Flags & TabBarFlag_CloseButton) || ((item.Flags & TabBarFlag_CloseOnSelected) && item.Selected);
}

// Returns -2 for the new-tab item, which lives in the bar rather than in Items, and -1 for an item
// not found.
int64_t TabBar_IndexOf(TabBar* bar, const TabBarItem* item) {
  if (!bar || !item) return -1;
  if (item == &bar->NewTabItem) return -2;
  int64_t i = 0;
  for (const TabBarItem& it : bar->Items) {
    if (&it == item) return i;
    ++i;
  }
  return -1;
}

// ---------------------------------------------------------------- selection history

int TabBar_SelectItem(TabBar* bar, TabBarItem* item) {
  if (!(bar->Flags & TabBarFlag_MultiMark))
    for (TabBarItem& it : bar->Items) it.Selected = 0;
  if (item) {
    item->Selected = 1;
    // Links the item to the one selected before it: choosing A and then B leaves B pointing to A.
    // Choosing the current item again must not link it to itself.
    if (item != bar->SelectedItem) item->NextSelected = bar->SelectedItem;
    bar->ShowSelected = 1;
  }
  bar->SelectedItem = item;
  return 0;
}

// Takes the item out of the history and, if it was the selected one, passes the selection to its
// predecessor. Without a predecessor nothing is selected.
int TabBar_UnselectItem(TabBar* bar, TabBarItem* item) {
  item->Selected = 0;
  // Links to the item are moved on to its own predecessor. After A, B, A the two point at each
  // other, so removing A must give B null instead of a link to itself.
  for (TabBarItem& it : bar->Items)
    if (it.NextSelected == item) it.NextSelected = item->NextSelected == &it ? nullptr : item->NextSelected;
  if (bar->SelectedItem == item) {
    bar->SelectedItem = item->NextSelected;
    if (bar->SelectedItem) bar->SelectedItem->Selected = 1;
  }
  return 0;
}

// Frees the images and clears the references before erasing. The new-tab item is refused, as it is
// not part of Items.
int TabBar_DeleteItem(TabBar* bar, TabBarItem* item) {
  if (!item || item == &bar->NewTabItem) return 0;
  ClearReferencesTo(bar, item);
  TabBar_SetItemImage(bar, item, 0);
  auto it = bar->Items.begin();
  while (it != bar->Items.end() && &*it != item) ++it;
  if (it == bar->Items.end()) return 0;
  if (bar->SelectedItem) {
    TabBar_UnselectItem(bar, item);
    // The history is empty: take the tab after this one, or the one before if it was the last.
    // This runs before the erase because it needs the iterator's neighbours.
    if (!bar->SelectedItem) {
      auto next = std::next(it);
      if (next != bar->Items.end()) TabBar_SelectItem(bar, &*next);
      else if (it != bar->Items.begin()) TabBar_SelectItem(bar, &*std::prev(it));
    }
  } else {
    TabBar_UnselectItem(bar, item);
  }
  bar->Items.erase(it);
  return 0;
}

// ---------------------------------------------------------------- images

int TabBar_SetItemImage(TabBar* bar, TabBarItem* item, int image) {
  // The item owns both images, a copy scaled to ImageSize and the one made for drawing, so the
  // caller's image is left alone. Image 0 just frees them.
  if (item->Image) FreeImage(int(item->Image));
  if (item->DrawnImage) FreeImage(int(item->DrawnImage));
  item->Image = 0;
  item->DrawnImage = 0;
  if (!image || !IsImage(image)) return 0;
  const int size = int(TabBarGlobals.ImageSize);
  const int copy = CreateImage(Gui_Any, size, size, ImageDepth_32, 0);
  if (!copy) return 0;
  if (!StartDrawing(ImageOutput(copy))) {
    FreeImage(copy);
    return 0;
  }
  DrawingMode(DrawingMode_AlphaBlend);
  DrawImage(image, 0, 0, size, size);
  StopDrawing();
  item->Image = copy;
  TabBar_UpdateItemImage(bar, item);
  return 0;
}

// Builds DrawnImage from the upright Image, so it can be rebuilt for the bar's orientation without
// turning an already turned picture.
int TabBar_UpdateItemImage(TabBar* bar, TabBarItem* item) {
  if (item->DrawnImage) FreeImage(int(item->DrawnImage));
  item->DrawnImage = 0;
  if (!item->Image) return 0;
  if (!(bar->Flags & TabBarFlag_Vertical)) {
    item->DrawnImage = CopyImage(int(item->Image), Gui_Any);
    return 0;
  }
  std::vector<uint32_t> source;
  int w = 0, h = 0;
  if (!ReadImagePixels(int(item->Image), source, w, h)) return 0;
  const int size = int(TabBarGlobals.ImageSize);
  const int turned = CreateImage(Gui_Any, size, size, ImageDepth_32, 0);
  if (!turned) return 0;
  std::vector<uint32_t> out(size_t(size) * size_t(size), 0);
  const bool clockwise = bar->Flags & TabBarFlag_Mirrored;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A quarter turn. In a 16 by 16 image the top left pixel goes to the top right when
      // mirrored, otherwise to the bottom left.
      const int tx = clockwise ? h - 1 - y : y;
      const int ty = clockwise ? x : w - 1 - x;
      if (tx >= 0 && tx < size && ty >= 0 && ty < size)
        out[size_t(ty) * size_t(size) + size_t(tx)] = source[size_t(y) * size_t(w) + size_t(x)];
    }
  WriteImagePixels(turned, out);
  item->DrawnImage = turned;
  return 0;
}

// ---------------------------------------------------------------- public operations

int64_t TabBar_AddItem(int gadget, int64_t position, const std::string& text, int64_t data1, int64_t data2,
                       int image) {
  TabBar* bar = TabBar_Of(gadget);
  if (!bar) return -1;
  TabBarItem* item;
  int64_t result = position;
  if (position == TabBar_NewTabPosition) {
    // The new-tab item always exists; this flag is what turns it on, and removing it just clears
    // the flag.
    bar->Flags |= TabBarFlag_NewTab;
    item = &bar->NewTabItem;
  } else {
    TabBarItem* before = TabBar_ItemByPosition(bar, position);
    if (before == &bar->NewTabItem) before = nullptr;
    // Inserts in front of the named item; a position that names none appends.
    auto at = bar->Items.end();
    if (before)
      for (auto it = bar->Items.begin(); it != bar->Items.end(); ++it)
        if (&*it == before) at = it;
    // Taken before the insertion, so the old size is the index of the appended tab.
    if (at == bar->Items.end()) result = int64_t(bar->Items.size());
    item = &*bar->Items.emplace(at);
    item->Flags = bar->Flags;
  }
  item->Text = text;
  item->ShownText = text;
  TabBar_SetItemImage(bar, item, image);
  item->DataValue = data1;
  item->DataValue2 = data2;
  item->TextColor = TabBarGlobals.TextColor;
  item->FaceColor = TabBarGlobals.FaceColor;
  TabBar_RequestRedraw(bar);
  return result;
}

int TabBar_RemoveItem(int gadget, int64_t position) {
  TabBar* bar = TabBar_Of(gadget);
  if (!bar) return 0;
  if (position == TabBar_NewTabPosition) bar->Flags &= ~TabBarFlag_NewTab;
  else if (TabBarItem* item = TabBar_ItemByPosition(bar, position)) TabBar_DeleteItem(bar, item);
  TabBar_RequestRedraw(bar);
  return 0;
}

int TabBar_ClearItems(int gadget) {
  TabBar* bar = TabBar_Of(gadget);
  if (!bar) return 0;
  // The image ids are held only in the items, so the images are freed before the records go.
  for (TabBarItem& item : bar->Items) TabBar_SetItemImage(bar, &item, 0);
  bar->Items.clear();
  bar->SelectedItem = nullptr;
  ClearReferencesTo(bar, nullptr);
  TabBar_RequestRedraw(bar);
  return 0;
}

int TabBar_CountItems(int gadget) {
  TabBar* bar = TabBar_Of(gadget);
  return bar ? int(bar->Items.size()) : 0;
}

int TabBar_SetState(int gadget, int64_t position) {
  TabBar* bar = TabBar_Of(gadget);
  if (!bar) return 0;
  CrashRecoveryGuard guard(CrashRecovery_TabOrTree);
  // Clears the marks here because TabBar_SelectItem leaves them in place on a bar with MultiMark.
  for (TabBarItem& item : bar->Items) item.Selected = 0;
  if (position == TabBar_None || position == TabBar_NewTabPosition) {
    bar->SelectedItem = nullptr;
  } else if (position != TabBar_SelectedPosition) {
    if (TabBarItem* item = TabBar_ItemByPosition(bar, position)) TabBar_SelectItem(bar, item);
  }
  TabBar_RequestRedraw(bar);
  return 0;
}

int64_t TabBar_GetState(int gadget) {
  TabBar* bar = TabBar_Of(gadget);
  if (!bar || !bar->SelectedItem) return -1;
  return TabBar_IndexOf(bar, bar->SelectedItem);
}

int TabBar_SetStateByText(int gadget, const std::string& text) {
  TabBar* bar = TabBar_Of(gadget);
  if (!bar) return 0;
  // With no selection in place, the tab found gets a null link, so the history starts afresh from
  // it.
  bar->SelectedItem = nullptr;
  for (TabBarItem& item : bar->Items)
    if (item.Text == text) {
      // The item's address serves as its position. The first tab with the text wins.
      TabBar_SetState(gadget, reinterpret_cast<int64_t>(&item));
      break;
    }
  return 0;
}

int64_t TabBar_GetItemData(int gadget, int64_t position) {
  TabBarItem* item = TabBar_ItemByPosition(TabBar_Of(gadget), position);
  return item ? item->DataValue : 0;
}

int64_t TabBar_GetItemData2(int gadget, int64_t position) {
  TabBarItem* item = TabBar_ItemByPosition(TabBar_Of(gadget), position);
  return item ? item->DataValue2 : 0;
}

int TabBar_SetItemColor(int gadget, int64_t position, int type, int64_t color) {
  TabBar* bar = TabBar_Of(gadget);
  // A missing bar also yields a null item, so one test covers both.
  TabBarItem* item = TabBar_ItemByPosition(bar, position);
  if (!item) return 0;
  if (type == 1) item->TextColor = color == -1 ? TabBarGlobals.TextColor : (color | 0xFF000000);
  if (type == 2) item->FaceColor = color == -1 ? TabBarGlobals.FaceColor : (color | 0xFF000000);
  TabBar_RequestRedraw(bar);
  return 0;
}

int TabBar_SetItemText(int gadget, int64_t position, const std::string& text) {
  TabBar* bar = TabBar_Of(gadget);
  TabBarItem* item = TabBar_ItemByPosition(bar, position);
  if (!item) return 0;
  item->Text = text;
  item->ShownText = text;
  TabBar_RequestRedraw(bar);
  return 0;
}

std::string TabBar_GetItemText(int gadget, int64_t position) {
  TabBarItem* item = TabBar_ItemByPosition(TabBar_Of(gadget), position);
  return item ? item->Text : std::string();
}

// The address can be passed as a position for as long as the tab exists. Test for 0 first: it
// means no item here, but the first tab when used as a position.
int64_t TabBar_GetItem(int gadget, int64_t position) {
  return reinterpret_cast<int64_t>(TabBar_ItemByPosition(TabBar_Of(gadget), position));
}

// ---------------------------------------------------------------- redraws and the callback

int TabBar_RequestRedraw(TabBar* bar) {
  // A request already waiting covers later changes too, so adding ten tabs in a row posts one
  // event.
  if (bar->RedrawPending) return 0;
  bar->RedrawPending = 1;
  PostEvent(Event_Gadget, int(bar->Window), int(bar->Gadget), TabBarEvent_Redraw, -1);
  return 0;
}

int TabBar_Update(int gadget) {
  if (TabBar* bar = TabBar_Of(gadget)) Redraw(bar);
  return 0;
}

void TabBar_OnCanvasEvent() {
  TabBar* bar = TabBar_Of(EventGadget());
  if (!bar) return;
  const int type = EventType();
  // The bar's own posted events are handled apart from the canvas events, and return before
  // TabBar_ExamineEvent.
  if (type >= TabBarEvent_Repeat) {
    bar->EventItem = EventData();
    if (type == TabBarEvent_Repeat) {
      // Each repeat moves one step, and Shift stays between 0 and LastShift.
      if (EventData() == TabBarControl_Previous && bar->Shift > 0) --bar->Shift;
      if (EventData() == TabBarControl_Next && bar->Shift < bar->LastShift) ++bar->Shift;
      Redraw(bar);
    } else if (type == TabBarEvent_Redraw) {
      // If drawing could not start, the flag is cleared here; otherwise TabBar_RequestRedraw would
      // drop every later request.
      if (!Redraw(bar)) bar->RedrawPending = 0;
    }
    return;
  }
  if (!StartDrawing(CanvasOutput(int(bar->Gadget)))) return;
  // The event is examined first, so the layout and paint that follow show the state it leaves, all
  // within one open drawing.
  TabBar_ExamineEvent(bar);
  TabBar_Layout(bar);
  TabBar_PaintBar(bar);
  StopDrawing();
}
