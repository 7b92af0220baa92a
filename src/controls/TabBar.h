#pragma once
// Tab bars drawn on a canvas gadget: rows of tabs with selection history,
// scrolling arrows with auto-repeat, and optional rows, vertical and mirrored
// bars, new-tab item, popup button, close buttons, check boxes, moving and
// in-place editing. All lengths are device pixels of the canvas.
//
// A position is an item index from 0, or TabBar_None (-1), TabBar_NewTabPosition
// (-2), TabBar_SelectedPosition (-3), TabBar_EventPosition (-4, the item of the
// event being handled), or an item reference (TabBar_GetItem).
// Everything runs on the GUI thread except the auto-repeat thread.
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

constexpr int64_t TabBar_None = -1;
constexpr int64_t TabBar_NewTabPosition = -2;
constexpr int64_t TabBar_SelectedPosition = -3;
constexpr int64_t TabBar_EventPosition = -4;

// Bar attribute bits (and, for the first three, item attribute bits).
constexpr int64_t TabBarFlag_CloseButton = 0x1;
constexpr int64_t TabBarFlag_NewTab = 0x2;
constexpr int64_t TabBarFlag_ShortenTexts = 0x4;
constexpr int64_t TabBarFlag_Mirrored = 0x8;
constexpr int64_t TabBarFlag_Vertical = 0x10;
constexpr int64_t TabBarFlag_FixedOrder = 0x20;
constexpr int64_t TabBarFlag_Rows = 0x40;
constexpr int64_t TabBarFlag_BaseLine = 0x80;
constexpr int64_t TabBarFlag_PopupButton = 0x100;
constexpr int64_t TabBarFlag_EditableText = 0x200;
constexpr int64_t TabBarFlag_MultiMark = 0x400;
constexpr int64_t TabBarFlag_CheckBox = 0x800;
constexpr int64_t TabBarFlag_CloseOnSelected = 0x1000;
constexpr int64_t TabBarFlag_ReverseOrder = 0x2000;
constexpr int64_t TabBarFlag_PreviousArrow = 0x40000000;  // set by the layout
constexpr int64_t TabBarFlag_NextArrow = 0x80000000;      // set by the layout

// Gadget event types the bar posts to its own canvas.
constexpr int TabBarEvent_Repeat = 0x40001;
constexpr int TabBarEvent_Redraw = 0x40002;
constexpr int TabBarEvent_Selected = 0x40003;
constexpr int TabBarEvent_Resized = 0x40004;
constexpr int TabBarEvent_NewTab = 0x40005;
constexpr int TabBarEvent_Close = 0x40006;
constexpr int TabBarEvent_Moved = 0x40007;
constexpr int TabBarEvent_TextEdited = 0x40008;
constexpr int TabBarEvent_Checked = 0x40009;
constexpr int TabBarEvent_PopupButton = 0x4000A;

// Control codes in HoverControl / PressedControl / RepeatDirection.
constexpr int64_t TabBarControl_Popup = 0x100;
constexpr int64_t TabBarControl_Previous = 0x40000000;
constexpr int64_t TabBarControl_Next = 0x80000000;

struct TabBarItem {
  std::string Text;
  std::string ShownText;          // cut to fit, or the text being edited
  int64_t TextColor = 0;          // 0xAABBGGRR
  int64_t FaceColor = 0;
  int64_t Image = 0;              // image number owned by the item, 0 none
  int64_t DrawnImage = 0;         // the image drawn (turned in vertical bars), 0 none
  int64_t DataValue = 0;
  int64_t DataValue2 = 0;
  int64_t Flags = 0;
  int64_t Selected = 0;
  int64_t Checked = 0;
  int64_t Length = 0, Row = 0, Position = 0, Visible = 0, Face = 0;
  int64_t X = 0, Y = 0, Width = 0, Height = 0, InsetX = 0, InsetY = 0;
  int64_t CloseX = 0, CloseY = 0, TextX = 0, TextY = 0, CheckX = 0, CheckY = 0, ImageX = 0, ImageY = 0;
  TabBarItem* NextSelected = nullptr;
};

struct TabBarToolTip {
  const std::string* Source = nullptr;
  const std::string* Shown = nullptr;
};

struct TabBarEditor {
  TabBarItem* Item = nullptr;
  std::string PriorText;
  int64_t Caret = 0;
  int64_t SelLength = 0;
  int64_t Selecting = 0;
};

struct TabBar {
  int64_t Gadget = 0;
  int64_t Window = 0;
  int64_t FontId = -1;
  int64_t Flags = 0;
  std::list<TabBarItem> Items;
  TabBarItem NewTabItem;
  TabBarItem* SelectedItem = nullptr;
  TabBarItem* MovedItem = nullptr;
  TabBarItem* HoverItem = nullptr;
  TabBarItem* HoverClose = nullptr;
  TabBarItem* HoverCheckBox = nullptr;
  int64_t HoverControl = 0;
  TabBarItem* MoveCandidate = nullptr;
  TabBarItem* PressedItem = nullptr;
  TabBarItem* PressedClose = nullptr;
  TabBarItem* PressedCheckBox = nullptr;
  int64_t PressedControl = 0;
  int64_t PressX = 0, PressY = 0;
  int64_t MouseX = 0, MouseY = 0;
  int64_t PendingEvent = 0;
  int64_t EventItem = -1;         // index, -1, -2, or briefly the moved item's reference
  int64_t Shift = 0, LastShift = 0, ShowSelected = 0;
  int64_t RowLength = 0, TotalLength = 0;
  int64_t Radius = 0, MinItemLength = 0, MaxItemLength = 0, TextAlignment = 0;
  TabBarToolTip ToolTip;
  int64_t RowThickness = 0, RowCount = 0;
  TabBarEditor Editor;
  int64_t PrevArrowX = 0, PrevArrowY = 0, NextArrowX = 0, NextArrowY = 0, PopupX = 0, PopupY = 0;
  int64_t ArrowWidth = 0, ArrowHeight = 0, PopupSize = 0;
  int64_t RedrawPending = 0;
};

