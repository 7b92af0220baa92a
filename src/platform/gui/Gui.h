#pragma once
// Numbered windows, gadgets, menus, status bars, timers and the event queue.
// Qt-free: the implementation lives in platform/gui/*.cpp on Qt 6 Widgets.
//
// Rules shared by every function here:
// - Windows, gadgets, menus, status bars, images and fonts are small integers
//   chosen by the program; Gui_Any (-1) asks for an automatic number, which is
//   returned (automatic numbers start at Gui_FirstAutoNumber and never meet
//   the program's fixed ranges). With a fixed number the result is non-zero on
//   success.
// - Every operation on a number that does not exist does nothing and returns
//   0 or "".
// - Gadget numbers are unique across windows.
// - Windows and gadgets belong to the GUI thread: the thread that first uses
//   this layer. Other threads post events (PostEvent) or use the worker-to-GUI
//   queue (WorkerQueue.h); only Gui_MessageBox and the image functions may be
//   called from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CustomEvents.h"

constexpr int Gui_Any = -1;
constexpr int Gui_Ignore = -65535;            // keep this coordinate in ResizeWindow/ResizeGadget
constexpr int Gui_FirstAutoNumber = 0x100000;

// ---- Event kinds (custom kinds from Event_FirstCustom, see CustomEvents.h) ----
constexpr int Event_None = 0;                 // WaitWindowEvent timed out / nothing pending
constexpr int Event_Gadget = 1;
constexpr int Event_Menu = 2;
constexpr int Event_Timer = 3;
constexpr int Event_CloseWindow = 4;
constexpr int Event_SizeWindow = 5;
constexpr int Event_MoveWindow = 6;
constexpr int Event_ActivateWindow = 7;

// ---- Gadget event types (all below 0x40001: controls post their own above) ----
// Buttons, check boxes, options and hyperlinks raise EventType_LeftClick alone (never a focus change).
constexpr int EventType_LeftClick = 0;
constexpr int EventType_RightClick = 1;
constexpr int EventType_LeftDoubleClick = 2;
constexpr int EventType_RightDoubleClick = 3;
constexpr int EventType_Change = 768;
constexpr int EventType_Focus = 14000;
constexpr int EventType_LostFocus = 14001;
constexpr int EventType_MouseEnter = 0x10001;  // canvas
constexpr int EventType_MouseLeave = 0x10002;
constexpr int EventType_MouseMove = 0x10003;
constexpr int EventType_LeftButtonDown = 0x10004;
constexpr int EventType_LeftButtonUp = 0x10005;
constexpr int EventType_MiddleButtonDown = 0x10006;
constexpr int EventType_MiddleButtonUp = 0x10007;
constexpr int EventType_RightButtonDown = 0x10008;
constexpr int EventType_RightButtonUp = 0x10009;
constexpr int EventType_MouseWheel = 0x1000A;
constexpr int EventType_KeyDown = 0x1000B;
constexpr int EventType_KeyUp = 0x1000C;
constexpr int EventType_Input = 0x1000D;
constexpr int EventType_Resize = 0x1000E;

// ---- Window flags, states ----
constexpr int WindowFlag_SystemMenu = 0x1;
constexpr int WindowFlag_MinimizeGadget = 0x2;
constexpr int WindowFlag_MaximizeGadget = 0x4;
constexpr int WindowFlag_SizeGadget = 0x8;
constexpr int WindowFlag_Invisible = 0x10;
constexpr int WindowFlag_ScreenCentered = 0x20;
constexpr int WindowFlag_WindowCentered = 0x40;  // centred on the parent
constexpr int WindowFlag_Tool = 0x80;
constexpr int WindowFlag_BorderLess = 0x100;
constexpr int WindowFlag_Maximize = 0x200;
constexpr int WindowFlag_Minimize = 0x400;

constexpr int WindowState_Normal = 0;
constexpr int WindowState_Maximize = 16777216;
constexpr int WindowState_Minimize = 536870912;

// ---- Gadget kinds (GadgetType) ----
enum GadgetKind {
  GadgetType_Unknown = 0, GadgetType_Button, GadgetType_Text, GadgetType_String, GadgetType_Editor,
  GadgetType_ComboBox, GadgetType_CheckBox, GadgetType_Option, GadgetType_Frame,
  GadgetType_Panel, GadgetType_ScrollArea, GadgetType_ScrollBar, GadgetType_ListIcon,
  GadgetType_ProgressBar, GadgetType_Canvas, GadgetType_Container, GadgetType_HyperLink,
  GadgetType_Image
};

