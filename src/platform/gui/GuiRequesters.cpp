// Message boxes (also for worker threads), file/folder/input requesters, scripted answers.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <deque>
#include <future>

#include "platform/gui/GuiInternal.h"
#include "platform/gui/Requesters.h"

namespace {

// Work a worker hands to the GUI thread (message boxes, dialogs); the worker waits for done.
struct Request {
  void (*work)(void*);
  void* context;
  std::promise<void> done;
};
std::mutex g_requestLock;
std::deque<Request*> g_requests;
std::atomic<int> g_pendingRequests{0};

std::atomic<void (*)(const std::string&, const std::string&)> g_boxAnswerer{nullptr};
std::atomic<void (*)(const std::string&, const std::string&)> g_fileDialogAnswerer{nullptr};

std::mutex g_scriptLock;
bool g_scripted = false;
bool g_scriptOnGui = false;
std::deque<std::string> g_answers;
std::deque<int> g_answerPatterns;  // per answer: the pattern position a file requester reports, -1 the offered one
std::atomic<int> g_selectedPattern{-1};
std::vector<RequesterRecord> g_asked;

// Under scripting: records the question and takes the next answer; false when not scripted.
bool Scripted(const RequesterRecord& r, std::string& answer, bool& have, int* pattern = nullptr) {
  std::lock_guard lock(g_scriptLock);
  if (!g_scripted) return false;
  g_asked.push_back(r);
  have = !g_answers.empty();
  if (have) {
    answer = g_answers.front();
    g_answers.pop_front();
    if (pattern && g_answerPatterns.front() >= 0) *pattern = g_answerPatterns.front();
    g_answerPatterns.pop_front();
  }
  return true;
}

int DefaultAnswer(int style) {
  switch (style & 0xF) {
    case MB_YesNo: return MB_ResultNo;
    case MB_CancelTryContinue: return MB_ResultCancel;
    case 1: case 3: case 5: return MB_ResultCancel;
    default: return MB_ResultOk;
  }
}

// The window a requester blocks and stays above: the active one, else the one on top
// (the program may ask while another program has the focus). Without a parent Qt would
// name its hidden group leader, which keeps the requester above no window of ours.
QWidget* Owner() {
  WindowRec* w = WindowOfWidget(QApplication::activeWindow());
  return w ? w->widget : TopShownWindow();
}

// The window named for a requester while it is shown, else the usual owner.
QWidget* OwnerNamed(int window) {
  WindowRec* w = FindWindow(window);
  return w && w->widget->isVisible() ? w->widget : Owner();
}

std::atomic<void (*)(int)> g_requesterCloser{nullptr};
std::atomic<bool (*)()> g_requesterHolder{nullptr};

// What goes on while a requester waits in its own loop for the answer: the
// program's turns, which that loop would not run (a check's next step, a
// worker's text or question), and the test user who holds it open.
struct WhileWaiting {
  QTimer turns, look;
  bool turning = false;
  WhileWaiting() {
    QObject::connect(&turns, &QTimer::timeout, [this] {
      if (turning) return;  // a turn that pumps comes here again
      turning = true;
      TurnUnderRequester();
      turning = false;
    });
    turns.start(10);
    if (auto ready = g_requesterHolder.load()) {
      QObject::connect(&look, &QTimer::timeout, [ready] {
        if (!ready()) return;
        if (QWidget* requester = QApplication::activeModalWidget(); requester && requester->windowHandle())
          requester->windowHandle()->close();
      });
      look.start(20);
    }
  }
};

// The test user who closes the requester about to open with its close box.
void CloseRequesterOnceShown() {
  auto seen = g_requesterCloser.load();
  if (!seen) return;
  QTimer::singleShot(0, [seen] {
    QWidget* requester = QApplication::activeModalWidget();
    if (!requester || !requester->windowHandle()) return;
    seen(TransientParentOf(requester));
    requester->windowHandle()->close();
  });
}

int ShowBox(const std::string& title, const std::string& text, int style, int over) {
  std::string scripted;
  bool have = false;
  if (Scripted(RequesterRecord{"message", title, text, style}, scripted, have))
    return have ? std::atoi(scripted.c_str()) : DefaultAnswer(style);
  EnsureApp();
  QMessageBox box(OwnerNamed(over));
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  switch (style & 0xF0) {
    case MB_IconError: box.setIcon(QMessageBox::Critical); break;
    case MB_IconQuestion: box.setIcon(QMessageBox::Question); break;
    case MB_IconWarning: box.setIcon(QMessageBox::Warning); break;
    case MB_IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Button sets of the style word, with the answer each gives.
  std::vector<std::pair<QString, int>> buttons;
  switch (style & 0xF) {
    case 1: buttons = {{"OK", MB_ResultOk}, {"Cancel", MB_ResultCancel}}; break;
    case 3: buttons = {{"Yes", MB_ResultYes}, {"No", MB_ResultNo}, {"Cancel", MB_ResultCancel}}; break;
    case MB_YesNo: buttons = {{"Yes", MB_ResultYes}, {"No", MB_ResultNo}}; break;
    case 5: buttons = {{"Retry", 4}, {"Cancel", MB_ResultCancel}}; break;
    case MB_CancelTryContinue:
      buttons = {{"Cancel", MB_ResultCancel}, {"Try Again", MB_ResultTryAgain}, {"Continue", MB_ResultContinue}};
      break;
    default: buttons = {{"OK", MB_ResultOk}}; break;
  }
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (auto& [label, result] : buttons) made.emplace_back(box.addButton(label, QMessageBox::AcceptRole), result);
  int def = (style >> 8) & 3;
  if (def < int(made.size())) box.setDefaultButton(static_cast<QPushButton*>(made[def].first));
  // Escape and the close box give the Cancel/No/OK answer, wherever its button stands.
  for (auto& [button, result] : made)
    if (result == DefaultAnswer(style)) box.setEscapeButton(button);
  if (auto seen = g_boxAnswerer.load())
    QTimer::singleShot(0, &box, [&box, seen, title, text] {
      seen(title, text);
      box.escapeButton()->click();
    });
  CloseRequesterOnceShown();
  WhileWaiting waiting;
  box.exec();
  for (auto& [button, result] : made)
    if (box.clickedButton() == button) return result;
  return DefaultAnswer(style);
}

}  // namespace

std::string CaseInsensitiveGlob(const std::string& glob) {
  std::string out;
  for (char c : glob) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    if (!lower && !upper) {
      out += c;
      continue;
    }
    const char other = static_cast<char>(lower ? c - 'a' + 'A' : c - 'A' + 'a');
    out += '[';
    out += lower ? c : other;
    out += lower ? other : c;
    out += ']';
  }
  return out;
}

