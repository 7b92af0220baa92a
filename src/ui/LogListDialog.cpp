// The check-box selection window and the HamOffice and station choices on it.
#include "ui/LogListDialog.h"

#include "import/MysqlLogReader.h"
#include "import/SqlLogSchemas.h"
#include "import/SqliteLogReader.h"
#include "core/Constants.h"
#include "core/Structures.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "core/gui/Workers.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"

#include <memory>

namespace {

constexpr int kList = 482, kOk = 483, kCancel = 484;

CheckListDone g_done;
int g_owner = -1;   // the window the open window 13 holds disabled
std::string g_item;  // what a row of the open window 13 is

// A choice is modal over the window it was opened from, and over that window alone:
// the main window stays as it is while a window of its own holds a picker.
void Hold(int owner) {
  if (IsWindow(owner)) DisableWindow(owner, true);
}
void Release(int owner) {
  if (!IsWindow(owner)) return;
  DisableWindow(owner, false);
  if (!IsWindowHidden(owner)) SetActiveWindow(owner);
}

std::vector<int64_t> Ticked() {
  std::vector<int64_t> ticked;
  for (int i = 0, n = CountGadgetItems(kList); i < n; ++i)
    if (GetGadgetItemState(kList, i) & ItemState_Checked) ticked.push_back(GetGadgetItemData(kList, i));
  return ticked;
}

void Finish(bool ok) {
  const std::vector<int64_t> ticked = ok ? Ticked() : std::vector<int64_t>();
  const int owner = g_owner;
  g_owner = -1;
  CloseWindow(Window_LogList);
  Release(owner);
  CheckListDone done = std::move(g_done);
  g_done = nullptr;
  if (done) done(ok, ticked);
}

// A choice of nothing would read nothing: OK says what to tick and the choice goes on.
void OnOk() {
  if (!Ticked().empty()) return Finish(true);
  const std::string text = CountGadgetItems(kList) == 0 ? "There is no " + g_item + " to choose here: press Cancel."
                                                         : "Tick at least one " + g_item + ", or press Cancel.";
  ShowMessage(LangText("[windows]_wininfo"), text, MB_IconInformation, 0, 0);
}
void OnCancel() { Finish(false); }

// Runs read on a worker, then show on the GUI thread; owner is held from the
// start, and show either opens window 13 over it or releases it. false (owner
// released) when no worker could be started.
bool ReadHoldingOwner(int owner, std::function<void()> read, std::function<void()> show) {
  Hold(owner);
  if (Worker_StartThenOnGui(Worker_Other, std::move(read), std::move(show))) return true;
  Release(owner);
  return false;
}

// The same with the result of read handed to show.
template <typename Result>
void ReadThenShow(int owner, std::function<Result()> read, std::function<void(Result&)> show) {
  auto result = std::make_shared<Result>();
  ReadHoldingOwner(owner, [result, read = std::move(read)] { *result = read(); },
                   [result, show = std::move(show)] { show(*result); });
}

}  // namespace

void ReadOverHeldWindow(int owner, std::function<void()> read, std::function<void()> answer) {
  if (ReadHoldingOwner(owner, read, [owner, answer] {
        Release(owner);
        answer();
      }))
    return;
  read();
  answer();
}

void OpenCheckListDialog(int owner, const std::string& title, const std::string& firstColumn,
                         const std::string& secondColumn, const std::string& item,
                         const std::vector<CheckListRow>& rows, CheckListDone done) {
  // The window it replaces ends as cancelled, so its caller is not left waiting.
  if (IsWindow(Window_LogList)) Finish(false);
  g_done = std::move(done);
  g_owner = owner;
  g_item = item;
  // Owned by the window it disables, so that a window manager keeps it above that window.
  OpenWindow(Window_LogList, 0, 0, 300, 200, title, WindowFlag_Tool | WindowFlag_ScreenCentered, owner);
  ListIconGadget(kList, 0, 0, 300, 150, firstColumn, 150,
                 ListIconFlag_CheckBoxes | ListIconFlag_MultiSelect | ListIconFlag_GridLines);
  AddGadgetColumn(kList, 1, secondColumn, 125);
  for (const CheckListRow& r : rows) {
    const int item = AddGadgetItem(kList, -1, r.first + "\n" + r.second);
    SetGadgetItemData(kList, item, r.data);
  }
  ButtonGadget(kOk, 10, 165, 75, 25, "OK");
  ButtonGadget(kCancel, 215, 165, 75, 25, "Cancel");
  BindGadgetEvent(kOk, OnOk);
  BindGadgetEvent(kCancel, OnCancel);
  SetWindowCancelGadget(Window_LogList, kCancel);
  Hold(owner);
  SetActiveWindow(Window_LogList);  // the keyboard goes to the choice, not to the window it holds
}

void OpenCheckListDialogFrom(int owner, std::function<std::vector<CheckListRow>(std::string& error)> read,
                             const std::string& title, const std::string& firstColumn, const std::string& secondColumn,
                             const std::string& item, CheckListDone done) {
  struct Rows {
    std::vector<CheckListRow> rows;
    std::string error;
  };
  ReadThenShow<Rows>(
      owner,
      [read = std::move(read)] {
        Rows r;
        r.rows = read(r.error);
        return r;
      },
      [=](Rows& r) {
        if (r.error.empty()) return OpenCheckListDialog(owner, title, firstColumn, secondColumn, item, r.rows, done);
        Release(owner);
        ShowMessage(LangText("[windows]_winerror"), r.error, MB_IconError, 0, 0);
        done(false, {});
      });
}

void PickHamOfficeLogs(int owner, const std::string& path,
                       std::function<void(bool ok, const std::string& table)> done) {
  auto tables = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  OpenCheckListDialogFrom(
      owner,
      [path, tables](std::string& error) {
        *tables = HamOfficeLogList(path, error);
        std::vector<CheckListRow> rows;
        for (size_t i = 0; i < tables->size(); ++i)
          rows.push_back({(*tables)[i].first, (*tables)[i].second, static_cast<int64_t>(i)});
        return rows;
      },
      "HamOffice log", "Name", "Log", LogbookChoiceName(LogType_HamOffice),
      [done, tables](bool ok, const std::vector<int64_t>& ticked) {
        std::vector<std::string> chosen;
        for (int64_t i : ticked) chosen.push_back((*tables)[static_cast<size_t>(i)].second);
        done(ok, ok ? HamOfficeTableChoice(chosen) : std::string());
      });
}

void SelectWavelogStations(int owner, const LogSource& server,
                           std::function<void(bool ok, const std::string& ids)> done) {
  struct Stations {
    std::vector<StationProfile> stations;
    std::string error;
    bool connected = false;
  };
  ReadThenShow<Stations>(
      owner,
      [server] {
        Stations s;
        s.connected = ListStationProfiles(server, s.stations, s.error);
        return s;
      },
      [owner, done](Stations& s) {
        if (!s.connected) {
          Release(owner);
          done(false, "");
          return;
        }
        std::vector<CheckListRow> rows;
        for (const StationProfile& p : s.stations) rows.push_back({p.name, p.callsign, p.id});
        OpenCheckListDialog(owner, "Wavelog", "Station Profile", "CallSign", LogbookChoiceName(LogType_MySqlStation),
                            rows,
                            [done](bool ok, const std::vector<int64_t>& ticked) {
                              done(ok, ok ? StationIdsText(ticked) : std::string());
                            });
      });
}
