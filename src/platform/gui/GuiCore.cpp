// Application object, event queue, handler binding, colours, fonts, DPI, clipboard.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <thread>

#include "platform/Threads.h"
#include "platform/gui/GuiInternal.h"

namespace {

// Runs a poll-style event loop on top of Qt and keeps the state around it: bindings, fonts,
// colours, DPI scale, cursor and clipboard. Posted events enter a locked queue, the GUI thread
// takes them over in batches, and delivery copies input into the gadget, runs the matching
// handlers and leaves the event readable through the EventXxx getters. Whichever thread first gets
// through EnsureApp becomes the GUI thread. Bindings, the taken queue and the current event have
// no lock and belong to that thread, while the shared queue, the fonts and the spy list each have
// a mutex.
QApplication* g_app = nullptr;
// Atomic because WakeGui reads it from posting threads.
std::atomic<QAbstractEventDispatcher*> g_dispatcher{nullptr};
std::thread::id g_guiThread;

// Posted and native events share one queue, so handlers and the loop see them in order.
std::mutex g_queueLock;
std::deque<GuiEvent> g_queue;
// The GUI thread takes the shared queue over in one piece and works through it here;
// it is always older than what is shared, so the order stays.
std::deque<GuiEvent> g_taken;
// True only while the loop is about to block or is blocked in Qt; it lets posters skip the wake-up
// call otherwise.
std::atomic<bool> g_waiting{false};

// The event that the EventXxx getters describe. Nested loops overwrite it, so code that runs one
// has to put it back.
GuiEvent g_current;
std::chrono::steady_clock::time_point g_lastPump;
// Replaces Gui_Pump as the step run by TurnUnderRequester; null selects Gui_Pump.
std::atomic<void (*)()> g_requesterTurn{nullptr};

// One handler with its filter. In window, object and type, -1 accepts every value; kind has to
// match exactly.
struct Binding {
  int kind, window, object, type;
  EventHandler handler;
  bool operator==(const Binding&) const = default;
};
// Kept in binding order, which is also the order in which handlers run.
std::vector<Binding> g_bindings;

double g_dpiOverride = 0;
std::atomic<bool> g_spying{false};
std::mutex g_spyLock;
std::vector<SpiedEvent> g_spied;
std::mutex g_fontsLock;  // fonts are also read by workers drawing into images
std::map<int, QFont> g_fonts;

bool Matches(const Binding& b, const GuiEvent& e) {
  return b.kind == e.kind && (b.window == -1 || b.window == e.window) &&
         (b.object == -1 || b.object == e.object) && (b.type == -1 || b.type == e.type);
}

// While a requester waits for its answer, the user's input to the program's
// windows that was on its way waits with it, as the requester's modality means;
// every other event (a check's steps, workers' texts, redraws, timers) passes it.
int g_underRequester = 0;
bool Takeable(const GuiEvent& e) { return g_underRequester == 0 || !e.fromUser; }

// The next event to take, left in the queue; g_taken.end() when there is none.
std::deque<GuiEvent>::iterator NextEvent() {
  // Events held back earlier are older than anything shared, so they are tried first. Once no
  // requester waits, the held user input becomes takeable here again.
  const auto held = std::find_if(g_taken.begin(), g_taken.end(), Takeable);
  if (held != g_taken.end()) return held;
  std::lock_guard lock(g_queueLock);
  if (g_queue.empty()) return g_taken.end();
  const size_t older = g_taken.size();
  // The swap empties the shared queue in constant time, keeping the lock short for posters. With
  // held events present, the new ones have to go behind them instead.
  if (older == 0) g_taken.swap(g_queue);
  else g_taken.insert(g_taken.end(), std::make_move_iterator(g_queue.begin()), std::make_move_iterator(g_queue.end()));
  g_queue.clear();
  // The search starts at the first new event, since the older ones were just found not takeable.
  // With 2 held and 3 new events it looks at indexes 2 to 4.
  return std::find_if(g_taken.begin() + static_cast<std::ptrdiff_t>(older), g_taken.end(), Takeable);
}

// Copies the next event without removing it, though it may still move the shared queue into
// g_taken.
bool PeekEvent(GuiEvent& e) {
  const auto next = NextEvent();
  if (next == g_taken.end()) return false;
  e = *next;
  return true;
}

bool PopEvent(GuiEvent& e) {
  const auto next = NextEvent();
  if (next == g_taken.end()) return false;
  e = *next;
  g_taken.erase(next);
  return true;
}

bool QueueEmpty() { return NextEvent() == g_taken.end(); }

// Runs every matching handler with e as the current event. Up to 8 handlers fit in the local array
// without a heap allocation; with 10 matches, the last two land in many[0] and many[1].
void RunHandlers(const GuiEvent& e) {
  // Collected first: a handler may bind, unbind or run a nested loop.
  EventHandler few[8];
  std::vector<EventHandler> many;
  size_t n = 0;
  for (const Binding& b : g_bindings) {
    if (!Matches(b, e)) continue;
    if (n < 8) few[n] = b.handler;
    else many.push_back(b.handler);
    ++n;
  }
  for (size_t i = 0; i < n; ++i) {
    // Set again before each handler, because the previous one may have run a nested loop that
    // changed it.
    g_current = e;
    (i < 8 ? few[i] : many[i - 8])();
  }
  // Leaves e current after the last handler, so whoever called the loop can read the event through
  // the getters.
  g_current = e;
}

// Lets Qt deliver input, paints and timers without blocking.
void PumpQt() {
  g_app->processEvents(QEventLoop::AllEvents);
  g_lastPump = std::chrono::steady_clock::now();
}

// Gives the event's input to its gadget and runs its bound handlers.
void Deliver(const GuiEvent& e) {
  // Input is stored on delivery, not on posting, so handlers see the gadget as it was for this
  // event even if later input is already queued. If the gadget is not found, the handlers still
  // run.
  if (e.hasInput)
    if (GadgetRec* g = FindGadget(e.object)) {
      g->mouseX = e.input.mouseX;
      g->mouseY = e.input.mouseY;
      g->buttons = e.input.buttons;
      g->modifiers = e.input.modifiers;
      g->wheel = e.input.wheel;
      g->key = e.input.key;
      g->input = e.input.input;
    }
  RunHandlers(e);
}

// Delivers at most one event and returns its kind, or Event_None. A timeout of 0 polls once, a
// negative one waits without limit, and a positive one is in milliseconds.
int TakeEvent(int timeout) {
  if (g_app && std::this_thread::get_id() != g_guiThread) {
    // Only the GUI thread has events; another thread asking just waits out its time.
    if (timeout > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    return Event_None;
  }
  EnsureApp();
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(timeout < 0 ? 0 : timeout);
  // Nothing is connected to this timer: its expiry is itself a Qt event, which ends the blocking
  // processEvents call below. It is created after EnsureApp, on the GUI thread.
  static QTimer* wakeTimer = nullptr;
  if (!wakeTimer) {
    wakeTimer = new QTimer;
    wakeTimer->setSingleShot(true);
  }
  for (;;) {
    Requests_Serve();
    // Under a flood of posted events Qt still gets its turn every few milliseconds.
    GuiEvent e;
    bool got = PopEvent(e);
    // With nothing queued, Qt runs at once, since its input may produce an event, and the queue is
    // tried again. An event already popped is kept through the pump and delivered afterwards.
    if (!got || clock::now() - g_lastPump > std::chrono::milliseconds(8)) {
      PumpQt();
      if (!got) got = PopEvent(e);
    }
    if (got) {
      Deliver(e);
      return e.kind;
    }
    if (timeout == 0) return Event_None;
    int remaining = 0;
    if (timeout > 0) {
      // Rounded up, so 0.3 ms left still waits 1 ms instead of returning before the deadline.
      remaining = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count());
      if (remaining <= 0) return Event_None;
    }
    // Has to be set before the queue is checked. Posters queue first and read the flag second, so
    // either the check below sees the event or the poster sees the flag and wakes Qt. In the
    // opposite order an event could slip in between and leave the loop asleep.
    g_waiting = true;
    if (QueueEmpty() && !Requests_Pending()) {
      if (timeout > 0) wakeTimer->start(remaining);
      g_app->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      g_lastPump = clock::now();
      // Something other than the timer may have ended the wait; a timer left running would cut a
      // later wait short.
      wakeTimer->stop();
    }
    g_waiting = false;
  }
}

}  // namespace

