#include "platform/gui/WorkerQueue.h"

#include <atomic>
#include <mutex>
#include <vector>
#include <new>

#include "platform/gui/Gui.h"

namespace {

// Written on the GUI thread at start and at shutdown, read by posters.
std::atomic<int> g_boundEvent{0};
std::atomic<bool> g_commandSpying{false};
std::mutex g_commandSpyLock;
std::vector<ThreadToGUICommand> g_spiedCommands;

int Post(int64_t command, int64_t object, int64_t value1, int64_t value2, const std::string* text, int64_t flags) {
  int event = g_boundEvent.load();
  if (!event) return 0;
  auto* cmd = new (std::nothrow) ThreadToGUICommand;
  if (!cmd) return 0;
  cmd->Command = command;
  cmd->Object = object;
  cmd->Value1 = value1;
  cmd->Value2 = value2;
  cmd->Flags = flags;
  if (text) cmd->CommandText = *text;
  if (g_commandSpying) {
    std::lock_guard lock(g_commandSpyLock);
    g_spiedCommands.push_back(*cmd);
  }
  // From here the record belongs to the dispatcher.
  PostEvent(event, 0, 0, 0, reinterpret_cast<int64_t>(cmd));
  return 1;
}

}  // namespace

int ThreadToGUI_Init(int event) {
  int bound = g_boundEvent.load();
  if (bound) {
    // Already bound: the first number stays. Binding again adds nothing, but restores a binding
    // that was dropped meanwhile (a test's reset, a shutdown off the GUI thread).
    BindEvent(bound, ThreadToGUI_Dispatch);
  } else if (event) {
    BindEvent(event, ThreadToGUI_Dispatch);
    g_boundEvent = event;
  }
  return 0;
}

int ThreadToGUI_Shutdown() {
  int event = g_boundEvent.exchange(0);
  // The crash handler may call this on a failing worker: there the binding stays, and the
  // dispatcher, seeing no bound event, releases what is still queued without executing it.
  if (event && Gui_IsGuiThread()) UnbindEvent(event, ThreadToGUI_Dispatch);
  return 0;
}

int ThreadToGUI_PostDisableGadget(int64_t gadget, int64_t state) {
  return Post(GuiCmd_DisableGadget, gadget, state, 0, nullptr, 0);
}
int ThreadToGUI_PostSetGadgetAttribute(int64_t gadget, int64_t attribute, int64_t value) {
  return Post(GuiCmd_SetGadgetAttribute, gadget, attribute, value, nullptr, 0);
}
int ThreadToGUI_PostSetGadgetState(int64_t gadget, int64_t state) {
  return Post(GuiCmd_SetGadgetState, gadget, state, 0, nullptr, 0);
}
int ThreadToGUI_PostStatusBarText(int64_t statusBar, int64_t field, const std::string& text, int64_t flags) {
  return Post(GuiCmd_StatusBarText, statusBar, field, 0, &text, flags);
}

void ThreadToGUI_Dispatch() {
  auto* cmd = reinterpret_cast<ThreadToGUICommand*>(EventData());
  if (!cmd) return;
  const int object = int(cmd->Object);
  if (g_boundEvent.load() == 0) {
    // shut down: not executed
  } else if (cmd->Command >= 3 && cmd->Command <= 8 && IsGadget(object)) {
    if (cmd->Command == GuiCmd_DisableGadget) DisableGadget(object, cmd->Value1 != 0);
    if (cmd->Command == GuiCmd_SetGadgetAttribute) SetGadgetAttribute(object, int(cmd->Value1), cmd->Value2);
    if (cmd->Command == GuiCmd_SetGadgetState) SetGadgetState(object, cmd->Value1);
  } else if (cmd->Command >= 9 && cmd->Command <= 11 && IsStatusBar(object)) {
    if (cmd->Command == GuiCmd_StatusBarText)
      StatusBarText(object, int(cmd->Value1), cmd->CommandText, int(cmd->Flags));
  }
  if (cmd->Semaphore) cmd->Semaphore->release();
  else delete cmd;
}

void ThreadToGUI_SpyForTests(bool on) {
  std::lock_guard lock(g_commandSpyLock);
  if (on) g_spiedCommands.clear();
  g_commandSpying = on;
}

std::vector<ThreadToGUICommand> ThreadToGUI_SpiedForTests() {
  std::lock_guard lock(g_commandSpyLock);
  return g_spiedCommands;
}
