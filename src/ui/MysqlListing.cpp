// The MySQL fields of the MySQL log window and the profile window's MySQL
// tab: their connection, their log source and their listings on a worker.
#include "ui/MysqlListing.h"

#include "ui/LogListDialog.h"
#include "import/MysqlLogReader.h"
#include "import/SqlLogSchemas.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A message of the window's listing: over that window, whichever is active when it comes.
void ShowMySqlError(const MySqlFields& f, const std::string& text) {
  Gui_MessageBoxOver(f.window, LangText("[windows]_winerror"), text, MB_IconError | MB_DefButton2);
}

// The connection the fields describe, at the address read by MySqlAddressOf.
LogSource FieldsSource(const MySqlFields& f, const std::string& database, const MySqlAddress& address) {
  LogSource s;
  s.Server = address.server;
  s.Port = address.port;
  s.User = GetGadgetText(f.user);
  s.Password = GetGadgetText(f.password);
  s.Database = database;
  return s;
}

void FillMySqlList(int gadget, const std::vector<std::string>& items) {
  ClearGadgetItems(gadget);
  for (const std::string& i : items) AddGadgetItem(gadget, -1, i);
}

bool SelectMySqlItem(int gadget, const std::string& text) {
  for (int i = 0, n = CountGadgetItems(gadget); i < n; ++i)
    if (GetGadgetItemText(gadget, i) == text) {
      SetGadgetState(gadget, i);
      return true;
    }
  return false;
}

// A failed listing says what happened. A refused log-in keeps its fixed text,
// which the profile window's tab prefixes with the server's reason.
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

// The fields an answer was asked for, as the window shows them: the texts,
// not what is read from them, since several texts read alike ("10.0.0.01"
// and "10.0.0.1").
struct FieldTexts {
  std::string server, port, user, password, database;
  bool operator==(const FieldTexts&) const = default;
};
FieldTexts TextsOf(const MySqlFields& f, bool withDatabase) {
  return {GetGadgetText(f.server), GetGadgetText(f.port), GetGadgetText(f.user), GetGadgetText(f.password),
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
std::map<int, ListingState> g_listings;  // by window; GUI thread

ListingState& StateOf(const MySqlFields& f) {
  ListingState& s = g_listings[f.window];
  if (const uint64_t opening = WindowOpening(f.window); s.opening != opening) {
    s = ListingState{};  // a window opened anew has nothing asked or chosen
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
  MySqlAddress address;
  if (!MySqlAddressOf(f, address)) return;
  auto l = std::make_shared<Listing>();
  l->server = FieldsSource(f, GetGadgetText(f.database), address);
  l->tables = true;
  AskListing(f, l, [&f, withDetail](Listing& answer) {
    const std::string wanted = std::exchange(StateOf(f).wantedTable, {});
    if (!answer.ok) {
      ClearGadgetItems(f.table);
      ShowListingError(f, answer.failure, answer.error, withDetail);
      return;
    }
    FillMySqlList(f.table, answer.names);
    if (!wanted.empty() && SelectMySqlItem(f.table, StationTableName(wanted)))
      SetGadgetText(f.stations, StationIdList(wanted));
  });
}

}  // namespace

bool MySqlAddressOf(const MySqlFields& f, MySqlAddress& address) {
  std::string error;
  if (ReadMySqlServer(GetGadgetText(f.server), address.server, error) &&
      ReadMySqlPort(GetGadgetText(f.port), address.port, error))
    return true;
  ShowMySqlError(f, error);
  return false;
}

LogSource MySqlChosenSource(const MySqlFields& f, const MySqlAddress& address) {
  const int item = static_cast<int>(GetGadgetState(f.program));
  LogSource s = FieldsSource(f, GetGadgetText(f.database), address);
  s.LogType = item >= 0 ? GetGadgetItemData(f.program, item) : -1;
  s.File = GetGadgetText(f.program);
  s.ProgramName = s.File + "-MySQL";
  s.Table = StationSourceTable(GetGadgetText(f.table), GetGadgetText(f.stations));
  s.OperatingSeconds = 0;
  return s;
}

// Both lists are empty while the databases are asked (an empty table list
// rather than another database's tables).
void MySqlListDatabases(const MySqlFields& f, bool withDetail) {
  ClearGadgetItems(f.table);
  ClearGadgetItems(f.database);
  MySqlAddress address;
  if (!MySqlAddressOf(f, address)) return;
  auto l = std::make_shared<Listing>();
  l->server = FieldsSource(f, "", address);
  AskListing(f, l, [&f, withDetail, keep = StateOf(f).chosenDatabase](Listing& answer) {
    if (!answer.ok) {
      ClearGadgetItems(f.database);
      ClearGadgetItems(f.table);
      ShowListingError(f, answer.failure, answer.error, withDetail);
      return;
    }
    FillMySqlList(f.database, answer.names);
    if (!keep.empty() && !SelectMySqlItem(f.database, keep)) SetGadgetState(f.database, -1);
    if (GetGadgetState(f.database) >= 0) ListTables(f, withDetail);
  });
}

void MySqlChooseDatabase(const MySqlFields& f, bool withDetail) {
  ListingState& state = StateOf(f);
  state.chosenDatabase = GetGadgetText(f.database);
  state.wantedTable.clear();
  ListTables(f, withDetail);
}

void MySqlListSource(const MySqlFields& f, bool withDetail, const std::string& database, const std::string& table) {
  ListingState& state = StateOf(f);
  state.chosenDatabase = database;
  state.wantedTable = table;
  MySqlListDatabases(f, withDetail);
}

void MySqlSelectStations(const MySqlFields& f) {
  StateOf(f).wantedTable.clear();
  if (GetGadgetText(f.program) != kMySqlWebLogger) return;
  MySqlAddress address;
  if (!MySqlAddressOf(f, address)) return;
  const int stations = f.stations, window = f.window;
  SelectWavelogStations(window, FieldsSource(f, GetGadgetText(f.database), address),
                        [stations, window](bool ok, const std::string& ids) {
                          if (ok && IsWindow(window)) SetGadgetText(stations, ids);
                        });
}
