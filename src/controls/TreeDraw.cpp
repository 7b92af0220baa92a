// Tree control drawing: the full repaint with column fitting, the header, the
// progress pictures, the row lookups by mouse position, and the switch-off
// when the canvas cannot be drawn on.
#include "controls/TreeControl.h"

#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/gui/GuiRecords.h"
#include "platform/Process.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

#include <cmath>
#include <cstdlib>

// Paints a tree onto its canvas from top to bottom and stores in the rows it places the position
// they were drawn at, which the mouse lookups read afterwards. The record's treeHeight is the
// cursor of that walk: a row takes its position from it and moves it one line on. Drawing also
// measures the text, and the widths found shape the next pass, so a fitted repaint calls itself
// until the widths settle. Lookup results are therefore as old as the last repaint.
void (*TreeViewEx_EndProcess)() = [] { std::exit(0); };

namespace {

constexpr uint32_t kConnectorColour = RGB(170, 170, 170);

// The customization colours carry no alpha, so it is filled in here: 0x00AAAAAA becomes
// 0xFFAAAAAA.
uint32_t Opaque(uint32_t rgb) { return rgb | 0xFF000000u; }
int I(int64_t v) { return static_cast<int>(v); }

// The mode is tested first because a statistics tree has no toggle and its SwitchId stays 0.
bool FilterDown(const ct_main* t) { return t->mode == TreeMode_Awards && GetGadgetState(I(t->SwitchId)) != 0; }

uint32_t RowBackground(const ct_main* t, const ct_entry* e, int level) {
  const ct_customizing& c = t->customization;
  if (level == 0) return e->oddline == 1 ? c.alternatebackgroundColor : c.backgroundColor;
  return e->oddline == 1 ? c.alternatebackgroundColorLevel1 : c.backgroundColorLevel1;
}

// Text colour of a colour code below the top level (and of an awards tree's top-level rows).
uint32_t CodeColour(const ct_main* t, int64_t code) {
  const ct_customizing& c = t->customization;
  switch (code) {
    case RowColour_Worked: return c.foregroundColorWorked;
    case RowColour_Applied: return c.foregroundColorApplied;
    case RowColour_NotWorked: return c.foregroundColorNotWorked;
    // In a statistics tree code 0 shares the not-worked colour; only an awards tree gives it the
    // plain one.
    default: return t->mode == TreeMode_Statistics ? c.foregroundColorNotWorked : c.foregroundColor;
  }
}

uint32_t RowTextColour(const ct_main* t, const ct_entry* e, int level) {
  if (level > 0) return CodeColour(t, e->itemDataPtr);
  // Top-level rows of a statistics tree ignore their code, and so does a not-worked award.
  if (t->mode == TreeMode_Statistics || e->itemDataPtr == RowColour_NotWorked) return t->customization.foregroundColor;
  return CodeColour(t, e->itemDataPtr);
}

// Slots with a measured width take it and line up; returns the sum of the measured widths.
int64_t FitPass(ct_main* t) {
  int64_t sum = 0;
  for (int64_t i = 0; i <= t->headerCount && i < 3; ++i) {
    ct_header& h = t->header[i];
    // A slot nothing has been measured for keeps the width it was created with and adds nothing to
    // the sum.
    if (h.maxWidth <= 0) continue;
    h.width = h.maxWidth;
    // Measured widths of 120, 80 and 60 put the slots at 0, 120 and 200 and return 260.
    if (i > 0) h.position = t->header[i - 1].position + t->header[i - 1].width;
    sum += h.maxWidth;
  }
  return sum;
}

int64_t WidthsBefore(const ct_main* t, int64_t slot) {
  int64_t start = 0;
  for (int64_t i = 0; i < slot; ++i) start += t->header[i].width;
  return start;
}

void Measured(ct_header& h, int64_t end, int64_t start) {
  if (end - start > h.maxWidth) h.maxWidth = end - start;
}

int CentredX(const ct_header& h, const std::string& text) {
  // A 40 pixel text in a 100 pixel slot at 120 starts at 152. A text wider than its slot starts
  // left of it, so its measured end grows the slot over several passes: 140 pixels in a slot of
  // 100 give 122, then 133, and settle at 144.
  return static_cast<int>(h.position + (h.width - TextWidth(text)) / 2.0 + 2.5);
}

void DrawColumns(ct_main* t, ct_entry* e, int level) {
  if (t->headerCount < 1) return;
  const int64_t y = t->treeHeight - t->scrollY;
  const uint32_t back = RowBackground(t, e, level);
  // Clears from the first data slot rightwards, which also cuts off row text that ran out of slot
  // 0; that text must be drawn before this call.
  Box(I(t->header[1].position), I(y), I(t->width), I(t->lineHeight), Opaque(back));
  for (size_t k = 1; k <= e->columns.size() && k < 3; ++k) {
    const ct_column& cell = e->columns[k - 1];
    ct_header& slot = t->header[k];
    const int64_t start = WidthsBefore(t, static_cast<int64_t>(k));
    Box(I(slot.position), I(y), I(slot.width), I(t->lineHeight), Opaque(back));
    int64_t end = 0;
    // Only top-level rows show pictures. When the image is no longer valid the cell stays empty,
    // without falling back to its text.
    if (level == 0 && cell.imageId > 0) {
      if (IsImage(I(cell.imageId))) {
        DrawingMode(DrawingMode_AlphaBlend);
        DrawImage(I(cell.imageId), I(slot.position), I(y), I(slot.width), I(t->lineHeight));
        DrawingMode(DrawingMode_Default);
      }
      // A picture is stretched to its slot and has no width of its own to measure, so it asks for
      // 110 logical units, 165 pixels at a scale of 1.5.
      end = slot.position + std::llround(110 * DpiScale());
    } else {
      const uint32_t front = level == 0 ? t->customization.foregroundColor : CodeColour(t, cell.itemDataPtr);
      end = DrawText(CentredX(slot, cell.text), I(y), cell.text, Opaque(front), Opaque(back));
    }
    Measured(slot, end, start);
  }
}

void DrawHeader(ct_main* t) {
  const ct_customizing& c = t->customization;
  for (int64_t i = 0; i <= t->headerCount && i < 3; ++i) {
    ct_header& h = t->header[i];
    const int64_t start = WidthsBefore(t, i);
    int64_t end = 0;
    if (i == 0) {
      Box(I(h.position), 0, I(h.width), I(t->lineHeight), Opaque(c.headerBackroundColor));
      end = DrawText(I(h.position + 5), 0, h.text, Opaque(c.headerForegroundColor), Opaque(c.headerBackroundColor));
    } else {
      Box(I(h.position + 1), 0, I(h.width - 1), I(t->lineHeight), Opaque(c.headerBackroundColor));
      const int after =
          DrawText(CentredX(h, h.text), 0, h.text, Opaque(c.headerForegroundColor), Opaque(c.headerBackroundColor));
      end = t->mode == TreeMode_Statistics ? after : 100;  // awards: captions never widen data columns
    }
    Line(I(h.position + h.width), 0, 1, I(t->height), Opaque(c.lineColor));
    Measured(h, end, start);
  }
  // headerCount follows the longest row added and may exceed the three slots there are.
  const ct_header& last = t->header[std::min<int64_t>(t->headerCount, 2)];
  const int64_t e = last.position + last.width + 1;
  Box(I(e), 0, I(t->width - e), I(t->lineHeight), Opaque(c.headerBackroundColor));
  // Row backgrounds reach the full tree width; this wipes what they left to the right of the last
  // column.
  Box(I(e), I(t->lineHeight + 1), I(t->width - e), I(t->height), Opaque(c.backgroundColor));
  Line(0, I(t->lineHeight), I(t->width), 1, Opaque(c.lineColor));
  t->treeWidth = e + 1;
}

void DrawSubtree(ct_main* t, TreeRows& entries, int level) {
  const int64_t indent = t->lineHeight + 5;
  const bool down = FilterDown(t);
  for (auto& row : entries) {
    ct_entry* e = row.get();
    const int64_t y = t->treeHeight - t->scrollY;
    const int64_t x = level * indent;
    // With the toggle up a "100.00" row is skipped and an "87.50" row shown; pressed, the reverse.
    // A skipped row takes its children with it and uses neither height nor a line of the scroll
    // range.
    if (t->mode == TreeMode_Awards && level == 0 && (e->itemDataStr == "100.00") != down) continue;
    // With 20 pixel lines a row at -20 is still drawn and one at -21 is not.
    if (-t->lineHeight <= y && y < t->height) {
      const uint32_t back = RowBackground(t, e, level);
      Box(I(level == 0 ? indent : x), I(y), I(t->header[0].width), I(t->lineHeight), Opaque(back));
      // Scrolling is already subtracted, so these compare directly with mouse positions on the
      // canvas.
      e->x = x, e->y = y;
      int64_t tx = x;
      DrawingMode(DrawingMode_AlphaBlend);
      if (!e->childs.empty()) {
        DrawImage(I(e->status == 1 ? t->image_expanded : t->image_collapsed), I(tx), I(y), I(t->lineHeight), I(t->lineHeight));
        tx += t->lineHeight + 5;
      }
      if (e->imageId > 0) {
        DrawImage(I(e->imageId), I(tx), I(y), I(t->lineHeight), I(t->lineHeight));
        tx += t->lineHeight + 5;
      }
      DrawingMode(DrawingMode_Default);
      const int after = DrawText(I(tx), I(y), e->text, Opaque(RowTextColour(t, e, level)), Opaque(back));
      // Slot 0 starts at 0, so the end of the text is itself the width needed, indent and pictures
      // included.
      if (after > t->header[0].maxWidth) t->header[0].maxWidth = after;
      DrawColumns(t, e, level);
    } else {
      e->x = e->y = -1;
    }
    // Rows outside the view count too, since the scroll range and the rows below depend on them.
    t->treeHeight += t->lineHeight;
    t->lineCount += 1;
    if (e->childs.empty()) continue;
    if (e->status == 1) {
      DrawSubtree(t, e->childs, level + 1);
      // y + scrollY is the cursor before this row, so h covers the row and all it shows below.
      // With 20 pixel lines and two leaf children h is 60 and l is 30: the line runs from y + 20
      // to y + 50, the middle of the last child.
      const int64_t h = t->treeHeight - (y + t->scrollY);
      const int64_t l = static_cast<int64_t>(std::nearbyint(h - 1.5 * t->lineHeight));
      const int64_t cx = level * indent + t->lineHeight / 2;
      if (l > 0) Line(I(cx), I(y + t->lineHeight), 1, I(l), Opaque(kConnectorColour));
      Line(I(cx), I(y + t->lineHeight + l), I(t->lineHeight / 2), 1, Opaque(kConnectorColour));
    } else {
      for (auto& c : e->childs) c->x = c->y = -1;
    }
  }
  // The header comes last so that it covers rows scrolled up beneath it.
  if (level == 0 && t->headerCount > 0) DrawHeader(t);
}

// The control cannot draw: later runs go without it, and this one starts anew.
void SwitchOff() {
  Settings_SetMember("TVE", 1);
  RestartProgram();
  // The default does not return. A replacement may, and the repaint then ends without having
  // drawn.
  TreeViewEx_EndProcess();
}

void PlaceGadgets(ct_main* t, bool all) {
  const int buttonH = GuiMetrics->ButtonHeight;
  // The canvas takes its size in device pixels but its position in gadget units. Canvas and window
  // are sized whatever all says; it governs the heights and vertical places of the other gadgets.
  ResizeCanvasDevice(I(t->gadgetId), TreeViewEx_Logical(t->x), TreeViewEx_Logical(t->y), I(t->treeWidth), I(t->height));
  ResizeGadget(I(t->vScrollId), TreeViewEx_Logical(t->treeWidth), Gui_Ignore, Gui_Ignore, all ? TreeViewEx_Logical(t->height) : Gui_Ignore);
  const int64_t closeX = t->mode == TreeMode_Statistics ? (t->width - t->btnWidth) / 2 : t->width - t->btnWidth - 10;
  ResizeGadget(I(t->ButtonId), TreeViewEx_Logical(closeX), all ? TreeViewEx_Logical(t->height + 10) : Gui_Ignore, Gui_Ignore, Gui_Ignore);
  if (all && t->mode == TreeMode_Awards) ResizeGadget(I(t->SwitchId), TreeViewEx_Logical(10), TreeViewEx_Logical(t->height + 10), Gui_Ignore, Gui_Ignore);
  ResizeWindow(I(t->WindowID), Gui_Ignore, Gui_Ignore, TreeViewEx_Logical(t->width), TreeViewEx_Logical(t->height) + buttonH + 20);
}

}  // namespace

