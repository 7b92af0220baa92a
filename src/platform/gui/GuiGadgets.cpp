// Numbered gadgets: creation into the current gadget list, common operations, items.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>
#include <optional>

#include "platform/gui/GuiInternal.h"

namespace {

// The place where new gadgets go. With a null parent there is no list, and Register refuses to
// create anything.
struct ListPos {
  int window = -1;
  QWidget* parent = nullptr;
};
ListPos g_list;
// Positions saved by the calls that open a list and restored by CloseGadgetList. ForgetGadgetsOf
// removes entries whose parent is about to be deleted.
std::vector<ListPos> g_listStack;
// The group that the next option joins, together with the parent it belongs to. The group is a
// child of that parent and dies with it, so both pointers must be cleared before the parent is
// deleted.
QButtonGroup* g_optionGroup = nullptr;
QWidget* g_optionParent = nullptr;

// Register stores the gadget's number under this property; the event filter, the canvas and the
// signal handlers read it back.
const char* kGadgetProperty = "tc_gadget";

// Climbs through the parents so that an inner widget, such as the line edit of a combo box, leads
// to its gadget. The nearest number wins; -1 means that the object is in no gadget.
int GadgetOf(QObject* o) {
  for (; o; o = o->parent()) {
    QVariant v = o->property(kGadgetProperty);
    if (v.isValid()) return v.toInt();
  }
  return -1;
}

// Buttons, check boxes, options and hyperlinks answer the user's click and
// nothing else: their focus changes (a dialog closing, a window activated)
// reach no handler bound to them, nor a loop reading the events.
bool ClickOnly(int kind) {
  return kind == GadgetType_Button || kind == GadgetType_CheckBox || kind == GadgetType_Option ||
         kind == GadgetType_HyperLink;
}

void PostGadget(int gadget, int type, int64_t data = 0) {
  // A Programmatic object in a setter raises this while code changes a widget, so that the signals
  // it causes are not taken for the user's.
  if (g_programmatic) return;
  // Signal handlers hold the number and not a record pointer; a signal arriving after the gadget
  // was freed finds nothing here and is dropped.
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  if (ClickOnly(g->kind) && type != EventType_LeftClick) return;
  GuiEvent e{Event_Gadget, g->window, gadget, type, data};
  e.fromUser = true;
  PushEvent(e);
}

// A canvas event carries the canvas's input state of its moment.
void PostCanvas(int gadget, int type) {
  if (g_programmatic) return;
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  GuiEvent e{Event_Gadget, g->window, gadget, type, 0};
  e.hasInput = true;
  // A copy: events waiting in the queue keep their own pointer position and key while live moves
  // on with newer input.
  e.input = g->live;
  e.fromUser = type != EventType_Resize;  // a new size is the layout's, no choice of the user's
  PushEvent(e);
}

int g_tipShownFor = 0;  // the gadget whose tooltip is on the screen, 0 none

// The tooltip colours the gadget asks for, else the platform's. There is one
// tip on the screen at a time, so the tips' shared palette is set per tip.
void ApplyTipColors(const GadgetRec* g) {
  static std::optional<QPalette> standard;
  const bool own = g->tipColors[0] != 0xFFFFFFFFu || g->tipColors[1] != 0xFFFFFFFFu;
  // Until some gadget has asked for its own colours, the shared palette is untouched and there is
  // nothing to restore.
  if (!own && !standard) return;
  // Taken once, before the first change, so that it holds the platform's colours. Each later tip
  // starts from it, which keeps one gadget's colours out of the next one's tip.
  if (!standard) standard = QToolTip::palette();
  QPalette p = *standard;
  if (g->tipColors[0] != 0xFFFFFFFFu) p.setColor(QPalette::ToolTipText, ToQColorOpaque(g->tipColors[0]));
  if (g->tipColors[1] != 0xFFFFFFFFu) p.setColor(QPalette::ToolTipBase, ToQColorOpaque(g->tipColors[1]));
  QToolTip::setPalette(p);
}

// Shows the gadget's tip at the global point for its lifetime; an empty tip hides the one shown.
void ShowTip(GadgetRec* g, const QPoint& at) {
  const QString text = g->widget->toolTip();
  // Clearing the text of a tip that is on the screen must also take the tip away, and
  // g_tipShownFor must not go on naming this gadget.
  if (text.isEmpty()) {
    QToolTip::hideText();
    g_tipShownFor = 0;
    return;
  }
  ApplyTipColors(g);
  QToolTip::showText(at, text, g->widget, QRect(), g->widget->toolTipDuration());
  g_tipShownFor = g->number;
}

// Focus changes, hyperlink clicks and tooltips for every gadget widget.
class TcFilter : public QObject {
 protected:
  // Watches only: every path returns false, so the widget still handles the event itself. Inner
  // widgets carrying the filter are mapped to their gadget by GadgetOf.
  bool eventFilter(QObject* o, QEvent* e) override {
    int n = GadgetOf(o);
    GadgetRec* g = FindGadget(n);
    if (!g) return false;
    switch (e->type()) {
      case QEvent::FocusIn:
        // A canvas posts its focus events from its own handlers; without this test they would come
        // twice.
        if (g->kind != GadgetType_Canvas) PostGadget(n, EventType_Focus);
        break;
      case QEvent::FocusOut:
        if (g->kind != GadgetType_Canvas) PostGadget(n, EventType_LostFocus);
        break;
      case QEvent::Enter:
      case QEvent::Leave:
        if (g->kind == GadgetType_HyperLink) {
          // The hover colour while the pointer is inside, the front colour once it has left. The
          // mark 0xFFFFFFFF means that no colour was set, and then the palette's link colour is
          // used.
          uint32_t c = e->type() == QEvent::Enter ? g->colors[0] : g->colors[GadgetColor_Front];
          QPalette p = g->widget->palette();
          p.setColor(QPalette::WindowText, c == 0xFFFFFFFFu ? QApplication::palette().color(QPalette::Link)
                                                             : ToQColorOpaque(c));
          g->widget->setPalette(p);
        }
        break;
      case QEvent::MouseButtonRelease:
        // A QLabel has no click signal, so the click is made from the release of the left button.
        if (g->kind == GadgetType_HyperLink && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
          PostGadget(n, EventType_LeftClick);
        break;
      case QEvent::ToolTip:
        // The pointer rests on the gadget: the widget shows its tip (for its
        // lifetime), in the gadget's colours.
        ApplyTipColors(g);
        // Focus proxies carry this filter too; only the gadget's own widget counts, and only if it
        // has a tip to show.
        if (o == g->widget && !g->widget->toolTip().isEmpty()) g_tipShownFor = n;
        break;
      default:
        break;
    }
    return false;
  }
};

// One filter serves all gadgets and is never deleted, so it outlives the widgets it is installed
// on.
TcFilter* Filter() {
  static TcFilter* f = new TcFilter;
  return f;
}

int KeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return Key_Left;
    case Qt::Key_Right: return Key_Right;
    case Qt::Key_Up: return Key_Up;
    case Qt::Key_Down: return Key_Down;
    case Qt::Key_Home: return Key_Home;
    case Qt::Key_End: return Key_End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key_Return;
    case Qt::Key_Escape: return Key_Escape;
    case Qt::Key_Backspace: return Key_Back;
    case Qt::Key_Delete: return Key_Delete;
    case Qt::Key_Tab: return Key_Tab;
    default:
      // Qt's codes for these keys equal the ASCII codes of capital letters and digits, so the A
      // key gives 65 with or without Shift.
      if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
      return Key_Other;
  }
}

