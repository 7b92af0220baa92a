// Simulated user input for tests: it enters through the widgets' own signals and events.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWindow>

#include "platform/gui/GuiInternal.h"


void Gui_ClickForTests(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  if (auto* b = qobject_cast<QAbstractButton*>(g->widget)) {
    // A press with the mouse takes the focus first, as a real one does.
    if (b->isEnabled() && b->isVisible() && (b->focusPolicy() & Qt::ClickFocus)) b->setFocus(Qt::MouseFocusReason);
    b->click();
  } else if (auto* c = qobject_cast<QComboBox*>(g->widget)) {
    if (!c->isEnabled() || !c->isVisible()) return;
    c->setFocus(Qt::MouseFocusReason);
    c->showPopup();  // as a press of the mouse on it opens it
  } else if (g->kind == GadgetType_HyperLink) {
    QPointF at(1, 1);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g->widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g->widget, &release);
  }
}

void Gui_CloseRequestForTests(int window) {
  WindowRec* w = FindWindow(window);
  // QWindow::close asks the platform window, which hands the request in as the window system's own.
  if (QWindow* handle = w ? w->widget->windowHandle() : nullptr) handle->close();
}

void Gui_TypeForTests(int gadget, const std::string& text) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  QLineEdit* e = qobject_cast<QLineEdit*>(g->widget);
  if (auto* c = qobject_cast<QComboBox*>(g->widget)) e = c->lineEdit();
  if (!e || e->isReadOnly()) return;
  e->setFocus();
  e->selectAll();
  e->insert(QString::fromStdString(text));  // user-like: emits textEdited
}

void Gui_ChooseMenuItemForTests(int menu, int id) {
  QAction* a = Menus_Action(menu, id);
  if (!a || !a->isEnabled()) return;
  a->trigger();
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // as a click would
}

namespace {

Qt::KeyboardModifiers QtModifiers(int m) {
  Qt::KeyboardModifiers q;
  if (m & Modifier_Shift) q |= Qt::ShiftModifier;
  if (m & Modifier_Control) q |= Qt::ControlModifier;
  if (m & Modifier_Alt) q |= Qt::AltModifier;
  return q;
}

GadgetRec* Canvas(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g && g->kind == GadgetType_Canvas ? g : nullptr;
}

// The key event of type t that the keyboard gives for our key code and modifiers.
QKeyEvent* KeyEvent(QEvent::Type t, int key, int modifiers) {
  static const std::pair<int, int> named[] = {
      {Key_Left, Qt::Key_Left},     {Key_Right, Qt::Key_Right},   {Key_Up, Qt::Key_Up},
      {Key_Down, Qt::Key_Down},     {Key_Home, Qt::Key_Home},     {Key_End, Qt::Key_End},
      {Key_Return, Qt::Key_Return}, {Key_Escape, Qt::Key_Escape}, {Key_Back, Qt::Key_Backspace},
      {Key_Delete, Qt::Key_Delete}, {Key_Tab, Qt::Key_Tab}};
  int qt = key;
  for (auto [ours, theirs] : named)
    if (ours == key) qt = theirs;
  QString text;
  if (key >= 'A' && key <= 'Z')
    text = (modifiers & Modifier_Control) ? QString(QChar(key - 'A' + 1))
                                          : QString(QChar(modifiers & Modifier_Shift ? key : key + 32));
  else if (key >= ' ' && key <= '~' && !(modifiers & Modifier_Control))
    text = QString(QChar(key));  // a digit or sign: Qt's key code is its character
  if (key == Key_Escape) text = QString(QChar(0x1B));
  return new QKeyEvent(t, qt, QtModifiers(modifiers), text);
}

// A key press and its release as the keyboard gives them to the widget with the focus.
void SendKey(QWidget* widget, int key, int modifiers) {
  for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
    std::unique_ptr<QKeyEvent> e(KeyEvent(t, key, modifiers));
    QApplication::sendEvent(widget, e.get());
  }
}

}  // namespace