void TreeViewEx_Redraw(ct_main* t, int relayout) {
  TreeFaultScope fault;
  // Fitting needs data cells: a tree without them keeps its one column as wide as the tree.
  const bool fit = (t->flags & TreeFlag_FitColumns) != 0 && t->headerCount > 0;
  int64_t before = 0;
  // Without data columns no header is drawn, so rows start at 0 instead of one line down.
  if (t->headerCount == 0) {
    t->header[0].width = t->width;
    t->treeHeight = 0;
  } else {
    if (fit) before = FitPass(t);
    t->treeHeight = t->lineHeight;
  }
  t->treeWidth = 0;
  t->lineCount = 0;
  if (!StartDrawing(CanvasOutput(I(t->gadgetId)))) return SwitchOff();
  DrawingFont(Fonts ? Fonts->Bold : -1);
  DrawingMode(DrawingMode_Default);
  Box(0, 0, OutputWidth(), OutputHeight(), Opaque(t->customization.backgroundColor));
  DrawSubtree(t, t->childs, 0);
  StopDrawing();
  if (fit) {
    const int64_t after = FitPass(t);
    // A differing sum means the picture was painted with outdated widths: 200 before and 230 after
    // leads to another pass. That pass runs with relayout 0, so it repeats only while widths still
    // change; maxWidth never shrinking lets this come to rest.
    if (after != before || relayout == 1) {
      t->width = after + t->scbW;
      t->treeWidth = after;
      PlaceGadgets(t, after == before);
      return TreeViewEx_Redraw(t, 0);
    }
  }
  SetGadgetAttribute(I(t->vScrollId), GadgetAttr_Maximum, t->lineCount);
  SetGadgetAttribute(I(t->vScrollId), GadgetAttr_Minimum, 0);
  // The scroll bar counts lines, which its handler multiplies by lineHeight. A 400 pixel tree with
  // 20 pixel lines has a page of 19, one line being left for the header.
  SetGadgetAttribute(I(t->vScrollId), GadgetAttr_PageLength, t->height / t->lineHeight - 1);
}

