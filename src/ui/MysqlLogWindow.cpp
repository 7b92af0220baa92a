// The MySQL log window and the user window's MySQL tab. Their listings and the
// station choice ask the server on a worker, so the program goes on while a
// server is slow or silent (each exchange is bounded, see MysqlLogReader.h);
// an answer is applied only while it still describes the window's fields. The
// password is kept only in the log source record.
#include "ui/MysqlLogWindow.h"

#include "ui/LogListDialog.h"
#include "ui/LogSources.h"
#include "import/MysqlLogReader.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/ProfileWindow.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

enum : int {
  kProgram = 556, kServer = 557, kPort = 558, kUser = 559, kPassword = 560, kDatabase = 561, kTable = 562,
  kStations = 563, kConfirmButton = 564, kCancelButton = 565,
  kLabelProgram = 550, kLabelUser = 551, kLabelPassword = 552, kLabelDatabase = 553, kLabelTable = 554,
  kLabelStations = 555, kLabelServer = 566, kLabelPort = 567,
};

constexpr const char* kWebLogger = "Wavelog self hosted";

struct Program {
  const char* name;
  int type;
};
constexpr Program kPrograms[] = {{"HRD", LogType_MySqlHrd},
                                 {"Log4OM", LogType_MySqlLog4Om},
                                 {"Log4OM V2", LogType_MySqlLog4OmV2},
                                 {"MixW3", LogType_MySqlMixw},
                                 {kWebLogger, LogType_MySqlStation}};

std::string AddressText(int64_t state) {
  return std::to_string((state >> 24) & 255) + "." + std::to_string((state >> 16) & 255) + "." +
         std::to_string((state >> 8) & 255) + "." + std::to_string(state & 255);
}

// "a.b.c.d" as the address field's state; a field that is no number counts as 0.
int64_t AddressState(const std::string& text) {
  int64_t state = 0;
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t dot = text.find('.', start);
    const std::string field = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const int64_t n = IsNumeric(field) ? std::stoll(field) & 255 : 0;
    state = (state << 8) | n;
    start = dot == std::string::npos ? text.size() : dot + 1;
  }
  return state;
}

// The MySQL fields of a window: this window's, or the user window's MySQL tab.
struct MySqlFields {
  int window, program, server, port, user, password, database, table, stations;
};
constexpr MySqlFields kLogWindow{Window_MySqlLog, kProgram, kServer, kPort, kUser, kPassword, kDatabase, kTable, kStations};
constexpr MySqlFields kUserWindow{Window_UserData,      Gadget_MySqlProgram,  Gadget_MySqlServer,
                                  Gadget_MySqlPort,     Gadget_MySqlUser,     Gadget_MySqlPassword,
                                  Gadget_MySqlDatabase, Gadget_MySqlTable,    Gadget_StationIds};

// A message of the window's listing: over that window, whichever is active when it comes.
void ShowMySqlError(const MySqlFields& f, const std::string& text) {
  Gui_MessageBoxOver(f.window, LangText("[windows]_winerror"), text, MB_IconError | MB_DefButton2);
}

// The port field as a number; a value that is no port is said and refused.
bool PortOf(const MySqlFields& f, int64_t& port) {
  std::string error;
  if (ReadMySqlPort(GetGadgetText(f.port), port, error)) return true;
  ShowMySqlError(f, error);
  return false;
}

// The connection the fields describe, with the port read by PortOf.
LogSource FieldsSource(const MySqlFields& f, const std::string& database, int64_t port) {
  LogSource s;
  s.Server = AddressText(GetGadgetState(f.server));
  s.Port = port;
  s.User = GetGadgetText(f.user);
  s.Password = GetGadgetText(f.password);
  s.Database = database;
  return s;
}

// The log source the fields choose (type from the program list's item data).
LogSource ChosenSource(const MySqlFields& f, int64_t port) {
  const int item = static_cast<int>(GetGadgetState(f.program));
  LogSource s = FieldsSource(f, GetGadgetText(f.database), port);
  s.LogType = item >= 0 ? GetGadgetItemData(f.program, item) : -1;
  s.File = GetGadgetText(f.program);
  s.ProgramName = s.File + "-MySQL";
  s.Table = StationSourceTable(GetGadgetText(f.table), GetGadgetText(f.stations));
  s.OperatingSeconds = 0;
  return s;
}

void Fill(int gadget, const std::vector<std::string>& items) {
  ClearGadgetItems(gadget);
  for (const std::string& i : items) AddGadgetItem(gadget, -1, i);
}

bool SelectText(int gadget, const std::string& text) {
  for (int i = 0, n = CountGadgetItems(gadget); i < n; ++i)
    if (GetGadgetItemText(gadget, i) == text) {
      SetGadgetState(gadget, i);
      return true;
    }
  return false;
}

