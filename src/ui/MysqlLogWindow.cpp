// The MySQL log window: its layout, its connection fields' focus rule and
// its buttons; the lists come from the MySQL listing (ui/MysqlListing.h).
#include "ui/MysqlLogWindow.h"

#include "ui/LogSources.h"
#include "ui/MysqlListing.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"

#include <string>

namespace {

enum : int {
  kProgram = 556, kServer = 557, kPort = 558, kUser = 559, kPassword = 560, kDatabase = 561, kTable = 562,
  kStations = 563, kConfirmButton = 564, kCancelButton = 565,
  kLabelProgram = 550, kLabelUser = 551, kLabelPassword = 552, kLabelDatabase = 553, kLabelTable = 554,
  kLabelStations = 555, kLabelServer = 566, kLabelPort = 567,
};

struct Program {
  const char* name;
  int type;
};
constexpr Program kPrograms[] = {{"HRD", LogType_MySqlHrd},
                                 {"Log4OM", LogType_MySqlLog4Om},
                                 {"Log4OM V2", LogType_MySqlLog4OmV2},
                                 {"MixW3", LogType_MySqlMixw},
                                 {kMySqlWebLogger, LogType_MySqlStation}};

constexpr MySqlFields kLogWindow{Window_MySqlLog, kProgram, kServer, kPort, kUser, kPassword, kDatabase, kTable, kStations};

// The lists follow the connection fields: they are read again once the focus
// leaves those fields after an edit (not at each key, nor half-way through a
// log-in), keeping the database last chosen when the server still has it.
bool g_connectionEdited = false;

void NoteConnectionEdited() { g_connectionEdited = true; }

bool IsConnectionField(int gadget) {
  return gadget == kServer || gadget == kPort || gadget == kUser || gadget == kPassword;
}

// Leaving the password field reads the lists even unedited: a log-in is complete there.
// The focus lost to another window (a message box, a listing's own among them)
// is no leaving: the field gets it back, and a listing then would say its box again.
// Nor is a click on the confirm button, which reads the fields itself and says
// what is wrong with them; a listing before it would say the same first.
void OnConnectionFieldLeft() {
  const int focus = GetWindowFocusGadget(Window_MySqlLog);
  if (IsConnectionField(focus) || focus == kConfirmButton) return;
  if (g_connectionEdited || EventGadget() == kPassword) ListMySqlLogDatabases();
}

std::string Title() { return ReplaceAll(LangText("[hrd]_hrdnewlog"), "HRD 5", "MySQL"); }

void OpenLogWindow(int returnWindow) {
  OpenWindow(Window_MySqlLog, 0, 0, 305, 305, Title(),
             WindowFlag_SystemMenu | WindowFlag_Invisible | WindowFlag_WindowCentered,
             IsWindow(returnWindow) ? returnWindow : -1);
  const int label = 120, field = 170, x2 = 125;
  int y = 10;
  auto row = [&](int labelGadget, const std::string& text) {
    TextGadget(labelGadget, 5, y + 3, label, 20, text);
    const int at = y;
    y += 30;
    return at;
  };
  ComboBoxGadget(kProgram, x2, row(kLabelProgram, "Select Log program:"), field, 24);
  for (const Program& p : kPrograms) SetGadgetItemData(kProgram, AddGadgetItem(kProgram, -1, p.name), p.type);
  // Any text: an address or a host name, kept as typed; the listing and the button judge it.
  StringGadget(kServer, x2, row(kLabelServer, "Server:"), field, 24, "127.0.0.1");
  StringGadget(kPort, x2, row(kLabelPort, "Port:"), 60, 24, "3306");  // as typed, like the server
  StringGadget(kUser, x2, row(kLabelUser, LangText("[hrd]_hrdusername") + ":"), field, 24, "");
  StringGadget(kPassword, x2, row(kLabelPassword, LangText("[hrd]_hrdpassword") + ":"), field, 24, "", StringFlag_Password);
  ComboBoxGadget(kDatabase, x2, row(kLabelDatabase, "Select Database:"), field, 24);
  ComboBoxGadget(kTable, x2, row(kLabelTable, "Select Log Table:"), field, 24);
  StringGadget(kStations, x2, row(kLabelStations, "Select Station IDs:"), field, 24, "");
  DisableGadget(kLabelStations, true);
  DisableGadget(kStations, true);
  ButtonGadget(kCancelButton, 10, 265, 100, 28, LangText("[buttons]_cancel"));
  ButtonGadget(kConfirmButton, 195, 265, 100, 28, "");
  BindGadgetEvent(kConfirmButton, OnMySqlLogWindowButton);
  BindGadgetEvent(kCancelButton, OnMySqlLogWindowButton);
  SetWindowCancelGadget(Window_MySqlLog, kCancelButton);
  g_connectionEdited = false;
  for (const int field : {kServer, kPort, kUser, kPassword}) {
    BindGadgetEvent(field, NoteConnectionEdited, EventType_Change);
    BindGadgetEvent(field, OnConnectionFieldLeft, EventType_LostFocus);
  }
  BindGadgetEvent(kDatabase, ListMySqlTablesFrom, EventType_Change);
  BindGadgetEvent(kTable, SelectMySqlLogStation, EventType_Change);
}

}  // namespace