std::map<int, WindowRec> g_windows;
std::map<int, GadgetRec> g_gadgets;
std::map<int, StatusBarRec> g_statusBars;
int g_programmatic = 0;

// Creates the application on first use, or adopts an existing one. Later calls return at once, so
// the functions here can call it freely before touching Qt.
void EnsureApp() {
  if (g_app) return;
  if (QApplication::instance()) {
    g_app = qobject_cast<QApplication*>(QApplication::instance());
  } else {
    // QApplication aborts when no display can be opened, so without any display setting the
    // offscreen platform is chosen. An explicit QT_QPA_PLATFORM is left alone.
    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // static.
    static int argc = 1;
    static char arg0[] = "trophycheck";
    static char* argv[] = {arg0, nullptr};
    g_app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  g_guiThread = std::this_thread::get_id();
  g_dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
  g_lastPump = std::chrono::steady_clock::now();
  // A plain Delay on the GUI thread must not freeze paints or a worker's question.
  Threads_SetDelayHook([](int ms) {
    if (!Gui_IsGuiThread()) return false;
    Gui_Delay(ms);
    return true;
  });
}

// False on every thread until EnsureApp has set g_app.
bool Gui_IsGuiThread() { return g_app && std::this_thread::get_id() == g_guiThread; }

void WakeGui() {
  if (!g_waiting) return;
  if (QAbstractEventDispatcher* d = g_dispatcher.load()) d->wakeUp();
}

// Queues without waking the loop or recording for the spy. A thread other than the GUI thread
// needs PostEvent, or a blocked loop would not notice the event.
void PushEvent(const GuiEvent& e) {
  std::lock_guard lock(g_queueLock);
  g_queue.push_back(e);
}

namespace {

void QueuePosted(const GuiEvent& e) {
  if (g_spying) {
    std::lock_guard lock(g_spyLock);
    g_spied.push_back(SpiedEvent{e.kind, e.window, e.object, e.type, e.data, Gui_SteadyMs()});
  }
  {
    std::lock_guard lock(g_queueLock);
    g_queue.push_back(e);
  }
  // Called after the queue lock is released and the event is in place, as the handshake in
  // TakeEvent requires.
  WakeGui();
}

}  // namespace

void PostEvent(int kind, int window, int object, int type, int64_t data) {
  QueuePosted(GuiEvent{kind, window, object, type, data});
}

// Marks the event as user input, which Takeable holds back while a requester is open.
void PostUserEvent(int kind, int window, int object, int type, int64_t data) {
  GuiEvent e{kind, window, object, type, data};
  e.fromUser = true;
  QueuePosted(e);
}

// Looks at both queues, including input held back for a requester. It reads g_taken without a
// lock, so it belongs on the GUI thread. The window is compared exactly; -1 is no wildcard here.
bool Gui_EventPending(int kind, int window) {
  auto match = [&](const GuiEvent& e) { return e.kind == kind && e.window == window; };
  if (std::any_of(g_taken.begin(), g_taken.end(), match)) return true;
  std::lock_guard lock(g_queueLock);
  return std::any_of(g_queue.begin(), g_queue.end(), match);
}

// Runs the handlers immediately, past the queue, and restores the current event, so code in the
// middle of handling another event can still read its own.
void DispatchNow(const GuiEvent& e) {
  GuiEvent saved = g_current;
  RunHandlers(e);
  g_current = saved;
}

int WaitWindowEvent(int timeout) { return TakeEvent(timeout < 0 ? -1 : timeout); }
int WindowEvent() { return TakeEvent(0); }

void Gui_Pump() {
  if (!Gui_IsGuiThread()) return;
  Requests_Serve();
  // Thousands of pumps follow a result panel: Qt gets its turn every few milliseconds.
  if (std::chrono::steady_clock::now() - g_lastPump > std::chrono::milliseconds(8)) PumpQt();
  GuiEvent e;
  // An event without a binding stays queued for the program's own WindowEvent or WaitWindowEvent
  // call, which would otherwise never see it. Events behind it wait too, which keeps the order.
  if (!PeekEvent(e) || std::none_of(g_bindings.begin(), g_bindings.end(), [&](const Binding& b) { return Matches(b, e); }))
    return;
  PopEvent(e);
  Deliver(e);
}

void Gui_TurnUnderRequesters(void (*turn)()) { g_requesterTurn = turn; }

void TurnUnderRequester() {
  const GuiEvent asked = g_current;
  // A counter, not a flag, because requesters can nest: input stays held until the outermost turn
  // has ended.
  ++g_underRequester;
  if (auto turn = g_requesterTurn.load()) turn();
  else Gui_Pump();
  --g_underRequester;
  g_current = asked;
}

// Keeps Qt and requests alive during the delay but delivers no queued events, so no bound handler
// runs from this loop. Even a delay of 0 pumps once.
void Gui_Delay(int milliseconds) {
  if (!Gui_IsGuiThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    Requests_Serve();
    PumpQt();
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    if (left <= 0) return;
    // Short slices keep paints flowing: ignoring pump time, a 12 ms delay sleeps 5, 5 and 2 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 5)));
  }
}

int EventWindow() { return g_current.window; }
int EventGadget() { return g_current.object; }
int EventMenu() { return g_current.object; }
int EventTimer() { return g_current.object; }
int EventType() { return g_current.type; }
int64_t EventData() { return g_current.data; }

void BindEvent(int kind, EventHandler handler, int window, int object, int type) {
  if (!handler) return;
  Binding b{kind, window, object, type, handler};
  // Binding the same handler with the same filter twice has no effect, so it runs once per event.
  if (std::find(g_bindings.begin(), g_bindings.end(), b) == g_bindings.end()) g_bindings.push_back(b);
}

// Removes only a binding with exactly these values. One made with window -1 is not removed by
// naming a particular window.
void UnbindEvent(int kind, EventHandler handler, int window, int object, int type) {
  Binding b{kind, window, object, type, handler};
  std::erase(g_bindings, b);
}

void BindGadgetEvent(int gadget, EventHandler handler, int type) { BindEvent(Event_Gadget, handler, -1, gadget, type); }
void UnbindGadgetEvent(int gadget, EventHandler handler, int type) {
  UnbindEvent(Event_Gadget, handler, -1, gadget, type);
}
// Item ids share one space, so the binding hangs on the id and survives rebuilding the menu.
void BindMenuEvent(int, int id, EventHandler handler) { BindEvent(Event_Menu, handler, -1, id, -1); }
void UnbindMenuEvent(int, int id, EventHandler handler) { UnbindEvent(Event_Menu, handler, -1, id, -1); }

// The counter only moves forward, so two threads never draw the same number and freed numbers are
// not handed out again. The taken test skips numbers the caller's table already uses.
int NextAutoNumber(const std::function<bool(int)>& taken) {
  // Shared by all tables; images are numbered on worker threads too.
  static std::atomic<int> next{Gui_FirstAutoNumber};
  int n = next++;
  while (taken(n)) n = next++;
  return n;
}

// ---------------------------------------------------------------- colours
QColor ToQColor(uint32_t c) { return QColor(Red(c), Green(c), Blue(c), Alpha(c)); }
// Red sits in the lowest byte: 0x0000FF is pure red. The top byte is ignored.
QColor ToQColorOpaque(uint32_t c) { return QColor(int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)); }
// For example, opaque QColor(0, 120, 215) becomes 0xFFD77800.
uint32_t FromQColor(const QColor& c) {
  return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16 | uint32_t(c.alpha()) << 24;
}