// A failed listing says what happened. A refused log-in keeps its fixed text,
// which the user window prefixes with the server's reason.
void ShowListingError(const MySqlFields& f, MySqlFailure failure, const std::string& error, bool withDetail) {
  std::string text = error;
  if (failure == MySqlFailure::LoginRefused) text = (withDetail ? error + "\n" : "") + "Incorrect Username or Password";
  ShowMySqlError(f, text);
}

// One listing: what it asks (tables of server.Database, or the databases) and what came back.
struct Listing {
  LogSource server;
  bool tables = false;
  bool ok = false;
  std::vector<std::string> names;
  std::string error;
  MySqlFailure failure = MySqlFailure::None;
};

void AskServer(Listing& l) {
  l.ok = l.tables ? ListMySqlTables(l.server, l.names, l.error, &l.failure)
                  : ListMySqlDatabases(l.server, l.names, l.error, &l.failure);
}

// The fields an answer was asked for, as the window shows them.
struct FieldTexts {
  int64_t server = 0;
  std::string port, user, password, database;
  bool operator==(const FieldTexts&) const = default;
};
FieldTexts TextsOf(const MySqlFields& f, bool withDatabase) {
  return {GetGadgetState(f.server), GetGadgetText(f.port), GetGadgetText(f.user), GetGadgetText(f.password),
          withDatabase ? GetGadgetText(f.database) : ""};
}

// What a window's listings keep, for one opening of the window: the latest
// listing (an earlier one's answer is never applied), the database chosen (by
// the user or the log source the window was filled from), and the source's
// table ("table|ids"), selected with its stations when its database's tables
// arrive; the user's own choice of a table drops it.
struct ListingState {
  uint64_t opening = 0;
  uint64_t latest = 0;
  std::string chosenDatabase, wantedTable;
};
ListingState g_logWindow, g_userWindow;

ListingState& StateOf(const MySqlFields& f) {
  ListingState& s = f.window == Window_MySqlLog ? g_logWindow : g_userWindow;
  if (const uint64_t opening = WindowOpening(f.window); s.opening != opening) {
    s = ListingState{};  // a window opened anew has nothing asked or chosen yet
    s.opening = opening;
  }
  return s;
}

// Asks on a worker and applies the answer only to the window it asked for,
// still open and shown, with the fields unchanged and no later listing asked.
// A listing that shut-down cancelled is dropped.
void AskListing(const MySqlFields& f, const std::shared_ptr<Listing>& l, std::function<void(Listing&)> apply) {
  ListingState& state = StateOf(f);
  const uint64_t opening = state.opening, serial = ++state.latest;
  const FieldTexts asked = TextsOf(f, l->tables);
  auto answer = [&f, &state, l, opening, serial, asked, apply] {
    if (WindowOpening(f.window) != opening || serial != state.latest || IsWindowHidden(f.window) ||
        l->failure == MySqlFailure::Cancelled || !(TextsOf(f, l->tables) == asked))
      return;
    apply(*l);
  };
  if (!Worker_StartThenOnGui(Worker_Listing, [l] { AskServer(*l); }, answer)) {
    AskServer(*l);
    answer();
  }
}

void ListTables(const MySqlFields& f, bool withDetail) {
  ClearGadgetItems(f.table);
  int64_t port = 0;
  if (!PortOf(f, port)) return;
  auto l = std::make_shared<Listing>();
  l->server = FieldsSource(f, GetGadgetText(f.database), port);
  l->tables = true;
  AskListing(f, l, [&f, withDetail](Listing& answer) {
    const std::string wanted = std::exchange(StateOf(f).wantedTable, {});
    if (!answer.ok) {
      ClearGadgetItems(f.table);
      ShowListingError(f, answer.failure, answer.error, withDetail);
      return;
    }
    Fill(f.table, answer.names);
    if (!wanted.empty() && SelectText(f.table, StationTableName(wanted))) SetGadgetText(f.stations, StationIdList(wanted));
  });
}

// Lists the databases the fields reach and the tables of the one then
// selected: the one chosen when the server still has it, else none (an empty
// table list rather than another database's tables). Both lists are empty
// meanwhile.
void ListDatabases(const MySqlFields& f, bool withDetail) {
  ClearGadgetItems(f.table);
  ClearGadgetItems(f.database);
  int64_t port = 0;
  if (!PortOf(f, port)) return;
  auto l = std::make_shared<Listing>();
  l->server = FieldsSource(f, "", port);
  AskListing(f, l, [&f, withDetail, keep = StateOf(f).chosenDatabase](Listing& answer) {
    if (!answer.ok) {
      ClearGadgetItems(f.database);
      ClearGadgetItems(f.table);
      ShowListingError(f, answer.failure, answer.error, withDetail);
      return;
    }
    Fill(f.database, answer.names);
    if (!keep.empty() && !SelectText(f.database, keep)) SetGadgetState(f.database, -1);
    if (GetGadgetState(f.database) >= 0) ListTables(f, withDetail);
  });
}

