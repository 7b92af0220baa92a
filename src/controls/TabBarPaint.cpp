// Tab bar painting: background, items row by row, base line, edge fades,
// arrows, new-tab item and popup button. Diagonals are smoothed with extra
// lines at a quarter of the colour's alpha instead of antialiasing.
#include <cmath>
#include <vector>

#include "controls/TabBar.h"
#include "foundation/FastString.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

namespace {

uint32_t C(int64_t color) { return uint32_t(color); }
// Replaces the top byte, where the alpha is kept, and leaves the three colour channels alone.
uint32_t WithAlpha(int64_t color, int alpha) { return (C(color) & 0xFFFFFFu) | uint32_t(alpha & 255) << 24; }
// Integer division, so full alpha 255 becomes 63. A colour that is already translucent gets a
// softer edge in proportion.
uint32_t QuarterAlpha(int64_t color) { return WithAlpha(color, int(C(color) >> 24) / 4); }

constexpr int kBlend = DrawingMode_AlphaBlend;
constexpr int kBlendText = DrawingMode_AlphaBlend | DrawingMode_Transparent;

void FilledRun(int64_t x, int64_t y, int64_t w, int64_t h, int64_t color) {
  Box(int(x), int(y), int(w), int(h), C(color));
}

}  // namespace

// Adds channel by channel and stops at 255, so an overflow cannot carry into the next channel:
// 0xF0 + 0x40 gives 0xFF. The bits above the three channels, alpha included, are kept from color.
int64_t TabBar_LightenColor(int64_t color, int64_t amount) {
  int64_t out = color & ~int64_t(0xFFFFFF);
  for (int shift = 0; shift < 24; shift += 8) {
    const int64_t sum = (color >> shift & 255) + (amount >> shift & 255);
    out |= (sum >= 255 ? 255 : sum) << shift;
  }
  return out;
}

// The counterpart of TabBar_LightenColor, with channels stopping at zero: 0x20 less 0x40 gives 0.
int64_t TabBar_DarkenColor(int64_t color, int64_t amount) {
  int64_t out = color & ~int64_t(0xFFFFFF);
  for (int shift = 0; shift < 24; shift += 8) {
    const int64_t diff = (color >> shift & 255) - (amount >> shift & 255);
    out |= (diff > 0 ? diff : 0) << shift;
  }
  return out;
}

// Look 1 puts the light end first and appears raised; other non-zero values, such as the -1 used
// for pressed buttons, swap the ends; 0 draws nothing. Unless look is 0, it leaves the drawing
// mode at kBlendText, whatever was set before.
int TabBar_DrawButtonFace(int64_t x, int64_t y, int64_t width, int64_t height, int look, int64_t color,
                          int vertical) {
  if (look == 0) return 0;
  DrawingMode(DrawingMode_Gradient | kBlendText);
  ResetGradientColors();
  const int64_t light = TabBar_LightenColor(color, 0x404040), dark = TabBar_DarkenColor(color, 0x404040);
  GradientColor(look == 1 ? 0.0 : 1.0, C(light));
  GradientColor(0.5, C(color));
  GradientColor(look == 1 ? 1.0 : 0.0, C(dark));
  if (vertical) LinearGradient(int(x), 0, int(x + width - 1), 0);
  else LinearGradient(0, int(y), 0, int(y + height - 1));
  RoundBox(int(x), int(y), int(width), int(height), 3, 3, C(color));
  DrawingMode(DrawingMode_Outlined | kBlend);
  RoundBox(int(x), int(y), int(width), int(height), 3, 3, WithAlpha(TabBar_Values().BorderColor, 0x80));
  DrawingMode(kBlendText);
  return 0;
}