namespace {

// The test user of a file dialog: reads what it proposes and lists, then accepts it.
void AnswerFileDialog(void (*seen)(const std::string&, const std::string&)) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) return;
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  auto* list = dialog->findChild<QListView*>("listView");
  QStringList listed;
  if (list && list->model()) {
    // The folder is read in the background.
    QElapsedTimer waited;
    waited.start();
    QAbstractItemModel* model = list->model();
    while (model->rowCount(list->rootIndex()) == 0 && waited.elapsed() < 2000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
      listed << model->index(row, 0, list->rootIndex()).data().toString();
  }
  listed.sort();
  seen(name ? name->text().toStdString() : std::string(), listed.join('\n').toStdString());
  static_cast<QDialog*>(dialog)->accept();  // as the Save or Open button does
}

// The dialog's filters of a "Text|*.a;*.b|..." pattern; labels gets their texts alone.
QString Filters(const std::string& pattern, int position, QString* selected, QStringList* labels) {
  QStringList parts = QString::fromStdString(pattern).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    *labels << parts[i];
    // Each pattern as given, then in any letter case: a save dialog puts the
    // suffix of a filter's first pattern on the name it proposes.
    QStringList globs;
    for (const QString& glob : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      globs << glob;
      const QString any = QString::fromStdString(CaseInsensitiveGlob(glob.toStdString()));
      if (any != glob) globs << any;
    }
    filters << QString("%1 (%2)").arg(parts[i], globs.join(' '));
  }
  if (selected && position >= 0 && position < filters.size()) *selected = filters[position];
  return filters.join(";;");
}

std::string FileRequester(const char* kind, const std::string& title, const std::string& file,
                          const std::string& pattern, int position) {
  std::string scripted;
  bool have = false;
  int chosen = position;
  g_selectedPattern = -1;
  if (Scripted(RequesterRecord{kind, title, file, position}, scripted, have, &chosen)) {
    if (have && !scripted.empty()) g_selectedPattern = chosen;
    return have ? scripted : "";
  }
  EnsureApp();
  QString selected;
  QStringList labels;
  QString filters = Filters(pattern, position, &selected, &labels);
  if (auto seen = g_fileDialogAnswerer.load()) QTimer::singleShot(0, [seen] { AnswerFileDialog(seen); });
  CloseRequesterOnceShown();
  WhileWaiting waiting;
  QString result = std::string(kind) == "open"
                       ? QFileDialog::getOpenFileName(Owner(), QString::fromStdString(title),
                                                      QString::fromStdString(file), filters, &selected,
                                                      QFileDialog::HideNameFilterDetails)
                       : QFileDialog::getSaveFileName(Owner(), QString::fromStdString(title),
                                                      QString::fromStdString(file), filters, &selected,
                                                      QFileDialog::DontConfirmOverwrite |
                                                          QFileDialog::HideNameFilterDetails);
  // With the details hidden the dialog names the chosen filter by its text alone.
  if (!result.isEmpty()) {
    const qsizetype full = filters.split(";;").indexOf(selected);
    g_selectedPattern = static_cast<int>(full >= 0 ? full : labels.indexOf(selected));
  }
  return result.toStdString();
}

}  // namespace