void Gui_CanvasMouseForTests(int gadget, int type, int x, int y, int wheel, int modifiers) {
  GadgetRec* g = Canvas(gadget);
  if (!g) return;
  double s = DpiScale();
  QPointF at(x / s, y / s);
  QPointF global = g->widget->mapToGlobal(at);
  Qt::KeyboardModifiers mods = QtModifiers(modifiers);
  QWidget* w = g->widget;
  // Enter events that the toolkit makes on its own read the cursor: keep it where the input is.
  QCursor::setPos(global.toPoint());
  auto send = [&](QEvent::Type t, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(t, at, global, button, held, mods);
    QApplication::sendEvent(w, &e);
  };
  switch (type) {
    case EventType_MouseMove: send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); break;
    case EventType_LeftButtonDown: send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton); break;
    case EventType_LeftButtonUp: send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); break;
    case EventType_MiddleButtonDown: send(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton); break;
    case EventType_MiddleButtonUp: send(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton); break;
    case EventType_RightButtonDown: send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); break;
    case EventType_RightButtonUp: send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton); break;
    case EventType_LeftDoubleClick: send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton); break;
    case EventType_MouseEnter: {
      QEnterEvent e(at, at, global);
      QApplication::sendEvent(w, &e);
      break;
    }
    case EventType_MouseLeave: {
      QEvent e(QEvent::Leave);
      QApplication::sendEvent(w, &e);
      break;
    }
    case EventType_MouseWheel: {
      QWheelEvent e(at, global, QPoint(), QPoint(0, wheel), Qt::NoButton, mods, Qt::NoScrollPhase, false);
      QApplication::sendEvent(w, &e);
      break;
    }
    default: break;
  }
}

void Gui_CanvasKeyForTests(int gadget, int key, int modifiers) {
  if (GadgetRec* g = Canvas(gadget)) SendKey(g->widget, key, modifiers);
}

void Gui_GadgetKeyForTests(int gadget, int key, int modifiers) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  QWidget* target = g->widget;
  if (auto* c = qobject_cast<QComboBox*>(target); c && c->lineEdit()) target = c->lineEdit();
  target->setFocus(Qt::OtherFocusReason);  // the user clicked into it first
  SendKey(target, key, modifiers);
}

void Gui_KeyForTests(int key, int modifiers) {
  // The window that has the keyboard routes the key as the window system's own: to an
  // open popup or to its focus widget, and from there up to the window.
  QWindow* target = QGuiApplication::focusWindow();
  if (!target)
    if (QWidget* active = QApplication::activeWindow()) target = active->windowHandle();
  if (!target) return;
  for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
    QCoreApplication::postEvent(target, KeyEvent(t, key, modifiers));
}

bool Gui_PopupOpenForTests() { return QApplication::activePopupWidget() != nullptr; }

void Gui_CanvasTextForTests(int gadget, const std::string& text) {
  GadgetRec* g = Canvas(gadget);
  if (!g) return;
  for (char32_t c : QString::fromStdString(text).toStdU32String()) {
    QString one = QString::fromUcs4(&c, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(g->widget, &press);
  }
}

void Gui_CanvasFocusForTests(int gadget, bool focus) {
  GadgetRec* g = Canvas(gadget);
  if (!g) return;
  QFocusEvent e(focus ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(g->widget, &e);
}

uint32_t Gui_CanvasPixelForTests(int gadget, int x, int y) {
  GadgetRec* g = Canvas(gadget);
  if (!g || !g->buffer.rect().contains(x, y)) return 0;
  return FromQColor(QColor::fromRgb(g->buffer.pixel(x, y)));
}

std::vector<int> Gui_GadgetsOfWindowForTests(int window) {
  std::vector<int> out;
  for (const auto& [number, g] : g_gadgets)
    if (g.window == window) out.push_back(number);
  return out;
}

std::string Gui_ToolTipForTests(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g ? g->widget->toolTip().toStdString() : "";
}

void Gui_ToolTipRequestForTests(int gadget, int x, int y) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  QHelpEvent e(QEvent::ToolTip, QPoint(x, y), g->widget->mapToGlobal(QPoint(x, y)));
  QApplication::sendEvent(g->widget, &e);
}

int Gui_ToolTipLifetimeForTests(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g ? g->widget->toolTipDuration() : -1;
}

ShownToolTipForTests Gui_ShownToolTipForTests() {
  ShownToolTipForTests tip;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != QLatin1String("qtooltip_label") || !w->isVisible()) continue;
    tip.visible = true;
    tip.text = QToolTip::text().toStdString();
    tip.textColor = FromQColor(w->palette().color(w->foregroundRole())) & 0xFFFFFFu;
    tip.backColor = FromQColor(w->palette().color(w->backgroundRole())) & 0xFFFFFFu;
  }
  return tip;
}