int TabBar_DrawTriangle(int64_t cx, int64_t cy, int64_t kind, int64_t color, int64_t flags) {
  const bool vertical = flags & TabBarFlag_Vertical;
  const bool mirrored = flags & TabBarFlag_Mirrored;
  const bool reversed = flags & TabBarFlag_ReverseOrder;
  enum { Left, Right, Up, Down } dir;
  // The popup arrow does not depend on the reversed order, while the two scroll arrows follow the
  // direction of the items. A kind other than popup or previous is drawn as next.
  if (kind == TabBarControl_Popup) dir = vertical ? (mirrored ? Left : Right) : Down;
  else if (kind == TabBarControl_Previous) dir = vertical ? (mirrored != reversed ? Up : Down) : (reversed ? Right : Left);
  else dir = vertical ? (mirrored != reversed ? Down : Up) : (reversed ? Left : Right);
  // Half the size centres the triangle on cx or cy. For Left with n = 4 and cx = 10, a is 7, and
  // the strips cover columns 8 to 11 with heights 2, 4, 6 and 8.
  const int64_t n = TabBar_Values().ArrowSize, k = n / 2;
  const uint32_t soft = QuarterAlpha(color);
  switch (dir) {
    case Left: {
      const int64_t a = cx - k - 1;
      for (int64_t i = 1; i <= n; ++i) FilledRun(a + i, cy - i, 1, 2 * i, color);
      // The soft lines run one pixel outside the sloping edges. The tip is two pixels thick, which
      // is why one line starts at cy - 1 and the other at cy.
      LineXY(int(a), int(cy - 1), int(a + n), int(cy - 1 - n), soft);
      LineXY(int(a), int(cy), int(a + n), int(cy + n), soft);
      break;
    }
    case Right: {
      const int64_t a = cx + k;
      for (int64_t i = 1; i <= n; ++i) FilledRun(a - i, cy - i, 1, 2 * i, color);
      LineXY(int(a), int(cy - 1), int(a - n), int(cy - 1 - n), soft);
      LineXY(int(a), int(cy), int(a - n), int(cy + n), soft);
      break;
    }
    case Up: {
      const int64_t b = cy - k - 1;
      for (int64_t i = 1; i <= n; ++i) FilledRun(cx - i, b + i, 2 * i, 1, color);
      LineXY(int(cx - 1), int(b), int(cx - 1 - n), int(b + n), soft);
      LineXY(int(cx), int(b), int(cx + n), int(b + n), soft);
      break;
    }
    case Down: {
      const int64_t b = cy + k;
      for (int64_t i = 1; i <= n; ++i) FilledRun(cx - i, b - i, 2 * i, 1, color);
      LineXY(int(cx - 1), int(b), int(cx - 1 - n), int(b - n), soft);
      LineXY(int(cx), int(b), int(cx + n), int(b - n), soft);
      break;
    }
  }
  return 0;
}

// The far ends are inclusive, so a size of 8 at x = 10 covers 10 to 17. Each diagonal gets a soft
// line on both sides, one pixel shorter so that it stays inside the same square.
int TabBar_DrawCloseMark(int64_t x, int64_t y, int64_t size, int64_t color) {
  const int X = int(x), Y = int(y), s = int(size);
  LineXY(X, Y, X + s - 1, Y + s - 1, C(color));
  LineXY(X, Y + s - 1, X + s - 1, Y, C(color));
  const uint32_t soft = QuarterAlpha(color);
  LineXY(X, Y + 1, X + s - 2, Y + s - 1, soft);
  LineXY(X + 1, Y, X + s - 1, Y + s - 2, soft);
  LineXY(X, Y + s - 2, X + s - 2, Y, soft);
  LineXY(X + 1, Y + s - 1, X + s - 1, Y + 1, soft);
  return 0;
}