// A bit sum: Shift is 1, Control 2 and Alt 4, so Shift with Alt gives 5.
int Modifiers(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// A bit sum: left is 1, right 2 and middle 4, so left and middle held together give 5.
int Buttons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// A canvas: input becomes gadget events; paint only copies the back buffer.
class TcCanvas : public QWidget {
 public:
  // Without tracking, Qt reports moves only while a button is held.
  TcCanvas() { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    GadgetRec* g = FindGadget(Number());
    if (!g) return;
    QPainter p(this);
    // The buffer is in device pixels and rect() in logical ones; drawing into rect() fits one to
    // the other. At scale 1.5 a canvas 200 wide shows a buffer 300 wide.
    p.drawImage(rect(), g->buffer);
  }
  void resizeEvent(QResizeEvent*) override {
    // Catches sizes given by a layout or a parent. Canvas_Resized does nothing when the buffer
    // already fits, so being called from several places does no harm.
    if (GadgetRec* g = FindGadget(Number())) Canvas_Resized(*g);
  }
  void Mouse(QMouseEvent* e, int type) {
    GadgetRec* g = FindGadget(Number());
    if (!g) return;
    double s = DpiScale();
    // Positions are turned into buffer pixels, the units of the drawing calls: 10.5 at scale 1.5
    // is 15.75, cut to 15. live must be filled before PostCanvas, which copies it into the event.
    g->live.mouseX = int(e->position().x() * s);
    g->live.mouseY = int(e->position().y() * s);
    g->live.buttons = Buttons(e->buttons());
    g->live.modifiers = Modifiers(e->modifiers());
    PostCanvas(Number(), type);
  }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, EventType_MouseMove); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) Mouse(e, EventType_LeftButtonDown);
    else if (e->button() == Qt::RightButton) Mouse(e, EventType_RightButtonDown);
    else if (e->button() == Qt::MiddleButton) Mouse(e, EventType_MiddleButtonDown);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      Mouse(e, EventType_LeftButtonUp);
      // The click follows the button-up event and comes only if the pointer is still over the
      // canvas; dragging out and letting go gives the button-up alone. It reuses the input state
      // that Mouse just stored.
      if (rect().contains(e->position().toPoint())) PostCanvas(Number(), EventType_LeftClick);
    } else if (e->button() == Qt::RightButton) {
      Mouse(e, EventType_RightButtonUp);
      if (rect().contains(e->position().toPoint())) PostCanvas(Number(), EventType_RightClick);
    } else if (e->button() == Qt::MiddleButton) {
      Mouse(e, EventType_MiddleButtonUp);
    }
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) Mouse(e, EventType_LeftDoubleClick);
    else if (e->button() == Qt::RightButton) Mouse(e, EventType_RightDoubleClick);
  }
  void wheelEvent(QWheelEvent* e) override {
    GadgetRec* g = FindGadget(Number());
    if (!g) return;
    // Fine-grained wheels send parts of a notch: keep the rest for the next event.
    g->wheelCarry += e->angleDelta().y();
    // 120 units make one notch. Three events of 50 add up to 150: the third gives one notch and
    // leaves 30. Division cuts toward zero, so -130 gives -1 and leaves -10, and both directions
    // behave alike.
    const int notches = g->wheelCarry / 120;
    // Less than a notch so far: no event is posted, and wheelCarry keeps the part.
    if (!notches) return;
    g->wheelCarry -= notches * 120;
    double s = DpiScale();
    g->live.wheel = notches;
    g->live.mouseX = int(e->position().x() * s);
    g->live.mouseY = int(e->position().y() * s);
    g->live.buttons = Buttons(e->buttons());
    g->live.modifiers = Modifiers(e->modifiers());
    PostCanvas(Number(), EventType_MouseWheel);
  }
  void enterEvent(QEnterEvent* e) override {
    // The pointer may come in anywhere, so the position is renewed before the event copies it;
    // otherwise the event would carry the one from the last visit.
    if (GadgetRec* g = FindGadget(Number())) {
      double s = DpiScale();
      g->live.mouseX = int(e->position().x() * s);
      g->live.mouseY = int(e->position().y() * s);
      g->live.modifiers = Modifiers(QApplication::keyboardModifiers());
    }
    PostCanvas(Number(), EventType_MouseEnter);
  }
  void leaveEvent(QEvent*) override { PostCanvas(Number(), EventType_MouseLeave); }
  void keyPressEvent(QKeyEvent* e) override {
    GadgetRec* g = FindGadget(Number());
    if (!g) return;
    g->live.key = KeyCode(e->key());
    g->live.modifiers = Modifiers(e->modifiers());
    // The key event comes before the character event. Keys such as Backspace or Enter have control
    // characters as text, which do not count as printable, so they post the key event only.
    PostCanvas(Number(), EventType_KeyDown);
    QString t = e->text();
    if (!t.isEmpty() && t[0].isPrint()) {
      g->live.input = int(t.toUcs4().value(0));
      PostCanvas(Number(), EventType_Input);
    }
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (GadgetRec* g = FindGadget(Number())) {
      g->live.key = KeyCode(e->key());
      PostCanvas(Number(), EventType_KeyUp);
    }
  }
  void focusInEvent(QFocusEvent*) override { PostCanvas(Number(), EventType_Focus); }
  void focusOutEvent(QFocusEvent*) override { PostCanvas(Number(), EventType_LostFocus); }

 private:
  // Reads 0 until Register has set the property, so events arriving earlier would be looked up as
  // gadget 0.
  int Number() const { return property(kGadgetProperty).toInt(); }
};

// Enters a new gadget into the table and the current gadget list. Returns the result for the caller.
int Register(int number, int kind, QWidget* w, int x, int y, int width, int height, int flags,
             GadgetRec** out = nullptr) {
  // Register takes over the widget: on failure it deletes it and returns 0, and the caller must
  // not touch it again. On success a caller who chose the number gets 1, and a caller who passed
  // Gui_Any gets the number that was picked.
  WindowRec* win = FindWindow(g_list.window);
  if (!win || !g_list.parent) {
    delete w;
    return 0;
  }
  const bool any = number == Gui_Any;
  if (any) number = NextAutoNumber([](int n) { return g_gadgets.count(n) > 0; });
  // Tested after the Gui_Any step, so that the final number is judged and not the request.
  if (number < 0) {
    delete w;
    return 0;
  }
  // Creating under a number in use replaces the old gadget, along with all gadgets inside it. This
  // must come before the new record is entered, and it can clear the current list, hence the test
  // that follows.
  FreeGadget(number);
  if (!g_list.parent) {  // the list was inside the gadget just freed
    delete w;
    return 0;
  }
  // A gadget of another kind, or an option in another parent, ends the run of options; the next
  // option then starts a new group.
  if (kind != GadgetType_Option || g_optionParent != g_list.parent) {
    g_optionGroup = nullptr;
    g_optionParent = nullptr;
  }
  w->setParent(g_list.parent);
  w->setGeometry(x, y, width, height);
  // Set before the filter is installed and the widget shown, because events delivered from then on
  // are matched to the gadget by this number.
  w->setProperty(kGadgetProperty, number);
  w->installEventFilter(Filter());
  // With a focus proxy the focus events go to that other widget, so it needs the filter as well.
  if (QWidget* proxy = w->focusProxy()) proxy->installEventFilter(Filter());
  // Showing can deliver events at once, before the table has the record. Handlers then find no
  // gadget and do nothing, so a kind that depends on such an event must do its first setup after
  // Register.
  w->show();
  GadgetRec& g = g_gadgets[number];
  g = GadgetRec{};
  g.number = number;
  g.kind = kind;
  g.window = g_list.window;
  g.flags = flags;
  g.widget = w;
  if (out) *out = &g;
  return any ? number : 1;
}

// Container kinds open their own gadget list, closed again by CloseGadgetList.
void OpenList(QWidget* parent) {
  // Only the parent changes; the window stays the one of the surrounding list. Called after
  // Register has succeeded, so a failed creation leaves nothing to close.
  g_listStack.push_back(g_list);
  g_list.parent = parent;
}

template <class T>
T* As(GadgetRec* g, int kind) {
  // The kind test is what makes the static_cast valid, so T must be the class that the kind's
  // creator built. A null record gives null, which lets callers pass FindGadget's result straight
  // in.
  return g && g->kind == kind ? static_cast<T*>(g->widget) : nullptr;
}

