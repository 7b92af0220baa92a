// Numbered top-level windows and their timers.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

#include "platform/gui/GuiInternal.h"

#include <algorithm>
#include <vector>

namespace {

// A change the program makes runs the handlers at once; one from the user is queued.
void Report(WindowRec& w, int kind) {
  GuiEvent e{kind, w.number, 0, 0, 0};
  if (w.programChange > 0) DispatchNow(e);
  else PushEvent(e);
}

QAbstractButton* CancelButtonOf(int window) {
  WindowRec* w = FindWindow(window);
  GadgetRec* g = w ? FindGadget(w->cancelGadget) : nullptr;
  return g && g->window == window ? qobject_cast<QAbstractButton*>(g->widget) : nullptr;
}

// The window widget turns window-system notices into queued events.
class TcWindow : public QWidget {
 public:
  TcWindow(int number, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), number_(number) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The close box only reports; the program decides whether to hide or free the window.
    e->ignore();
    // A window with a Cancel button ends as that button ends it: its handler alone
    // knows what the window blocks and who waits for its answer.
    WindowRec* w = FindWindow(number_);
    QAbstractButton* cancel = CancelButtonOf(number_);
    if (cancel && !(w->cancelFlags & CancelFlag_EscapeOnly)) {
      cancel->click();  // a disabled Cancel refuses the close, as it refuses a click
      return;
    }
    GuiEvent close{Event_CloseWindow, number_, 0, 0, 0};
    close.fromUser = true;
    PushEvent(close);
  }
  // Reached by the keys that no gadget of the window took: a combo box's list or a
  // menu takes its own Escape, a canvas every key.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->matches(QKeySequence::Cancel))
      if (QAbstractButton* cancel = CancelButtonOf(number_)) {
        cancel->click();  // refused by a disabled Cancel
        return;
      }
    QWidget::keyPressEvent(e);
  }
  void resizeEvent(QResizeEvent*) override {
    WindowRec* w = FindWindow(number_);
    if (!w) return;
    LayoutStatusBar(*w);
    if (width() == w->lastW && height() == w->lastH) return;  // our own resize, already reported
    w->lastW = width();
    w->lastH = height();
    Report(*w, Event_SizeWindow);
  }
  void moveEvent(QMoveEvent*) override {
    WindowRec* w = FindWindow(number_);
    if (!w || !isVisible()) return;
    QPoint p = frameGeometry().topLeft();
    if (p.x() == w->lastX && p.y() == w->lastY) return;
    w->lastX = p.x();
    w->lastY = p.y();
    Report(*w, Event_MoveWindow);
  }
  void timerEvent(QTimerEvent* e) override {
    WindowRec* w = FindWindow(number_);
    if (!w) return;
    for (auto& [timer, id] : w->timers)
      if (id == e->timerId()) PushEvent(GuiEvent{Event_Timer, number_, timer, 0, 0});
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
      PushEvent(GuiEvent{Event_ActivateWindow, number_, 0, 0, 0});
    QWidget::changeEvent(e);
  }

 private:
  int number_;
};

void CentreOn(QWidget* w, QWidget* on) {
  QRect area;
  if (on) {
    area = on->frameGeometry();
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    area = s->availableGeometry();
  }
  if (area.isEmpty()) return;
  w->move(area.x() + (area.width() - w->frameGeometry().width()) / 2,
          area.y() + (area.height() - w->frameGeometry().height()) / 2);
}