struct TabBarGlobalsRecord {
  int64_t BarColor, FaceColor, HoverLift, SelectLift, BorderColor, TextColor;
  int64_t MarginAlong, MarginAcross, EdgeGap, Spacing, CloseSize, CheckSize, ImageSize, ArrowSize;
  int64_t ArrowZone, PopupZone, DefaultRadius, DefaultMinLength, DefaultMaxLength, DefaultAlignment;
  float VerticalTextFactor;
  int64_t FadeLength, WheelDirection;
  std::atomic<TabBar*> RepeatBar{nullptr};  // read unlocked by the repeat thread's idle check
  int64_t RepeatDirection = 0;
  std::mutex RepeatLock;
};
extern TabBarGlobalsRecord TabBarGlobals;
// The module values, read only: what the bar's modules draw and lay out with.
inline const TabBarGlobalsRecord& TabBar_Values() { return TabBarGlobals; }

// Start-up: the module values (system colours, sizes scaled for the display), the lock and
// the auto-repeat thread. A second call only refreshes the values.
void TabBar_Initialize();

int TabBar_Create(int gadget, int x, int y, int width, int height, int64_t flags, int window);
int64_t TabBar_AddItem(int gadget, int64_t position, const std::string& text, int64_t data1, int64_t data2,
                       int image = 0);  // image number to copy, 0 none
int TabBar_RemoveItem(int gadget, int64_t position);
int TabBar_ClearItems(int gadget);
int TabBar_CountItems(int gadget);
int TabBar_SetState(int gadget, int64_t position);
int64_t TabBar_GetState(int gadget);
int TabBar_SetStateByText(int gadget, const std::string& text);
int64_t TabBar_GetItemData(int gadget, int64_t position);
int64_t TabBar_GetItemData2(int gadget, int64_t position);
int TabBar_SetItemColor(int gadget, int64_t position, int type, int64_t color);  // type 1 text, 2 face
int TabBar_SetItemText(int gadget, int64_t position, const std::string& text);
std::string TabBar_GetItemText(int gadget, int64_t position);
int64_t TabBar_GetItem(int gadget, int64_t position);
// Lays out and paints at once.
int TabBar_Update(int gadget);

// The bar of a canvas (its gadget data), null for other gadgets.
TabBar* TabBar_Of(int gadget);
// Canvas callback, bound by TabBar_Create to every event of the canvas.
void TabBar_OnCanvasEvent();

// Parts shared by the bar's own modules (layout, painting, input); exposed for tests.
TabBarItem* TabBar_ItemByPosition(TabBar* bar, int64_t position);
int64_t TabBar_IndexOf(TabBar* bar, const TabBarItem* item);  // -2 new-tab item, -1 none
int TabBar_SelectItem(TabBar* bar, TabBarItem* item);
int TabBar_UnselectItem(TabBar* bar, TabBarItem* item);
int TabBar_DeleteItem(TabBar* bar, TabBarItem* item);
int TabBar_SetItemImage(TabBar* bar, TabBarItem* item, int image);
int TabBar_UpdateItemImage(TabBar* bar, TabBarItem* item);
int TabBar_RequestRedraw(TabBar* bar);
int TabBar_Layout(TabBar* bar);
int64_t TabBar_AvailableLength(TabBar* bar, int reserve);
int64_t TabBar_MeasureItem(TabBar* bar, TabBarItem* item);
int64_t TabBar_CutTexts(TabBar* bar);
int TabBar_LayoutItem(TabBar* bar, TabBarItem* item);
int TabBar_LayoutButtons(TabBar* bar);
int TabBar_PointerInBox(TabBar* bar, int64_t x, int64_t y, int64_t width, int64_t height);
bool TabBar_ShowsClose(const TabBarItem& item);  // the item draws a close button
int TabBar_PaintBar(TabBar* bar);
int TabBar_PaintItem(TabBar* bar, TabBarItem* item);
int TabBar_DrawButtonFace(int64_t x, int64_t y, int64_t width, int64_t height, int look, int64_t color,
                          int vertical);
int TabBar_DrawTriangle(int64_t x, int64_t y, int64_t kind, int64_t color, int64_t flags);
int TabBar_DrawCloseMark(int64_t x, int64_t y, int64_t size, int64_t color);
int64_t TabBar_LightenColor(int64_t color, int64_t amount);
int64_t TabBar_DarkenColor(int64_t color, int64_t amount);
int TabBar_ExamineEvent(TabBar* bar);
int TabBar_EditText(TabBar* bar);
