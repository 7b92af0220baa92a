// Status bars and popup menus.
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include "platform/gui/GuiInternal.h"

namespace {

int g_lastStatusBar = -1;

int FieldHeight() { return QFontMetrics(QApplication::font()).height() + 8; }

QLabel* Field(int statusBar, int field) {
  auto it = g_statusBars.find(statusBar);
  if (it == g_statusBars.end() || field < 0 || field >= int(it->second.fields.size())) return nullptr;
  return it->second.fields[field];
}

struct MenuRec {
  QMenu* menu = nullptr;
  int window = -1;                      // window of the last display: menu events carry it
  std::map<int, QAction*> items;
};
std::map<int, MenuRec> g_menus;
int g_buildMenu = -1;
std::vector<QMenu*> g_buildStack;       // menu being filled, innermost last

MenuRec* FindMenu(int menu) {
  auto it = g_menus.find(menu);
  return it == g_menus.end() ? nullptr : &it->second;
}

QAction* Item(int menu, int id) {
  MenuRec* m = FindMenu(menu);
  if (!m) return nullptr;
  auto it = m->items.find(id);
  return it == m->items.end() ? nullptr : it->second;
}

QIcon IconOf(int image) {
  QImage img = image < 0 ? QImage() : ImageCopy(image);
  return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

}  // namespace

// ---------------------------------------------------------------- status bars
int CreateStatusBar(int statusBar, int window) {
  WindowRec* w = FindWindow(window);
  if (!w) return 0;
  const bool any = statusBar == Gui_Any;
  if (any) statusBar = NextAutoNumber([](int n) { return g_statusBars.count(n) > 0; });
  FreeStatusBar(statusBar);
  if (w->statusBar >= 0) FreeStatusBar(w->statusBar);
  auto* bar = new QWidget(w->widget);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(2);
  StatusBarRec& rec = g_statusBars[statusBar];
  rec = StatusBarRec{};
  rec.number = statusBar;
  rec.window = window;
  rec.widget = bar;
  w->statusBar = statusBar;
  g_lastStatusBar = statusBar;
  LayoutStatusBar(*w);
  bar->show();
  return any ? statusBar : 1;
}

void LayoutStatusBar(WindowRec& w) {
  auto it = g_statusBars.find(w.statusBar);
  if (it == g_statusBars.end()) return;
  int h = FieldHeight();
  it->second.widget->setGeometry(0, w.widget->height() - h, w.widget->width(), h);
  it->second.widget->raise();
}

void AddStatusBarField(int width) {
  auto it = g_statusBars.find(g_lastStatusBar);
  if (it == g_statusBars.end()) return;
  auto* label = new QLabel(it->second.widget);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setTextFormat(Qt::PlainText);
  auto* layout = static_cast<QHBoxLayout*>(it->second.widget->layout());
  if (width == StatusField_Stretch || width == Gui_Ignore) {
    layout->addWidget(label, 1);
  } else {
    label->setFixedWidth(width);
    layout->addWidget(label, 0);
  }
  label->show();
  it->second.fields.push_back(label);
}

namespace {
// Frame and alignment of a field, for texts and images alike.
void FieldLook(QLabel* l, int flags) {
  l->setFrameStyle(flags & StatusFlag_BorderLess ? QFrame::NoFrame
                   : flags & StatusFlag_Raised   ? QFrame::Panel | QFrame::Raised
                                                 : QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignVCenter | (flags & StatusFlag_Center  ? Qt::AlignHCenter
                                      : flags & StatusFlag_Right ? Qt::AlignRight
                                                                 : Qt::AlignLeft));
}
}  // namespace

void StatusBarText(int statusBar, int field, const std::string& text, int flags) {
  QLabel* l = Field(statusBar, field);
  if (!l) return;
  l->setText(QString::fromStdString(text));
  FieldLook(l, flags);
}

std::string GetStatusBarText(int statusBar, int field) {
  QLabel* l = Field(statusBar, field);
  return l ? l->text().toStdString() : "";
}

void StatusBarImage(int statusBar, int field, int image, int flags) {
  QLabel* l = Field(statusBar, field);
  if (!l) return;
  QImage img = image < 0 ? QImage() : ImageCopy(image);
  l->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
  FieldLook(l, flags);
}

int StatusBarHeight(int statusBar) { return g_statusBars.count(statusBar) ? FieldHeight() : 0; }
bool IsStatusBar(int statusBar) { return g_statusBars.count(statusBar) > 0; }

void ForgetStatusBar(int statusBar) {
  g_statusBars.erase(statusBar);
  if (g_lastStatusBar == statusBar) g_lastStatusBar = -1;
}

void FreeStatusBar(int statusBar) {
  auto it = g_statusBars.find(statusBar);
  if (it == g_statusBars.end()) return;
  QWidget* bar = it->second.widget;
  if (WindowRec* w = FindWindow(it->second.window); w && w->statusBar == statusBar) w->statusBar = -1;
  ForgetStatusBar(statusBar);
  delete bar;
}

// ---------------------------------------------------------------- popup menus
int CreatePopupMenu(int menu) {
  EnsureApp();
  const bool any = menu == Gui_Any;
  if (any) menu = NextAutoNumber([](int n) { return g_menus.count(n) > 0; });
  FreeMenu(menu);
  MenuRec& m = g_menus[menu];
  m.menu = new QMenu;
  g_buildMenu = menu;
  g_buildStack.assign(1, m.menu);
  return any ? menu : 1;
}

void MenuItem(int id, const std::string& text, int image) {
  MenuRec* m = FindMenu(g_buildMenu);
  if (!m || g_buildStack.empty()) return;
  QAction* a = g_buildStack.back()->addAction(IconOf(image), QString::fromStdString(text));
  int number = g_buildMenu;
  QObject::connect(a, &QAction::triggered, [number, id] {
    MenuRec* owner = FindMenu(number);
    GuiEvent e{Event_Menu, owner ? owner->window : -1, id, 0, 0};
    e.fromUser = true;
    PushEvent(e);
  });
  a->setProperty("tcId", id);
  a->setProperty("tcImage", image);
  m->items[id] = a;
}

void MenuBar() {
  if (!g_buildStack.empty()) g_buildStack.back()->addSeparator();
}

void OpenSubMenu(const std::string& text, int image) {
  if (g_buildStack.empty()) return;
  QMenu* sub = g_buildStack.back()->addMenu(IconOf(image), QString::fromStdString(text));
  sub->menuAction()->setProperty("tcImage", image);
  g_buildStack.push_back(sub);
}

void CloseSubMenu() {
  if (g_buildStack.size() > 1) g_buildStack.pop_back();
}

void DisableMenuItem(int menu, int id, bool disable) {
  if (QAction* a = Item(menu, id)) a->setEnabled(!disable);
}
void SetMenuItemText(int menu, int id, const std::string& text) {
  if (QAction* a = Item(menu, id)) a->setText(QString::fromStdString(text));
}
std::string GetMenuItemText(int menu, int id) {
  QAction* a = Item(menu, id);
  return a ? a->text().toStdString() : "";
}
void SetMenuItemState(int menu, int id, bool checked) {
  if (QAction* a = Item(menu, id)) {
    a->setCheckable(true);
    a->setChecked(checked);
  }
}
bool IsMenu(int menu) { return FindMenu(menu) != nullptr; }

void FreeMenu(int menu) {
  MenuRec* m = FindMenu(menu);
  if (!m) return;
  QMenu* q = m->menu;
  g_menus.erase(menu);
  if (g_buildMenu == menu) {
    g_buildMenu = -1;
    g_buildStack.clear();
  }
  delete q;  // its actions only queue events, so no call of its own is on the stack
}

void DisplayPopupMenu(int menu, int window, int x, int y) {
  MenuRec* m = FindMenu(menu);
  if (!m) return;
  m->window = window;
  QPoint at = QCursor::pos();
  if (x != -1 || y != -1) {
    double scale = DpiScale();  // callers scale window positions by the same factor
    at = QPoint(int(x / scale), int(y / scale));
  }
  m->menu->popup(at);  // returns at once; the choice arrives as a menu event
}

QAction* Menus_Action(int menu, int id) { return Item(menu, id); }

namespace {
void WalkMenu(const QMenu* menu, int depth, std::vector<MenuEntryForTests>& out) {
  for (const QAction* a : menu->actions()) {
    MenuEntryForTests e{a->property("tcId").toInt(), a->text().toStdString(), -1, !a->isEnabled(),
                        a->isSeparator(), a->menu() != nullptr, depth};
    if (const QVariant image = a->property("tcImage"); image.isValid()) e.image = image.toInt();
    out.push_back(e);
    if (a->menu()) WalkMenu(a->menu(), depth + 1, out);
  }
}
}  // namespace

std::vector<MenuEntryForTests> Gui_MenuEntriesForTests(int menu) {
  std::vector<MenuEntryForTests> out;
  if (MenuRec* m = FindMenu(menu)) WalkMenu(m->menu, 0, out);
  return out;
}

void Menus_Reset() {
  std::vector<int> all;
  for (auto& [n, m] : g_menus) all.push_back(n);
  for (int n : all) FreeMenu(n);
  g_lastStatusBar = -1;
}
