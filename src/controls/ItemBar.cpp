// Item bar: record and operations, text preparation, layout, painting and
// pointer handling. Every change lays out and paints the whole bar at once.
#include "controls/ItemBar.h"

#include <algorithm>
#include <cmath>

#include "foundation/FastString.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "core/Utilities.h"

namespace {

// Keeps a toolbar's record behind a canvas gadget and turns changes and pointer events into layout
// and paint. The handle callers hold is the record's address, and the canvas carries the same
// value as its gadget data, which is how the callback finds its bar. A new button is measured by
// IBG_PrepareText, numbered by IBG_Renumber, placed by IBG_Layout and painted by IBG_Draw, in that
// order, since each step reads what the earlier ones stored. IBG_OnCanvasEvent tracks hover and
// press by list position and posts the resulting events to the window.
bool HasCanvas(const ItemBar* bar) { return bar && IsGadget(int(bar->canvas)); }

// Gives null for handle 0 and for a bar whose canvas gadget no longer exists, so callers need one
// test. The handle is dereferenced to read the canvas, so it must be 0 or the address of a live
// record.
ItemBar* Bar(int64_t handle) {
  ItemBar* bar = IBG_Of(handle);
  return HasCanvas(bar) ? bar : nullptr;
}

// Bar colours are stored as 0x00BBGGRR, while the drawing calls here are given a full alpha byte:
// 0x00C0C0C0 becomes 0xFFC0C0C0.
uint32_t OpaqueRgb(int64_t rgb) { return uint32_t(rgb) | 0xFF000000u; }

int64_t Mix(int64_t a, int64_t b, double wa) {
  int64_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double v = wa * double(a >> shift & 255) + (1 - wa) * double(b >> shift & 255);
    out |= int64_t(std::nearbyint(v)) << shift;
  }
  return out;
}

// Reads the frame, back and text colours, so those must be set first. The disabled text colour is
// a grey: 40% text and 60% background, averaged over the three channels. Black text on a
// background of 240 per channel gives sums of 144, 288 and 432, so grey 144.
void DeriveColors(ItemBar* bar) {
  bar->hoverColor = Mix(bar->frameColor, bar->backColor, 0.2);
  bar->pressedColor = Mix(bar->frameColor, bar->backColor, 0.3);
  auto ch = [](int64_t c, int shift) { return double(c >> shift & 255); };
  // s1, s2 and s3 are one running sum, rounded after each channel; only s3 holds all three.
  const double s1 = std::nearbyint(0.4 * ch(bar->textColor, 0) + 0.6 * ch(bar->backColor, 0));
  const double s2 = std::nearbyint(s1 + 0.4 * ch(bar->textColor, 8) + 0.6 * ch(bar->backColor, 8));
  const double s3 = std::nearbyint(s2 + 0.4 * ch(bar->textColor, 16) + 0.6 * ch(bar->backColor, 16));
  const int64_t grey = int64_t(s3) / 3;
  bar->disabledTextColor = grey | grey << 8 | grey << 16;
}

// Strips spaces only; IBG_PrepareText has already turned tabs into spaces. Text of nothing but
// spaces must return early, because substr throws when its start is npos.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Yields one more line than there are breaks, which matches lineCount: an empty caption gives one
// empty line, and a trailing break gives a last empty line.
std::vector<std::string> Lines(const std::string& caption) {
  std::vector<std::string> lines(1);
  for (char c : caption) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

// Position -1 appends, and itemCount itself is a valid position, meaning the end. Returns the list
// position, or -1 with nothing inserted. Numbering and layout are left to the caller.
int AddItem(int64_t handle, int position, ItemBarItem item) {
  ItemBar* bar = Bar(handle);
  if (!bar) return -1;
  if (position == -1) position = int(bar->itemCount);
  if (position < 0 || position > bar->itemCount) return -1;
  bar->items.insert(bar->items.begin() + position, std::move(item));
  ++bar->itemCount;
  return position;
}

// Position of the button named by number, or -1.
ItemBarItem* Button(ItemBar* bar, int number) {
  // The pointer handed back points into the items vector, so it holds only until the next
  // insertion.
  const int64_t at = IBG_FindItem(reinterpret_cast<int64_t>(bar), number);
  if (at < 0 || bar->items[size_t(at)].kind != IBG_Button) return nullptr;
  return &bar->items[size_t(at)];
}

// Callers pass the button's current fill as back, so the text's background matches the highlight
// beneath it.
void DrawTextLine(int64_t x, int64_t y, const std::string& text, int64_t front, int64_t back) {
  DrawingMode(DrawingMode_Default);
  DrawText(int(x), int(y), text, OpaqueRgb(front), OpaqueRgb(back));
}

}  // namespace

