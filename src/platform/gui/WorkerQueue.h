#pragma once
// Worker-to-GUI command queue: workers post gadget and status-bar changes as
// Event_ThreadToGUI events; a dispatcher bound to that event executes them on
// the GUI thread, in posting order per thread. Qt-free header.
#include <cstdint>
#include <semaphore>
#include <string>
#include <vector>

constexpr int64_t GuiCmd_DisableGadget = 5;
constexpr int64_t GuiCmd_SetGadgetAttribute = 6;
constexpr int64_t GuiCmd_SetGadgetState = 7;
constexpr int64_t GuiCmd_StatusBarText = 10;

struct ThreadToGUICommand {
  int64_t Command = 0;
  std::binary_semaphore* Semaphore = nullptr;  // when set, signalled after execution; the waiter owns the record
  int64_t Object = 0;                           // gadget or status bar
  int64_t Value1 = 0;                           // state, attribute or field
  int64_t Value2 = 0;                           // attribute value
  int64_t Flags = 0;                            // status-bar text appearance
  std::string CommandText;
};

// Binds the dispatcher to the custom event; a second call while bound changes nothing. Returns 0.
int ThreadToGUI_Init(int event);
// Unbinds the dispatcher; later posts are refused. Returns 0.
int ThreadToGUI_Shutdown();
// Posting, from any thread: 1 when posted, 0 while the queue is not initialised.
int ThreadToGUI_PostDisableGadget(int64_t gadget, int64_t state);
int ThreadToGUI_PostSetGadgetAttribute(int64_t gadget, int64_t attribute, int64_t value);
int ThreadToGUI_PostSetGadgetState(int64_t gadget, int64_t state);
int ThreadToGUI_PostStatusBarText(int64_t statusBar, int64_t field, const std::string& text, int64_t flags);
// Event handler: executes the record carried in the current event's data.
void ThreadToGUI_Dispatch();
// Tests: while on, a copy of every posted command is kept (switching on clears the record).
void ThreadToGUI_SpyForTests(bool on);
std::vector<ThreadToGUICommand> ThreadToGUI_SpiedForTests();
