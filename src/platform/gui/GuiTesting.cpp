// Simulated user input for tests: it enters through the widgets' own signals and events.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/gui/GuiInternal.h"


void Gui_ClickForTests(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  if (auto* b = qobject_cast<QAbstractButton*>(g->widget)) {
    b->click();
  } else if (g->kind == GadgetType_HyperLink) {
    QPointF at(1, 1);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g->widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g->widget, &release);
  }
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

void Gui_CanvasMouseForTests(int gadget, int type, int x, int y, int wheel) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || g->kind != GadgetType_Canvas) return;
  double s = DpiScale();
  QPointF at(x / s, y / s);
  QPointF global = g->widget->mapToGlobal(at);
  auto send = [&](QEvent::Type t, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(t, at, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(g->widget, &e);
  };
  switch (type) {
    case EventType_MouseMove: send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); break;
    case EventType_LeftButtonDown: send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton); break;
    case EventType_LeftButtonUp: send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); break;
    case EventType_RightButtonDown: send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); break;
    case EventType_RightButtonUp: send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton); break;
    case EventType_LeftDoubleClick: send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton); break;
    case EventType_MouseWheel: {
      QWheelEvent e(at, global, QPoint(), QPoint(0, wheel * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
      QApplication::sendEvent(g->widget, &e);
      break;
    }
    default: break;
  }
}