uint32_t Gui_SystemColor(int which) {
  EnsureApp();
  // The position in this table is the number callers pass, so entries must not be reordered: 0 is
  // the button face, 6 the highlight.
  static const std::pair<QPalette::ColorGroup, QPalette::ColorRole> roles[] = {
      {QPalette::Active, QPalette::Button},        {QPalette::Active, QPalette::Mid},
      {QPalette::Active, QPalette::Light},         {QPalette::Active, QPalette::ButtonText},
      {QPalette::Active, QPalette::Base},          {QPalette::Active, QPalette::Text},
      {QPalette::Active, QPalette::Highlight},     {QPalette::Active, QPalette::HighlightedText},
      {QPalette::Disabled, QPalette::Text},        {QPalette::Active, QPalette::Link},
      {QPalette::Active, QPalette::Window},        {QPalette::Active, QPalette::WindowText},
      {QPalette::Active, QPalette::Highlight},     {QPalette::Active, QPalette::Midlight},
      {QPalette::Active, QPalette::ToolTipText},   {QPalette::Active, QPalette::ToolTipBase},
  };
  if (which < 0 || which >= int(std::size(roles))) return 0;
  QColor c = QApplication::palette().color(roles[which].first, roles[which].second);
  // The alpha byte is dropped, so the opaque highlight 0xFFD77800 is returned as 0x00D77800.
  return FromQColor(c) & 0xFFFFFFu;
}