ItemBar* IBG_Of(int64_t handle) { return reinterpret_cast<ItemBar*>(handle); }

// Returns 0 with nothing left allocated when the window or the canvas fails: the window is tested
// before the record is made, and the record is deleted if no canvas comes back.
int64_t IBG_Create(int x, int y, int width, int height, int displayMode, int window) {
  if (window == -1) window = 0;
  if (!IsWindow(window)) return 0;
  auto* bar = new ItemBar();
  const int canvas = CanvasGadget(Gui_Any, x, y, width, height, 0);
  if (!canvas) {
    delete bar;
    return 0;
  }
  const auto handle = reinterpret_cast<int64_t>(bar);
  SetGadgetData(canvas, handle);
  // Must be set before IBG_Layout, because Bar rejects a record whose canvas is not a gadget and
  // the field starts at -1.
  bar->canvas = canvas;
  bar->window = window;
  // Mode 0 shows images, 1 captions, 2 the image above its caption.
  bar->displayMode = displayMode == -1 ? 0 : displayMode;
  bar->backColor = Gui_SystemColor(SysColor_Menu);
  bar->textColor = Gui_SystemColor(SysColor_MenuText);
  bar->separatorColor = Gui_SystemColor(SysColor_ButtonShadow);
  bar->frameColor = Gui_SystemColor(SysColor_MenuHighlight);
  bar->selectedColor = Gui_SystemColor(SysColor_3DLight);
  DeriveColors(bar);
  IBG_Layout(handle, 1);
  // Bound last, when the record is complete and has been laid out.
  BindGadgetEvent(canvas, IBG_OnCanvasEvent);
  return handle;
}

// Returns the list position, not the button number. Appended after a button and a separator, a new
// button returns 2 although its number is 1.
int IBG_AddButton(int64_t handle, const std::string& text, int image, int64_t data1, int64_t data2, int position) {
  ItemBar* bar = Bar(handle);
  if (!bar) return -1;
  ItemBarItem item;
  item.kind = IBG_Button;
  item.caption = text;
  // In mode 0 the caption is not painted, so it also serves as the tooltip. Only the mode at the
  // time of adding counts; a later change of mode leaves the tooltip alone.
  if (bar->displayMode == 0) item.tooltip = text;
  item.image = image;
  item.data1 = data1;
  item.data2 = data2;
  // An id that is not an image becomes -1, the value IBG_Draw skips, and the sizes stay 0 so that
  // layout reserves no room for it.
  if (image != -1) {
    if (IsImage(image)) {
      item.imageWidth = ImageWidth(image);
      item.imageHeight = ImageHeight(image);
    } else {
      item.image = -1;
    }
  }
  const int at = AddItem(handle, position, std::move(item));
  if (at < 0) return -1;
  IBG_PrepareText(handle, at);
  // Must come before the layout, which also paints: a new item's number is -1, the same value
  // selectedButton has for no selection, so an unnumbered button could be painted as selected.
  IBG_Renumber(handle);
  IBG_Layout(handle, 1);
  return at;
}

// No renumbering is needed, since separators carry no button number and inserting one leaves the
// order of the buttons as it was.
int IBG_AddSeparator(int64_t handle, int position) {
  ItemBarItem item;
  item.kind = IBG_Separator;
  const int at = AddItem(handle, position, item);
  if (at >= 0) IBG_Layout(handle, 1);
  return at;
}

int IBG_AddSpacer(int64_t handle, int width, int position) {
  ItemBarItem item;
  item.kind = IBG_Spacer;
  // For a spacer contentWidth is its fixed width; any negative width is stored as -1, which marks
  // it flexible and lets IBG_Layout give it spare room.
  item.contentWidth = width >= 0 ? width : -1;
  const int at = AddItem(handle, position, item);
  if (at >= 0) IBG_Layout(handle, 1);
  return at;
}