// The database the user chose: its tables are listed.
void ChooseDatabase(const MySqlFields& f, bool withDetail) {
  ListingState& state = StateOf(f);
  state.chosenDatabase = GetGadgetText(f.database);
  state.wantedTable.clear();
  ListTables(f, withDetail);
}

// The lists of a log source's connection, its database and table selected when they arrive.
void ListSource(const MySqlFields& f, bool withDetail, const std::string& database, const std::string& table) {
  ListingState& state = StateOf(f);
  state.chosenDatabase = database;
  state.wantedTable = table;
  ListDatabases(f, withDetail);
}

void SelectStations(const MySqlFields& f, int window) {
  StateOf(f).wantedTable.clear();
  if (GetGadgetText(f.program) != kWebLogger) return;
  int64_t port = 0;
  if (!PortOf(f, port)) return;
  const int stations = f.stations;
  SelectWavelogStations(window, FieldsSource(f, GetGadgetText(f.database), port),
                        [stations, window](bool ok, const std::string& ids) {
                          if (ok && IsWindow(window)) SetGadgetText(stations, ids);
                        });
}

// The lists follow the connection fields: they are read again once the focus
// leaves those fields after an edit (not at each key, nor half-way through a
// log-in), keeping the database last chosen when the server still has it.
bool g_connectionEdited = false;

void NoteConnectionEdited() { g_connectionEdited = true; }

bool IsConnectionField(int gadget) {
  return gadget == kServer || gadget == kPort || gadget == kUser || gadget == kPassword;
}

// Leaving the password field reads the lists even unedited: a log-in is complete there.
void OnConnectionFieldLeft() {
  if (IsConnectionField(GetActiveGadget())) return;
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
  IPAddressGadget(kServer, x2, row(kLabelServer, "Server:"), field, 24);
  SetGadgetState(kServer, AddressState("127.0.0.1"));
  StringGadget(kPort, x2, row(kLabelPort, "Port:"), 60, 24, "3306", StringFlag_Numeric);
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
    SetGadgetState(kServer, AddressState(src.Server));
    SetGadgetText(kPort, std::to_string(src.Port));
    SetGadgetText(kUser, src.User);
    SetGadgetText(kPassword, src.Password);
    g_connectionEdited = false;
    ListSource(kLogWindow, false, src.Database, src.Table);
  }
  HideWindow(Window_MySqlLog, false);
  return 0;
}

void ListMySqlLogDatabases() {
  g_connectionEdited = false;
  ListDatabases(kLogWindow, false);
}
void ListMySqlTablesFrom() { ChooseDatabase(kLogWindow, false); }
void SelectMySqlLogStation() { SelectStations(kLogWindow, Window_MySqlLog); }

void UserWindow_ListMySqlDatabases() { ListDatabases(kUserWindow, true); }
void UserWindow_ListMySqlTables() { ChooseDatabase(kUserWindow, true); }
void UserWindow_ListMySqlSource(const std::string& database, const std::string& table) {
  ListSource(kUserWindow, true, database, table);
}
void UserWindow_SelectWavelogStation() { SelectStations(kUserWindow, Window_UserData); }

void UserWindow_SaveMySqlLogSource() {
  const int item = static_cast<int>(GetGadgetState(Gadget_MySqlProgram));
  int64_t port = 0;
  if (item >= 0 && GetGadgetItemData(Gadget_MySqlProgram, item) > -1) {
    if (!PortOf(kUserWindow, port)) return;
    *StandardLogSource = ChosenSource(kUserWindow, port);
  } else {
    *StandardLogSource = LogSource{};
    StandardLogSource->LogType = -1;
    StandardLogSource->Port = 3306;
  }
  SetGadgetText(Gadget_PrefDb, StandardLogSource->ProgramName);
}

void OnMySqlLogWindowButton() {
  if (EventGadget() == kCancelButton) {
    PostEvent(Event_CloseWindow, Window_MySqlLog, kCancelButton);
    return;
  }
  int64_t port = 0;
  if (!PortOf(kLogWindow, port)) return;  // the window stays for a port to be corrected
  const bool standard = GetGadgetData(kConfirmButton) != 0;
  const LogSource chosen = ChosenSource(kLogWindow, port);
  // A running reader keeps reading its source; OpenLog then refuses the new one.
  if (standard)
    *StandardLogSource = chosen;
  else if (!Worker_IsAlive(Worker_Reader))
    *CurrentLogSource = chosen;
  CloseWindow(Window_MySqlLog);
  if (!standard) OpenLog(static_cast<int>(chosen.LogType));
}