// ---------------------------------------------------------------- DPI
double DpiScale() {
  if (g_dpiOverride > 0) return g_dpiOverride;
  EnsureApp();
  QScreen* s = QGuiApplication::primaryScreen();
  // 96 dots per inch counts as scale 1, so a 120 dpi screen gives 1.25.
  return s ? s->logicalDotsPerInchX() / 96.0 : 1.0;
}
void SetDpiScale(double scale) { g_dpiOverride = scale; }
// Truncates while DeviceToLogical rounds, which lets small values survive a round trip: at 1.25, 5
// becomes 6 (from 6.25), and 6 becomes 4.8, rounded back to 5.
int DesktopScaled(int value) { return int(value * DpiScale()); }
int DeviceToLogical(int device) { return int(std::floor(device / DpiScale() + 0.5)); }

bool Gui_WindowPositionsWork() {
  EnsureApp();
  // Wayland does not let a client place its own top-level windows. The prefix test also covers
  // platform names such as wayland-egl.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// ---------------------------------------------------------------- fonts
std::string Gui_FontFace(const std::string& face) {
  // The faces the program asks for, and what stands in for them on every installation.
  static const std::map<std::string, std::string> substitutes = {
      {"Ubuntu", "DejaVu Sans"},
      {"Ubuntu Mono", "DejaVu Sans Mono"},
      {"Ubuntu Light", "DejaVu Sans"},
      {"Ubuntu Condensed", "DejaVu Sans Condensed"},
  };
  auto it = substitutes.find(face);
  return it == substitutes.end() ? face : it->second;
}

// Stores a font under the given number, replacing any font already there, or under a fresh one for
// Gui_Any. Returns the number used.
int LoadFont(int font, const std::string& face, int size, int flags) {
  EnsureApp();
  std::lock_guard lock(g_fontsLock);
  // The test reads g_fonts directly because the lock is already held; calling IsFont here would
  // lock the mutex a second time.
  if (font == Gui_Any) font = NextAutoNumber([](int n) { return g_fonts.count(n) > 0; });
  QFont f(QString::fromStdString(Gui_FontFace(face)));
  f.setPointSize(size > 0 ? size : 9);
  f.setBold(flags & FontFlag_Bold);
  f.setItalic(flags & FontFlag_Italic);
  f.setUnderline(flags & FontFlag_Underline);
  g_fonts[font] = f;
  return font;
}
bool IsFont(int font) {
  std::lock_guard lock(g_fontsLock);
  return g_fonts.count(font) > 0;
}
void FreeFont(int font) {
  std::lock_guard lock(g_fontsLock);
  g_fonts.erase(font);
}
void Fonts_Reset() {
  std::lock_guard lock(g_fontsLock);
  g_fonts.clear();
}

// Returns a copy, so the caller's font stays valid if another thread frees the number. Unknown
// numbers get the application font.
QFont FontOf(int font) {
  {
    std::lock_guard lock(g_fontsLock);
    auto it = g_fonts.find(font);
    if (it != g_fonts.end()) return it->second;
  }
  EnsureApp();
  return QApplication::font();
}

int Gui_TextWidth(const std::string& text, int font) {
  return QFontMetrics(FontOf(font)).horizontalAdvance(QString::fromStdString(text));
}

// ---------------------------------------------------------------- cursors, clipboard
void ApplyCursor(QWidget* w, int cursor) {
  static const Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::WaitCursor, Qt::PointingHandCursor,
                                           Qt::IBeamCursor, Qt::CrossCursor, Qt::SizeHorCursor,
                                           Qt::SizeVerCursor};
  // Unknown numbers fall back to the arrow. The bound must follow the length of the table above.
  if (cursor < 0 || cursor > 6) cursor = 0;
  w->setCursor(shapes[cursor]);
}