int BuildMySqlLogWindow(int returnWindow) {
  if (!IsWindow(Window_MySqlLog)) OpenLogWindow(returnWindow);
  SetGadgetText(kConfirmButton, LangText(returnWindow == 0 ? "[hrd]_hrd2009log" : "[buttons]_save"));
  SetGadgetData(kConfirmButton, returnWindow);
  if (GetWindowTitle(Window_MySqlLog) != Title()) {
    SetWindowTitle(Window_MySqlLog, Title());
    SetGadgetText(kLabelUser, LangText("[hrd]_hrdusername") + ":");
    SetGadgetText(kLabelPassword, LangText("[hrd]_hrdpassword") + ":");
    SetGadgetText(kCancelButton, LangText("[buttons]_cancel"));
  }
  const LogSource& src = *CurrentLogSource;
  for (int i = 0, n = CountGadgetItems(kProgram); i < n; ++i)
    if (GetGadgetItemData(kProgram, i) == src.LogType) {
      SetGadgetState(kProgram, i);
      break;
    }
  if (!src.Server.empty()) {
    SetGadgetText(kServer, src.Server);
    SetGadgetText(kPort, std::to_string(src.Port));
    SetGadgetText(kUser, src.User);
    SetGadgetText(kPassword, src.Password);
    g_connectionEdited = false;
    MySqlListSource(kLogWindow, false, src.Database, src.Table);
  }
  HideWindow(Window_MySqlLog, false);
  return 0;
}

void ListMySqlLogDatabases() {
  g_connectionEdited = false;
  MySqlListDatabases(kLogWindow, false);
}
void ListMySqlTablesFrom() { MySqlChooseDatabase(kLogWindow, false); }
void SelectMySqlLogStation() { MySqlSelectStations(kLogWindow); }

void OnMySqlLogWindowButton() {
  if (EventGadget() == kCancelButton) {
    PostEvent(Event_CloseWindow, Window_MySqlLog, kCancelButton);
    return;
  }
  MySqlAddress address;
  if (!MySqlAddressOf(kLogWindow, address)) return;  // the window stays for the address to be corrected
  const bool standard = GetGadgetData(kConfirmButton) != 0;
  // A running check keeps its source, and the window stays for the choice.
  if (!standard && RefusedWhileChecking()) return;
  const LogSource chosen = MySqlChosenSource(kLogWindow, address);
  if (standard)
    *StandardLogSource = chosen;
  else
    *CurrentLogSource = chosen;
  CloseWindow(Window_MySqlLog);
  if (!standard) OpenLog(static_cast<int>(chosen.LogType));
}