// ---- Gadget flags (meaning by kind) ----
constexpr int ButtonFlag_Default = 0x1;
constexpr int ButtonFlag_Toggle = 0x2;
constexpr int TextFlag_Center = 0x1;
constexpr int TextFlag_Right = 0x2;
constexpr int TextFlag_Border = 0x4;
constexpr int StringFlag_Password = 0x1;
constexpr int StringFlag_ReadOnly = 0x2;
constexpr int StringFlag_Numeric = 0x4;
constexpr int StringFlag_UpperCase = 0x8;
constexpr int StringFlag_LowerCase = 0x10;
constexpr int StringFlag_BorderLess = 0x20;
constexpr int EditorFlag_ReadOnly = 0x1;
constexpr int EditorFlag_WordWrap = 0x2;
constexpr int ComboFlag_Editable = 0x1;
constexpr int ComboFlag_UpperCase = 0x2;
constexpr int ListIconFlag_CheckBoxes = 0x1;
constexpr int ListIconFlag_MultiSelect = 0x2;
constexpr int ListIconFlag_GridLines = 0x4;
constexpr int ListIconFlag_FullRowSelect = 0x8;
constexpr int ListIconFlag_AlwaysShowSelection = 0x10;
constexpr int ContainerFlag_Border = 0x1;
constexpr int CanvasFlag_Keyboard = 0x1;       // the canvas takes keyboard focus and key events
constexpr int CanvasFlag_Border = 0x2;
constexpr int ScrollAreaFlag_Center = 0x1;     // centre the inner area when smaller than the view
constexpr int ScrollAreaFlag_BorderLess = 0x2;
constexpr int ScrollBarFlag_Vertical = 0x1;
constexpr int HyperLinkFlag_Underline = 0x1;

// ---- Gadget attributes (Get/SetGadgetAttribute) ----
constexpr int GadgetAttr_Minimum = 1;          // progress bar, scroll bar
constexpr int GadgetAttr_Maximum = 2;
constexpr int GadgetAttr_PageLength = 3;       // scroll bar
constexpr int GadgetAttr_InnerWidth = 4;       // scroll area
constexpr int GadgetAttr_InnerHeight = 5;
constexpr int GadgetAttr_ScrollX = 6;
constexpr int GadgetAttr_ScrollY = 7;
constexpr int GadgetAttr_ScrollStep = 8;
constexpr int GadgetAttr_ItemWidth = 9;        // panel: page area size
constexpr int GadgetAttr_ItemHeight = 10;
constexpr int GadgetAttr_MaximumLength = 11;   // string
constexpr int GadgetAttr_ReadOnly = 12;        // string, editor: 1 read-only
constexpr int GadgetAttr_MouseX = 20;          // canvas, device pixels
constexpr int GadgetAttr_MouseY = 21;
constexpr int GadgetAttr_Buttons = 22;         // 1 left, 2 right, 4 middle
constexpr int GadgetAttr_Modifiers = 23;       // 1 shift, 2 control, 4 alt
constexpr int GadgetAttr_WheelDelta = 24;      // notches
constexpr int GadgetAttr_Key = 25;             // Key_* below
constexpr int GadgetAttr_Input = 26;           // Unicode code point of the last text input
constexpr int GadgetAttr_Cursor = 27;          // Cursor_* below

constexpr int Key_Other = 0, Key_Left = 1, Key_Right = 2, Key_Up = 3, Key_Down = 4, Key_Home = 5,
              Key_End = 6, Key_Return = 7, Key_Escape = 8, Key_Back = 9, Key_Delete = 10, Key_Tab = 11;
// Letters and digits are reported by their upper-case ASCII code ('A' ... 'Z', '0' ... '9').
constexpr int Modifier_Shift = 1, Modifier_Control = 2, Modifier_Alt = 4;

// ---- Item states (Get/SetGadgetItemState; check box state 1 = checked) ----
constexpr int ItemState_Selected = 0x1;
constexpr int ItemState_Checked = 0x2;

// ---- Gadget colours ----
constexpr int GadgetColor_Front = 1;
constexpr int GadgetColor_Back = 2;

