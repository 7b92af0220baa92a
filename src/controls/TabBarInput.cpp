// Tab bar input: hover, selection, close buttons, check boxes, arrows with
// auto-repeat, the wheel, moving items by dragging, the tooltip step, and
// in-place editing of an item's text.
#include <cstdlib>
#include <vector>

#include "controls/TabBar.h"
#include "foundation/FastString.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

namespace {

void Post(TabBar* bar, int type, int64_t data) {
  PostEvent(Event_Gadget, int(bar->Window), int(bar->Gadget), type, data);
}

bool InSquare(TabBar* bar, int64_t x, int64_t y, int64_t side) { return TabBar_PointerInBox(bar, x, y, side, side); }

// Arrows and the popup button store their centre, so the box starts half a size up and left of it:
// centre 50 with width 20 tests from 40.
bool InControl(TabBar* bar, int64_t cx, int64_t cy, int64_t w, int64_t h) {
  return TabBar_PointerInBox(bar, cx - w / 2, cy - h / 2, w, h);
}

// ---- text of the editor, by characters; out-of-range positions clamp.
int64_t Length(const std::string& t) { return int64_t(Utf8Length(t)); }
std::string First(const std::string& t, int64_t n) { return n <= 0 ? std::string() : std::string(Utf8Left(t, size_t(n))); }
// `p` counts characters from 0 while Utf8Mid counts from 1, hence the + 1: position 1 of "abcd"
// asks for character 2 and yields "bcd".
std::string From(const std::string& t, int64_t p) { return p <= 0 ? t : std::string(Utf8Mid(t, p + 1)); }
std::string Part(const std::string& t, int64_t p, int64_t n) {
  return n <= 0 ? std::string() : First(From(t, p), n);
}

// Measures the text before each caret position and keeps the one closest to the pointer. Counting
// down with a strict comparison gives a tie to the later position. Needs the bar's font selected,
// which TabBar_ExamineEvent does before it calls the editor.
int64_t NearestCaret(TabBar* bar, const TabBarItem* item) {
  int64_t best = 65535, at = 0;
  for (int64_t n = Length(item->Text); n >= 0; --n) {
    const int64_t d = std::llabs(item->TextX + TextWidth(First(item->Text, n)) - bar->MouseX);
    if (d < best) {
      best = d;
      at = n;
    }
  }
  return at;
}

// SelLength is signed: the selection runs right of the caret when positive, left when negative. A
// leftward one must also pull the caret back: "abcdef" with caret 4 and length -2 becomes "abef"
// with caret 2.
void DeleteSelection(TabBarEditor& e) {
  std::string& t = e.Item->Text;
  if (e.SelLength > 0) {
    t = First(t, e.Caret) + From(t, e.Caret + e.SelLength);
  } else if (e.SelLength < 0) {
    t = First(t, e.Caret + e.SelLength) + From(t, e.Caret);
    e.Caret += e.SelLength;
  }
  e.SelLength = 0;
}

// Ends editing and keeps the text; the event is posted only if the text differs from PriorText.
// Needs an open editor, as Item is dereferenced at once, and the index has to be taken before Item
// is cleared.
void Commit(TabBar* bar) {
  TabBarEditor& e = bar->Editor;
  if (e.Item->Text != e.PriorText) Post(bar, TabBarEvent_TextEdited, TabBar_IndexOf(bar, e.Item));
  e.Item = nullptr;
}

// Takes RepeatLock itself, so it must not be called while the caller holds that lock: std::mutex
// is not recursive.
void SetRepeatBar(TabBar* bar) {
  std::lock_guard lock(TabBarGlobals.RepeatLock);
  TabBarGlobals.RepeatBar = bar;
}

// Joins the rows end to end into one line, so places in different rows compare as plain numbers:
// position 30 in row 2 with RowLength 400 gives 830.
int64_t LinearStart(TabBar* bar, const TabBarItem& item) { return item.Position + bar->RowLength * item.Row; }

// The dragged item changes place with the items whose start the pointer has passed.
void MoveStep(TabBar* bar) {
  TabBarItem* moved = bar->MovedItem;
  const bool vertical = bar->Flags & TabBarFlag_Vertical;
  const bool mirrored = bar->Flags & TabBarFlag_Mirrored;
  const bool reversed = bar->Flags & TabBarFlag_ReverseOrder;
  // Holds the item's reference until a change of place below replaces it with the new index.
  bar->EventItem = reinterpret_cast<int64_t>(moved);
  int64_t along = vertical ? bar->MouseY : bar->MouseX;
  const int64_t across = vertical ? bar->MouseX : bar->MouseY;
  int64_t P = along;
  if ((bar->Flags & TabBarFlag_Rows) && bar->RowThickness > 0) {
    const double rel = double(across - TabBar_Values().EdgeGap) / double(bar->RowThickness);
    // Rows count from the far side unless the bar is mirrored. With 3 rows, a pointer half a row
    // in gives int(2.5) = row 2, or row 0 when mirrored. The clamps below keep a pointer outside
    // the rows on the nearest one.
    int64_t row = mirrored ? int64_t(rel) : int64_t(double(bar->RowCount) - rel);
    if (row > bar->RowCount - 1) row = bar->RowCount - 1;
    if (row < 0) row = 0;
    P = row * bar->RowLength + along;
  }
  // Where items run from the far end, the pointer is measured from there too: 120 in an output 500
  // wide becomes 380.
  if (!vertical && reversed) P = OutputWidth() - P;
  if (vertical && mirrored == reversed) P = OutputHeight() - P;

  auto self = bar->Items.begin();
  while (self != bar->Items.end() && &*self != moved) ++self;
  if (self == bar->Items.end()) return;
  // The followers are collected first because splicing moves `self` and would disturb a direct
  // walk. List iterators and item addresses survive a splice, so the bar's item pointers stay
  // valid.
  std::vector<std::list<TabBarItem>::iterator> after;
  for (auto it = std::next(self); it != bar->Items.end(); ++it) after.push_back(it);
  for (auto it : after)
    if (LinearStart(bar, *it) < P) {
      // Each follower that starts before P takes the moved item behind it, so one step can pass
      // several. With starts 50 and 120 and P at 130, the item ends up behind both. Starts are
      // those of the last layout and do not change during the loop.
      bar->Items.splice(std::next(it), bar->Items, self);
      bar->PendingEvent = TabBarEvent_Moved;
      bar->EventItem = TabBar_IndexOf(bar, moved);
    }
  // Backward moves are tried only if nothing moved forward; PendingEvent was zeroed at the start
  // of this event.
  if (!bar->PendingEvent) {
    int64_t index = TabBar_IndexOf(bar, moved);
    std::vector<std::list<TabBarItem>::iterator> before;
    auto it = self;
    // Walks back from the direct neighbour, no further than one item before Shift: index 5 with
    // Shift 3 collects items 4, 3 and 2.
    for (int64_t i = index - 1; i >= 0 && i >= bar->Shift - 1; --i) before.push_back(--it);
    for (auto b : before) {
      // Using the shorter length stops the two items from swapping back and forth. Take a 100 long
      // neighbour at 0 and a moved item 40 long: swapping at P = 80 would put the neighbour's
      // start at 40, which is below 80, so the next step would swap them back. Waiting for P < 40
      // avoids that.
      const int64_t shorter = b->Length < moved->Length ? b->Length : moved->Length;
      if (P < LinearStart(bar, *b) + shorter) {
        bar->Items.splice(b, bar->Items, self);
        bar->PendingEvent = TabBarEvent_Moved;
        bar->EventItem = TabBar_IndexOf(bar, moved);
      }
    }
  }
  // One event per step with the final index, however many places were passed.
  if (bar->PendingEvent == TabBarEvent_Moved) Post(bar, TabBarEvent_Moved, bar->EventItem);
}

}  // namespace

