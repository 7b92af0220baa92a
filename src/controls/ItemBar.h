#pragma once
// Item bar: a horizontal bar of image/caption buttons, separators and spacers
// drawn on a canvas (the main window's toolbar). A click posts a gadget event
// of the canvas and then a menu event with the button's data2.
//
// Units: IBG_Create and IBG_Resize take gadget geometry in logical pixels like
// every gadget; everything the bar computes or reports (item places, canvas
// and required sizes, IBG_GetItemX) is in device pixels of the canvas.
// Buttons are named by button number (0, 1, ... in list order, -1 the last).
#include <cstdint>
#include <string>
#include <vector>

constexpr int IBG_Button = 0, IBG_Separator = 1, IBG_Spacer = 2;
constexpr int64_t IBG_Frozen = 8;
constexpr int64_t IBG_HoverEventsOn = 0x10000;
constexpr int64_t IBG_ItemDisabled = 2;
constexpr int IBG_AutoSize = -65536;
constexpr int IBG_EventType_Hover = 0x40000;

// Attributes (IBG_GetAttribute / IBG_SetAttribute).
constexpr int IBG_Margin = 0x100;
constexpr int IBG_Padding = 0x200;
constexpr int IBG_Spacing = 0x400;
constexpr int IBG_Rounding = 0x800;
constexpr int IBG_DisplayMode = 0x1000;
constexpr int IBG_ClickData = 0x2000;
constexpr int IBG_HoverEvents = 0x4000;
constexpr int IBG_PopupMenu = 0x10000;
constexpr int IBG_Font = 0x20000;
constexpr int IBG_UserValue = 0x40000;
constexpr int IBG_Selected = 0x80000;
constexpr int IBG_SelectedColor = 0x100000;
constexpr int IBG_CanvasWidth = 0x1000000;
constexpr int IBG_CanvasHeight = 0x2000000;
constexpr int IBG_RequiredWidth = 0x4000000;
constexpr int IBG_RequiredHeight = 0x8000000;
constexpr int IBG_Canvas = 0x10000000;

struct ItemBarItem {
  int64_t kind = IBG_Button;
  int64_t number = -1;
  int64_t data1 = 0, data2 = 0;
  int64_t itemState = 0;
  std::string caption, tooltip;
  int64_t lineCount = 1;
  int64_t contentWidth = 0;       // spacer: fixed width, -1 flexible
  int64_t image = -1, imageWidth = 0, imageHeight = 0;
  int64_t itemX = 0, itemY = 0, itemWidth = 0, itemHeight = 0;
};

struct ItemBar {
  int64_t canvas = -1;
  int64_t window = 0;
  int64_t flags = 0;
  int64_t font = -1;
  int64_t userValue = 0, clickData = 0, popupMenu = -1;
  int64_t backColor = 0, textColor = 0, separatorColor = 0, frameColor = 0;  // 0x00BBGGRR
  int64_t hoverColor = 0, pressedColor = 0, disabledTextColor = 0, selectedColor = 0;
  int64_t margin = 0, padding = 3, spacing = 0, rounding = 0, displayMode = 0;
  int64_t canvasWidth = 0, canvasHeight = 0, requiredWidth = 0, requiredHeight = 0;
  int64_t lineHeight = 0, imageBandHeight = 0, textBandHeight = 0;
  int64_t itemCount = 0, buttonCount = 0;
  std::vector<ItemBarItem> items;
  int64_t pointerState = 0, hoverPosition = -1, pressedPosition = -1, selectedButton = -1;
};

// Returns the bar handle, 0 when the window does not exist or the canvas cannot be made.
int64_t IBG_Create(int x, int y, int width, int height, int displayMode, int window);
int IBG_AddButton(int64_t handle, const std::string& text, int image, int64_t data1, int64_t data2,
                  int position = -1);
int IBG_AddSeparator(int64_t handle, int position = -1);
int IBG_AddSpacer(int64_t handle, int width, int position = -1);
int IBG_SetItemImage(int64_t handle, int image, int button);
int IBG_SetItemText(int64_t handle, const std::string& text, int button, int mode);  // mode 1/-1 tooltip
std::string IBG_GetItemText(int64_t handle, int button, int mode);
int IBG_GetItemX(int64_t handle, int button);
int IBG_DisableItem(int64_t handle, int button, int state);  // button -2 all; state -2 toggles
int IBG_Freeze(int64_t handle, int state);
int IBG_Resize(int64_t handle, int width, int height, int x, int y);
int64_t IBG_GetAttribute(int64_t handle, int attribute);
int IBG_SetAttribute(int64_t handle, int attribute, int64_t value);
int64_t IBG_DefaultAttribute(int attribute);

// Shared by the bar's own steps; exposed for tests.
ItemBar* IBG_Of(int64_t handle);
int64_t IBG_FindItem(int64_t handle, int number);  // list position of the button, -1 none
int64_t IBG_Renumber(int64_t handle);
int IBG_PrepareText(int64_t handle, int64_t item);
int IBG_Layout(int64_t handle, int draw);
int IBG_Draw(int64_t handle);
void IBG_OnCanvasEvent();