// ---- Gadget size modes (GadgetWidth/GadgetHeight, GadgetX/GadgetY) ----
constexpr int GadgetSize_Current = 0;
constexpr int GadgetSize_Required = 1;         // what the content needs
constexpr int GadgetPos_Container = 0;
constexpr int GadgetPos_Window = 1;            // relative to the window's inner area

// ---- Cursors ----
constexpr int Cursor_Default = 0, Cursor_Busy = 1, Cursor_Hand = 2, Cursor_IBeam = 3, Cursor_Cross = 4,
              Cursor_LeftRight = 5, Cursor_UpDown = 6;

// ---- Status-bar field appearance ----
constexpr int StatusFlag_Raised = 1, StatusFlag_BorderLess = 2, StatusFlag_Center = 4, StatusFlag_Right = 8;
constexpr int StatusField_Stretch = -1;        // AddStatusBarField width: take the remaining space

// Event handlers read the event through the accessors below.
using EventHandler = void (*)();

// ---------------------------------------------------------------- windows
// parent: the owner. An owned window stays above its owner, stays usable while
// the owner is disabled (a dialog of its own is open) and closes with it.
int OpenWindow(int window, int x, int y, int width, int height, const std::string& title,
               int flags = WindowFlag_SystemMenu, int parent = -1);
void CloseWindow(int window);                  // frees its gadgets, status bar and timers
bool IsWindow(int window);
// Names this opening of the window: a window opened again under its number gets
// another. 0 when there is no such window.
uint64_t WindowOpening(int window);
void HideWindow(int window, bool hide, int flags = 0);  // flags: WindowFlag_ScreenCentered/WindowCentered
bool IsWindowHidden(int window);
void DisableWindow(int window, bool disable);
bool IsWindowDisabled(int window);
// Names the window's Cancel button. Escape that no gadget of the window takes presses it,
// and so does a close request of the window system (close box, Alt+F4), so that the window
// ends exactly as its Cancel ends it; a disabled Cancel refuses both, as it refuses a click.
// CancelFlag_EscapeOnly leaves the close request reported as Event_CloseWindow with object 0,
// for a window whose close box ends it otherwise than its Cancel. A window without a Cancel
// ignores Escape and reports the close request.
constexpr int CancelFlag_EscapeOnly = 1;
void SetWindowCancelGadget(int window, int gadget, int flags = 0);
void SetActiveWindow(int window);
int GetActiveWindow();                         // -1 when no window of ours is active
void SetWindowTitle(int window, const std::string& title);
std::string GetWindowTitle(int window);
int WindowWidth(int window);                   // inner size
int WindowHeight(int window);
int WindowX(int window);                       // outer frame position
int WindowY(int window);
int WindowInnerX(int window);                  // screen position of the inner area
int WindowInnerY(int window);
// Size handlers bound to this window run at once; the echo from the window system is dropped.
void ResizeWindow(int window, int x, int y, int width, int height);
void WindowBounds(int window, int minWidth, int minHeight, int maxWidth, int maxHeight);  // Gui_Ignore keeps
void SetWindowState(int window, int state);
int GetWindowState(int window);
void SetWindowColor(int window, uint32_t color);
void SetWindowCursor(int window, int cursor);
// Gadget list: new gadgets go into the current list (window, container, panel page).
void UseGadgetList(int window);
void OpenGadgetList(int gadget, int item = -1);  // container/scroll area, or page item of a panel
void CloseGadgetList();
void OpenWindowGadgetList(int window);         // the window's list until CloseGadgetList

// ---------------------------------------------------------------- gadgets
// PanelGadget, ContainerGadget and ScrollAreaGadget make themselves the current gadget list (a panel's
// AddGadgetItem then switches to the new page); CloseGadgetList returns to the list before them.
int ButtonGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags = 0);
int TextGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags = 0);
int StringGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags = 0);
int EditorGadget(int gadget, int x, int y, int w, int h, int flags = 0);
int ComboBoxGadget(int gadget, int x, int y, int w, int h, int flags = 0);
int CheckBoxGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags = 0);
int OptionGadget(int gadget, int x, int y, int w, int h, const std::string& text);  // grouped by consecutive creation
int FrameGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags = 0);
int PanelGadget(int gadget, int x, int y, int w, int h);      // AddGadgetItem adds a page and makes it the list
int ScrollAreaGadget(int gadget, int x, int y, int w, int h, int innerWidth, int innerHeight, int step = 10,
                     int flags = 0);
