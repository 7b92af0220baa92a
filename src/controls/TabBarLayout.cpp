// Tab bar layout: item lengths, rows or the scrolled single row with its
// arrows, the canvas height for the row count, a moved item following the
// pointer, then every item's box and the button centres.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "controls/TabBar.h"
#include "foundation/FastString.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

namespace {

// Rounds half to even, as stored floating-point values are rounded here.
int64_t RoundEven(double v) { return int64_t(std::nearbyint(v)); }

// These three helpers read the drawing output size or font through the document's callers, so
// layout code that uses them has to run while drawing on the canvas is open.
bool Vertical(const TabBar* bar) { return bar->Flags & TabBarFlag_Vertical; }

// The axis the items run along. Lengths and Position values are kept on this axis, and LayoutItem
// turns them into X and Y later, so the row arithmetic is shared by horizontal and vertical bars.
int64_t AlongLength(const TabBar* bar) { return Vertical(bar) ? OutputHeight() : OutputWidth(); }

// Keeps the first n characters and adds two dots, so "Document" with n = 3 becomes "Doc..". A
// negative n counts as zero and leaves just the dots, which happens when an empty text is
// shortened.
std::string Shortened(const std::string& text, int64_t n) { return std::string(Utf8Left(text, size_t(n > 0 ? n : 0))) + ".."; }

// Running total for one row. Length starts at 1 because neighbouring items share one border pixel:
// each item adds its length minus 1, and the extra 1 restores the outermost border. Two items of
// 100 therefore give 1 + 99 + 99 = 199.
struct Row {
  int64_t length = 1;
  int64_t count = 0;
};


}  // namespace

// Room for items in one row. The result depends on the arrow flags and on NewTabItem.Length as
// they stand, so the new-tab item must be measured first and the function called again after the
// arrows are switched on. With reserve 1 the new-tab item shares the row; with 0 it does not.
int64_t TabBar_AvailableLength(TabBar* bar, int reserve) {
  int64_t length = AlongLength(bar) - 2 * TabBar_Values().EdgeGap;
  if ((bar->Flags & TabBarFlag_NewTab) && reserve == 1) length -= bar->NewTabItem.Length - 1;
  if (bar->Flags & TabBarFlag_PreviousArrow) length -= TabBar_Values().ArrowZone;
  if (bar->Flags & TabBarFlag_NextArrow) {
    length -= TabBar_Values().ArrowZone;
    if (bar->Flags & TabBarFlag_NewTab) length -= TabBar_Values().EdgeGap;
  }
  if (bar->Flags & TabBarFlag_PopupButton) length -= TabBar_Values().PopupZone;
  return length;
}

// Measures ShownText, not Text, and needs the bar's font to be selected. It is more than a query:
// when the maximum length is exceeded it replaces ShownText with a shortened form.
int64_t TabBar_MeasureItem(TabBar* bar, TabBarItem* item) {
  const bool vertical = Vertical(bar);
  const double f = vertical ? double(TabBar_Values().VerticalTextFactor) : 1.0;
  int64_t w = TextWidth(item->ShownText);
  if (vertical) w = RoundEven(double(w) * f);
  int64_t extra = 2 * TabBar_Values().MarginAlong;
  if (TabBar_ShowsClose(*item)) extra += TabBar_Values().CloseSize + TabBar_Values().Spacing - 4;
  if (item->Flags & TabBarFlag_CheckBox) extra += TabBar_Values().CheckSize + TabBar_Values().Spacing;
  if (item->Image) {
    extra += vertical ? ImageHeight(int(item->Image)) : ImageWidth(int(item->Image));
    if (!item->ShownText.empty()) extra += TabBar_Values().Spacing;
  } else if (item == &bar->NewTabItem && item->Text.empty()) {
    extra += 16;  // room for the plus sign
  }
  if (item != &bar->NewTabItem) {
    // Padding goes into extra so that the sum is exactly the minimum. With w = 30, extra = 20 and
    // a minimum of 80, extra becomes 50. The new-tab item is exempt from both limits.
    if (w + extra < bar->MinItemLength) extra = bar->MinItemLength - w;
    if (w + extra > bar->MaxItemLength) {
      // Shortening starts again from the full Text, so dots from an earlier cut are not cut a
      // second time. The loop gives up at one character, and the returned length can then still
      // exceed the maximum.
      int64_t n = int64_t(Utf8Length(item->Text));
      do {
        --n;
        w = RoundEven(double(TextWidth(Shortened(item->Text, n))) * f);
      } while (n > 1 && w + extra > bar->MaxItemLength);
      item->ShownText = Shortened(item->Text, n);
    }
  }
  return w + extra;
}