// Relies on the box, content positions and Face from the last layout and on the font chosen by the
// caller. It switches drawing modes several times, so a caller that needs a particular mode must
// set it again.
int TabBar_PaintItem(TabBar* bar, TabBarItem* item) {
  const TabBarGlobalsRecord& g = TabBar_Values();
  const bool vertical = bar->Flags & TabBarFlag_Vertical;
  const bool mirrored = bar->Flags & TabBarFlag_Mirrored;
  const int64_t r = bar->Radius;
  int64_t x = item->X, y = item->Y, w = item->Width, h = item->Height;
  // The corners on the attached side are hidden beyond the box.
  if (!vertical) {
    if (mirrored) y -= r + 1;
    else h += r;
  } else {
    if (mirrored) x -= r + 1;
    else w += r;
  }
  ResetGradientColors();
  // The gradient spans the item's own box, not the one extended for the corners, and starts at the
  // free edge, so the light end faces away from the attached side.
  if (!vertical) {
    if (mirrored) LinearGradient(0, int(item->Y + item->Height - 1), 0, int(item->Y));
    else LinearGradient(0, int(item->Y), 0, int(item->Y + item->Height - 1));
  } else {
    if (mirrored) LinearGradient(int(item->X + item->Width - 1), 0, int(item->X), 0);
    else LinearGradient(int(item->X), 0, int(item->X + item->Width - 1), 0);
  }
  const int64_t F = item->FaceColor;
  // A moved item gets a fixed alpha so that the items beneath show through; the others keep the
  // alpha of their face colour. The stop helper applies it to each gradient colour.
  const int alpha = item->Face == 3 ? 0xC0 : int(C(F) >> 24);
  auto stop = [&](double at, int64_t c) { GradientColor(at, WithAlpha(c, alpha)); };
  // Normal and hovered items get a strong four-stop gradient, selected and moved ones a lifted and
  // flatter face, which sets them apart from the rest.
  if (item->Face <= 1) {
    const int64_t B = item->Face == 1 ? TabBar_LightenColor(F, g.HoverLift) : F;
    stop(0.0, TabBar_LightenColor(B, 0x202020));
    stop(0.5, B);
    stop(0.6, TabBar_DarkenColor(B, 0x101010));
    stop(1.0, TabBar_DarkenColor(B, 0x303030));
  } else {
    const int64_t B = TabBar_LightenColor(F, g.SelectLift);
    stop(0.0, TabBar_LightenColor(B, 0x101010));
    stop(0.5, B);
    stop(1.0, TabBar_DarkenColor(B, 0x101010));
  }
  DrawingMode(DrawingMode_Gradient | kBlendText);
  RoundBox(int(x), int(y), int(w), int(h), int(r), int(r), C(F));
  DrawingMode(DrawingMode_Outlined | kBlendText);
  RoundBox(int(x), int(y), int(w), int(h), int(r), int(r), C(g.BorderColor));
  DrawingMode(kBlendText | DrawingMode_NativeText);

  if (vertical) {
    if (item->Image) {
      // The image for vertical bars is made on first use. It is tested again afterwards, so an
      // item still without one is painted with its text alone.
      if (!item->DrawnImage) TabBar_UpdateItemImage(bar, item);
      if (item->DrawnImage) DrawAlphaImage(int(item->DrawnImage), int(item->ImageX), int(item->ImageY));
    }
    DrawRotatedText(int(item->TextX), int(item->TextY), item->ShownText, mirrored ? 270 : 90, C(item->TextColor));
  } else {
    if (item->Image) DrawAlphaImage(int(item->Image), int(item->ImageX), int(item->ImageY));
    DrawText(int(item->TextX), int(item->TextY), item->ShownText, C(item->TextColor));
    if (item == bar->Editor.Item) {
      DrawingMode(DrawingMode_XOr | kBlend);
      // SelLength may be negative when the selection runs back from the caret, so the ends are
      // sorted: caret 5 with length -3 marks characters 2 to 5.
      const int64_t c1 = bar->Editor.Caret, c2 = bar->Editor.Caret + bar->Editor.SelLength;
      const int64_t lo = c1 < c2 ? c1 : c2, hi = c1 < c2 ? c2 : c1;
      const int64_t wa = TextWidth(std::string(Utf8Left(item->Text, size_t(lo < 0 ? 0 : lo))));
      const int64_t wb = TextWidth(std::string(Utf8Left(item->Text, size_t(hi < 0 ? 0 : hi))));
      // Exclusive-or with white inverts what is beneath, so text stays readable in the selection.
      // With no selection wa equals wb and the box is one pixel wide, which serves as the caret.
      Box(int(item->TextX + wa - 1), int(item->TextY), int(wb - wa + 1), TextHeight("|Äq"), 0xFFFFFFFFu);
      DrawingMode(kBlendText);
    }
  }

  if (item->Flags & TabBarFlag_CheckBox) {
    DrawingMode(DrawingMode_Outlined | kBlend);
    const bool hot = bar->HoverCheckBox && bar->HoverItem == item;
    RoundBox(int(item->CheckX), int(item->CheckY), int(g.CheckSize), int(g.CheckSize), 2, 2,
             C(hot ? item->TextColor : g.BorderColor));
    if (item->Checked) {
      DrawingMode(DrawingMode_Gradient | kBlend);
      ResetGradientColors();
      LinearGradient(int(item->CheckX + 2), int(item->CheckY + 2), int(item->CheckX + g.CheckSize - 2),
                     int(item->CheckY + g.CheckSize - 2));
      GradientColor(0.0, WithAlpha(item->TextColor, 0x80));
      GradientColor(0.5, WithAlpha(item->TextColor, 0xC0));
      GradientColor(1.0, WithAlpha(item->TextColor, 0x80));
      // The mark keeps two pixels clear of the frame on each side, hence the size less 4.
      Box(int(item->CheckX + 2), int(item->CheckY + 2), int(g.CheckSize - 4), int(g.CheckSize - 4), C(item->TextColor));
    }
    DrawingMode(kBlendText);
  }

  // Layout reserves the room through TabBar_ShowsClose, so this test has to agree with it;
  // otherwise the mark would be drawn over the text.
  const bool close = (item->Flags & TabBarFlag_CloseButton) ||
                     ((item->Flags & TabBarFlag_CloseOnSelected) && item->Selected);
  if (close) {
    if (bar->HoverClose && bar->HoverItem == item) {
      const int look = bar->PressedClose && bar->PressedItem == item ? -1 : 1;
      TabBar_DrawButtonFace(item->CloseX, item->CloseY, g.CloseSize, g.CloseSize, look, item->FaceColor, vertical);
    }
    // Insets the mark within its button, scaled with the display. At scale 1 a CloseSize of 14
    // leaves a mark of 8, three pixels in from each side.
    const int64_t three = std::lround(3 * DpiScale()), six = std::lround(6 * DpiScale());
    TabBar_DrawCloseMark(item->CloseX + three, item->CloseY + three, g.CloseSize - six, item->TextColor);
  }
  return 0;
}