// Handles one canvas event. Hover state is rebuilt from nothing, then controls override items, the
// item under the pointer reacts, the editor gets the event, and only then are press states cleared
// and a drag advanced. Presses are remembered across events, so a click counts only when button
// down and up hit the same part.
int TabBar_ExamineEvent(TabBar* bar) {
  TabBarGlobalsRecord& g = TabBarGlobals;
  const int gadget = int(bar->Gadget);
  const int type = EventType();
  bar->ToolTip.Source = nullptr;
  bar->MouseX = GetGadgetAttribute(gadget, GadgetAttr_MouseX);
  bar->MouseY = GetGadgetAttribute(gadget, GadgetAttr_MouseY);
  bar->PendingEvent = 0;
  bar->EventItem = -1;
  bar->HoverItem = bar->HoverClose = bar->HoverCheckBox = nullptr;
  bar->HoverControl = 0;
  DrawingFont(int(bar->FontId));

  // During a drag no item is hovered, so the item branch below is skipped and the drag cannot
  // select, close or check anything.
  if (!bar->MovedItem) {
    for (TabBarItem& item : bar->Items)
      if (item.Visible && TabBar_PointerInBox(bar, item.X, item.Y, item.Width - 1, item.Height - 1))
        bar->HoverItem = &item;
    const TabBarItem& n = bar->NewTabItem;
    if ((bar->Flags & TabBarFlag_NewTab) && TabBar_PointerInBox(bar, n.X, n.Y, n.Width - 1, n.Height - 1))
      bar->HoverItem = &bar->NewTabItem;
  }

  const bool arrows = bar->Flags & (TabBarFlag_PreviousArrow | TabBarFlag_NextArrow);
  if (arrows) {
    if (type == EventType_MouseWheel) {
      bar->Shift += g.WheelDirection * GetGadgetAttribute(gadget, GadgetAttr_WheelDelta);
      // The upper clamp comes first, so Shift ends at 0 even if LastShift were negative.
      if (bar->Shift > bar->LastShift) bar->Shift = bar->LastShift;
      if (bar->Shift < 0) bar->Shift = 0;
    }
    // Held to the end of this block because the repeat thread shares these fields. The direction
    // is zero again on each event unless the pointer is over a shown arrow.
    std::lock_guard lock(g.RepeatLock);
    g.RepeatDirection = 0;
    struct Arrow {
      int64_t flag, code, x, y;
    };
    for (const Arrow& a : {Arrow{TabBarFlag_PreviousArrow, TabBarControl_Previous, bar->PrevArrowX, bar->PrevArrowY},
                           Arrow{TabBarFlag_NextArrow, TabBarControl_Next, bar->NextArrowX, bar->NextArrowY}}) {
      if (!(bar->Flags & a.flag) || !InControl(bar, a.x, a.y, bar->ArrowWidth, bar->ArrowHeight)) continue;
      bar->HoverControl = a.code;
      // The arrow lies over the tabs, so a press on it must not reach the item beneath.
      bar->HoverItem = nullptr;
      g.RepeatDirection = a.code;
      if (type == EventType_LeftButtonDown) {
        bar->PressedControl = a.code;
        // Written directly, since SetRepeatBar would lock RepeatLock a second time.
        g.RepeatBar = bar;
      } else if (type == EventType_LeftButtonUp && bar->PressedControl == bar->HoverControl) {
        if (a.code == TabBarControl_Previous && bar->Shift > 0) --bar->Shift;
        if (a.code == TabBarControl_Next && bar->Shift < bar->LastShift) ++bar->Shift;
      }
    }
  }

  if ((bar->Flags & TabBarFlag_PopupButton) && InControl(bar, bar->PopupX, bar->PopupY, bar->PopupSize, bar->PopupSize)) {
    bar->HoverControl = TabBarControl_Popup;
    bar->HoverItem = nullptr;
    if (type == EventType_LeftButtonDown) bar->PressedControl = TabBarControl_Popup;
    else if (type == EventType_LeftButtonUp && bar->PressedControl == bar->HoverControl)
      Post(bar, TabBarEvent_PopupButton, -1);
  }

  if (TabBarItem* item = bar->HoverItem) {
    const bool newTab = item == &bar->NewTabItem;
    const bool edited = item == bar->Editor.Item;
    // While an item is being edited, its close button and check box do not react, leaving the
    // clicks to the editor.
    if (TabBar_ShowsClose(*item) && !edited && InSquare(bar, item->CloseX, item->CloseY, g.CloseSize)) {
      bar->HoverClose = item;
      if (type == EventType_LeftButtonDown) {
        bar->PressedClose = item;
      } else if (type == EventType_LeftButtonUp && bar->PressedClose == bar->HoverClose) {
        bar->EventItem = TabBar_IndexOf(bar, item);
        Post(bar, TabBarEvent_Close, bar->EventItem);
      }
    }
    if (!newTab && !bar->HoverClose) bar->ToolTip.Source = &item->Text;
    if ((item->Flags & TabBarFlag_CheckBox) && !edited && InSquare(bar, item->CheckX, item->CheckY, g.CheckSize)) {
      bar->HoverCheckBox = item;
      if (type == EventType_LeftButtonDown) {
        bar->PressedCheckBox = item;
      } else if (type == EventType_LeftButtonUp && bar->PressedCheckBox == bar->HoverCheckBox) {
        bar->EventItem = TabBar_IndexOf(bar, item);
        Post(bar, TabBarEvent_Checked, bar->EventItem);
        // Toggles between 0 and 1, so Checked must hold no other value.
        item->Checked = 1 - item->Checked;
      }
    }
    bar->EventItem = newTab ? -2 : TabBar_IndexOf(bar, item);
    switch (type) {
      case EventType_LeftButtonDown:
        bar->PressedItem = item;
        if (newTab) {
          Post(bar, TabBarEvent_NewTab, -2);
          break;
        }
        // Set just above in this same event, so pressing a close button or check box neither
        // selects the item nor starts a drag.
        if (bar->PressedClose || bar->PressedCheckBox) break;
        if ((bar->Flags & TabBarFlag_MultiMark) &&
            (GetGadgetAttribute(gadget, GadgetAttr_Modifiers) & Modifier_Control)) {
          if (item->Selected) TabBar_UnselectItem(bar, item);
          else TabBar_SelectItem(bar, item);
          Post(bar, TabBarEvent_Selected, bar->EventItem);
        } else {
          for (TabBarItem& other : bar->Items) other.Selected = 0;
          // Compared before the item is selected, so pressing the current item again posts
          // nothing.
          if (bar->SelectedItem != item) Post(bar, TabBarEvent_Selected, bar->EventItem);
          TabBar_SelectItem(bar, item);
        }
        if (!(bar->Flags & TabBarFlag_FixedOrder) && !bar->Editor.Item) {
          bar->MoveCandidate = item;
          bar->PressX = bar->MouseX;
          bar->PressY = bar->MouseY;
        }
        break;
      case EventType_MiddleButtonDown: bar->PressedItem = item; break;
      case EventType_MiddleButtonUp: bar->PressedItem = nullptr; break;
      case EventType_MouseMove:
        // Small jitter is not a drag: after a press at x = 100, 104 still counts as a click and
        // 105 starts moving.
        if (bar->MoveCandidate &&
            (std::llabs(bar->MouseX - bar->PressX) > 4 || std::llabs(bar->MouseY - bar->PressY) > 4)) {
          bar->MovedItem = bar->MoveCandidate;
          // Registers the bar for auto-repeat, so holding the dragged item over an arrow can
          // scroll.
          if (arrows) SetRepeatBar(bar);
        }
        break;
      case EventType_LeftDoubleClick:
        if (bar->Flags & TabBarFlag_EditableText) {
          // Only opens the editor; TabBar_EditText below sees the same double click and selects
          // the whole text.
          bar->Editor.Item = item;
          bar->Editor.PriorText = item->Text;
        }
        break;
      default: break;
    }
  }

  TabBar_EditText(bar);

  // Must follow the release checks above, which compare against these pressed states. Clearing
  // MovedItem here also keeps MoveStep from running on the release.
  if (type == EventType_LeftButtonUp) {
    bar->PressedClose = bar->PressedCheckBox = bar->MovedItem = bar->MoveCandidate = nullptr;
    bar->PressedControl = 0;
    SetRepeatBar(nullptr);
  } else if (type == EventType_MouseLeave) {
    bar->HoverItem = nullptr;
  }
  // An arrow with nothing left to scroll is not reported as hovered. This runs after the wheel and
  // click changes, so it uses the new Shift.
  if ((bar->Shift <= 0 && bar->HoverControl == TabBarControl_Previous) ||
      (bar->Shift >= bar->LastShift && bar->HoverControl == TabBarControl_Next))
    bar->HoverControl = 0;
  if (bar->MovedItem) MoveStep(bar);
  // Compares addresses, not texts, so going from one item to another with equal text still resets
  // the tooltip.
  if (bar->ToolTip.Source != bar->ToolTip.Shown) {
    GadgetToolTip(gadget, "");
    bar->ToolTip.Shown = bar->ToolTip.Source;
  }
  return 0;
}