void Gui_SetBusyCursor(bool busy) {
  EnsureApp();
  // Qt stacks override cursors, so each push needs one pop. Remembering the state makes repeated
  // calls with the same value harmless.
  static bool on = false;
  if (busy && !on) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!busy && on) QApplication::restoreOverrideCursor();
  on = busy;
}

void SetClipboardText(const std::string& text) {
  EnsureApp();
  QApplication::clipboard()->setText(QString::fromStdString(text));
}
std::string GetClipboardText() {
  EnsureApp();
  return QApplication::clipboard()->text().toStdString();
}

void Gui_ResetForTests() {
  EnsureApp();
  // The numbers are copied first, because closing a window may change g_windows during the walk.
  std::vector<int> open;
  for (auto& [n, w] : g_windows) open.push_back(n);
  for (int n : open) CloseWindow(n);
  Menus_Reset();
  Fonts_Reset();
  Gadgets_ResetLists();
  g_bindings.clear();
  g_requesterTurn = nullptr;
  g_dpiOverride = 0;
  {
    // The queues are emptied after the windows are closed, so events caused by the closing are
    // dropped too.
    std::lock_guard lock(g_queueLock);
    g_queue.clear();
  }
  g_taken.clear();
  g_current = GuiEvent{};
}

// ---------------------------------------------------------------- test harness
int64_t Gui_SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Switching on starts an empty record; switching off keeps what was recorded for Gui_SpiedEvents.
void Gui_SpyOnPostedEvents(bool on) {
  std::lock_guard lock(g_spyLock);
  if (on) g_spied.clear();
  g_spying = on;
}