QTreeWidgetItem* ListItem(GadgetRec* g, int item) {
  // Null for a missing gadget, for another kind and for a row out of range, so callers need just
  // this one test.
  auto* t = As<QTreeWidget>(g, GadgetType_ListIcon);
  return t && item >= 0 && item < t->topLevelItemCount() ? t->topLevelItem(item) : nullptr;
}

QImage ImageForIcon(int image) { return image < 0 ? QImage() : ImageCopy(image); }

void ApplyCase(QLineEdit* e, int flags) {
  // Corrects the text as the user types. It does not call itself, since textEdited is not emitted
  // by setText. With both flags set, upper case wins.
  if (!(flags & (StringFlag_UpperCase | StringFlag_LowerCase))) return;
  QObject::connect(e, &QLineEdit::textEdited, e, [e, flags](const QString& t) {
    QString c = flags & StringFlag_UpperCase ? t.toUpper() : t.toLower();
    if (c == t) return;
    // setText moves the cursor to the end, which would throw the user out of the middle of a word,
    // so the position is put back.
    int pos = e->cursorPosition();
    e->setText(c);
    e->setCursorPosition(pos);
  });
}

QSize PanelPageSize(QTabWidget* t) {
  // Worked out from the panel's own size, so it has an answer even before the first page exists.
  // With a frame of 2 and tabs 25 high, a panel of 300 by 200 leaves 296 by 171. Tiny panels give
  // 0, never a negative size.
  int frame = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
  int tabs = t->tabBar()->sizeHint().height();
  return QSize(std::max(0, t->width() - 2 * frame), std::max(0, t->height() - tabs - 2 * frame));
}

}  // namespace

// The pointer leads into the table and dies with the record, so it must not be kept across a call
// that can free the gadget.
GadgetRec* FindGadget(int gadget) {
  auto it = g_gadgets.find(gadget);
  return it == g_gadgets.end() ? nullptr : &it->second;
}

// Fits the back buffer to the widget. The old picture stays at the top left, new area is white and
// what no longer fits is cut off.
void Canvas_Resized(GadgetRec& g) {
  double s = DpiScale();
  // A size asked for in device pixels stays exact although its logical size is rounded.
  int w = g.deviceW > 0 && DeviceToLogical(g.deviceW) == g.widget->width() ? g.deviceW : int(g.widget->width() * s);
  // Without a matching device size the scaled size is cut to whole pixels: 201 at scale 1.25 is
  // 251.25 and gives 251.
  int h = g.deviceH > 0 && DeviceToLogical(g.deviceH) == g.widget->height() ? g.deviceH : int(g.widget->height() * s);
  // At least one pixel each way: a QImage of no size is null, and StartDrawing refuses a canvas
  // with a null buffer.
  QSize size(std::max(1, w), std::max(1, h));
  // Several paths lead here for one resize; this test lets only the first build a buffer and post
  // an event.
  if (g.buffer.size() == size) return;
  // An open painter works on the old buffer, so the drawing must end before that buffer is
  // replaced.
  Drawing_ReleaseCanvas(g.number);
  QImage next(size, QImage::Format_RGB32);
  next.fill(Qt::white);
  // Text in point sizes comes out at the display's resolution.
  next.setDotsPerMeterX(int(std::lround(96.0 * s / 0.0254)));
  // 96 dots per inch, scaled and turned into dots per metre: scale 1 gives 3780 and scale 1.5
  // gives 5669.
  next.setDotsPerMeterY(int(std::lround(96.0 * s / 0.0254)));
  if (!g.buffer.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, g.buffer);
  }
  g.buffer = next;
  // Posted last, so that a program reacting to it finds the new buffer in place.
  PostCanvas(g.number, EventType_Resize);
}

// ---------------------------------------------------------------- gadget lists
void UseGadgetList(int window) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  // Replaces the current place without saving it, so CloseGadgetList will not bring the former one
  // back.
  g_list = ListPos{window, w->widget};
}

void OpenGadgetList(int gadget, int item) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  QWidget* parent = g->list;
  // A panel has one list per page, so the item chooses the page. A negative or unknown item gives
  // no parent.
  if (auto* t = As<QTabWidget>(g, GadgetType_Panel)) parent = item >= 0 ? t->widget(item) : nullptr;
  // Saved even when the gadget has no list of its own and the current parent stays in use, so that
  // the matching CloseGadgetList still restores the right place.
  g_listStack.push_back(g_list);
  g_list = ListPos{g->window, parent ? parent : g_list.parent};
}

void OpenWindowGadgetList(int window) {
  WindowRec* w = FindWindow(window);
  if (!w) return;
  // Unlike UseGadgetList this saves the current place, so it must be paired with CloseGadgetList.
  g_listStack.push_back(g_list);
  g_list = ListPos{window, w->widget};
}

void CloseGadgetList() {
  // One close too many is ignored and leaves the current list in force.
  if (g_listStack.empty()) return;
  g_list = g_listStack.back();
  g_listStack.pop_back();
}

void Gadgets_ResetLists() {
  g_list = ListPos{};
  g_listStack.clear();
  g_optionGroup = nullptr;
  g_optionParent = nullptr;
}

// ---------------------------------------------------------------- creation
int ButtonGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags) {
  // Qt cannot build a widget before the application object exists, so this comes first in each
  // creator.
  EnsureApp();
  auto* b = new QPushButton(QString::fromStdString(text));
  b->setDefault(flags & ButtonFlag_Default);
  b->setCheckable(flags & ButtonFlag_Toggle);
  // Inside a dialog Qt would otherwise let ordinary buttons act as the default one; only
  // ButtonFlag_Default shall do that.
  b->setAutoDefault(false);
  int r = Register(gadget, GadgetType_Button, b, x, y, w, h, flags);
  if (r) {
    // The number is read back from the widget, since gadget may be Gui_Any and r is just 1 when
    // the caller chose the number.
    int n = b->property(kGadgetProperty).toInt();
    QObject::connect(b, &QPushButton::clicked, [n] { PostGadget(n, EventType_LeftClick); });
  }
  return r;
}

int TextGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags) {
  EnsureApp();
  auto* l = new QLabel(QString::fromStdString(text));
  l->setAlignment(Qt::Alignment(flags & TextFlag_Center ? Qt::AlignHCenter
                                : flags & TextFlag_Right ? Qt::AlignRight
                                                          : Qt::AlignLeft) |
                  Qt::AlignTop);
  if (flags & TextFlag_Border) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Otherwise QLabel guesses, and text that looks like markup would be shown formatted instead of
  // as written.
  l->setTextFormat(Qt::PlainText);
  return Register(gadget, GadgetType_Text, l, x, y, w, h, flags);
}

int StringGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags) {
  EnsureApp();
  auto* e = new QLineEdit(QString::fromStdString(text));
  if (flags & StringFlag_Password) e->setEchoMode(QLineEdit::Password);
  e->setReadOnly(flags & StringFlag_ReadOnly);
  // Accepts digits only, and also an empty field. The line edit is the validator's parent and
  // deletes it.
  if (flags & StringFlag_Numeric)
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  if (flags & StringFlag_BorderLess) e->setFrame(false);
  // Connected before the change event below. Slots run in the order of connection, so the text
  // already has its final case when the event is posted.
  ApplyCase(e, flags);
  int r = Register(gadget, GadgetType_String, e, x, y, w, h, flags);
  if (r) {
    int n = e->property(kGadgetProperty).toInt();
    QObject::connect(e, &QLineEdit::textEdited, [n] { PostGadget(n, EventType_Change); });
  }
  return r;
}