namespace {

// Under the pointer the arrow gets a button face and the full text colour; otherwise it is drawn
// alone with loneAlpha. The cx and cy values are centres from TabBar_LayoutButtons, while the face
// needs a corner, hence the halves.
void PaintControl(TabBar* bar, int64_t code, int64_t cx, int64_t cy, int64_t w, int64_t h, int loneAlpha) {
  const TabBarGlobalsRecord& g = TabBar_Values();
  if (bar->HoverControl == code) {
    TabBar_DrawButtonFace(cx - w / 2, cy - h / 2, w, h, bar->PressedControl == bar->HoverControl ? -1 : 1,
                          g.FaceColor, bar->Flags & TabBarFlag_Vertical ? 1 : 0);
    TabBar_DrawTriangle(cx, cy, code, g.TextColor, bar->Flags);
  } else {
    TabBar_DrawTriangle(cx, cy, code, WithAlpha(g.TextColor, loneAlpha), bar->Flags);
  }
}

// Uses the gradient stops already set by the caller. The colour is clear at from and solid at to,
// so from must be the side facing the items.
void Fade(int64_t x, int64_t y, int64_t w, int64_t h, int64_t from, int64_t to, bool alongX) {
  if (alongX) LinearGradient(int(from), 0, int(to), 0);
  else LinearGradient(0, int(from), 0, int(to));
  Box(int(x), int(y), int(w), int(h), C(TabBar_Values().BarColor));
}

}  // namespace