std::vector<SpiedEvent> Gui_SpiedEvents() {
  std::lock_guard lock(g_spyLock);
  return g_spied;
}

// Delivers events until the condition holds or the time is up. The condition is tested before the
// clock, so one that came true during the last wait still counts.
bool Gui_PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    WaitWindowEvent(5);
  }
  return true;
}

// Queues a timer event without a real timer; it arrives through the normal loop, and an unknown
// window is ignored.
void Gui_FireTimerForTests(int window, int timer) {
  if (FindWindow(window)) PushEvent(GuiEvent{Event_Timer, window, timer, 0, 0});
}

void Gui_PinLookForTests() {
  EnsureApp();
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSize(9);
  f.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(f);
  // Button face, shadow, light, text ... in the roles Gui_SystemColor reads.
  QPalette p;
  p.setColor(QPalette::Button, QColor(240, 240, 240));
  p.setColor(QPalette::Window, QColor(240, 240, 240));
  p.setColor(QPalette::Mid, QColor(160, 160, 160));
  p.setColor(QPalette::Light, QColor(255, 255, 255));
  p.setColor(QPalette::Midlight, QColor(227, 227, 227));
  p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
  p.setColor(QPalette::WindowText, QColor(0, 0, 0));
  p.setColor(QPalette::Base, QColor(255, 255, 255));
  p.setColor(QPalette::Text, QColor(0, 0, 0));
  p.setColor(QPalette::Highlight, QColor(0, 120, 215));
  p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  // Has to follow the plain Text entry: setColor without a group sets all groups and would
  // overwrite this one.
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
  p.setColor(QPalette::Link, QColor(0, 102, 204));
  p.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  QApplication::setPalette(p);
}
