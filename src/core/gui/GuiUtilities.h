#pragma once
// Small user-interface helpers shared by every window. All but ShowMessage
// belong to the GUI thread.
#include <string>

// The message box of the program: style1 | style2 | style3 (icon, buttons,
// default button; see platform/gui/Requesters.h). Returns the button pressed
// (1 OK, 2 Cancel, 6 Yes, 7 No, 10 Try Again, 11 Continue). Any thread: a
// worker waits until the GUI thread has shown and closed the box.
int ShowMessage(const std::string& title, const std::string& text, int style1, int style2, int style3);

// Moves progress bar gadget to done/total (in percent) and posts Event_Pump so
// the main loop keeps up while the GUI thread waits. total <= 0 or an unchanged
// done changes nothing (the last done is shared by every bar).
int ShowProgress(int gadget, double total, double done);
// Forgets the last done value (tests).
void ShowProgress_Reset();

// busy 1: the wait cursor; anything else: the arrow. module is not used (system cursors).
int SetBusyCursor(int module, int busy);
// Windows cursor identifiers understood by SetClassCursor.
inline constexpr int IDC_Arrow = 32512;
inline constexpr int IDC_IBeam = 32513;
inline constexpr int IDC_Wait = 32514;
inline constexpr int IDC_Hand = 32649;
// Makes cursor the cursor of the whole window; a window below 0 has no effect.
int SetClassCursor(int window, int cursor);
// Focus on gadget, caret at position, nothing selected.
int SetEditorCaret(int gadget, int position);
// Width in pixels of text in the default GUI font.
int GetTextWidth(const std::string& text);
// Resizes gadget to its required size and places it: direction 0 anchored
// left (never narrower), 1 centred by centringMode (0 keep x, 1 in window
// container, 2 in gadget container, 3 in the page of panel container), 2
// anchored right at its current x. Returns the gadget's width afterwards.
int FitGadgetToContent(int gadget, int direction, int centringMode, int container);

// Hands an absolute http or https address to the user's default program, without
// waiting. Anything else (a file path, another scheme) is refused: false.
bool OpenWebAddress(const std::string& url);
