#pragma once
// Shared records of the GUI layer. Included only by platform/gui/*.cpp.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

class QButtonGroup;
class QMenu;
class QAction;
class QLabel;

// Pointer and key state of a canvas at the moment its event was raised; applied to the
// canvas when the event is taken, so that handlers read the state of their own event.
struct CanvasInput {
  int mouseX = 0, mouseY = 0, buttons = 0, modifiers = 0, wheel = 0, key = 0, input = 0;
};

struct GuiEvent {
  GuiEvent() = default;
  GuiEvent(int k, int w, int o, int t, int64_t d) : kind(k), window(w), object(o), type(t), data(d) {}
  int kind = 0;
  int window = -1;
  int object = 0;
  int type = 0;
  int64_t data = 0;
  bool hasInput = false;
  CanvasInput input;
  // The user's input to a window (a gadget's or canvas's event but a canvas's
  // resize, a menu choice, a close): it waits while a requester does.
  bool fromUser = false;
};

struct GadgetRec {
  int number = 0;
  int kind = 0;
  int window = -1;
  int flags = 0;
  QWidget* widget = nullptr;
  QWidget* list = nullptr;       // where child gadgets go (container, scroll area inner)
  int64_t data = 0;
  int image = -1;                // image gadget
  uint32_t colors[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  QImage buffer;                 // canvas back buffer, device pixels
  int deviceW = 0, deviceH = 0;  // a size asked for in device pixels, kept while the logical size matches
  int mouseX = 0, mouseY = 0, buttons = 0, modifiers = 0, wheel = 0, key = 0, input = 0, cursor = 0;
  CanvasInput live;              // the newest input; mouseX ... input above belong to the event taken
  int wheelCarry = 0;            // eighths of a degree not yet a whole notch
  uint32_t tipColors[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};  // tooltip text and background; unset: the platform's
};

struct StatusBarRec {
  int number = 0;
  int window = -1;
  QWidget* widget = nullptr;
  std::vector<QLabel*> fields;
};

struct WindowRec {
  int number = 0;
  QWidget* widget = nullptr;
  int flags = 0;
  int statusBar = -1;
  int lastW = -1, lastH = -1, lastX = INT32_MIN, lastY = INT32_MIN;  // last reported geometry
  std::map<int, int> timers;     // our timer number -> Qt timer id
  int programChange = 0;         // >0 while the program changes the geometry: handlers run at once
  uint64_t stackedAt = 0;        // when this layer last put it on top of the others (see StackOnTop)
  uint64_t opening = 0;          // which opening of a window of this number (WindowOpening)
  int cancelGadget = -1;         // the button Escape and a close request of the window system press
  int cancelFlags = 0;           // CancelFlag_*
};

struct ImageRec {
  std::mutex lock;               // held while something draws into it
  QImage image;
  int depth = 24;
};

// Tables (GUI thread, except images).
extern std::map<int, WindowRec> g_windows;
extern std::map<int, GadgetRec> g_gadgets;
extern std::map<int, StatusBarRec> g_statusBars;

GadgetRec* FindGadget(int gadget);
WindowRec* FindWindow(int window);
WindowRec* WindowOfWidget(QWidget* w);
// The number of the window that a dialog or tool window names as its transient parent; -1 when none.
int TransientParentOf(QWidget* widget);
// The shown window that this layer put on top last; nullptr when none is shown.
QWidget* TopShownWindow();
int NextAutoNumber(const std::function<bool(int)>& taken);

// The application; created on first use by the thread that becomes the GUI thread.
void EnsureApp();
// Queue a native event (GUI thread).
void PushEvent(const GuiEvent& e);
// Run the bound handlers of an event now, keeping the current event of the caller.
void DispatchNow(const GuiEvent& e);
// Wake the GUI thread if it waits.
void WakeGui();
// While non-zero, signals of widgets come from the program itself and post nothing.
extern int g_programmatic;
struct Programmatic {
  Programmatic() { ++g_programmatic; }
  ~Programmatic() { --g_programmatic; }
};

// Colours: the one place where 0xAABBGGRR meets Qt.
QColor ToQColor(uint32_t abgr);
uint32_t FromQColor(const QColor& c);
QColor ToQColorOpaque(uint32_t abgr);

// Fonts and images.
QFont FontOf(int font);          // default GUI font for -1 or a missing number
std::shared_ptr<ImageRec> FindImage(int image);
QImage ImageCopy(int image);     // empty when missing
QImage ImageShared(int image);   // shares the pixels until either side writes; empty when missing
void ApplyCursor(QWidget* w, int cursor);

// Gadget layer hooks used by the window layer.
void ForgetGadgetsOf(QWidget* root);
void LayoutStatusBar(WindowRec& w);
void ForgetStatusBar(int statusBar);
void Requests_Serve();           // message boxes asked by other threads
bool Requests_Pending();
// One turn of what goes on under a waiting requester (Gui_TurnUnderRequesters); the current
// event stays that of the code that asked.
void TurnUnderRequester();
void Menus_Reset();
QAction* Menus_Action(int menu, int id);
void Fonts_Reset();
void Canvas_Resized(GadgetRec& g);
// Ends drawing on this canvas if it is open (the canvas is going away or changing its buffer).
void Drawing_ReleaseCanvas(int gadget);
void Gadgets_ResetLists();