// Counts buttons only: button, separator, button become 0, -1, 1, with buttonCount 2. Inserting a
// button therefore raises the numbers of those behind it.
int64_t IBG_Renumber(int64_t handle) {
  ItemBar* bar = IBG_Of(handle);
  if (!bar) return 0;
  int64_t counter = 0;
  for (ItemBarItem& item : bar->items) item.number = item.kind == IBG_Button ? counter++ : -1;
  bar->buttonCount = counter;
  return counter;
}

int64_t IBG_FindItem(int64_t handle, int number) {
  ItemBar* bar = IBG_Of(handle);
  if (!bar) return -1;
  // With no buttons this gives -1 again, which the range test below refuses.
  if (number == -1) number = int(bar->buttonCount - 1);
  if (number < 0 || number >= bar->buttonCount) return -1;
  for (size_t i = 0; i < bar->items.size(); ++i)
    if (bar->items[i].number == number) return int64_t(i);
  return -1;
}

int IBG_SetItemImage(int64_t handle, int image, int button) {
  ItemBar* bar = Bar(handle);
  if (!bar) return 0;
  if (ItemBarItem* item = Button(bar, button)) {
    item->image = image;
    IBG_Layout(handle, 1);
  }
  return 0;
}

// Mode 1 or -1 sets the tooltip, any other value the caption. The text is prepared and measured
// again before the layout, which relies on the new width and line count.
int IBG_SetItemText(int64_t handle, const std::string& text, int button, int mode) {
  ItemBar* bar = Bar(handle);
  if (!bar) return 0;
  if (mode == -1) mode = 1;
  const int64_t at = IBG_FindItem(handle, button);
  if (at < 0 || bar->items[size_t(at)].kind != IBG_Button) return 0;
  ItemBarItem& item = bar->items[size_t(at)];
  (mode == 1 ? item.tooltip : item.caption) = text;
  IBG_PrepareText(handle, at);
  IBG_Layout(handle, 1);
  return 0;
}

// Returns the text as prepared, not as passed in: captions come back trimmed with "\n" as the line
// break, tooltips with spaces in place of breaks.
std::string IBG_GetItemText(int64_t handle, int button, int mode) {
  ItemBar* bar = IBG_Of(handle);
  if (!bar) return {};
  ItemBarItem* item = Button(bar, button);
  if (!item) return {};
  return mode == 1 || mode == -1 ? item->tooltip : item->caption;
}

// The place comes from the last layout. 0 is also the answer when there is no such button, so it
// does not prove that the button exists.
int IBG_GetItemX(int64_t handle, int button) {
  ItemBar* bar = IBG_Of(handle);
  ItemBarItem* item = bar ? Button(bar, button) : nullptr;
  return item ? int(item->itemX) : 0;
}

// Returns the state applied, or -1 when nothing matched. With button -2 the result is that of the
// last button: toggling an enabled and then a disabled one disables the first, enables the second
// and returns 0.
int IBG_DisableItem(int64_t handle, int button, int state) {
  ItemBar* bar = Bar(handle);
  if (!bar) return -1;
  if (button == -1) button = int(bar->buttonCount - 1);
  if (button != -2 && (button < 0 || button >= bar->buttonCount)) return -1;
  int result = -1;
  for (ItemBarItem& item : bar->items) {
    if (item.kind != IBG_Button || (button != -2 && item.number != button)) continue;
    // A toggle looks at each button's own state, so toggling all of them swaps a mixed set rather
    // than making it uniform.
    const int applied = state == -2 ? !(item.itemState & IBG_ItemDisabled) : state != 0;
    if (applied) item.itemState |= IBG_ItemDisabled;
    else item.itemState &= ~IBG_ItemDisabled;
    result = applied;
    if (button != -2) break;
  }
  IBG_Layout(handle, 1);
  return result;
}