int EditorGadget(int gadget, int x, int y, int w, int h, int flags) {
  EnsureApp();
  auto* e = new QPlainTextEdit;
  e->setReadOnly(flags & EditorFlag_ReadOnly);
  e->setLineWrapMode(flags & EditorFlag_WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  int r = Register(gadget, GadgetType_Editor, e, x, y, w, h, flags);
  if (r) {
    int n = e->property(kGadgetProperty).toInt();
    // Unlike a line edit's textEdited, textChanged also fires for changes made by code;
    // Programmatic in the setters keeps those quiet.
    QObject::connect(e, &QPlainTextEdit::textChanged, [n] { PostGadget(n, EventType_Change); });
  }
  return r;
}

int ComboBoxGadget(int gadget, int x, int y, int w, int h, int flags) {
  EnsureApp();
  auto* c = new QComboBox;
  c->setEditable(flags & ComboFlag_Editable);
  // The inner line edit exists only after setEditable(true), so this has to follow it; a plain
  // list has none.
  if (c->lineEdit()) ApplyCase(c->lineEdit(), flags & ComboFlag_UpperCase ? StringFlag_UpperCase : 0);
  int r = Register(gadget, GadgetType_ComboBox, c, x, y, w, h, flags);
  if (r) {
    int n = c->property(kGadgetProperty).toInt();
    // activated comes only from the user's choice, and also when the entry chosen is the current
    // one again.
    QObject::connect(c, &QComboBox::activated, [n] { PostGadget(n, EventType_Change); });
    if (c->lineEdit())
      QObject::connect(c->lineEdit(), &QLineEdit::textEdited, [n] { PostGadget(n, EventType_Change); });
  }
  return r;
}

int CheckBoxGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags) {
  EnsureApp();
  auto* c = new QCheckBox(QString::fromStdString(text));
  int r = Register(gadget, GadgetType_CheckBox, c, x, y, w, h, flags);
  if (r) {
    int n = c->property(kGadgetProperty).toInt();
    QObject::connect(c, &QCheckBox::clicked, [n] { PostGadget(n, EventType_LeftClick); });
  }
  return r;
}

int OptionGadget(int gadget, int x, int y, int w, int h, const std::string& text) {
  EnsureApp();
  auto* o = new QRadioButton(QString::fromStdString(text));
  // Options created one after another in the same parent share a group and switch each other off.
  // Any other gadget created between them makes Register forget the group, which is how a program
  // starts a second one.
  QButtonGroup* group = g_optionParent == g_list.parent ? g_optionGroup : nullptr;
  int r = Register(gadget, GadgetType_Option, o, x, y, w, h, 0);
  if (!r) return 0;
  // Owned by the parent widget and not by an option, so that freeing one option leaves the group
  // to the others.
  if (!group) group = new QButtonGroup(g_list.parent);
  group->addButton(o);
  g_optionGroup = group;
  g_optionParent = g_list.parent;
  int n = o->property(kGadgetProperty).toInt();
  QObject::connect(o, &QRadioButton::clicked, [n] { PostGadget(n, EventType_LeftClick); });
  return r;
}

int FrameGadget(int gadget, int x, int y, int w, int h, const std::string& text, int flags) {
  EnsureApp();
  auto* f = new QGroupBox(QString::fromStdString(text));
  // Gadgets placed inside a frame are its siblings, not its children. The frame therefore lets the
  // mouse through and is lowered behind them, or it would cover them.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  int r = Register(gadget, GadgetType_Frame, f, x, y, w, h, flags);
  if (r) f->lower();
  return r;
}

int PanelGadget(int gadget, int x, int y, int w, int h) {
  EnsureApp();
  auto* t = new QTabWidget;
  int r = Register(gadget, GadgetType_Panel, t, x, y, w, h, 0);
  if (!r) return 0;
  int n = t->property(kGadgetProperty).toInt();
  // Qt also emits this when code adds or removes tabs; Programmatic in the item functions silences
  // those.
  QObject::connect(t, &QTabWidget::currentChanged, [n] { PostGadget(n, EventType_Change); });
  // Opens on the panel itself, as there is no page yet. AddGadgetItem then points the current list
  // at each new page.
  OpenList(t);
  return r;
}

int ScrollAreaGadget(int gadget, int x, int y, int w, int h, int innerWidth, int innerHeight, int step, int flags) {
  EnsureApp();
  auto* s = new QScrollArea;
  auto* inner = new QWidget;
  inner->resize(innerWidth, innerHeight);
  // The scroll area owns the inner widget from here on, so Register deletes both if it fails.
  s->setWidget(inner);
  // Keeps the inner size as the program gives it; otherwise Qt would stretch the inner widget to
  // the visible area.
  s->setWidgetResizable(false);
  if (flags & ScrollAreaFlag_Center) s->setAlignment(Qt::AlignCenter);
  if (flags & ScrollAreaFlag_BorderLess) s->setFrameShape(QFrame::NoFrame);
  s->horizontalScrollBar()->setSingleStep(step);
  s->verticalScrollBar()->setSingleStep(step);
  GadgetRec* g = nullptr;
  int r = Register(gadget, GadgetType_ScrollArea, s, x, y, w, h, flags, &g);
  if (!r) return 0;
  // OpenGadgetList uses this to return to the inner widget later on.
  g->list = inner;
  int n = g->number;
  // Both directions post the same event; the program reads the two scroll attributes to tell them
  // apart.
  QObject::connect(s->horizontalScrollBar(), &QScrollBar::valueChanged, [n] { PostGadget(n, EventType_Change); });
  QObject::connect(s->verticalScrollBar(), &QScrollBar::valueChanged, [n] { PostGadget(n, EventType_Change); });
  OpenList(inner);
  return r;
}

int ScrollBarGadget(int gadget, int x, int y, int w, int h, int minimum, int maximum, int pageLength, int flags) {
  EnsureApp();
  auto* s = new QScrollBar(flags & ScrollBarFlag_Vertical ? Qt::Vertical : Qt::Horizontal);
  // Here maximum counts the page, while Qt's maximum is the highest value the bar can reach: a
  // range of 0 to 99 with a page of 10 gives 90. A page larger than the range leaves the bar fixed
  // at minimum.
  s->setRange(minimum, std::max(minimum, maximum - pageLength + 1));
  s->setPageStep(pageLength);
  int r = Register(gadget, GadgetType_ScrollBar, s, x, y, w, h, flags);
  if (r) {
    int n = s->property(kGadgetProperty).toInt();
    QObject::connect(s, &QScrollBar::valueChanged, [n] { PostGadget(n, EventType_Change); });
  }
  return r;
}

int ListIconGadget(int gadget, int x, int y, int w, int h, const std::string& title, int titleWidth, int flags) {
  EnsureApp();
  auto* t = new QTreeWidget;
  t->setRootIsDecorated(false);
  // Lets Qt measure one row for all, which speeds up long lists; it holds only while all rows have
  // the same height.
  t->setUniformRowHeights(true);
  t->setColumnCount(1);
  t->setHeaderLabels({QString::fromStdString(title)});
  t->setColumnWidth(0, titleWidth);
  // Otherwise Qt would widen the last column to fill the view and override the width that was set.
  t->header()->setStretchLastSection(false);
  t->setSelectionMode(flags & ListIconFlag_MultiSelect ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  if (flags & ListIconFlag_GridLines) t->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");
  int r = Register(gadget, GadgetType_ListIcon, t, x, y, w, h, flags);
  if (!r) return 0;
  int n = t->property(kGadgetProperty).toInt();
  QObject::connect(t, &QTreeWidget::itemClicked, [n] { PostGadget(n, EventType_LeftClick); });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, [n] { PostGadget(n, EventType_LeftDoubleClick); });
  QObject::connect(t, &QTreeWidget::itemSelectionChanged, [n] { PostGadget(n, EventType_Change); });
  // Comes when the user ticks a row's box, but also when code changes an item, unless a
  // Programmatic is in force.
  QObject::connect(t, &QTreeWidget::itemChanged, [n] { PostGadget(n, EventType_Change); });
  return r;
}

int ProgressBarGadget(int gadget, int x, int y, int w, int h, int minimum, int maximum, int flags) {
  EnsureApp();
  auto* p = new QProgressBar;
  p->setRange(minimum, maximum);
  // A new QProgressBar has no value yet; this starts it at the empty end of its range.
  p->setValue(minimum);
  p->setTextVisible(false);
  p->setFormat(QString());  // no text: spares formatting one on every step
  return Register(gadget, GadgetType_ProgressBar, p, x, y, w, h, flags);
}