int ScrollBarGadget(int gadget, int x, int y, int w, int h, int minimum, int maximum, int pageLength,
                    int flags = 0);
int ListIconGadget(int gadget, int x, int y, int w, int h, const std::string& title, int titleWidth,
                   int flags = 0);
int ProgressBarGadget(int gadget, int x, int y, int w, int h, int minimum, int maximum, int flags = 0);
int CanvasGadget(int gadget, int x, int y, int w, int h, int flags = 0);
int ContainerGadget(int gadget, int x, int y, int w, int h, int flags = 0);
int HyperLinkGadget(int gadget, int x, int y, int w, int h, const std::string& text, uint32_t hoverColor,
                    int flags = 0);
int ImageGadget(int gadget, int x, int y, int w, int h, int image, int flags = 0);  // image -1: none

void FreeGadget(int gadget);
bool IsGadget(int gadget);
int GadgetType(int gadget);                    // GadgetType_*, 0 when missing
int GadgetWindow(int gadget);                  // -1 when missing
bool IsListIcon(int gadget);

void SetGadgetText(int gadget, const std::string& text);
std::string GetGadgetText(int gadget);
void SetGadgetState(int gadget, int64_t state);
int64_t GetGadgetState(int gadget);
void SetGadgetAttribute(int gadget, int attribute, int64_t value);
int64_t GetGadgetAttribute(int gadget, int attribute);
void SetGadgetData(int gadget, int64_t data);
int64_t GetGadgetData(int gadget);

// Items of combo boxes, lists and panels (position -1 appends). List columns are separated by '\n'.
int AddGadgetItem(int gadget, int position, const std::string& text, int image = -1, int flags = 0);
void RemoveGadgetItem(int gadget, int position);
void ClearGadgetItems(int gadget);
int CountGadgetItems(int gadget);
void SetGadgetItemText(int gadget, int item, const std::string& text, int column = 0);
std::string GetGadgetItemText(int gadget, int item, int column = 0);
void SetGadgetItemState(int gadget, int item, int state);
int GetGadgetItemState(int gadget, int item);
void SetGadgetItemData(int gadget, int item, int64_t data);
int64_t GetGadgetItemData(int gadget, int item);
void AddGadgetColumn(int gadget, int position, const std::string& title, int width);
void SetColumnWidth(int gadget, int column, int width);  // 0 hides the column
int GetColumnWidth(int gadget, int column);

void SetGadgetColor(int gadget, int which, uint32_t color);  // colour 0xAABBGGRR; -1 resets
uint32_t GetGadgetColor(int gadget, int which);
void SetGadgetFont(int gadget, int font);      // font -1: default font
void GadgetToolTip(int gadget, const std::string& text);
// The same with the tip's own lifetime and colours (0x00BBGGRR): once shown
// it goes after lifetimeMs (<= 0: the platform's rule) even with the pointer
// still on the gadget. GadgetToolTip gives the gadget the platform's again.
void GadgetToolTipTimed(int gadget, const std::string& text, int lifetimeMs, uint32_t textColor, uint32_t backColor);
void DisableGadget(int gadget, bool disable);
bool IsGadgetDisabled(int gadget);
void HideGadget(int gadget, bool hide);
bool IsGadgetHidden(int gadget);
void ResizeGadget(int gadget, int x, int y, int w, int h);  // Gui_Ignore keeps a value
// A canvas sized in device pixels (its back buffer gets exactly that size); x, y logical.
void ResizeCanvasDevice(int gadget, int x, int y, int deviceWidth, int deviceHeight);
int GadgetX(int gadget, int mode = GadgetPos_Container);
int GadgetY(int gadget, int mode = GadgetPos_Container);
int GadgetWidth(int gadget, int mode = GadgetSize_Current);
int GadgetHeight(int gadget, int mode = GadgetSize_Current);
void SetActiveGadget(int gadget);
int GetActiveGadget();
// The gadget of the window that has the keyboard focus, or that gets it back
// once the window is active again while another (a message box) is; -1 none.
// A gadget's LostFocus when its window lost the activation leaves it here.
int GetWindowFocusGadget(int window);
void SetGadgetCursor(int gadget, int cursor);
void SetEditorSelection(int gadget, int start, int end);  // character positions; caret at end
// Text up to its first zero byte; RTF ("{\rtf...") is shown as its plain text.
void SetEditorRichText(int gadget, const std::string& text);
std::string Gui_RtfToText(const std::string& rtf);  // UTF-8 plain text; other text comes back unchanged