// While frozen, IBG_Layout keeps the item widths and heights it had. Freezing needs no repaint
// because nothing moves; thawing lays out at once to take up changes made meanwhile. State -2
// toggles, and the new state is returned.
int IBG_Freeze(int64_t handle, int state) {
  ItemBar* bar = Bar(handle);
  if (!bar) return -1;
  const bool frozen = bar->flags & IBG_Frozen;
  if (state == -2) state = frozen ? 0 : 1;
  if (state) {
    bar->flags |= IBG_Frozen;
    return 1;
  }
  if (frozen) {
    bar->flags &= ~IBG_Frozen;
    IBG_Layout(handle, 1);
  }
  return 0;
}

int IBG_Resize(int64_t handle, int width, int height, int x, int y) {
  ItemBar* bar = Bar(handle);
  if (!bar) return -1;
  // The required size is in device pixels; the gadget takes logical ones.
  if (width == IBG_AutoSize) width = bar->requiredWidth > 0 ? DeviceToLogical(int(bar->requiredWidth)) : Gui_Ignore;
  // A required size of 0, as for an empty bar without margin, passes Gui_Ignore instead of asking
  // for a gadget of no size.
  if (height == IBG_AutoSize)
    height = bar->requiredHeight > 0 ? DeviceToLogical(int(bar->requiredHeight)) : Gui_Ignore;
  ResizeGadget(int(bar->canvas), x, y, width, height);
  IBG_Layout(handle, 1);
  // IBG_Layout has just read this back from the canvas, so it is the actual height in device
  // pixels.
  return int(bar->canvasHeight);
}

// Supplies the value IBG_SetAttribute uses when it is given -1; attributes not listed fall back to
// 0.
int64_t IBG_DefaultAttribute(int attribute) {
  switch (attribute) {
    case IBG_Font: return -1;  // the platform's default font
    case IBG_SelectedColor: return Gui_SystemColor(SysColor_3DLight);
    case IBG_Padding: return 3;
    case IBG_PopupMenu: return -1;
    default: return 0;
  }
}

// -1 stands for a missing bar and an unknown attribute, but it is also a real value for the font,
// the popup menu and the selection.
int64_t IBG_GetAttribute(int64_t handle, int attribute) {
  ItemBar* bar = Bar(handle);
  if (!bar) return -1;
  switch (attribute) {
    case IBG_Margin: return bar->margin;
    case IBG_Padding: return bar->padding;
    case IBG_Spacing: return bar->spacing;
    case IBG_Rounding: return bar->rounding;
    case IBG_DisplayMode: return bar->displayMode;
    case IBG_ClickData: return bar->clickData;
    case IBG_HoverEvents: return (bar->flags & IBG_HoverEventsOn) ? 1 : 0;
    case IBG_PopupMenu: return bar->popupMenu;
    case IBG_Font: return bar->font;
    case IBG_UserValue: return bar->userValue;
    case IBG_Selected: return bar->selectedButton;
    case IBG_CanvasWidth: return bar->canvasWidth;
    case IBG_CanvasHeight: return bar->canvasHeight;
    case IBG_RequiredWidth: return bar->requiredWidth;
    case IBG_RequiredHeight: return bar->requiredHeight;
    case IBG_Canvas: return bar->canvas;
    default: return -1;
  }
}