int CanvasGadget(int gadget, int x, int y, int w, int h, int flags) {
  EnsureApp();
  auto* c = new TcCanvas;
  // Without this flag the canvas does not take the focus, and so gets no key events.
  if (flags & CanvasFlag_Keyboard) c->setFocusPolicy(Qt::StrongFocus);
  GadgetRec* g = nullptr;
  int r = Register(gadget, GadgetType_Canvas, c, x, y, w, h, flags, &g);
  if (!r) return 0;
  g->buffer = QImage();
  Programmatic quiet;  // the first buffer is no resize
  // Needed here because a resize event during Register came before the record existed. Without a
  // buffer StartDrawing would refuse the new canvas.
  Canvas_Resized(*g);
  return r;
}

int ContainerGadget(int gadget, int x, int y, int w, int h, int flags) {
  EnsureApp();
  auto* f = new QFrame;
  if (flags & ContainerFlag_Border) f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  GadgetRec* g = nullptr;
  int r = Register(gadget, GadgetType_Container, f, x, y, w, h, flags, &g);
  if (!r) return 0;
  // The frame is its own list: gadgets created next become its children, and are moved and freed
  // with it.
  g->list = f;
  OpenList(f);
  return r;
}

int HyperLinkGadget(int gadget, int x, int y, int w, int h, const std::string& text, uint32_t hoverColor,
                    int flags) {
  EnsureApp();
  auto* l = new QLabel(QString::fromStdString(text));
  l->setTextFormat(Qt::PlainText);
  l->setCursor(Qt::PointingHandCursor);
  QFont f = l->font();
  f.setUnderline(flags & HyperLinkFlag_Underline);
  l->setFont(f);
  GadgetRec* g = nullptr;
  int r = Register(gadget, GadgetType_HyperLink, l, x, y, w, h, flags, &g);
  if (!r) return 0;
  // Cutting off the top byte keeps a hover colour from equalling the mark for no colour:
  // 0xFFFFFFFF becomes plain white, 0x00FFFFFF.
  g->colors[0] = hoverColor & 0xFFFFFFu;  // slot 0 holds the hover colour
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Link));
  l->setPalette(p);
  return r;
}

int ImageGadget(int gadget, int x, int y, int w, int h, int image, int flags) {
  EnsureApp();
  auto* l = new QLabel;
  GadgetRec* g = nullptr;
  int r = Register(gadget, GadgetType_Image, l, x, y, w, h, flags, &g);
  if (!r) return 0;
  // Uses the record's number, as gadget may be Gui_Any. The label gets its own pixmap, so later
  // changes to the image show only after the state is set again.
  SetGadgetState(g->number, image);
  return r;
}

// ---------------------------------------------------------------- freeing
void ForgetGadgetsOf(QWidget* root) {
  // Removes the records of root and all gadgets inside it, but deletes no widget; that is left to
  // the caller. It must run while the widgets still exist, since it asks them for their ancestry.
  for (auto it = g_gadgets.begin(); it != g_gadgets.end();) {
    if (it->second.widget == root || root->isAncestorOf(it->second.widget)) {
      // Before the erase, because an open drawing may still be painting on this record's buffer.
      Drawing_ReleaseCanvas(it->first);
      it = g_gadgets.erase(it);
    } else {
      ++it;
    }
  }
  auto inside = [root](QWidget* w) { return w && (w == root || root->isAncestorOf(w)); };
  // With the current list gone, Register creates nothing until another list is opened or chosen.
  if (inside(g_list.parent)) g_list = ListPos{};
  std::erase_if(g_listStack, [&](const ListPos& p) { return inside(p.parent); });
  if (inside(g_optionParent)) {
    g_optionGroup = nullptr;
    g_optionParent = nullptr;
  }
}

void FreeGadget(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  // Kept aside, as the next call erases the record that g points to.
  QWidget* w = g->widget;
  ForgetGadgetsOf(w);
  w->hide();
  // The records are gone by now, so focus changes and signals during the destruction find no
  // gadget and post nothing. Child widgets go along with their parent.
  delete w;
}

bool IsGadget(int gadget) { return FindGadget(gadget) != nullptr; }
int GadgetType(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g ? g->kind : GadgetType_Unknown;
}
int GadgetWindow(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g ? g->window : -1;
}
bool IsListIcon(int gadget) { return GadgetType(gadget) == GadgetType_ListIcon; }

// ---------------------------------------------------------------- text, state, attributes, data
void SetGadgetText(int gadget, const std::string& text) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  // Lives to the end of the function and silences the change signals that the widget emits below.
  Programmatic quiet;
  QString t = QString::fromStdString(text);
  switch (g->kind) {
    case GadgetType_Button: static_cast<QPushButton*>(g->widget)->setText(t); break;
    case GadgetType_Text:
    case GadgetType_HyperLink: static_cast<QLabel*>(g->widget)->setText(t); break;
    case GadgetType_String: static_cast<QLineEdit*>(g->widget)->setText(t); break;
    case GadgetType_Editor: static_cast<QPlainTextEdit*>(g->widget)->setPlainText(t); break;
    case GadgetType_CheckBox:
    case GadgetType_Option: static_cast<QAbstractButton*>(g->widget)->setText(t); break;
    case GadgetType_Frame: static_cast<QGroupBox*>(g->widget)->setTitle(t); break;
    // An editable box takes any text. A plain one can only select an entry that it holds, and
    // without a match it stays as it is.
    case GadgetType_ComboBox: {
      auto* c = static_cast<QComboBox*>(g->widget);
      if (c->isEditable()) c->setEditText(t);
      else if (int i = c->findText(t); i >= 0) c->setCurrentIndex(i);
      break;
    }
    default: break;
  }
}

std::string GetGadgetText(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return "";
  switch (g->kind) {
    case GadgetType_Button: return static_cast<QPushButton*>(g->widget)->text().toStdString();
    case GadgetType_Text:
    case GadgetType_HyperLink: return static_cast<QLabel*>(g->widget)->text().toStdString();
    case GadgetType_String: return static_cast<QLineEdit*>(g->widget)->text().toStdString();
    case GadgetType_Editor: return static_cast<QPlainTextEdit*>(g->widget)->toPlainText().toStdString();
    case GadgetType_CheckBox:
    case GadgetType_Option: return static_cast<QAbstractButton*>(g->widget)->text().toStdString();
    case GadgetType_Frame: return static_cast<QGroupBox*>(g->widget)->title().toStdString();
    case GadgetType_ComboBox: return static_cast<QComboBox*>(g->widget)->currentText().toStdString();
    // The first column of the current row, or an empty string when there is none.
    case GadgetType_ListIcon: {
      auto* t = static_cast<QTreeWidget*>(g->widget);
      return t->currentItem() ? t->currentItem()->text(0).toStdString() : "";
    }
    case GadgetType_Panel: {
      auto* t = static_cast<QTabWidget*>(g->widget);
      return t->tabText(t->currentIndex()).toStdString();
    }
    default: return "";
  }
}

void SetGadgetState(int gadget, int64_t state) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  Programmatic quiet;
  switch (g->kind) {
    case GadgetType_Button:
    // On a button this works only if it was created as a toggle; Qt ignores setChecked on the
    // others.
    case GadgetType_Option: static_cast<QAbstractButton*>(g->widget)->setChecked(state != 0); break;
    case GadgetType_CheckBox:
      // -1 is the third, undecided state, and GetGadgetState returns it the same way; any other
      // value but 0 ticks the box.
      static_cast<QCheckBox*>(g->widget)->setCheckState(state == -1 ? Qt::PartiallyChecked
                                                        : state  ? Qt::Checked
                                                                 : Qt::Unchecked);
      break;
    case GadgetType_ComboBox: static_cast<QComboBox*>(g->widget)->setCurrentIndex(int(state)); break;
    case GadgetType_Panel: static_cast<QTabWidget*>(g->widget)->setCurrentIndex(int(state)); break;
    case GadgetType_ScrollBar: static_cast<QScrollBar*>(g->widget)->setValue(int(state)); break;
    case GadgetType_ProgressBar: static_cast<QProgressBar*>(g->widget)->setValue(int(state)); break;
    case GadgetType_ListIcon: {
      auto* t = static_cast<QTreeWidget*>(g->widget);
      // In a multi-select list other rows could stay selected. A state out of range, such as -1,
      // finds no row and leaves nothing selected or current.
      t->clearSelection();
      QTreeWidgetItem* it = ListItem(g, int(state));
      t->setCurrentItem(it);
      if (it) it->setSelected(true);
      break;
    }
    case GadgetType_Image: {
      // The number is kept even if no picture is found, so GetGadgetState returns what was set;
      // the label is then empty.
      g->image = int(state);
      QImage img = ImageForIcon(g->image);
      static_cast<QLabel*>(g->widget)->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
      break;
    }
    default: break;
  }
}