// ---------------------------------------------------------------- status bar
int CreateStatusBar(int statusBar, int window);
void AddStatusBarField(int width);             // to the status bar created last; StatusField_Stretch
void StatusBarText(int statusBar, int field, const std::string& text, int flags = 0);
std::string GetStatusBarText(int statusBar, int field);
void StatusBarImage(int statusBar, int field, int image, int flags = 0);
int StatusBarHeight(int statusBar);
bool IsStatusBar(int statusBar);
void FreeStatusBar(int statusBar);

// ---------------------------------------------------------------- menus
// Popup menus; a chosen item arrives as Event_Menu with the item id as object.
int CreatePopupMenu(int menu);                 // a second call with the same number rebuilds it
void MenuItem(int id, const std::string& text, int image = -1);  // into the menu being built
void MenuBar();                                // separator
void OpenSubMenu(const std::string& text, int image = -1);
void CloseSubMenu();
void DisableMenuItem(int menu, int id, bool disable);
void SetMenuItemText(int menu, int id, const std::string& text);
std::string GetMenuItemText(int menu, int id);
void SetMenuItemState(int menu, int id, bool checked);
bool IsMenu(int menu);
void FreeMenu(int menu);
// Shows the menu and returns at once. x, y: screen position in device pixels; -1, -1: at the pointer.
void DisplayPopupMenu(int menu, int window, int x = -1, int y = -1);

// ---------------------------------------------------------------- timers
void AddWindowTimer(int window, int timer, int milliseconds);
void RemoveWindowTimer(int window, int timer);

// ---------------------------------------------------------------- events
// Waits up to timeout ms (-1 forever) for an event, runs its bound handlers and returns its kind
// (Event_None on time-out). Meanwhile paints happen and message boxes asked by workers are shown.
int WaitWindowEvent(int timeout = -1);
int WindowEvent();                             // the same without waiting
// Lets paints and input happen and serves workers' message boxes during long
// work on the GUI thread, and runs the next queued event when handlers are
// bound to it (a worker's status text); any other stays queued, so the loop
// that dispatches events gets every menu choice and every next step of a check.
void Gui_Pump();
int EventWindow();
int EventGadget();                             // the event's object ...
int EventMenu();                               // ... read as menu item id
int EventTimer();                              // ... read as timer number
int EventType();
int64_t EventData();
// GUI thread: true while an event of that kind for that window waits in the queue; it stays
// there. Lets a blocking operation notice that the user asked to close its window.
bool Gui_EventPending(int kind, int window);
// Any thread; never blocks, never dispatches at once. Order per posting thread is kept.
void PostEvent(int kind, int window = -1, int object = 0, int type = 0, int64_t data = 0);
// As PostEvent, for the choice a control drawn by the program makes of the user's input (a
// toolbar button's click and its menu command): it is the user's input, which waits while a
// requester does (Gui_TurnUnderRequesters).
void PostUserEvent(int kind, int window = -1, int object = 0, int type = 0, int64_t data = 0);
// Binding: -1 matches any window/object/type. Binding the same thing twice adds nothing.
void BindEvent(int kind, EventHandler handler, int window = -1, int object = -1, int type = -1);
void UnbindEvent(int kind, EventHandler handler, int window = -1, int object = -1, int type = -1);
void BindGadgetEvent(int gadget, EventHandler handler, int type = -1);
void UnbindGadgetEvent(int gadget, EventHandler handler, int type = -1);
void BindMenuEvent(int menu, int id, EventHandler handler);  // keyed by item id; survives menu rebuilds
void UnbindMenuEvent(int menu, int id, EventHandler handler);
// GUI thread: waits ms while events are processed (paints, worker message boxes); elsewhere sleeps.
void Gui_Delay(int milliseconds);
// While a requester (a message box, a file, folder or input requester) waits on the GUI thread
// for its answer, turn runs every few milliseconds, the current event kept for the code that
// asked: the loop that dispatches events goes on under the requester, a check's steps,
// workers' texts, controls' redraws and timers among them. The user's input to the program's
// windows that was on its way (clicks, keys, menu choices, closes) is not taken meanwhile: it
// waits for the answer in its order. Without a turn, Gui_Pump runs. nullptr: none again.
void Gui_TurnUnderRequesters(void (*turn)());
bool Gui_IsGuiThread();
// Runs work on the GUI thread and waits for it (a worker's dialog); on the GUI thread runs it at once.
// Served where worker message boxes are served. Before the layer is first used (start-up, a crash
// report) there is no GUI thread yet: the caller becomes it and runs the work itself.
void Gui_CallOnGuiThread(void (*work)(void* context), void* context);