int IBG_SetAttribute(int64_t handle, int attribute, int64_t value) {
  ItemBar* bar = IBG_Of(handle);
  if (!bar) return 0;
  // -1 selects nothing, as at creation, rather than the first button.
  if (value == -1 && attribute != IBG_UserValue && attribute != IBG_Selected) value = IBG_DefaultAttribute(attribute);
  // The least work the change needs: None for values that alter no pixel now, Draw where places
  // stay the same, Layout where sizes change. Refused values leave it at None.
  enum { None, Draw, Layout } redraw = None;
  auto sizes = [&](int64_t& field) {
    if (value >= 0) {
      field = value;
      redraw = Layout;
    }
  };
  switch (attribute) {
    case IBG_Margin: sizes(bar->margin); break;
    case IBG_Padding: sizes(bar->padding); break;
    case IBG_Spacing: sizes(bar->spacing); break;
    case IBG_Rounding:
      if (value >= 0) {
        bar->rounding = value;
        redraw = Draw;
      }
      break;
    case IBG_DisplayMode:
      if (value >= 0 && value <= 2) {
        bar->displayMode = value;
        redraw = Layout;
      }
      break;
    case IBG_ClickData:
      if (value >= 0 && value <= 2) bar->clickData = value;
      break;
    case IBG_HoverEvents:
      if (value) bar->flags |= IBG_HoverEventsOn;
      else bar->flags &= ~IBG_HoverEventsOn;
      break;
    case IBG_PopupMenu: bar->popupMenu = value; break;
    case IBG_Font:
      // The order matters: the new font must be stored before the captions are measured with it. A
      // line height of -1 makes IBG_Layout measure that again as well.
      bar->font = value;
      bar->lineHeight = -1;
      for (size_t i = 0; i < bar->items.size(); ++i)
        if (bar->items[i].kind == IBG_Button) IBG_PrepareText(handle, int64_t(i));
      redraw = Layout;
      break;
    case IBG_UserValue: bar->userValue = value; break;
    // With three buttons, 0 to 2 are kept; 3 or any negative value clears the selection.
    case IBG_Selected: bar->selectedButton = value >= 0 && value < bar->buttonCount ? value : -1; break;
    default: break;
  }
  // Laid out without painting, so that the line below paints just once.
  if (redraw == Layout) IBG_Layout(handle, 0);
  if (redraw != None) IBG_Draw(handle);
  return 0;
}

// ---------------------------------------------------------------- text and layout

int IBG_PrepareText(int64_t handle, int64_t index) {
  // Can be run again on prepared text: the text stays the same and only the width is measured
  // anew, which a font change relies on.
  ItemBar* bar = Bar(handle);
  if (!bar || index < 0 || index >= int64_t(bar->items.size())) return 0;
  ItemBarItem& item = bar->items[size_t(index)];
  std::string caption = ReplaceAll(item.caption, "\t", " ");
  // The pair must be replaced before the lone "\r"; otherwise one "\r\n" would turn into two line
  // breaks.
  caption = ReplaceAll(caption, "\r\n", "\n");
  caption = ReplaceAll(caption, "\r", "\n");
  item.caption = caption;
  item.lineCount = int64_t(std::count(caption.begin(), caption.end(), '\n')) + 1;
  item.tooltip = ReplaceAll(item.tooltip, "\n", " ");
  // If drawing cannot start, the normalised text and line count are kept, but contentWidth stays
  // as it was.
  if (!StartDrawing(CanvasOutput(int(bar->canvas)))) return 0;
  DrawingFont(int(bar->font));
  if (item.lineCount == 1) {
    item.caption = Trimmed(caption);
    item.contentWidth = TextWidth(item.caption);
  } else {
    item.contentWidth = 0;
    std::string rebuilt;
    bool first = true;
    for (const std::string& line : Lines(caption)) {
      const std::string t = Trimmed(line);
      // The widest trimmed line sets the width: lines of 40 and 65 pixels give 65.
      item.contentWidth = std::max(item.contentWidth, int64_t(TextWidth(t)));
      if (!first) rebuilt += '\n';
      rebuilt += t;
      first = false;
    }
    item.caption = rebuilt;
  }
  StopDrawing();
  return 0;
}