int64_t GetGadgetState(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  switch (g->kind) {
    case GadgetType_Button:
    case GadgetType_Option: return static_cast<QAbstractButton*>(g->widget)->isChecked();
    case GadgetType_CheckBox: {
      Qt::CheckState s = static_cast<QCheckBox*>(g->widget)->checkState();
      return s == Qt::PartiallyChecked ? -1 : s == Qt::Checked;
    }
    case GadgetType_ComboBox: return static_cast<QComboBox*>(g->widget)->currentIndex();
    case GadgetType_Panel: return static_cast<QTabWidget*>(g->widget)->currentIndex();
    case GadgetType_ScrollBar: return static_cast<QScrollBar*>(g->widget)->value();
    case GadgetType_ProgressBar: return static_cast<QProgressBar*>(g->widget)->value();
    case GadgetType_ListIcon: {
      auto* t = static_cast<QTreeWidget*>(g->widget);
      QTreeWidgetItem* it = t->currentItem();
      // The current row can be an unselected one, for instance in a multi-select list, and then
      // the answer is -1.
      return it && it->isSelected() ? t->indexOfTopLevelItem(it) : -1;
    }
    case GadgetType_Image: return g->image;
    default: return 0;
  }
}

void SetGadgetAttribute(int gadget, int attribute, int64_t value) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  Programmatic quiet;
  int v = int(value);
  if (auto* p = As<QProgressBar>(g, GadgetType_ProgressBar)) {
    if (attribute == GadgetAttr_Minimum) p->setMinimum(v);
    if (attribute == GadgetAttr_Maximum) p->setMaximum(v);
  } else if (auto* s = As<QScrollBar>(g, GadgetType_ScrollBar)) {
    // The maximum with its page is worked out before anything changes: Qt's 90 with a page of 10
    // is 99. Setting the page to 20 then gives 99 - 20 + 1 = 80, and the program's maximum stays
    // 99.
    int page = s->pageStep(), max = s->maximum() + page - 1;
    if (attribute == GadgetAttr_Minimum) s->setMinimum(v);
    if (attribute == GadgetAttr_Maximum) s->setMaximum(std::max(s->minimum(), v - page + 1));
    if (attribute == GadgetAttr_PageLength) {
      s->setPageStep(v);
      s->setMaximum(std::max(s->minimum(), max - v + 1));
    }
  } else if (auto* a = As<QScrollArea>(g, GadgetType_ScrollArea)) {
    QWidget* inner = a->widget();
    if (attribute == GadgetAttr_InnerWidth) inner->resize(v, inner->height());
    if (attribute == GadgetAttr_InnerHeight) inner->resize(inner->width(), v);
    if (attribute == GadgetAttr_ScrollX) a->horizontalScrollBar()->setValue(v);
    if (attribute == GadgetAttr_ScrollY) a->verticalScrollBar()->setValue(v);
    if (attribute == GadgetAttr_ScrollStep) {
      a->horizontalScrollBar()->setSingleStep(v);
      a->verticalScrollBar()->setSingleStep(v);
    }
  } else if (auto* e = As<QLineEdit>(g, GadgetType_String)) {
    // 32767 is QLineEdit's own default, so 0 or less lifts the limit.
    if (attribute == GadgetAttr_MaximumLength) e->setMaxLength(v > 0 ? v : 32767);
    if (attribute == GadgetAttr_ReadOnly) e->setReadOnly(v != 0);
  } else if (auto* ed = As<QPlainTextEdit>(g, GadgetType_Editor)) {
    if (attribute == GadgetAttr_ReadOnly) ed->setReadOnly(v != 0);
  } else if (g->kind == GadgetType_Canvas && attribute == GadgetAttr_Cursor) {
    g->cursor = v;
    ApplyCursor(g->widget, v);
  }
}

int64_t GetGadgetAttribute(int gadget, int attribute) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  if (auto* p = As<QProgressBar>(g, GadgetType_ProgressBar)) {
    if (attribute == GadgetAttr_Minimum) return p->minimum();
    if (attribute == GadgetAttr_Maximum) return p->maximum();
  } else if (auto* s = As<QScrollBar>(g, GadgetType_ScrollBar)) {
    if (attribute == GadgetAttr_Minimum) return s->minimum();
    // The reverse of the step in ScrollBarGadget: Qt's 90 with a page of 10 is reported as 99.
    if (attribute == GadgetAttr_Maximum) return s->maximum() + s->pageStep() - 1;
    if (attribute == GadgetAttr_PageLength) return s->pageStep();
  } else if (auto* a = As<QScrollArea>(g, GadgetType_ScrollArea)) {
    if (attribute == GadgetAttr_InnerWidth) return a->widget()->width();
    if (attribute == GadgetAttr_InnerHeight) return a->widget()->height();
    if (attribute == GadgetAttr_ScrollX) return a->horizontalScrollBar()->value();
    if (attribute == GadgetAttr_ScrollY) return a->verticalScrollBar()->value();
    // One bar speaks for both, since the step is set on both together.
    if (attribute == GadgetAttr_ScrollStep) return a->verticalScrollBar()->singleStep();
  } else if (auto* t = As<QTabWidget>(g, GadgetType_Panel)) {
    // Pages are sized by Qt, so this is the way to learn how much room a page offers; the sizes
    // can be read but not set.
    QSize page = PanelPageSize(t);
    if (attribute == GadgetAttr_ItemWidth) return page.width();
    if (attribute == GadgetAttr_ItemHeight) return page.height();
  } else if (auto* e = As<QLineEdit>(g, GadgetType_String)) {
    if (attribute == GadgetAttr_MaximumLength) return e->maxLength();
    if (attribute == GadgetAttr_ReadOnly) return e->isReadOnly();
  } else if (auto* ed = As<QPlainTextEdit>(g, GadgetType_Editor)) {
    if (attribute == GadgetAttr_ReadOnly) return ed->isReadOnly();
  } else if (g->kind == GadgetType_Canvas) {
    // These read the record's own fields and not live, which the canvas handlers may already have
    // moved on to newer input.
    switch (attribute) {
      case GadgetAttr_MouseX: return g->mouseX;
      case GadgetAttr_MouseY: return g->mouseY;
      case GadgetAttr_Buttons: return g->buttons;
      case GadgetAttr_Modifiers: return g->modifiers;
      case GadgetAttr_WheelDelta: return g->wheel;
      case GadgetAttr_Key: return g->key;
      case GadgetAttr_Input: return g->input;
      case GadgetAttr_Cursor: return g->cursor;
      default: break;
    }
  }
  return 0;
}

void SetGadgetData(int gadget, int64_t data) {
  if (GadgetRec* g = FindGadget(gadget)) g->data = data;
}
int64_t GetGadgetData(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g ? g->data : 0;
}