// Shortens the longest texts first until the row fits, and returns the total length. That total
// can still be above RowLength once no candidate may shrink further; the caller then turns to
// scrolling.
int64_t TabBar_CutTexts(TabBar* bar) {
  struct Candidate {
    TabBarItem* item;
    int64_t n;
  };
  // Kept in order of falling length, so the front is the next one to cut. The entries point into
  // bar->Items, which must not gain or lose items while this list is in use.
  std::vector<Candidate> candidates;
  int64_t total = 1;
  for (TabBarItem& item : bar->Items) {
    item.ShownText = item.Text;
    item.Length = TabBar_MeasureItem(bar, &item);
    total += item.Length - 1;
    // The item being edited keeps its text here, but its length has already been added to the
    // total, so the other items make up for it.
    if (&item == bar->Editor.Item) continue;
    size_t at = 0;
    while (at < candidates.size() && candidates[at].item->Length >= item.Length) ++at;
    candidates.insert(candidates.begin() + long(at), Candidate{&item, int64_t(Utf8Length(item.Text))});
  }
  while (total > bar->RowLength && !candidates.empty()) {
    Candidate c = candidates.front();
    // Each pass either lowers n by one or drops a candidate for good, so the loop ends even when a
    // cut leaves the length unchanged. A text at three characters, or an item at the minimum
    // length, drops out.
    if (c.n > 3 && c.item->Length > bar->MinItemLength) {
      --c.n;
      c.item->ShownText = Shortened(c.item->Text, c.n);
      const int64_t length = TabBar_MeasureItem(bar, c.item);
      total -= c.item->Length - length;
      c.item->Length = length;
      candidates.erase(candidates.begin());
      // Back into the list at its new length, ahead of equals. Lengths of 120 and 90 thus shrink
      // from the first item until it falls below 90, after which the two take turns.
      size_t at = 0;
      while (at < candidates.size() && candidates[at].item->Length > length) ++at;
      candidates.insert(candidates.begin() + long(at), c);
    } else {
      candidates.erase(candidates.begin());
    }
  }
  return total;
}

