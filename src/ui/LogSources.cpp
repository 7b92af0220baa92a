// Log sources: filling a source from a chosen file, the check that a chosen
// source opens, and the standard log choice.
#include "ui/LogSources.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "core/gui/Workers.h"
#include "import/AccessReader.h"
#include "import/LogSourceCheck.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "profile/ProfileWindow.h"
#include "ui/LogSourcesInternal.h"
#include "ui/TableSelection.h"
#include "ui/Windows.h"

#include <filesystem>
#include <iterator>
#include <memory>

namespace {

// The standard log's kinds, in the order of the requester's filters; the
// program names are the ones the standard log has always stored.
constexpr LogFileKind kStandardKinds[] = {
    {LogType_Adif, "ADIF", "*.adi*"},
    {LogType_Adx, "ADIX", "*.adx"},
    {LogType_BkLog, "BKLog", "*.s3db", "BKLog", LogFind::File, DatabaseFrom::FileStem},
    {LogType_AcLog, "ACLogs", "*.mdb", "ACLog"},
    {LogType_AirlinkExpress, "Airlink Express", "*.mdb", "AirLink Express"},
    {LogType_CheckLogMdb, "CheckLog", "CheckLog.mdb", "CheckLog", LogFind::Picker, DatabaseFrom::Fixed, "", "",
     PickCheckLogLogs},
    {LogType_Digipan, "Digipan", "*.log", "Digipan"},
    {LogType_DxKeeper, "DXKeeper", "*.mdb", "DXKeeper"},
    {LogType_DxBase, "DXbase2007", "*.mdb", "DXBase2007"},
    {LogType_Hamlog32, "Hamlog32", "*.dbf", "Hamlog32", LogFind::File, DatabaseFrom::FileName},
    {LogType_HamOffice, "HamOffice", "userlogbuch.db", "HamOffice", LogFind::Picker, DatabaseFrom::Fixed, "", "",
     PickHamOfficeLogs},
    {LogType_HrdMdb, "HRD, DM780", "*.mdb", "HRD", LogFind::HrdProbe},
    {LogType_HrdSql, "HRD >= 6.9", "*.hrdsql", "HRD SQlite", LogFind::File, DatabaseFrom::Fixed, "",
     "TABLE_HRD_CONTACTS_V07"},
    {LogType_Log4OmSqlite, "Log4OM", "*.SQLite", "Log4OM", LogFind::File, DatabaseFrom::Fixed, "Log"},
    {LogType_Log4OmV2, "Log4OM V2", "*.SQLite", "Log4OM", LogFind::File, DatabaseFrom::Fixed, "Log"},
    {LogType_LogHx, "LogHX", "*.lhx2", "LogHX", LogFind::Picker, DatabaseFrom::Fixed, "", "", PickLogHxLogs},
    {LogType_MixwText, "MixW", "*.log", "MixW"},
    {LogType_MixwMdb, "MixW (mdb)", "*.mdb", "MixW"},
    {LogType_Mixw4, "MixW4 (db3)", "multipan.db3", "MixW4", LogFind::File, DatabaseFrom::Fixed, "tbl_logQSO"},
    {LogType_Swisslog, "SWISSLOG5", "*.mdb", "SWISSLOG"},
    {LogType_Kx0qlbLog, "KX0QLB Log 3", "logs.mdb", "KX0QLB", LogFind::Picker, DatabaseFrom::Fixed, "", "",
     PickKx0qlbLogs},
    {LogType_VqLog, "VQLog", "log.mdb", "VQLog"},
};

}  // namespace

bool FillFromFile(LogSource& source, const LogFileKind& kind, const std::string& path) {
  const std::filesystem::path p(path);
  std::string database = kind.database;
  if (kind.databaseFrom == DatabaseFrom::FileName) database = p.filename().string();
  if (kind.databaseFrom == DatabaseFrom::FileStem) database = p.stem().string();
  SetLogSource(source, kind.type, path, kind.program, "", "", "", database, kind.table, 3306, 0);
  if (kind.find == LogFind::HrdProbe) {
    // The table the HRD file keeps its contacts in; without one there is nothing to read.
    std::string error;
    source.Table = HrdMdbTable(path, error);
    if (!error.empty()) {
      ShowMessage(LangText("[windows]_winerror"), error, MB_IconError, 0, 0);
      return false;
    }
  }
  return true;
}

void PickInto(int owner, LogSource& source, const LogFileKind& kind, const std::string& path,
              std::function<void(bool ok)> then) {
  kind.picker(owner, path, [&source, kind, path, then](bool ok, const std::string& table) {
    if (ok) SetLogSource(source, kind.type, path, kind.program, "", "", "", path, table, 3306, 0);
    then(ok);
  });
}

void CheckLogSourceThen(int owner, const LogSource& source, std::function<void(bool opens)> then) {
  auto fault = std::make_shared<std::string>();
  const uint64_t opening = WindowOpening(owner);
  // The text readers say in the status bar that they read: it is put back as it was.
  const std::string status = GetStatusBarText(StatusBar_Main, StatusField_Message);
  ReadOverHeldWindow(
      owner,
      [source, fault, status] {
        *fault = LogSourceFault(source);
        ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, status, StatusFlag_BorderLess);
      },
      [owner, opening, fault, then] {
        // The program ending, or the window closed meanwhile: nothing is taken, and nothing said.
        if (Worker_CancelRequested() || WindowOpening(owner) != opening) return then(false);
        if (!fault->empty()) Gui_MessageBoxOver(owner, LangText("[windows]_winerror"), *fault, MB_IconError);
        then(fault->empty());
      });
}

void ChooseStandardLog() { ChooseStandardLogThen(Window_UserData, nullptr); }

void ChooseStandardLogThen(int owner, std::function<void(bool readable)> then) {
  if (!then) then = [](bool) {};
  std::string filters;
  for (const LogFileKind& k : kStandardKinds) {
    if (!filters.empty()) filters += '|';
    filters += std::string(k.description) + '|' + k.patterns;
  }
  const std::string path = OpenFileRequester(LangText("[user]_lbloptprefdb"), "", filters, 0);
  if (path.empty()) {
    SetToolbarBusy(0);
    return then(false);
  }
  // The chosen filter alone says what kind of log the file is.
  const int index = SelectedFilePattern();
  if (index < 0 || index >= static_cast<int>(std::size(kStandardKinds))) return then(false);
  const LogFileKind& kind = kStandardKinds[index];
  // The choice fills a copy, which becomes the standard log, with the file in
  // the profile window's field, only once a picker has ended with a choice
  // and the log opens as its read would open it: a Save meanwhile, a cancel or
  // a file that is no log of the kind stores neither.
  auto chosen = std::make_shared<LogSource>(*StandardLogSource);
  auto check = [owner, chosen, path, then](bool filled) {
    if (!filled) return then(false);
    CheckLogSourceThen(owner, *chosen, [chosen, path, then](bool opens) {
      if (opens) {
        *StandardLogSource = *chosen;
        if (IsGadget(Gadget_PrefDb)) SetGadgetText(Gadget_PrefDb, path);
      }
      then(opens);
    });
  };
  if (kind.find == LogFind::Picker) return PickInto(owner, *chosen, kind, path, check);
  check(FillFromFile(*chosen, kind, path));
}