void Requests_Serve() {
  while (g_pendingRequests.load() > 0) {
    Request* r = nullptr;
    {
      std::lock_guard lock(g_requestLock);
      if (g_requests.empty()) return;
      r = g_requests.front();
      g_requests.pop_front();
      --g_pendingRequests;
    }
    r->work(r->context);
    r->done.set_value();
  }
}

bool Requests_Pending() { return g_pendingRequests.load() > 0; }

void Gui_CallOnGuiThread(void (*work)(void*), void* context) {
  if (!work) return;
  EnsureApp();  // with no GUI thread yet, nobody would serve the request: the caller becomes it
  if (Gui_IsGuiThread()) {
    work(context);
    return;
  }
  Request r{work, context, {}};
  std::future<void> done = r.done.get_future();
  {
    std::lock_guard lock(g_requestLock);
    g_requests.push_back(&r);
    ++g_pendingRequests;
  }
  WakeGui();  // a GUI thread waiting for events serves it at once
  done.get();
}

int Gui_MessageBoxOver(int window, const std::string& title, const std::string& text, int style) {
  struct Box {
    const std::string &title, &text;
    int style, over, answer;
  } box{title, text, style, window, 0};
  bool answerHere;
  {
    std::lock_guard lock(g_scriptLock);
    answerHere = g_scripted && !g_scriptOnGui;
  }
  if (answerHere) return ShowBox(title, text, style, window);  // scripted: no window, no GUI thread needed
  Gui_CallOnGuiThread([](void* c) {
    auto* b = static_cast<Box*>(c);
    b->answer = ShowBox(b->title, b->text, b->style, b->over);
  }, &box);
  return box.answer;
}

int Gui_MessageBox(const std::string& title, const std::string& text, int style) {
  return Gui_MessageBoxOver(-1, title, text, style);
}

std::string OpenFileRequester(const std::string& title, const std::string& defaultFile, const std::string& pattern,
                              int patternPosition) {
  return FileRequester("open", title, defaultFile, pattern, patternPosition);
}

std::string SaveFileRequester(const std::string& title, const std::string& defaultFile, const std::string& pattern,
                              int patternPosition) {
  return FileRequester("save", title, defaultFile, pattern, patternPosition);
}

int SelectedFilePattern() { return g_selectedPattern; }

std::string PathRequester(const std::string& title, const std::string& initialPath) {
  std::string scripted;
  bool have = false;
  std::string path;
  if (Scripted(RequesterRecord{"path", title, initialPath, 0}, scripted, have)) {
    path = have ? scripted : "";
  } else {
    EnsureApp();
    CloseRequesterOnceShown();
    WhileWaiting waiting;
    path = QFileDialog::getExistingDirectory(Owner(), QString::fromStdString(title),
                                             QString::fromStdString(initialPath))
               .toStdString();
  }
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string InputRequester(const std::string& title, const std::string& message, const std::string& defaultText) {
  std::string scripted;
  bool have = false;
  if (Scripted(RequesterRecord{"input", title, message, 0}, scripted, have)) return have ? scripted : "";
  EnsureApp();
  CloseRequesterOnceShown();
  WhileWaiting waiting;
  bool ok = false;
  QString t = QInputDialog::getText(Owner(), QString::fromStdString(title), QString::fromStdString(message),
                                    QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  return ok ? t.toStdString() : "";
}

void Requester_Script(bool on, bool serveOnGuiThread) {
  std::lock_guard lock(g_scriptLock);
  g_scripted = on;
  g_scriptOnGui = serveOnGuiThread;
  g_answers.clear();
  g_answerPatterns.clear();
  g_asked.clear();
}

void Requester_PushAnswer(const std::string& answer) {
  std::lock_guard lock(g_scriptLock);
  g_answers.push_back(answer);
  g_answerPatterns.push_back(-1);
}

void Requester_PushFileAnswer(const std::string& file, int pattern) {
  std::lock_guard lock(g_scriptLock);
  g_answers.push_back(file);
  g_answerPatterns.push_back(pattern);
}

std::vector<RequesterRecord> Requester_Asked() {
  std::lock_guard lock(g_scriptLock);
  std::vector<RequesterRecord> out;
  out.swap(g_asked);
  return out;
}

void Gui_AnswerMessageBoxesForTests(void (*seen)(const std::string& title, const std::string& text)) {
  g_boxAnswerer = seen;
}

void Gui_CloseRequestersForTests(void (*seen)(int transientFor)) { g_requesterCloser = seen; }

void Gui_HoldRequestersForTests(bool (*ready)()) { g_requesterHolder = ready; }

void Gui_AnswerFileDialogsForTests(void (*seen)(const std::string& fileName, const std::string& filters)) {
  g_fileDialogAnswerer = seen;
}