// Needs a finished layout, since it paints from stored boxes, flags and Shift without working them
// out again. Later painting covers earlier, so the order of the steps decides what ends up on top.
int TabBar_PaintBar(TabBar* bar) {
  const TabBarGlobalsRecord& g = TabBar_Values();
  const int64_t W = OutputWidth(), H = OutputHeight();
  const bool vertical = bar->Flags & TabBarFlag_Vertical;
  const bool mirrored = bar->Flags & TabBarFlag_Mirrored;
  const bool reversed = bar->Flags & TabBarFlag_ReverseOrder;
  DrawingFont(int(bar->FontId));
  DrawingMode(DrawingMode_Default);
  Box(0, 0, int(W), int(H), C(g.BarColor));
  DrawingMode(kBlend);

  std::vector<TabBarItem*> items;
  for (TabBarItem& item : bar->Items) items.push_back(&item);
  int64_t at = int64_t(items.size()) - 1;
  // Goes from the highest row down and backwards through the items, so row 0 and earlier items
  // overlap the others. This works because Row does not fall along the list.
  for (int64_t row = bar->RowCount - 1; row >= 0; --row) {
    const int64_t start = at;
    // Testing for at least this row, not equality, also catches items in rows beyond RowCount,
    // which can lag behind the layout while a resize is put off.
    for (int64_t i = start; i >= 0 && items[size_t(i)]->Row >= row; --i) {
      TabBarItem* item = items[size_t(i)];
      if (item->Visible && !item->Selected && item != bar->MovedItem) TabBar_PaintItem(bar, item);
    }
    if ((bar->Flags & TabBarFlag_NewTab) && !(bar->Flags & TabBarFlag_NextArrow) && bar->NewTabItem.Row == row)
      TabBar_PaintItem(bar, &bar->NewTabItem);
    // Drawn between the unselected and the selected items of row 0, so a selected item covers the
    // line and looks joined to the content beside it.
    if (row == 0 && (bar->Flags & TabBarFlag_BaseLine)) {
      DrawingMode(kBlend);
      if (vertical) Box(mirrored ? 0 : int(W - 1), 0, 1, int(H), C(g.BorderColor));
      else Box(0, mirrored ? 0 : int(H - 1), int(W), 1, C(g.BorderColor));
    }
    // The second walk covers the same items but advances at, which leaves it on the last item of
    // the next lower row for the following pass.
    for (at = start; at >= 0 && items[size_t(at)]->Row >= row; --at) {
      TabBarItem* item = items[size_t(at)];
      if (item->Visible && item->Selected && item != bar->MovedItem) TabBar_PaintItem(bar, item);
    }
    if (bar->MovedItem && bar->MovedItem->Row == row) TabBar_PaintItem(bar, bar->MovedItem);
  }

  DrawingMode(DrawingMode_Gradient | kBlend);
  ResetGradientColors();
  GradientColor(0.0, WithAlpha(g.BarColor, 0));
  GradientColor(0.5, WithAlpha(g.BarColor, 0xA0));
  GradientColor(1.0, WithAlpha(g.BarColor, 0xFF));
  // The same sum that layout uses for the first full item when scrolled, so the fade ends where
  // that item begins.
  const int64_t ls = g.EdgeGap + g.ArrowZone + g.FadeLength, f = g.FadeLength;
  const bool down = mirrored != reversed;
  if ((bar->Flags & TabBarFlag_PreviousArrow) && bar->Shift != 0) {
    if (!vertical && !reversed) Fade(0, 0, ls, H, ls, ls - f, true);
    else if (!vertical) Fade(W - ls, 0, ls, H, W - ls, W - ls + f, true);
    else if (down) Fade(0, 0, W, ls, ls, ls - f, false);
    else Fade(0, H - ls, W, ls, H - ls, H - ls + f, false);
  }
  if ((bar->Flags & TabBarFlag_NextArrow) && bar->Shift < bar->LastShift) {
    // The fade at the far end also has to reach behind the pinned new-tab item and the popup
    // button. With ls = 40, a new-tab length of 30, a gap of 4 and a popup zone of 20, le is 94.
    int64_t le = ls;
    if (bar->Flags & TabBarFlag_NewTab) le += bar->NewTabItem.Length + g.EdgeGap;
    if (bar->Flags & TabBarFlag_PopupButton) le += g.PopupZone;
    if (!vertical && !reversed) Fade(W - le, 0, le, H, W - le, W - le + f, true);
    else if (!vertical) Fade(0, 0, le, H, le, le - f, true);
    else if (down) Fade(0, H - le, W, le, H - le, H - le + f, false);
    else Fade(0, 0, W, le, le, le - f, false);
  }

  // Leaves gradient mode before the arrows, whose strips and lines need plain colours. They come
  // after the fades, which would otherwise cover them. An arrow with nothing left to scroll to is
  // drawn much fainter.
  DrawingMode(kBlend);
  if (bar->Flags & TabBarFlag_PreviousArrow)
    PaintControl(bar, TabBarControl_Previous, bar->PrevArrowX, bar->PrevArrowY, bar->ArrowWidth, bar->ArrowHeight,
                 bar->Shift > 0 ? 0x80 : 0x20);
  if (bar->Flags & TabBarFlag_NextArrow)
    PaintControl(bar, TabBarControl_Next, bar->NextArrowX, bar->NextArrowY, bar->ArrowWidth, bar->ArrowHeight,
                 bar->Shift < bar->LastShift ? 0x80 : 0x20);
  // When pinned, the new-tab item lies inside the faded strip, so it is skipped in the row loop
  // and painted here on top.
  if ((bar->Flags & TabBarFlag_NewTab) && (bar->Flags & TabBarFlag_NextArrow)) TabBar_PaintItem(bar, &bar->NewTabItem);
  if (bar->Flags & TabBarFlag_PopupButton)
    PaintControl(bar, TabBarControl_Popup, bar->PopupX, bar->PopupY, bar->PopupSize, bar->PopupSize, 0x80);
  DrawingMode(kBlendText);
  return 0;
}