// Must be called with drawing open on the canvas, and returns with it open, though it may close
// and reopen it on the way. Positions along the bar come first, then the canvas size, then the
// moved item, and last the boxes, because each stage reads the results of the one before.
int TabBar_Layout(TabBar* bar) {
  const TabBarGlobalsRecord& g = TabBar_Values();
  DrawingFont(int(bar->FontId));
  // AvailableLength subtracts room for arrows whose flags are set, so flags left from the previous
  // layout would make the bar look too short.
  bar->Flags &= ~(TabBarFlag_PreviousArrow | TabBarFlag_NextArrow);
  int64_t rows = 1;
  // Worked out just while it is zero. Recomputing it after the canvas has grown to several rows
  // would take the whole height for one row.
  if (!bar->RowThickness) {
    const bool sized = Vertical(bar) ? GadgetWidth(int(bar->Gadget)) > 1 : GadgetHeight(int(bar->Gadget)) > 1;
    // The canvas is in device pixels already, so its height is the row thickness as it stands.
    if (sized) bar->RowThickness = (Vertical(bar) ? OutputWidth() : OutputHeight()) - g.EdgeGap;
    else bar->RowThickness = RoundEven(TextHeight("|Äq") + 2.0 * double(g.MarginAcross));
  }
  if (bar->Flags & TabBarFlag_NewTab) {
    bar->NewTabItem.Length = TabBar_MeasureItem(bar, &bar->NewTabItem);
    bar->NewTabItem.Row = 0;
  }
  std::vector<Row> table(1);
  int64_t singleRowLength = 0;
  TabBarItem* last = bar->Items.empty() ? nullptr : &bar->Items.back();

  if (bar->Flags & TabBarFlag_Rows) {
    bar->RowLength = TabBar_AvailableLength(bar, 1);
    bar->Shift = 0;
    int64_t run = 1;
    for (TabBarItem& item : bar->Items) {
      item.Row = 0;
      item.Length = TabBar_MeasureItem(bar, &item);
      item.Visible = 1;
      run += item.Length - 1;
    }
    int64_t r = 0;
    if (run > bar->RowLength) {
      for (TabBarItem& item : bar->Items) {
        const int64_t limit = TabBar_AvailableLength(bar, &item == last ? 1 : 0);
        // The count test lets an item wider than the row stay in an empty row instead of opening
        // empty rows without end. With a limit of 200 and items of 90, two give 1 + 89 + 89 = 179,
        // and the third would reach 268, so it starts the next row.
        if (table[size_t(r)].length + item.Length - 1 > limit && table[size_t(r)].count >= 1) {
          ++r;
          table.push_back(Row{});
        }
        table[size_t(r)].length += item.Length - 1;
        table[size_t(r)].count += 1;
        item.Row = r;
      }
    } else {
      table[0].length = run;
      table[0].count = int64_t(bar->Items.size());
    }
    rows = r + 1;
    if (rows > 1) {
      const int64_t limit = TabBar_AvailableLength(bar, 0);
      std::vector<Row> left = table;
      for (TabBarItem& item : bar->Items) {
        Row& row = left[size_t(item.Row)];
        if (row.count <= 0) continue;
        // Dividing what is left by the items left spreads the rounding remainder. A gap of 10 over
        // three items gives 3, then 7 / 2 = 3, then 4, which fills the row exactly.
        const int64_t extra = (limit - row.length) / row.count;
        // The last row is not stretched, so its items keep their natural length, but a single item
        // too long for it is still cut back to the limit.
        if (item.Row == rows - 1 && extra >= 0) continue;
        item.Length += extra;
        row.length += extra;
        row.count -= 1;
      }
      for (size_t i = 0; i < table.size(); ++i) table[i].length = left[i].length;
    }
    TabBarItem* previous = nullptr;
    for (TabBarItem& item : bar->Items) {
      // Starts one pixel before the previous item's end so that the two share a border. This
      // relies on items of one row being adjacent in the list.
      item.Position = previous && previous->Row == item.Row ? previous->Position + previous->Length - 1 : g.EdgeGap;
      previous = &item;
    }
    // The last item was wrapped against the limit that reserves new-tab room, so a row that still
    // exceeds it holds that item alone. The item then takes the full row and the new-tab item
    // moves to a row of its own.
    if (table.back().length > TabBar_AvailableLength(bar, 1) && last && (bar->Flags & TabBarFlag_NewTab)) {
      last->Length = TabBar_AvailableLength(bar, 0);
      ++rows;
      bar->NewTabItem.Row = rows - 1;
      bar->NewTabItem.Position = g.EdgeGap;
    } else {
      bar->NewTabItem.Row = rows - 1;
      bar->NewTabItem.Position = g.EdgeGap + table.back().length - 1;
    }
  } else {
    bar->RowLength = TabBar_AvailableLength(bar, 1);
    if (bar->Flags & TabBarFlag_ShortenTexts) {
      bar->TotalLength = TabBar_CutTexts(bar);
      if (bar->TotalLength <= bar->RowLength) bar->Shift = 0;
    }
    bar->TotalLength = 1;
    for (TabBarItem& item : bar->Items) {
      item.Length = TabBar_MeasureItem(bar, &item);
      item.Row = 0;
      bar->TotalLength += item.Length - 1;
    }
    if (bar->TotalLength > bar->RowLength) {
      bar->Flags |= TabBarFlag_PreviousArrow | TabBarFlag_NextArrow;
      // The arrows take room themselves, so the length has to be read again now that their flags
      // are set.
      bar->RowLength = TabBar_AvailableLength(bar, 1);
    }
    // The smallest first index from which all later items fit, a start fade allowed for.
    const int64_t count = int64_t(bar->Items.size());
    std::vector<TabBarItem*> byIndex;
    for (TabBarItem& item : bar->Items) byIndex.push_back(&item);
    if (!count) {
      bar->LastShift = 0;
    } else {
      // Walks back from the last item. With four items of 100, a row of 320 and a fade of 20, p
      // goes 100, 199, 298, which is within 300; index 0 would make 397, so LastShift is 1. Index
      // 0 needs no fade allowance because nothing is hidden before it.
      int64_t k = count - 1, p = byIndex[size_t(k)]->Length;
      for (int64_t i = k - 1; i >= 0; --i) {
        if (p + byIndex[size_t(i)]->Length - 1 > bar->RowLength - (i > 0 ? g.FadeLength : 0)) break;
        p += byIndex[size_t(i)]->Length - 1;
        k = i;
      }
      bar->LastShift = k;
    }
    // Gives 0, 1 or 2 ends with items out of view. It reads Shift on every call, which the loop
    // below depends on while it moves Shift.
    auto hiddenEnds = [&] { return int64_t(bar->Shift > 0) + int64_t(bar->Shift < bar->LastShift); };
    // A one-time request to scroll the selected item into view. It stays pending while nothing is
    // selected and is cleared once handled, so later scrolling by the user is not undone.
    if (bar->ShowSelected && bar->SelectedItem) {
      const int64_t j = TabBar_IndexOf(bar, bar->SelectedItem);
      if (j >= 0 && j <= bar->Shift) {
        bar->Shift = j;
      } else if (j >= 0) {
        // Scrolls forward one item at a time until the stretch from the first shown item through
        // the selected one fits between the fades.
        while (bar->Shift < bar->LastShift && byIndex[size_t(bar->Shift)] != bar->SelectedItem) {
          int64_t run = 1;
          for (int64_t i = bar->Shift; i <= j; ++i) run += byIndex[size_t(i)]->Length - 1;
          if (run <= bar->RowLength - g.FadeLength * hiddenEnds()) break;
          ++bar->Shift;
        }
      }
      bar->ShowSelected = 0;
    }
    // Shift can be left too high when items were removed or the bar grew. The clamp has to come
    // before the fades are taken from RowLength, since their number depends on Shift.
    if (bar->Shift > bar->LastShift) bar->Shift = bar->LastShift;
    bar->RowLength -= g.FadeLength * hiddenEnds();
    int64_t s;
    if ((bar->Flags & TabBarFlag_PreviousArrow) && bar->Shift > 0) {
      for (int64_t i = 0; i < bar->Shift && i < count; ++i) {
        byIndex[size_t(i)]->Position = -65535;
        byIndex[size_t(i)]->Visible = 0;
      }
      s = g.EdgeGap + g.ArrowZone + g.FadeLength;
      if (bar->Shift - 1 < count) {
        TabBarItem* before = byIndex[size_t(bar->Shift - 1)];
        // The item just before the first full one stays visible so that it shows through the fade.
        // Its last pixel lands on s: with s = 40 and a length of 100 it starts at -59 and ends at
        // 40.
        before->Position = s - before->Length + 1;
        before->Visible = 1;
      }
    } else if (bar->Flags & TabBarFlag_PreviousArrow) {
      s = g.EdgeGap + g.ArrowZone;
    } else {
      s = g.EdgeGap;
    }
    bar->TotalLength = 0;
    int64_t current = -1;
    for (int64_t i = bar->Shift; i < count; ++i) {
      TabBarItem* item = byIndex[size_t(i)];
      item->Position = s + bar->TotalLength;
      item->Visible = 1;
      current = i;
      // Leaves with current at the first item that overruns the row. Its position is already set,
      // but its length is not yet in TotalLength.
      if (bar->TotalLength + item->Length - 1 > bar->RowLength) break;
      bar->TotalLength += item->Length - 1;
    }
    if ((bar->Flags & TabBarFlag_NextArrow) && current >= 0) {
      // The overrunning item and the one after it are both placed, so the fade at this end has
      // something beneath it. Items further on are parked out of view below.
      if (current < count - 1) {
        TabBarItem* item = byIndex[size_t(current)];
        item->Position = s + bar->TotalLength;
        bar->TotalLength += item->Length - 1;
        item->Visible = 1;
        ++current;
        byIndex[size_t(current)]->Position = s + bar->TotalLength;
        byIndex[size_t(current)]->Visible = 1;
      }
      // With scrolling on, the new-tab item is pinned near the far end, before the popup button,
      // instead of following the last item.
      if (bar->Flags & TabBarFlag_NewTab)
        bar->NewTabItem.Position = AlongLength(bar) - bar->NewTabItem.Length - g.EdgeGap / 2 -
                                   ((bar->Flags & TabBarFlag_PopupButton) ? g.PopupZone : 0);
      for (int64_t i = current + 1; i < count; ++i) {
        byIndex[size_t(i)]->Position = 65535;
        byIndex[size_t(i)]->Visible = 0;
      }
    } else if (bar->Flags & TabBarFlag_NewTab) {
      bar->NewTabItem.Position = s + bar->TotalLength;
    }
    // Length in the same terms as a table row, counted from EdgeGap, so that the moved item can be
    // limited in one way for both modes.
    singleRowLength = s - g.EdgeGap + bar->TotalLength + 1;
  }

  // The canvas follows the row count, except while the left button is held on it.
  if (rows != bar->RowCount) {
    const bool own = EventGadget() == bar->Gadget;
    const bool ownEvent = own && EventType() >= 0x40000;
    const bool leftHeld = own && (GetGadgetAttribute(int(bar->Gadget), GadgetAttr_Buttons) & 1);
    if (ownEvent || !leftHeld) {
      // The output belongs to the canvas at its old size, so drawing is closed around the resize.
      // The font must be chosen again afterwards, because text is still measured below.
      StopDrawing();
      const int across = int(rows * bar->RowThickness + g.EdgeGap);
      if (Vertical(bar)) ResizeCanvasDevice(int(bar->Gadget), Gui_Ignore, Gui_Ignore, across, Gui_Ignore);
      else ResizeCanvasDevice(int(bar->Gadget), Gui_Ignore, Gui_Ignore, Gui_Ignore, across);
      PostEvent(Event_Gadget, int(bar->Window), int(bar->Gadget), TabBarEvent_Resized, -1);
      StartDrawing(CanvasOutput(int(bar->Gadget)));
      DrawingFont(int(bar->FontId));
      // Updated only when the resize was done. If it was put off, the counts still differ and the
      // next layout tries again.
      bar->RowCount = rows;
    }
  }

  if (TabBarItem* moved = bar->MovedItem) {
    // Pointer position measured along the bar from where its items start, so it can be compared
    // with Position in all orientations.
    int64_t m;
    if (!Vertical(bar)) {
      m = (bar->Flags & TabBarFlag_ReverseOrder) ? OutputWidth() - bar->MouseX - 1 : bar->MouseX;
    } else {
      const bool down = bool(bar->Flags & TabBarFlag_Mirrored) != bool(bar->Flags & TabBarFlag_ReverseOrder);
      m = down ? bar->MouseY : OutputHeight() - bar->MouseY - 1;
    }
    const double target = double(m) - double(moved->Length) / 2.0;
    const double d = std::fabs(double(moved->Position) - target);
    int64_t p;
    // Beyond 24 pixels the item centres on the pointer. Closer in, it clings to the slot just laid
    // out: for a slot at 100 and a target of 112, d = 12 gives k = 0.25 and p = 103. At d = 24, k
    // is 1, so the two cases meet without a jump.
    if (d > 24) {
      p = m - moved->Length / 2;
    } else {
      const double k = (d / 24) * (d / 24);
      p = RoundEven(double(moved->Position) * (1 - k) + target * k);
    }
    // The start is a hard stop unless items are hidden there; with Shift above 0 the item may be
    // dragged over the arrow. The end is treated likewise through LastShift.
    if (!(bar->Flags & TabBarFlag_PreviousArrow)) {
      if (p < g.EdgeGap) p = g.EdgeGap;
    } else if (bar->Shift == 0 && p < g.EdgeGap + g.ArrowZone) {
      p = g.EdgeGap + g.ArrowZone;
    }
    const int64_t rowLength = (bar->Flags & TabBarFlag_Rows)
                                  ? (size_t(moved->Row) < table.size() ? table[size_t(moved->Row)].length : 1)
                                  : singleRowLength;
    if ((!(bar->Flags & TabBarFlag_NextArrow) || bar->Shift >= bar->LastShift) &&
        p + moved->Length - g.EdgeGap + 1 > rowLength - 1)
      p = rowLength + g.EdgeGap - moved->Length;
    moved->Position = p;
  }

  for (TabBarItem& item : bar->Items) {
    // The order sets the priority: moved, then selected, then hovered. Painting picks colours and
    // transparency from this number.
    if (&item == bar->MovedItem) item.Face = 3;
    else if (&item == bar->SelectedItem || item.Selected) item.Face = 2;
    else if (&item == bar->HoverItem) item.Face = 1;
    else item.Face = 0;
    TabBar_LayoutItem(bar, &item);
  }
  bar->NewTabItem.Face = &bar->NewTabItem == bar->HoverItem ? 1 : 0;
  TabBar_LayoutItem(bar, &bar->NewTabItem);
  TabBar_LayoutButtons(bar);
  bar->RedrawPending = 0;
  return 0;
}