// Works in two passes. The first measures each item and adds up the required size; the second
// places the items from left to right and shares leftover width among the flexible spacers.
int IBG_Layout(int64_t handle, int draw) {
  ItemBar* bar = Bar(handle);
  if (!bar) return 0;
  const int canvas = int(bar->canvas);
  bar->canvasWidth = CanvasWidth(canvas);
  bar->canvasHeight = CanvasHeight(canvas);
  // The line height is measured once and kept until a font change sets it to -1.
  if (bar->lineHeight <= 0 && StartDrawing(CanvasOutput(canvas))) {
    DrawingFont(int(bar->font));
    bar->lineHeight = TextHeight("ABC123");
    StopDrawing();
  }
  bar->requiredWidth = bar->requiredHeight = bar->imageBandHeight = bar->textBandHeight = 0;
  int64_t flexible = 0;
  const bool frozen = bar->flags & IBG_Frozen;
  for (size_t i = 0; i < bar->items.size(); ++i) {
    ItemBarItem& item = bar->items[i];
    // Spacing belongs in front of an item, so the first has none; spacers drop theirs further
    // down.
    int64_t gap = i >= 1 ? bar->spacing : 0;
    // Starting from one line of text keeps a bar of small images or bare separators at least that
    // tall.
    int64_t w = 0, h = bar->lineHeight;
    if (item.kind == IBG_Button) {
      if (bar->displayMode != 0) h = bar->lineHeight * item.lineCount;
      if (bar->displayMode == 0) {
        bar->imageBandHeight = std::max(bar->imageBandHeight, item.imageHeight);
        w = std::max(w, item.imageWidth);
        h = std::max(h, item.imageHeight);
      } else if (bar->displayMode == 1) {
        bar->textBandHeight = std::max(bar->textBandHeight, h);
        w = item.contentWidth;
      } else {
        bar->textBandHeight = std::max(bar->textBandHeight, h);
        bar->imageBandHeight = std::max(bar->imageBandHeight, item.imageHeight);
        // Image and caption are stacked, so widths take the larger and heights add up. A 32 by 32
        // image over a 50 pixel caption of one 16 pixel line, with padding 3, gives 56 by 54.
        w = std::max({item.imageWidth, item.contentWidth, int64_t(0)});
        h += item.imageHeight;
      }
      w += 2 * bar->padding;
    } else if (item.kind == IBG_Separator) {
      // A one pixel line with padding on both sides: 7 wide at padding 3. IBG_Draw takes the
      // padding off again.
      w = 2 * bar->padding + 1;
    } else {
      // A flexible spacer adds nothing to the required width, so that width is the least the bar
      // needs.
      if (item.contentWidth == -1) ++flexible;
      else w = item.contentWidth;
      gap = 0;
    }
    h += 2 * bar->padding;
    // Frozen items keep their sizes, yet the required size is still computed from the current
    // content.
    if (!frozen) {
      item.itemWidth = w;
      item.itemHeight = h;
    }
    bar->requiredWidth += w + gap;
    bar->requiredHeight = std::max(bar->requiredHeight, h);
  }
  bar->requiredWidth += 2 * bar->margin;
  bar->requiredHeight += 2 * bar->margin;
  // Negative when the items are wider than the canvas; flexible spacers then receive nothing.
  int64_t free = bar->canvasWidth - bar->requiredWidth;
  int64_t x = bar->margin;
  for (size_t i = 0; i < bar->items.size(); ++i) {
    ItemBarItem& item = bar->items[i];
    item.itemX = x;
    item.itemY = bar->margin;
    // Items share the height of the tallest one, so fills and separators line up.
    if (!frozen) item.itemHeight = bar->requiredHeight - 2 * bar->margin;
    if (item.kind == IBG_Spacer) {
      if (i >= 1) {
        // Takes back the spacing added after the previous item, matching the gap of 0 in the first
        // pass. At spacing 2, a 30 wide button, a 10 wide spacer and a button start at 0, 30 and
        // 42.
        x -= bar->spacing;
        item.itemX = x;
      }
      if (item.contentWidth == -1 && free > 0) {
        // Dividing by the spacers still to come uses up every pixel: 10 over three gives 3, then 7
        // / 2 = 3, then 4. The divisor is at least 1, since the first pass counted this spacer.
        item.itemWidth = free / flexible;
        free -= item.itemWidth;
        --flexible;
      } else if (item.contentWidth == -1) {
        --flexible;
      }
    }
    x += item.itemWidth + bar->spacing;
  }
  if (draw) IBG_Draw(handle);
  return 0;
}

// ---------------------------------------------------------------- painting and pointer