// ---------------------------------------------------------------- items
int AddGadgetItem(int gadget, int position, const std::string& text, int image, int) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return -1;
  Programmatic quiet;
  QString t = QString::fromStdString(text);
  QImage icon = ImageForIcon(image);
  switch (g->kind) {
    case GadgetType_ComboBox: {
      auto* c = static_cast<QComboBox*>(g->widget);
      // A negative position or one past the end appends; the place actually used is returned.
      int at = position < 0 || position > c->count() ? c->count() : position;
      c->insertItem(at, t, QVariant::fromValue<qlonglong>(0));
      if (!icon.isNull()) c->setItemIcon(at, QIcon(QPixmap::fromImage(icon)));
      return at;
    }
    case GadgetType_ListIcon: {
      auto* tree = static_cast<QTreeWidget*>(g->widget);
      int at = position < 0 || position > tree->topLevelItemCount() ? tree->topLevelItemCount() : position;
      // Line breaks part the columns: "a\nb" fills the first two.
      auto* it = new QTreeWidgetItem(t.split('\n'));
      it->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(0));
      if (g->flags & ListIconFlag_CheckBoxes) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A row shows a box only once it has a check state, so it gets one here along with the
        // flag.
        it->setCheckState(0, Qt::Unchecked);
      }
      if (!icon.isNull()) it->setIcon(0, QIcon(QPixmap::fromImage(icon)));
      tree->insertTopLevelItem(at, it);
      return at;
    }
    case GadgetType_Panel: {
      auto* tabs = static_cast<QTabWidget*>(g->widget);
      int at = position < 0 || position > tabs->count() ? tabs->count() : position;
      // Becomes the current list without a push, so the single CloseGadgetList after a panel is
      // enough however many pages were added.
      auto* page = new QWidget;
      at = tabs->insertTab(at, page, t);
      // Later gadgets go onto this page until the panel's list is closed.
      g_list = ListPos{g->window, page};
      return at;
    }
    default: return -1;
  }
}

void RemoveGadgetItem(int gadget, int position) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || position < 0) return;
  Programmatic quiet;
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox)) {
    c->removeItem(position);
  } else if (ListItem(g, position)) {
    // takeTopLevelItem hands the row over to the caller, so it must be deleted here.
    delete static_cast<QTreeWidget*>(g->widget)->takeTopLevelItem(position);
  } else if (auto* t = As<QTabWidget>(g, GadgetType_Panel); t && position < t->count()) {
    QWidget* page = t->widget(position);
    // The gadgets on the page are forgotten first, while the page still exists. removeTab only
    // takes the page out and does not delete it, hence the delete at the end.
    ForgetGadgetsOf(page);
    t->removeTab(position);
    delete page;
  }
}

void ClearGadgetItems(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  Programmatic quiet;
  // Panels are emptied page by page, from the last, through RemoveGadgetItem: each page's gadgets
  // must leave the table, and Qt's own clear would not delete the pages.
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox)) c->clear();
  else if (auto* l = As<QTreeWidget>(g, GadgetType_ListIcon)) l->clear();
  else if (auto* t = As<QTabWidget>(g, GadgetType_Panel))
    while (t->count()) RemoveGadgetItem(gadget, t->count() - 1);
  else if (g->kind == GadgetType_Editor) static_cast<QPlainTextEdit*>(g->widget)->clear();
}

int CountGadgetItems(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  // Only these three kinds have items to count; others give 0, including an editor with text.
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox)) return c->count();
  if (auto* l = As<QTreeWidget>(g, GadgetType_ListIcon)) return l->topLevelItemCount();
  if (auto* t = As<QTabWidget>(g, GadgetType_Panel)) return t->count();
  return 0;
}

void SetGadgetItemText(int gadget, int item, const std::string& text, int column) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || item < 0) return;
  Programmatic quiet;
  QString t = QString::fromStdString(text);
  // Each branch tests both the kind and the range, so an item out of range changes nothing. The
  // column matters to lists only.
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox); c && item < c->count()) c->setItemText(item, t);
  else if (QTreeWidgetItem* it = ListItem(g, item)) it->setText(column, t);
  else if (auto* p = As<QTabWidget>(g, GadgetType_Panel); p && item < p->count()) p->setTabText(item, t);
}

std::string GetGadgetItemText(int gadget, int item, int column) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || item < 0) return "";
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox); c && item < c->count())
    return c->itemText(item).toStdString();
  if (QTreeWidgetItem* it = ListItem(g, item)) return it->text(column).toStdString();
  if (auto* p = As<QTabWidget>(g, GadgetType_Panel); p && item < p->count()) return p->tabText(item).toStdString();
  return "";
}

void SetGadgetItemState(int gadget, int item, int state) {
  GadgetRec* g = FindGadget(gadget);
  Programmatic quiet;
  if (QTreeWidgetItem* it = ListItem(g, item)) {
    // Both parts are set from the one value: passing only ItemState_Checked ticks the row and also
    // deselects it.
    it->setSelected(state & ItemState_Selected);
    if (g->flags & ListIconFlag_CheckBoxes) it->setCheckState(0, state & ItemState_Checked ? Qt::Checked : Qt::Unchecked);
  }
}

int GetGadgetItemState(int gadget, int item) {
  GadgetRec* g = FindGadget(gadget);
  QTreeWidgetItem* it = ListItem(g, item);
  if (!it) return 0;
  // g cannot be null here, because ListItem has found a row in it. Boxes count only if the list
  // was created with them.
  return (it->isSelected() ? ItemState_Selected : 0) |
         ((g->flags & ListIconFlag_CheckBoxes) && it->checkState(0) == Qt::Checked ? ItemState_Checked : 0);
}

void SetGadgetItemData(int gadget, int item, int64_t data) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || item < 0) return;
  // Stored as a 64-bit value so that nothing is cut off; GetGadgetItemData reads it back with
  // toLongLong.
  QVariant v = QVariant::fromValue<qlonglong>(data);
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox); c && item < c->count()) c->setItemData(item, v);
  else if (QTreeWidgetItem* it = ListItem(g, item)) it->setData(0, Qt::UserRole, v);
  else if (auto* p = As<QTabWidget>(g, GadgetType_Panel); p && item < p->count()) p->tabBar()->setTabData(item, v);
}

int64_t GetGadgetItemData(int gadget, int item) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || item < 0) return 0;
  if (auto* c = As<QComboBox>(g, GadgetType_ComboBox); c && item < c->count())
    return c->itemData(item).toLongLong();
  if (QTreeWidgetItem* it = ListItem(g, item)) return it->data(0, Qt::UserRole).toLongLong();
  if (auto* p = As<QTabWidget>(g, GadgetType_Panel); p && item < p->count())
    return p->tabBar()->tabData(item).toLongLong();
  return 0;
}

void AddGadgetColumn(int gadget, int position, const std::string& title, int width) {
  auto* t = As<QTreeWidget>(FindGadget(gadget), GadgetType_ListIcon);
  if (!t) return;
  QStringList labels;
  for (int i = 0; i < t->columnCount(); ++i) labels << t->headerItem()->text(i);
  std::vector<int> widths;
  // A hidden column is noted as 0, which makes SetColumnWidth hide it again at its new place. For
  // widths 100 and 0, inserting 50 at position 1 gives 100, 50, 0.
  for (int i = 0; i < t->columnCount(); ++i) widths.push_back(t->isColumnHidden(i) ? 0 : t->columnWidth(i));
  int at = position < 0 || position > labels.size() ? int(labels.size()) : position;
  labels.insert(at, QString::fromStdString(title));
  widths.insert(widths.begin() + at, width);
  t->setColumnCount(int(labels.size()));
  t->setHeaderLabels(labels);
  // Applied last, when all columns exist; SetColumnWidth ignores a column that is not there yet.
  for (int i = 0; i < int(widths.size()); ++i) SetColumnWidth(gadget, i, widths[i]);
}

void SetColumnWidth(int gadget, int column, int width) {
  auto* t = As<QTreeWidget>(FindGadget(gadget), GadgetType_ListIcon);
  if (!t || column < 0 || column >= t->columnCount()) return;
  t->setColumnHidden(column, width <= 0);  // a zero-width column carries data but is not shown
  if (width > 0) t->setColumnWidth(column, width);
}

int GetColumnWidth(int gadget, int column) {
  auto* t = As<QTreeWidget>(FindGadget(gadget), GadgetType_ListIcon);
  // Hidden columns report 0, in line with SetColumnWidth, which hides a column for 0 or less.
  if (!t || column < 0 || column >= t->columnCount() || t->isColumnHidden(column)) return 0;
  return t->columnWidth(column);
}