// ---------------------------------------------------------------- item geometry

int TabBar_LayoutItem(TabBar* bar, TabBarItem* item) {
  // Turns Position, Length and Row into a box on the canvas and places the contents in it. It
  // reads the output size, so it has to run after a resize, and it measures text, so the font must
  // be selected.
  const TabBarGlobalsRecord& g = TabBar_Values();
  const int64_t W = OutputWidth(), H = OutputHeight();
  const bool vertical = Vertical(bar);
  const bool mirrored = bar->Flags & TabBarFlag_Mirrored;
  const bool reversed = bar->Flags & TabBarFlag_ReverseOrder;
  const double T = double(TextWidth(item->ShownText)) * (vertical ? double(g.VerticalTextFactor) : 1.0);
  const int64_t iw = item->Image ? ImageWidth(int(item->Image)) : 0;
  const int64_t ih = item->Image ? ImageHeight(int(item->Image)) : 0;
  int64_t inner = item->Length - 2 * g.MarginAlong;
  if (TabBar_ShowsClose(*item)) inner -= g.CloseSize + g.Spacing - 4;
  if (item->Flags & TabBarFlag_CheckBox) inner -= g.CheckSize + g.Spacing;
  if (item->Image) inner -= (vertical ? ih : iw) + g.Spacing;
  // Offset of the text within its spare room. With inner = 100 and T = 60, a TextAlignment of -1
  // gives 0, 0 gives 20 and 1 gives 40.
  const double a = (double(inner) - T) * double(bar->TextAlignment + 1) / 2.0;

  if (!vertical) {
    item->Width = item->Length;
    // One pixel more than the row, so neighbouring rows share a border line. With H = 64, a row
    // thickness of 30 and no mirroring, row 0 starts at 34 and row 1 at 4.
    item->Height = bar->RowThickness + 1;
    item->X = reversed ? W - item->Position - item->Length : item->Position;
    item->Y = mirrored ? bar->RowThickness * item->Row : H - bar->RowThickness * (item->Row + 1);
  } else {
    item->Height = item->Length;
    item->Width = bar->RowThickness + 1;
    item->X = mirrored ? bar->RowThickness * item->Row : W - bar->RowThickness * (item->Row + 1);
  }
  const bool down = mirrored != reversed;
  if (vertical) item->Y = down ? item->Position : H - item->Position - item->Length;
  // A selected item grows away from the attached side. The spare EdgeGap in the canvas size is
  // what gives the outermost row room for this.
  if (item->Selected) {
    if (!vertical) {
      item->Height += g.EdgeGap;
      if (!mirrored) item->Y -= g.EdgeGap;
    } else {
      item->Width += g.EdgeGap;
      if (!mirrored) item->X -= g.EdgeGap;
    }
  }
  if (!vertical) {
    item->InsetX = g.MarginAlong;
    item->InsetY = g.MarginAcross;
    item->CloseY = item->Y + (item->Height - g.CloseSize) / 2;
    item->CheckY = item->Y + (item->Height - g.CheckSize) / 2;
    item->ImageY = item->Y + (item->Height - ih) / 2;
    item->TextY = RoundEven(double(item->Y) + double(item->Height - TextHeight("|Äq")) / 2.0);
    if (!reversed) {
      item->CloseX = item->X + item->Width - (g.CloseSize - 3) - item->InsetX;
      item->TextX = RoundEven(double(item->X + item->InsetX) + a);
      if (item->Image) {
        item->ImageX = item->X + item->InsetX;
        item->TextX += iw + g.Spacing;
      }
      if (item->Flags & TabBarFlag_CheckBox) item->TextX += g.CheckSize + g.Spacing;
      // Taken back from the final TextX, so the box sits directly beside the text whatever the
      // alignment. It must follow the image and check box shifts.
      item->CheckX = item->TextX - g.CheckSize - g.Spacing;
    } else {
      item->CloseX = item->X + item->InsetX - 3;
      item->TextX = RoundEven(double(item->X + item->Width) - T - double(item->InsetX) - a);
      if (item->Image) {
        item->ImageX = item->X + item->Width - iw - item->InsetX;
        item->TextX -= iw + g.Spacing;
      }
      if (item->Flags & TabBarFlag_CheckBox) item->TextX -= g.CheckSize + g.Spacing;
      item->CheckX = RoundEven(double(item->TextX) + T + double(g.Spacing));
    }
  } else {
    item->InsetX = g.MarginAcross;
    item->InsetY = g.MarginAlong;
    item->CloseX = item->X + (item->Width - g.CloseSize) / 2;
    item->CheckX = item->X + (item->Width - g.CheckSize) / 2;
    item->ImageX = item->X + (item->Width - iw) / 2;
    const double h = TextHeight("|");
    // The origin of turned text is on the other side of the letters at 270 degrees than at 90.
    // With a width of 30 and h = 14 the offset is 22 when mirrored and 8 otherwise.
    item->TextX = RoundEven(mirrored ? double(item->X) + (double(item->Width) + h) / 2.0
                                     : double(item->X) + (double(item->Width) - h) / 2.0);
    if (down) {
      item->CloseY = item->Y + item->Height - (g.CloseSize - 3) - item->InsetY;
      item->TextY = RoundEven(double(item->Y + item->InsetY) + a);
      if (item->Image) {
        item->ImageY = item->Y + item->InsetY;
        item->TextY += ih + g.Spacing;
      }
      if (item->Flags & TabBarFlag_CheckBox) item->TextY += g.CheckSize + g.Spacing;
      item->CheckY = item->TextY - g.CheckSize - g.Spacing;
      // Text turned by 90 degrees runs upwards, so in this combination its origin is the lower
      // end, T further down. CheckY is taken before this shift because it needs the upper end.
      if (reversed) item->TextY = RoundEven(double(item->TextY) + T);
    } else {
      item->CloseY = item->Y + item->InsetY - 3;
      item->TextY = RoundEven(double(item->Y + item->Height - item->InsetY) - a);
      if (item->Image) {
        item->ImageY = item->Y + item->Height - ih - item->InsetY;
        item->TextY -= ih + g.Spacing;
      }
      if (item->Flags & TabBarFlag_CheckBox) item->TextY -= g.CheckSize + g.Spacing;
      item->CheckY = item->TextY + g.Spacing;
      if (reversed) item->TextY = RoundEven(double(item->TextY) - T);
    }
  }
  // Comes after the contents are placed, so the extra length moves the borders and leaves text,
  // image and buttons where they were. An EdgeGap below 2 gives no growth.
  if (item->Selected && g.EdgeGap / 2) {
    // Grows along the bar at each end whose neighbour is not selected.
    const TabBarItem* previous = nullptr;
    const TabBarItem* next = nullptr;
    for (auto it = bar->Items.begin(); it != bar->Items.end(); ++it)
      if (&*it == item) {
        if (it != bar->Items.begin()) previous = &*std::prev(it);
        if (std::next(it) != bar->Items.end()) next = &*std::next(it);
      }
    // Low means the end with the smaller coordinate. Which neighbour lies there depends on the
    // direction in which the items run.
    const bool lowIsPrevious = vertical ? down : !reversed;
    const TabBarItem* low = lowIsPrevious ? previous : next;
    const TabBarItem* high = lowIsPrevious ? next : previous;
    const int64_t half = g.EdgeGap / 2;
    // References into the item, so the changes below write straight to its box.
    int64_t& start = vertical ? item->Y : item->X;
    int64_t& size = vertical ? item->Height : item->Width;
    if (!low || !low->Selected) {
      start -= half;
      size += half;
    }
    if (!high || !high->Selected) size += half;
  }
  return 0;
}

