// Log sources: filling a source from a chosen file, and the standard log choice.
#include "ui/LogSources.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "import/AccessReader.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/ProfileWindow.h"
#include "ui/LogSourcesInternal.h"
#include "ui/TableSelection.h"
#include "ui/Windows.h"

#include <filesystem>
#include <iterator>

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
  // The profile window's file and the kind go in together, and only for a
  // readable choice: a picker's once it ends with one, so a Save meanwhile, a
  // cancel or a file whose opening failed stores neither.
  auto showFile = [path] {
    if (IsGadget(Gadget_PrefDb)) SetGadgetText(Gadget_PrefDb, path);
  };
  if (kind.find == LogFind::Picker)
    return PickInto(owner, *StandardLogSource, kind, path, [showFile, then](bool ok) {
      if (ok) showFile();
      then(ok);
    });
  LogSource chosen = *StandardLogSource;
  const bool readable = FillFromFile(chosen, kind, path);
  if (readable) {
    *StandardLogSource = chosen;
    showFile();
  }
  then(readable);
}