int IBG_Draw(int64_t handle) {
  ItemBar* bar = Bar(handle);
  if (!bar || !StartDrawing(CanvasOutput(int(bar->canvas)))) return 0;
  DrawingMode(DrawingMode_Default);
  Box(0, 0, OutputWidth(), OutputHeight(), OpaqueRgb(bar->backColor));
  if (!bar->items.empty()) {
    DrawingFont(int(bar->font));
    // Items wholly outside the canvas leave no pixel: long bars skip them.
    const int64_t right = OutputWidth();
    auto outside = [right, bar](const ItemBarItem& item) {
      int64_t from = item.itemX, to = item.itemX + item.itemWidth;
      if (bar->displayMode != 0) {  // a caption may be wider than a frozen item
        // A centred caption wider than its item starts to the left of it: 60 pixels of text in a
        // 40 wide item at 100 run from 90 to 150.
        const int64_t text = item.itemX + (item.itemWidth - item.contentWidth) / 2;
        from = std::min(from, text - 1);
        to = std::max(to, text + item.contentWidth + 1);
      }
      return from >= right || to <= 0;
    };
    for (const ItemBarItem& item : bar->items)
      if (item.kind == IBG_Separator && !outside(item))
        Box(int(item.itemX + bar->padding), int(item.itemY + bar->padding), int(item.itemWidth - 2 * bar->padding),
            int(item.itemHeight - 2 * bar->padding), OpaqueRgb(bar->separatorColor));
    for (size_t p = 0; p < bar->items.size(); ++p) {
      const ItemBarItem& item = bar->items[p];
      if (item.kind != IBG_Button || outside(item)) continue;
      const bool disabled = item.itemState & IBG_ItemDisabled;
      const int opacity = disabled ? 128 : 255;
      const int64_t textColor = disabled ? bar->disabledTextColor : bar->textColor;
      const int64_t pos = int64_t(p);
      int64_t fill = bar->backColor;
      bool highlight = false;
      const int x = int(item.itemX), y = int(item.itemY), w = int(item.itemWidth), h = int(item.itemHeight);
      const int r = int(bar->rounding);
      DrawingMode(DrawingMode_Default);
      // Selection comes before hover and press, so a selected button keeps its own fill without a
      // frame.
      if (item.number == bar->selectedButton) {
        fill = bar->selectedColor;
        Box(x, y, w, h, OpaqueRgb(fill));
      } else if (bar->pointerState == 0 && bar->hoverPosition == pos) {
        fill = bar->hoverColor;
        highlight = true;
      } else if (bar->pointerState == 1 && bar->hoverPosition == pos && bar->pressedPosition == pos) {
        fill = bar->pressedColor;
        highlight = true;
      }
      if (highlight) {
        if (r > 0) RoundBox(x, y, w, h, r, r, OpaqueRgb(fill));
        else Box(x, y, w, h, OpaqueRgb(fill));
      }
      if (bar->displayMode != 1 && item.image != -1)
        DrawAlphaImage(int(item.image), int(item.itemX + (item.itemWidth - item.imageWidth) / 2),
                       int(item.itemY + bar->padding + (bar->imageBandHeight - item.imageHeight) / 2), opacity);
      if (bar->displayMode != 0) {
        // In mode 1 the image band is 0, so the caption starts directly below the padding.
        const int64_t top = item.itemY + bar->padding + bar->imageBandHeight;
        if (item.lineCount == 1) {
          DrawTextLine(item.itemX + (item.itemWidth - item.contentWidth) / 2,
                       top + (bar->textBandHeight - bar->lineHeight) / 2, item.caption, textColor, fill);
        } else {
          int64_t i = 0;
          DrawingFont(int(bar->font));
          for (const std::string& line : Lines(item.caption)) {
            const int64_t lx = item.itemX + int64_t(std::nearbyint(double(item.itemWidth - TextWidth(line)) / 2.0));
            // The block of lines is centred in the text band: two 16 pixel lines in a band of 48
            // start 8 and 24 pixels down.
            const int64_t ly = top + (bar->textBandHeight - bar->lineHeight * item.lineCount) / 2 + i * bar->lineHeight;
            DrawTextLine(lx, ly, line, textColor, fill);
            ++i;
          }
        }
      }
      // The frame goes on last, so the image and the text background cannot cover it.
      if (highlight) {
        DrawingMode(DrawingMode_Outlined);
        if (r > 0) RoundBox(x, y, w, h, r, r, OpaqueRgb(bar->frameColor));
        else Box(x, y, w, h, OpaqueRgb(bar->frameColor));
        DrawingMode(DrawingMode_Default);
      }
    }
  }
  StopDrawing();
  return 0;
}