// ---------------------------------------------------------------- appearance, geometry
void SetGadgetColor(int gadget, int which, uint32_t color) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || (which != GadgetColor_Front && which != GadgetColor_Back)) return;
  g->colors[which] = color;
  QPalette p = g->widget->palette();
  // The source for going back: with 0xFFFFFFFF the roles return to what the application's palette
  // gives this sort of widget.
  QPalette base = QApplication::palette(g->widget);
  // Widgets paint from different roles: labels use WindowText, text fields Text and Base, buttons
  // ButtonText and Button. Setting all three lets one call serve every kind.
  const QPalette::ColorRole front[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
  const QPalette::ColorRole back[] = {QPalette::Window, QPalette::Base, QPalette::Button};
  for (QPalette::ColorRole r : which == GadgetColor_Front ? front : back)
    p.setColor(r, color == 0xFFFFFFFFu ? base.color(r) : ToQColorOpaque(color));
  g->widget->setPalette(p);
  // Widgets such as labels do not paint their background unless told to; going back to the default
  // colour switches it off again.
  if (which == GadgetColor_Back) g->widget->setAutoFillBackground(color != 0xFFFFFFFFu);
}

uint32_t GetGadgetColor(int gadget, int which) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || (which != GadgetColor_Front && which != GadgetColor_Back)) return 0xFFFFFFFFu;
  return g->colors[which];
}

void SetGadgetFont(int gadget, int font) {
  if (GadgetRec* g = FindGadget(gadget)) g->widget->setFont(FontOf(font));
}

namespace {
void SetToolTip(int gadget, const std::string& text, int lifetimeMs, uint32_t textColor, uint32_t backColor) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  // Lifetime and colours are stored before the comparison of the texts, so they change even when
  // the text stays.
  g->widget->setToolTipDuration(lifetimeMs);
  g->tipColors[0] = textColor;
  g->tipColors[1] = backColor;
  QString t = QString::fromStdString(text);
  // Setting the same tip again must not show it anew, or a tip renewed on each mouse move would
  // flicker.
  if (g->widget->toolTip() == t) return;
  g->widget->setToolTip(t);
  // A canvas changes its tip with the hovered region: the tip on the screen follows at once.
  if (g->kind == GadgetType_Canvas && (g->widget->underMouse() || (g_tipShownFor == gadget && QToolTip::isVisible())))
    ShowTip(g, QCursor::pos());
}
}  // namespace

// A lifetime of -1 lets Qt choose one by the length of the text; the two marks ask for the
// platform's colours.
void GadgetToolTip(int gadget, const std::string& text) { SetToolTip(gadget, text, -1, 0xFFFFFFFFu, 0xFFFFFFFFu); }

void GadgetToolTipTimed(int gadget, const std::string& text, int lifetimeMs, uint32_t textColor, uint32_t backColor) {
  // Cutting the top byte means that the colours given here never equal the mark for none, so this
  // form always sets its own.
  SetToolTip(gadget, text, lifetimeMs > 0 ? lifetimeMs : -1, textColor & 0xFFFFFFu, backColor & 0xFFFFFFu);
}

void DisableGadget(int gadget, bool disable) {
  if (GadgetRec* g = FindGadget(gadget)) g->widget->setEnabled(!disable);
}
bool IsGadgetDisabled(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  // A gadget inside a disabled parent counts as disabled too, even if DisableGadget was never
  // called for it.
  return g && !g->widget->isEnabled();
}
void HideGadget(int gadget, bool hide) {
  if (GadgetRec* g = FindGadget(gadget)) g->widget->setHidden(hide);
}
bool IsGadgetHidden(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  // Tells whether the gadget itself was hidden; one that is unseen merely because its parent is
  // hidden gives false.
  return g && g->widget->isHidden();
}

void ResizeGadget(int gadget, int x, int y, int w, int h) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  QRect r = g->widget->geometry();
  // Each of the four values can be left as it is with Gui_Ignore.
  g->widget->setGeometry(x == Gui_Ignore ? r.x() : x, y == Gui_Ignore ? r.y() : y,
                         w == Gui_Ignore ? r.width() : w, h == Gui_Ignore ? r.height() : h);
  // Qt holds back resize events of widgets that are not shown, so the buffer is fitted now and can
  // be drawn on right after this call.
  if (g->kind == GadgetType_Canvas) Canvas_Resized(*g);
}

void ResizeCanvasDevice(int gadget, int x, int y, int deviceWidth, int deviceHeight) {
  GadgetRec* g = FindGadget(gadget);
  if (!g || g->kind != GadgetType_Canvas) return;
  // Stored before the resize, as Canvas_Resized runs during it and compares these with the
  // widget's new size.
  if (deviceWidth != Gui_Ignore) g->deviceW = deviceWidth;
  if (deviceHeight != Gui_Ignore) g->deviceH = deviceHeight;
  ResizeGadget(gadget, x, y, deviceWidth == Gui_Ignore ? Gui_Ignore : DeviceToLogical(deviceWidth),
               deviceHeight == Gui_Ignore ? Gui_Ignore : DeviceToLogical(deviceHeight));
  Canvas_Resized(*g);
}

int GadgetX(int gadget, int mode) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  // In window mode the origin is the top-level window; otherwise it is the parent, which may be a
  // panel page or a scrolled inner widget.
  if (mode == GadgetPos_Window) return g->widget->mapTo(g->widget->window(), QPoint(0, 0)).x();
  return g->widget->x();
}
int GadgetY(int gadget, int mode) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  if (mode == GadgetPos_Window) return g->widget->mapTo(g->widget->window(), QPoint(0, 0)).y();
  return g->widget->y();
}
int GadgetWidth(int gadget, int mode) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  // The required size is what the widget would like for its present content and font, whatever its
  // current size.
  return mode == GadgetSize_Required ? g->widget->sizeHint().width() : g->widget->width();
}
int GadgetHeight(int gadget, int mode) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return 0;
  return mode == GadgetSize_Required ? g->widget->sizeHint().height() : g->widget->height();
}

void SetActiveGadget(int gadget) {
  if (GadgetRec* g = FindGadget(gadget)) g->widget->setFocus();
}
int GetActiveGadget() {
  // The focus may sit on an inner widget, from which GadgetOf climbs to the gadget. With no focus
  // at all it returns -1, which is no gadget's number.
  int n = GadgetOf(QApplication::focusWidget());
  return FindGadget(n) ? n : -1;
}
int GetWindowFocusGadget(int window) {
  WindowRec* w = FindWindow(window);
  if (!w || !w->widget) return -1;
  // Asks the window and not the application, so it also names the gadget that will get the focus
  // when an inactive window is activated again.
  int n = GadgetOf(w->widget->focusWidget());
  return FindGadget(n) ? n : -1;
}

void SetGadgetCursor(int gadget, int cursor) {
  if (GadgetRec* g = FindGadget(gadget)) {
    g->cursor = cursor;
    ApplyCursor(g->widget, cursor);
  }
}

void SetEditorSelection(int gadget, int start, int end) {
  GadgetRec* g = FindGadget(gadget);
  if (!g) return;
  if (auto* e = As<QPlainTextEdit>(g, GadgetType_Editor)) {
    QTextCursor c = e->textCursor();
    // The count includes the closing paragraph mark: "abc" counts 4 and gives 3, the place after
    // the last letter.
    int len = e->document()->characterCount() - 1;
    c.setPosition(std::clamp(start, 0, len));
    // The first call sets the anchor and this one moves only the cursor, so an end before start
    // selects backwards.
    c.setPosition(std::clamp(end, 0, len), QTextCursor::KeepAnchor);
    // textCursor() returned a copy; nothing is selected until it is handed back.
    e->setTextCursor(c);
    e->ensureCursorVisible();
  } else if (auto* l = As<QLineEdit>(g, GadgetType_String)) {
    // QLineEdit takes a length instead of an end: 2 to 5 becomes 3 characters from 2, and a
    // negative length selects backwards.
    l->setSelection(start, end - start);
  }
}