// An owned window is a dialog to the window system: only a dialog or tool window
// tells an X11 window manager its owner, which then keeps it above that owner.
Qt::WindowFlags QtFlags(int flags, bool owned) {
  Qt::WindowFlags f = owned ? Qt::Dialog : Qt::Window;
  if (flags & WindowFlag_Tool) f = Qt::Tool;
  if (flags & WindowFlag_BorderLess) return f | Qt::FramelessWindowHint;
  f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (flags & WindowFlag_SystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (flags & WindowFlag_MinimizeGadget) f |= Qt::WindowMinimizeButtonHint;
  if (flags & WindowFlag_MaximizeGadget) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

// Qt disables a widget's child windows with it. Our owned windows are the
// dialogs of a disabled owner, so they stay usable unless they were disabled
// themselves (WA_ForceDisabled marks an explicit disable).
void KeepOwnedWindowsUsable(QWidget* owner) {
  for (auto& [n, rec] : g_windows)
    if (rec.widget != owner && rec.widget->parentWidget() == owner &&
        !rec.widget->testAttribute(Qt::WA_ForceDisabled))
      rec.widget->setEnabled(true);
}

uint64_t g_stackings = 0;
uint64_t g_openings = 0;

// Puts the window on top, then the shown windows it owns above it. Nothing
// else keeps an owned window above its owner where no window manager runs: a
// window shown again keeps its old place under a window raised meanwhile, and
// an owner brought to the front would cover the dialog that waits for the user.
void StackOnTop(WindowRec& w) {
  w.widget->raise();
  w.stackedAt = ++g_stackings;
  std::vector<std::pair<uint64_t, int>> owned;  // in their order among themselves
  for (auto& [n, rec] : g_windows)
    if (rec.widget != w.widget && rec.widget->parentWidget() == w.widget && rec.widget->isVisible())
      owned.push_back({rec.stackedAt, n});
  std::sort(owned.begin(), owned.end());
  for (const auto& [at, n] : owned)
    if (WindowRec* o = FindWindow(n)) StackOnTop(*o);
}

void Remember(WindowRec& w) {
  w.lastW = w.widget->width();
  w.lastH = w.widget->height();
  QPoint p = w.widget->frameGeometry().topLeft();
  w.lastX = p.x();
  w.lastY = p.y();
}

}  // namespace

std::vector<int> Gui_StackingOrderForTests() {
  std::vector<std::pair<uint64_t, int>> shown;
  for (auto& [n, rec] : g_windows)
    if (rec.widget->isVisible()) shown.push_back({rec.stackedAt, n});
  std::sort(shown.begin(), shown.end());
  std::vector<int> order;
  for (const auto& [at, n] : shown) order.push_back(n);
  return order;
}

int TransientParentOf(QWidget* widget) {
  QWindow* handle = widget ? widget->windowHandle() : nullptr;
  // Qt hands the transient parent to the X11 window manager for dialog and tool windows
  // only; a plain window's stays inside Qt.
  const bool told = handle && (handle->type() == Qt::Dialog || handle->type() == Qt::Tool);
  QWindow* parent = told ? handle->transientParent() : nullptr;
  if (!parent) return -1;
  for (auto& [n, rec] : g_windows)
    if (rec.widget->windowHandle() == parent) return n;
  return -1;
}

int Gui_TransientParentForTests(int window) {
  WindowRec* w = FindWindow(window);
  return TransientParentOf(w ? w->widget : nullptr);
}

QWidget* TopShownWindow() {
  WindowRec* top = nullptr;
  for (auto& [n, rec] : g_windows)
    if (rec.widget->isVisible() && (!top || rec.stackedAt > top->stackedAt)) top = &rec;
  return top ? top->widget : nullptr;
}

void SetWindowCancelGadget(int window, int gadget, int flags) {
  if (WindowRec* w = FindWindow(window)) {
    w->cancelGadget = gadget;
    w->cancelFlags = flags;
  }
}

WindowRec* FindWindow(int window) {
  auto it = g_windows.find(window);
  return it == g_windows.end() ? nullptr : &it->second;
}

WindowRec* WindowOfWidget(QWidget* w) {
  if (!w) return nullptr;
  QWidget* top = w->window();
  for (auto& [n, rec] : g_windows)
    if (rec.widget == top) return &rec;
  return nullptr;
}

int OpenWindow(int window, int x, int y, int width, int height, const std::string& title, int flags, int parent) {
  EnsureApp();
  const bool any = window == Gui_Any;
  if (any) window = NextAutoNumber([](int n) { return g_windows.count(n) > 0; });
  if (window < 0) return 0;
  if (FindWindow(window)) CloseWindow(window);
  WindowRec* owner = FindWindow(parent);
  auto* w = new TcWindow(window, owner ? owner->widget : nullptr, QtFlags(flags, owner != nullptr));
  if (owner) w->setEnabled(true);  // usable even while its owner is disabled
  w->setWindowTitle(QString::fromStdString(title));
  w->resize(width, height);
  if (!(flags & WindowFlag_SizeGadget)) w->setFixedSize(width, height);
  w->move(x, y);
  if (flags & WindowFlag_ScreenCentered) CentreOn(w, nullptr);
  if ((flags & WindowFlag_WindowCentered) && owner) CentreOn(w, owner->widget);
  WindowRec& rec = g_windows[window];
  rec = WindowRec{};
  rec.number = window;
  rec.widget = w;
  rec.flags = flags;
  Remember(rec);
  UseGadgetList(window);
  if (!(flags & WindowFlag_Invisible)) {
    if (flags & WindowFlag_Maximize) w->showMaximized();
    else if (flags & WindowFlag_Minimize) w->showMinimized();
    else w->show();
  }
  rec.stackedAt = ++g_stackings;  // a new window starts on top
  rec.opening = ++g_openings;
  return any ? window : 1;
}

void CloseWindow(int window) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  QWidget* widget = w->widget;
  // Windows it owns go with it: close them first so that their numbers are released too.
  std::vector<int> owned;
  for (auto& [n, rec] : g_windows)
    if (rec.widget != widget && rec.widget->parentWidget() == widget) owned.push_back(n);
  for (int n : owned) CloseWindow(n);
  w = FindWindow(window);
  if (w->statusBar >= 0) ForgetStatusBar(w->statusBar);
  ForgetGadgetsOf(widget);
  g_windows.erase(window);
  widget->hide();
  delete widget;  // its timers die with it
}