// Sets centres, not corners. A button whose flag is off keeps its old centre, so readers must test
// the flag before using one.
int TabBar_LayoutButtons(TabBar* bar) {
  const TabBarGlobalsRecord& g = TabBar_Values();
  const int64_t W = OutputWidth(), H = OutputHeight();
  const bool mirrored = bar->Flags & TabBarFlag_Mirrored;
  const bool reversed = bar->Flags & TabBarFlag_ReverseOrder;
  // Centres across the rows and leaves out the EdgeGap strip on the free side. With H = 64 and a
  // gap of 4 that is 34, or 30 when mirrored.
  const int64_t o = mirrored ? -g.EdgeGap : g.EdgeGap;
  // The next arrow lies inside the pinned new-tab item and the popup button, so its centre is
  // moved inwards by n + q.
  const int64_t n = (bar->Flags & TabBarFlag_NewTab) ? bar->NewTabItem.Length + g.EdgeGap : 0;
  bar->PopupSize = g.PopupZone;
  const int64_t q = (bar->Flags & TabBarFlag_PopupButton) ? bar->PopupSize : 0;
  const bool popup = bar->Flags & TabBarFlag_PopupButton;
  const bool prev = bar->Flags & TabBarFlag_PreviousArrow;
  const bool next = bar->Flags & TabBarFlag_NextArrow;
  if (!Vertical(bar)) {
    bar->ArrowWidth = g.ArrowZone;
    bar->ArrowHeight = g.PopupZone;
    const int64_t y = (H + o) / 2;
    if (popup) {
      bar->PopupX = reversed ? bar->PopupSize / 2 : W - bar->PopupSize / 2;
      bar->PopupY = y;
    }
    if (prev) {
      bar->PrevArrowX = reversed ? W - bar->ArrowWidth / 2 : bar->ArrowWidth / 2;
      bar->PrevArrowY = y;
    }
    if (next) {
      bar->NextArrowX = reversed ? bar->ArrowWidth / 2 + n + q : W - bar->ArrowWidth / 2 - n - q;
      bar->NextArrowY = y;
    }
  } else {
    bar->ArrowWidth = g.PopupZone;
    bar->ArrowHeight = g.ArrowZone;
    const bool down = mirrored != reversed;
    const int64_t x = (W + o) / 2;
    if (popup) {
      bar->PopupX = x;
      bar->PopupY = down ? H - bar->PopupSize / 2 : bar->PopupSize / 2;
    }
    if (prev) {
      bar->PrevArrowX = x;
      bar->PrevArrowY = down ? bar->ArrowHeight / 2 : H - bar->ArrowHeight / 2;
    }
    if (next) {
      bar->NextArrowX = x;
      bar->NextArrowY = down ? H - bar->ArrowHeight / 2 - n - q : bar->ArrowHeight / 2 + n + q;
    }
  }
  return 0;
}

// A negative size means the box extends back from x or y: x = 50 with width -20 covers 30 to 49.
// The far edges are excluded, so two adjoining boxes do not both claim the pointer, and an empty
// box contains no point.
int TabBar_PointerInBox(TabBar* bar, int64_t x, int64_t y, int64_t width, int64_t height) {
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  return x <= bar->MouseX && bar->MouseX < x + width && y <= bar->MouseY && bar->MouseY < y + height;
}