int TreeViewEx_MakeProgressImage(ct_main* t, int w, int h, double percent, int64_t oddline) {
  // For 110 x 20, m is 10 and b is 100: the bar is 10 high and starts at (5, 5), and 50 percent
  // fills 50 pixels.
  const int m = h / 2, b = w - m;
  const int image = CreateImage(Gui_Any, w, h, ImageDepth_24);
  // If drawing cannot start, the image still exists and is returned for the caller to free.
  if (!image || !StartDrawing(ImageOutput(image))) return image;
  const ct_customizing& c = t->customization;
  DrawingMode(DrawingMode_Default);
  Box(0, 0, w, h, Opaque(oddline == 1 ? c.alternatebackgroundColor : c.backgroundColor));
  Box(m / 2, (h - m) / 2, b, m, Opaque(c.backgroundColor));
  const int fill = static_cast<int>(percent * b / 100);
  if (fill > 0) {
    DrawingMode(DrawingMode_Gradient);
    ResetGradientColors();
    GradientColor(0, Opaque(c.foregroundColorGradientStart));
    GradientColor(1, Opaque(c.foregroundColorGradientEnd));
    // The gradient spans a whole bar's length, so a low percentage shows mainly the start colour.
    LinearGradient(m, 0, m + b, 0);
    Box(m / 2, (h - m) / 2, fill, m);
  }
  DrawingMode(DrawingMode_Outlined);
  Box(m / 2, (h - m) / 2, b, m, Opaque(c.foregroundColor));
  StopDrawing();
  return image;
}