bool IsWindow(int window) { return FindWindow(window) != nullptr; }

uint64_t WindowOpening(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->opening : 0;
}

void HideWindow(int window, bool hide, int flags) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  if (hide) {
    w->widget->hide();
    return;
  }
  if (flags & WindowFlag_ScreenCentered) CentreOn(w->widget, nullptr);
  if (flags & WindowFlag_WindowCentered) CentreOn(w->widget, w->widget->parentWidget());
  const bool hidden = w->widget->isHidden();
  w->widget->show();
  if (hidden) StackOnTop(*w);
  Remember(*w);
}

bool IsWindowHidden(int window) {
  WindowRec* w = FindWindow(window);
  return w && w->widget->isHidden();
}

void DisableWindow(int window, bool disable) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  w->widget->setEnabled(!disable);
  KeepOwnedWindowsUsable(w->widget);
}
bool IsWindowDisabled(int window) {
  WindowRec* w = FindWindow(window);
  return w && !w->widget->isEnabled();
}

void SetActiveWindow(int window) {
  if (WindowRec* w = FindWindow(window)) {
    StackOnTop(*w);
    w->widget->activateWindow();
  }
}

int GetActiveWindow() {
  WindowRec* w = WindowOfWidget(QApplication::activeWindow());
  return w ? w->number : -1;
}

void SetWindowTitle(int window, const std::string& title) {
  if (WindowRec* w = FindWindow(window)) w->widget->setWindowTitle(QString::fromStdString(title));
}
std::string GetWindowTitle(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->windowTitle().toStdString() : "";
}

int WindowWidth(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->width() : 0;
}
int WindowHeight(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->height() : 0;
}
int WindowX(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->frameGeometry().x() : 0;
}
int WindowY(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->frameGeometry().y() : 0;
}
int WindowInnerX(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->mapToGlobal(QPoint(0, 0)).x() : 0;
}
int WindowInnerY(int window) {
  WindowRec* w = FindWindow(window);
  return w ? w->widget->mapToGlobal(QPoint(0, 0)).y() : 0;
}