// ---------------------------------------------------------------- system colours
// The desktop's colours for the program's own drawing, as 0x00BBGGRR (no alpha byte).
enum SystemColor {
  SysColor_ButtonFace, SysColor_ButtonShadow, SysColor_ButtonHighlight, SysColor_ButtonText, SysColor_Window,
  SysColor_WindowText, SysColor_Highlight, SysColor_HighlightText, SysColor_GrayText, SysColor_HotLight,
  SysColor_Menu, SysColor_MenuText, SysColor_MenuHighlight, SysColor_3DLight, SysColor_InfoText, SysColor_InfoBack
};
uint32_t Gui_SystemColor(int which);

// ---------------------------------------------------------------- fonts, DPI, cursors, clipboard
constexpr int FontFlag_Bold = 0x1;
constexpr int FontFlag_Italic = 0x2;
constexpr int FontFlag_Underline = 0x4;
// Faces the program names but the system may lack ("Ubuntu", "Ubuntu Mono") map to installed ones.
int LoadFont(int font, const std::string& face, int size, int flags = 0);
bool IsFont(int font);
void FreeFont(int font);
std::string Gui_FontFace(const std::string& face);  // the installed face used for a requested one
// Display scale = horizontal logical DPI / 96; SetDpiScale(0) returns to the system value.
double DpiScale();
void SetDpiScale(double scale);
int DesktopScaled(int value);                  // value * DpiScale(), truncated
int DeviceToLogical(int device);               // device / DpiScale(), rounded half up (gadget units)
// False where the window system neither sets nor reports window positions (Wayland).
bool Gui_WindowPositionsWork();
void Gui_SetBusyCursor(bool busy);
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
int Gui_TextWidth(const std::string& text, int font = -1);  // logical pixels, default GUI font

