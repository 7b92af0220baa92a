// The check-box selection window and the HamOffice and station choices on it.
#include "ui/LogListDialog.h"

#include "import/MysqlLogReader.h"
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

void Finish(bool ok) {
  std::vector<int64_t> ticked;
  if (ok)
    for (int i = 0, n = CountGadgetItems(kList); i < n; ++i)
      if (GetGadgetItemState(kList, i) & ItemState_Checked) ticked.push_back(GetGadgetItemData(kList, i));
  CloseWindow(Window_LogList);
  if (IsWindow(Window_Main)) DisableWindow(Window_Main, false);
  CheckListDone done = std::move(g_done);
  g_done = nullptr;
  if (done) done(ok, ticked);
}

void OnOk() { Finish(true); }
void OnCancel() { Finish(false); }

// Runs read on a worker, then show with its result on the GUI thread.
template <typename Result>
void ReadThenShow(std::function<Result()> read, std::function<void(Result&)> show) {
  if (IsWindow(Window_Main)) DisableWindow(Window_Main, true);
  Worker_Start(Worker_Other, [read = std::move(read), show = std::move(show)] {
    struct Hand {
      Result result;
      std::function<void(Result&)> show;
    } hand{read(), show};
    Gui_CallOnGuiThread([](void* p) { auto* h = static_cast<Hand*>(p); h->show(h->result); }, &hand);
  });
}

}  // namespace

void OpenCheckListDialog(const std::string& title, const std::string& firstColumn, const std::string& secondColumn,
                         const std::vector<CheckListRow>& rows, CheckListDone done) {
  // The window it replaces ends as cancelled, so its caller is not left waiting.
  if (IsWindow(Window_LogList)) Finish(false);
  g_done = std::move(done);
  // Owned by the main window it disables, so that a window manager keeps it above that window.
  OpenWindow(Window_LogList, 0, 0, 300, 200, title, WindowFlag_Tool | WindowFlag_ScreenCentered, Window_Main);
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
  if (IsWindow(Window_Main)) DisableWindow(Window_Main, true);
}

void OpenCheckListDialogFrom(std::function<std::vector<CheckListRow>()> read, const std::string& title,
                             const std::string& firstColumn, const std::string& secondColumn, CheckListDone done) {
  ReadThenShow<std::vector<CheckListRow>>(std::move(read), [=](std::vector<CheckListRow>& rows) {
    OpenCheckListDialog(title, firstColumn, secondColumn, rows, done);
  });
}

void PickHamOfficeLogs(const std::string& path, std::function<void(bool ok, const std::string& table)> done) {
  struct Logs {
    std::vector<std::pair<std::string, std::string>> logs;
    std::string error;
  };
  ReadThenShow<Logs>(
      [path] {
        Logs l;
        l.logs = HamOfficeLogList(path, l.error);
        return l;
      },
      [done](Logs& l) {
        if (!l.error.empty()) {
          if (IsWindow(Window_Main)) DisableWindow(Window_Main, false);
          ShowMessage(LangText("[windows]_winerror"), l.error, MB_IconError, 0, 0);
          done(false, "");
          return;
        }
        std::vector<CheckListRow> rows;
        for (size_t i = 0; i < l.logs.size(); ++i)
          rows.push_back({l.logs[i].first, l.logs[i].second, static_cast<int64_t>(i)});
        auto tables = std::make_shared<std::vector<std::pair<std::string, std::string>>>(std::move(l.logs));
        OpenCheckListDialog("HamOffice log", "Name", "Log", rows,
                            [done, tables](bool ok, const std::vector<int64_t>& ticked) {
                              std::vector<std::string> chosen;
                              for (int64_t i : ticked) chosen.push_back((*tables)[static_cast<size_t>(i)].second);
                              done(ok, ok ? HamOfficeTableChoice(chosen) : std::string());
                            });
      });
}

void SelectWavelogStations(const LogSource& server, std::function<void(bool ok, const std::string& ids)> done) {
  struct Stations {
    std::vector<StationProfile> stations;
    std::string error;
    bool connected = false;
  };
  ReadThenShow<Stations>(
      [server] {
        Stations s;
        s.connected = ListStationProfiles(server, s.stations, s.error);
        return s;
      },
      [done](Stations& s) {
        if (!s.connected) {
          if (IsWindow(Window_Main)) DisableWindow(Window_Main, false);
          done(false, "");
          return;
        }
        std::vector<CheckListRow> rows;
        for (const StationProfile& p : s.stations) rows.push_back({p.name, p.callsign, p.id});
        OpenCheckListDialog("Wavelog", "Station Profile", "CallSign", rows,
                            [done](bool ok, const std::vector<int64_t>& ticked) {
                              done(ok, ok ? StationIdsText(ticked) : std::string());
                            });
      });
}