// Applies the current event to the open editor, or just restores the cursor if there is none.
// Caret is the fixed end of the selection and Caret + SelLength the moving end, both in
// characters. Relies on the hover item and mouse position that TabBar_ExamineEvent has set.
int TabBar_EditText(TabBar* bar) {
  TabBarEditor& e = bar->Editor;
  const int gadget = int(bar->Gadget);
  if (!e.Item) {
    SetGadgetAttribute(gadget, GadgetAttr_Cursor, Cursor_Default);
    return 0;
  }
  TabBarItem* item = e.Item;
  const bool inBox = item->X <= bar->MouseX && bar->MouseX < item->X + item->Width && item->Y <= bar->MouseY &&
                     bar->MouseY < item->Y + item->Height;
  SetGadgetAttribute(gadget, GadgetAttr_Cursor, inBox ? Cursor_IBeam : Cursor_Default);
  const int type = EventType();
  const bool onItem = bar->HoverItem == item;
  switch (type) {
    case EventType_LeftDoubleClick:
      if (onItem) {
        e.Caret = 0;
        e.SelLength = Length(item->Text);
        e.Selecting = 0;
      }
      return 0;
    case EventType_LeftButtonDown:
      if (!onItem) {
        Commit(bar);
        return 0;
      }
      e.Caret = 0;
      e.SelLength = 0;
      e.Selecting = 1;
      e.Caret = NearestCaret(bar, item);
      return 0;
    case EventType_MouseMove:
      // Negative when dragging left: caret 5 with the pointer nearest 2 gives -3.
      if (onItem && e.Selecting) e.SelLength = NearestCaret(bar, item) - e.Caret;
      return 0;
    case EventType_LeftButtonUp: e.Selecting = 0; return 0;
    case EventType_Input: {
      const int64_t c = GetGadgetAttribute(gadget, GadgetAttr_Input);
      // Control characters are dropped here; Return, Escape and Backspace are handled as key
      // presses below.
      if (c < 32) return 0;
      // Typing replaces the selection: "abcd" with caret 1 and length 2 becomes "axd" after an x,
      // with the caret at 2.
      if (e.SelLength) DeleteSelection(e);
      std::string ch;
      Utf8Append(ch, char32_t(c));
      item->Text = First(item->Text, e.Caret) + ch + From(item->Text, e.Caret);
      item->ShownText = item->Text;
      ++e.Caret;
      return 0;
    }
    case EventType_LostFocus: Commit(bar); return 0;
    case EventType_KeyDown: break;
    default: return 0;
  }
  const int64_t key = GetGadgetAttribute(gadget, GadgetAttr_Key);
  const int64_t mods = GetGadgetAttribute(gadget, GadgetAttr_Modifiers);
  const bool shift = mods & Modifier_Shift, control = mods & Modifier_Control;
  std::string& t = item->Text;
  const int64_t length = Length(t);
  switch (key) {
    case Key_Return: Commit(bar); return 0;
    case Key_Escape:
      // Restores the text from before editing and posts no event, unlike Commit.
      t = e.PriorText;
      item->ShownText = t;
      e.Item = nullptr;
      return 0;
    case Key_Left:
      if (shift) {
        // Shift moves only the free end and stops it at the start of the text: caret 3 with length
        // -3 stays as it is.
        if (e.Caret + e.SelLength > 0) --e.SelLength;
      } else {
        e.SelLength = 0;
        if (e.Caret > 0) --e.Caret;
      }
      break;
    case Key_Right:
      if (shift) {
        if (e.Caret + e.SelLength < length) ++e.SelLength;
      } else {
        e.SelLength = 0;
        if (e.Caret < length) ++e.Caret;
      }
      break;
    case Key_Home: e.Caret = 0; break;
    case Key_End: e.Caret = length; break;
    case Key_Back:
      if (e.SelLength) {
        DeleteSelection(e);
      } else if (e.Caret > 0) {
        t = First(t, e.Caret - 1) + From(t, e.Caret);
        --e.Caret;
      }
      break;
    case Key_Delete:
      if (e.SelLength) DeleteSelection(e);
      else if (e.Caret < length) t = First(t, e.Caret) + From(t, e.Caret + 1);
      break;
    case 'C':
      // Part needs a positive count, so a leftward selection is copied from its left end with the
      // sign turned.
      if (control && e.SelLength > 0) SetClipboardText(Part(t, e.Caret, e.SelLength));
      else if (control && e.SelLength < 0) SetClipboardText(Part(t, e.Caret + e.SelLength, -e.SelLength));
      break;
    case 'V':
      if (control) {
        if (e.SelLength) DeleteSelection(e);
        const std::string paste = GetClipboardText();
        t = First(t, e.Caret) + paste + From(t, e.Caret);
        // Advances by characters, not bytes, so the caret stays right after pasted multi-byte
        // text.
        e.Caret += Length(paste);
      }
      break;
    default: break;
  }
  // Keeps the drawn text in step with the edited one; the Return and Escape cases have already
  // returned.
  item->ShownText = t;
  return 0;
}