void ResizeWindow(int window, int x, int y, int width, int height) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  QWidget* q = w->widget;
  QPoint p = q->frameGeometry().topLeft();
  int nx = x == Gui_Ignore ? p.x() : x, ny = y == Gui_Ignore ? p.y() : y;
  int nw = width == Gui_Ignore ? q->width() : width, nh = height == Gui_Ignore ? q->height() : height;
  bool sized = nw != w->lastW || nh != w->lastH;
  bool moved = nx != w->lastX || ny != w->lastY;
  // Recorded first: the window system may report the change while it is being made.
  w->lastW = nw;
  w->lastH = nh;
  w->lastX = nx;
  w->lastY = ny;
  if (!(w->flags & WindowFlag_SizeGadget)) q->setFixedSize(nw, nh);
  q->resize(nw, nh);
  q->move(nx, ny);
  LayoutStatusBar(*w);
  // Handlers run now; the window system's echo of this change is dropped by the comparison above.
  if (sized) DispatchNow(GuiEvent{Event_SizeWindow, window, 0, 0, 0});
  if (moved && FindWindow(window)) DispatchNow(GuiEvent{Event_MoveWindow, window, 0, 0, 0});
}

void WindowBounds(int window, int minWidth, int minHeight, int maxWidth, int maxHeight) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  QWidget* q = w->widget;
  QSize mn = q->minimumSize(), mx = q->maximumSize();
  if (minWidth != Gui_Ignore) mn.setWidth(minWidth);
  if (minHeight != Gui_Ignore) mn.setHeight(minHeight);
  if (maxWidth != Gui_Ignore) mx.setWidth(maxWidth);
  if (maxHeight != Gui_Ignore) mx.setHeight(maxHeight);
  q->setMinimumSize(mn);
  q->setMaximumSize(mx);
}

void SetWindowState(int window, int state) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  QWidget* q = w->widget;
  // A hidden window takes the state when it is shown.
  if (q->isHidden()) {
    q->setWindowState(state == WindowState_Maximize   ? Qt::WindowMaximized
                      : state == WindowState_Minimize ? Qt::WindowMinimized
                                                      : Qt::WindowNoState);
    return;
  }
  ++w->programChange;
  if (state == WindowState_Maximize) q->showMaximized();
  else if (state == WindowState_Minimize) q->showMinimized();
  else q->showNormal();
  // Let the window system answer now, so that size and move handlers run before this returns.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if ((w = FindWindow(window))) --w->programChange;
}

int GetWindowState(int window) {
  WindowRec* w = FindWindow(window);
  if (!w) return WindowState_Normal;
  if (w->widget->isMinimized()) return WindowState_Minimize;
  if (w->widget->isMaximized()) return WindowState_Maximize;
  return WindowState_Normal;
}

void SetWindowColor(int window, uint32_t color) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  QPalette p = w->widget->palette();
  p.setColor(QPalette::Window, ToQColorOpaque(color));
  w->widget->setPalette(p);
  w->widget->setAutoFillBackground(true);
}

void SetWindowCursor(int window, int cursor) {
  if (WindowRec* w = FindWindow(window)) ApplyCursor(w->widget, cursor);
}

void AddWindowTimer(int window, int timer, int milliseconds) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  auto it = w->timers.find(timer);
  if (it != w->timers.end()) w->widget->killTimer(it->second);
  int id = w->widget->startTimer(milliseconds < 1 ? 1 : milliseconds);
  if (id) w->timers[timer] = id;
}

void RemoveWindowTimer(int window, int timer) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  auto it = w->timers.find(timer);
  if (it == w->timers.end()) return;
  w->widget->killTimer(it->second);
  w->timers.erase(it);
}

bool Gui_TimerSetForTests(int window, int timer) {
  WindowRec* w = FindWindow(window);
  return w && w->timers.count(timer) != 0;
}

bool Gui_GrabWindowPNG(int window, const std::string& path) {
  WindowRec* w = FindWindow(window);
  if (!w) return false;
  int img = CreateImage(Gui_Any, 1, 1, ImageDepth_32);
  std::shared_ptr<ImageRec> rec = FindImage(img);
  {
    std::lock_guard lock(rec->lock);
    rec->image = w->widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  }
  bool ok = SaveImagePNG(img, path);
  FreeImage(img);
  return ok;
}