namespace {

// The position of the enabled button under the canvas's pointer as it stands
// now, -1 none (the selected button takes no pointer).
int64_t ButtonUnderPointer(const ItemBar* bar, int canvas) {
  const int64_t px = GetGadgetAttribute(canvas, GadgetAttr_MouseX);
  const int64_t py = GetGadgetAttribute(canvas, GadgetAttr_MouseY);
  for (size_t p = 0; p < bar->items.size(); ++p) {
    const ItemBarItem& item = bar->items[p];
    if (item.kind != IBG_Button || (item.itemState & IBG_ItemDisabled) || item.number == bar->selectedButton) continue;
    // The right and bottom edges are excluded, so adjoining buttons with no spacing never both
    // claim a pixel.
    if (item.itemX <= px && px < item.itemX + item.itemWidth && item.itemY <= py && py < item.itemY + item.itemHeight)
      return int64_t(p);
  }
  return -1;
}

}  // namespace

void IBG_OnCanvasEvent() {
  const int canvas = EventGadget();
  if (GadgetType(canvas) != GadgetType_Canvas) return;
  const int64_t handle = GetGadgetData(canvas);
  ItemBar* bar = Bar(handle);
  // Gadget data alone is not enough: the record must also name this canvas as its own.
  if (!bar || bar->canvas != canvas) return;
  // Kept so that the hover event, the tooltip and the repaint below happen only when the hovered
  // button changes.
  const int64_t oldHover = bar->hoverPosition;
  bool redraw = false;
  switch (EventType()) {
    case EventType_MouseEnter:
    case EventType_MouseMove:
      if (bar->items.empty()) bar->pointerState = 0;
      bar->hoverPosition = ButtonUnderPointer(bar, canvas);
      break;
    case EventType_MouseLeave:
      // Leaving the canvas cancels the press, so a later release finds state 0 and makes no click.
      bar->pointerState = 0;
      bar->hoverPosition = -1;
      bar->pressedPosition = -1;
      break;
    // A press and a release take the button under the pointer as it stands
    // then: a button turned on since the pointer came onto it (a box over the
    // window went while a read kept the button off) is pressed with no move.
    case EventType_LeftButtonDown:
      bar->hoverPosition = ButtonUnderPointer(bar, canvas);
      if (bar->pointerState == 0 && bar->hoverPosition >= 0) {
        bar->pointerState = 1;
        bar->pressedPosition = bar->hoverPosition;
        redraw = true;
      }
      break;
    case EventType_LeftButtonUp:
      bar->hoverPosition = ButtonUnderPointer(bar, canvas);
      if (bar->pointerState == 1) {
        redraw = true;
        // A click counts only when the release falls on the button that was pressed.
        if (bar->hoverPosition == bar->pressedPosition && bar->pressedPosition >= 0) {
          const ItemBarItem& item = bar->items[size_t(bar->pressedPosition)];
          // For a button with data1 500 behind a separator, clickData 0 sends its number 0, 1 its
          // list position 1, and 2 sends 500.
          const int64_t data =
              bar->clickData == 1 ? bar->pressedPosition : bar->clickData == 2 ? item.data1 : item.number;
          // The user's click and choice, as a menu's: under a box they wait for its answer.
          PostUserEvent(Event_Gadget, int(bar->window), canvas, EventType_LeftClick, data);
          // A negative data2 means no menu event; 0 still sends one.
          if (item.data2 >= 0) PostUserEvent(Event_Menu, int(bar->window), int(item.data2));
        }
      }
      // Reset before the repaint below, so the button goes back to its hover colour instead of
      // staying pressed.
      bar->pointerState = 0;
      break;
    case EventType_RightClick:
      if (bar->popupMenu != -1 && IsMenu(int(bar->popupMenu))) DisplayPopupMenu(int(bar->popupMenu), int(bar->window));
      break;
    default: break;
  }
  if (bar->hoverPosition != oldHover) {
    if (bar->flags & IBG_HoverEventsOn)
      PostEvent(Event_Gadget, int(bar->window), canvas, IBG_EventType_Hover,
                bar->hoverPosition >= 0 ? bar->items[size_t(bar->hoverPosition)].number : -1);
    GadgetToolTip(canvas, bar->hoverPosition >= 0 ? bar->items[size_t(bar->hoverPosition)].tooltip : std::string());
    redraw = true;
  }
  if (redraw) IBG_Draw(handle);
}