ct_entry* TreeViewEx_WalkRows(ct_main* t, TreeRows& entries, int64_t mouseX, int64_t mouseY) {
  const int64_t wanted = FilterDown(t) ? 1 : 0;
  for (auto& row : entries) {
    ct_entry* e = row.get();
    // Only the height decides, so a hit anywhere along the line counts. Both edges are included:
    // with rows at 20 and 40, a mouse at 40 finds the upper one, which is walked first.
    if (e->x != -1 && e->y != -1 && e->y <= mouseY && mouseY <= e->y + t->lineHeight &&
        (t->mode != TreeMode_Awards || e->fullfilled == wanted))
      return e;
    // Children are searched even if their parent did not match, as it may be scrolled out while
    // they are in view.
    if (ct_entry* below = TreeViewEx_WalkRows(t, e->childs, mouseX, mouseY)) return below;
  }
  return nullptr;
}

ct_entry* TreeViewEx_FindRow(ct_main* t, TreeRows& entries, int64_t mouseX, int64_t mouseY) {
  // The entries passed in are never returned themselves, only rows below them.
  for (auto& row : entries)
    if (!row->childs.empty())
      if (ct_entry* e = TreeViewEx_WalkRows(t, row->childs, mouseX, mouseY)) return e;
  return nullptr;
}