// ---------------------------------------------------------------- tests
// Saves a picture of the window to a PNG file; false on failure.
bool Gui_GrabWindowPNG(int window, const std::string& path);
// Closes every window and forgets menus, status bars, fonts, bindings and pending events.
void Gui_ResetForTests();
// The shown windows from the bottom to the top of the stacking order that this
// layer gave them (the order of the screen where no window manager reorders).
std::vector<int> Gui_StackingOrderForTests();
// The window whose native window is the transient parent of this one's (the one a window
// manager keeps it above); -1 when none or while the window has no native window.
int Gui_TransientParentForTests(int window);
// Closes the window as the window system closes it on a click of its close box or Alt+F4
// (a close request through the platform, delivered to the window at once).
void Gui_CloseRequestForTests(int window);
// A user who closes every real requester (message box, file, folder or input requester)
// with the window's close box once it is shown; `seen` gets the window the requester is
// transient for first (-1: none of the program's). nullptr: requesters wait for the user again.
void Gui_CloseRequestersForTests(void (*seen)(int transientFor));
// Input as the user would give it, through the same path as real input (events are queued):
// a click on a button, check box, option or hyperlink (a button takes the focus, as under the mouse)
// or on a combo box (its list opens); typing that replaces a string's or
// editable combo box's text; choosing a menu item; a mouse action on a canvas at device pixels
// (type EventType_MouseMove, _LeftButtonDown, _LeftButtonUp, _RightButtonDown, _RightButtonUp,
// _LeftDoubleClick or _MouseWheel with the wheel's delta in `wheel`, 120 per notch).
void Gui_ClickForTests(int gadget);
// A key pressed and released (Key_*, a capital letter's code, which types the small one
// without Modifier_Shift, or a digit's or sign's character; modifiers Modifier_*) as the keyboard
// gives it: queued to the window that has the keyboard, which hands it to an open popup or to
// its focus gadget; what no gadget takes goes on to the window.
void Gui_KeyForTests(int key, int modifiers = 0);
// Whether a popup (a combo box's list, a popup menu) is open.
bool Gui_PopupOpenForTests();
void Gui_TypeForTests(int gadget, const std::string& text);
void Gui_ChooseMenuItemForTests(int menu, int id);
// Also _MiddleButtonDown/_MiddleButtonUp, _MouseEnter, _MouseLeave; modifiers Modifier_*.
void Gui_CanvasMouseForTests(int gadget, int type, int x, int y, int wheel = 0, int modifiers = 0);
// A key press on a canvas (Key_* or a letter's code) with modifiers, as the keyboard gives it.
void Gui_CanvasKeyForTests(int gadget, int key, int modifiers = 0);
// The same on any gadget (a string, a button ...), which takes the keyboard focus first.
void Gui_GadgetKeyForTests(int gadget, int key, int modifiers = 0);
// Text typed on a canvas: one text input per character.
void Gui_CanvasTextForTests(int gadget, const std::string& text);
// The canvas gains (true) or loses the keyboard focus.
void Gui_CanvasFocusForTests(int gadget, bool focus);
// A pixel of the canvas's back buffer (device pixels), 0xAABBGGRR; 0 outside.
uint32_t Gui_CanvasPixelForTests(int gadget, int x, int y);
// The gadgets of a window in number order, those numbered automatically too.
std::vector<int> Gui_GadgetsOfWindowForTests(int window);
// The text the canvas shows as its tooltip.
std::string Gui_ToolTipForTests(int gadget);
// The pointer rests on the gadget at x, y long enough for its tooltip.
void Gui_ToolTipRequestForTests(int gadget, int x, int y);
// The tooltip on the screen (visible false: none), its colours as 0x00BBGGRR.
struct ShownToolTipForTests {
  bool visible = false;
  std::string text;
  uint32_t textColor = 0, backColor = 0;
};
ShownToolTipForTests Gui_ShownToolTipForTests();
// How long the gadget's tip stays once shown, -1 for the platform's rule.
int Gui_ToolTipLifetimeForTests(int gadget);
// The entries of a popup menu in order, submenus walked at once (depth 1 inside one level).
struct MenuEntryForTests {
  int id;             // 0 for separators and submenu titles
  std::string text;
  int image;          // the image given to MenuItem, -1 none
  bool disabled;
  bool separator;
  bool submenu;       // the title of a submenu
  int depth;
};
std::vector<MenuEntryForTests> Gui_MenuEntriesForTests(int menu);
// Queues the timer's event as if it had expired.
void Gui_FireTimerForTests(int window, int timer);
// Whether the window has the timer set (added and not removed).
bool Gui_TimerSetForTests(int window, int timer);
// Runs the event loop until condition() holds; false when timeoutMs passed first.
bool Gui_PumpUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Fixed fonts (DejaVu Sans 9 pt as the default) and a fixed palette, so that measurements and
// system colours are the same on every machine.
void Gui_PinLookForTests();
// Records every event posted with PostEvent (any thread) while on; switching on clears the record.
struct SpiedEvent {
  int kind, window, object, type;
  int64_t data;
  int64_t postedMs;  // steady clock, milliseconds
};
int64_t Gui_SteadyMs();  // the clock of postedMs
void Gui_SpyOnPostedEvents(bool on);
std::vector<SpiedEvent> Gui_SpiedEvents();
// A user who answers every real message box once it is shown, with its Cancel/No/OK button;
// `seen` gets the box's title and text first. nullptr: boxes wait for the user again.
// Setting it does not start the layer.
void Gui_AnswerMessageBoxesForTests(void (*seen)(const std::string& title, const std::string& text));
// A user who takes what a real file dialog proposes once it is shown: `seen` gets the file name in
// its name field and the files it lists (once the folder is read; names sorted, one a line), then
// the dialog is accepted as it stands. nullptr: dialogs wait for the user again.
void Gui_AnswerFileDialogsForTests(void (*seen)(const std::string& fileName, const std::string& listed));
// A user who keeps every real requester open and looks at the screen every few milliseconds,
// closing the requester with its close box once ready() gives true. nullptr: requesters wait for
// the user again.
void Gui_HoldRequestersForTests(bool (*ready)());
