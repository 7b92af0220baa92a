// Opening a log: the one road from the user's choice of a log to a running reader.
#include "ui/LogSources.h"

#include "controls/ItemBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "evaluation/CheckLog.h"
#include "import/AccessReader.h"
#include "import/AdxReader.h"
#include "import/ReaderFrame.h"
#include "net/AwardCheck.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "ui/LogSourcesInternal.h"
#include "ui/TableSelection.h"
#include "ui/Windows.h"

#include <string>

namespace {

// The kinds of log the log-type menu offers (its labels name the kinds whose
// requester filter differs), and the HRD SQLite file a standard log may be.
struct MenuLogKind {
  const char* label;
  LogFileKind file;
};
const MenuLogKind kMenuKinds[] = {
    {"ADIF (*.adi*)", {LogType_Adif, "ADIF (*.adi*)", "*.adi*;*.ADI*"}},
    {"ADIX (*.adx)", {LogType_Adx, "ADIX (*.adx)", "*.adx;*.ADX*"}},
    {"ACLog (*.mdb)", {LogType_AcLog, "ACLog (*.mdb)", "*.mdb", "ACLog"}},
    {"Airlink Express (*.mdb)", {LogType_AirlinkExpress, "Airlink Express (*.mdb)", "*.mdb", "Airlink Express"}},
    {"BKLog (*.s3db)", {LogType_BkLog, "BKLog (*.s3db)", "*.s3db", "BKLog", LogFind::File, DatabaseFrom::FileStem}},
    {"CheckLog (CheckLog.mdb)", {LogType_CheckLogMdb, "CheckLog (CheckLog.mdb)", "CheckLog.mdb", "CheckLog",
                                 LogFind::Picker, DatabaseFrom::Fixed, "", "", PickCheckLogLogs}},
    {"Digipan (*.log)", {LogType_Digipan, "Digipan (*.log)", "*.log", "Digipan"}},
    {"DXKeeper (*.mdb)", {LogType_DxKeeper, "DXKeeper (*.mdb)", "*.mdb", "DXKeeper"}},
    {"DXbase2007 (*.mdb)", {LogType_DxBase, "DXBase 2007 (*.mdb)", "*.mdb", "DXBase 2007"}},
    {"Hamlog32 (*.dbf)", {LogType_Hamlog32, "Hamlog32 (*.dbf)", "*.dbf", "Hamlog32", LogFind::File, DatabaseFrom::FileName}},
    {"HamOffice (userlogbuch.db)", {LogType_HamOffice, "HamOffice (userlogbuch.db)", "userlogbuch.db", "HamOffice",
                                    LogFind::Picker, DatabaseFrom::Fixed, "", "", PickHamOfficeLogs}},
    {"HRD, DM780 (*.mdb)", {LogType_HrdMdb, "HRD (*.mdb)", "*.mdb", "HRD", LogFind::HrdProbe}},
    {"HRD (DSN)", {LogType_HrdDsn, "", "", "HRD DSN", LogFind::Dsn}},
    {"Log4OM (*.SQLite)", {LogType_Log4OmSqlite, "Log4OM (*.SQLite)", "*.SQLite", "Log4OM", LogFind::File, DatabaseFrom::Fixed, "Log"}},
    {"Log4OM V2 (*.SQLite)", {LogType_Log4OmV2, "Log4OM (*.SQLite)", "*.SQLite", "Log4OM", LogFind::File, DatabaseFrom::Fixed, "Log"}},
    {"LogHX (*.lhx2)", {LogType_LogHx, "LogHX (*.lhx2)", "*.lhx2", "LogHX", LogFind::Picker, DatabaseFrom::Fixed, "", "",
                        PickLogHxLogs}},
    {"MixW (*.log)", {LogType_MixwText, "MixW (*.log)", "*.log", "MixW"}},
    {"MixW (*.mdb)", {LogType_MixwMdb, "MixW (*.mdb)", "*.mdb", "MixW"}},
    {"MixW (DSN)", {LogType_MixwDsn, "", "", "MixW DSN", LogFind::Dsn}},
    {"MixW4 (*.db3)", {LogType_Mixw4, "MixW4 (multipan.db3)", "multipan.db3", "MixW4", LogFind::File, DatabaseFrom::Fixed, "tbl_logQSO"}},
    {"MySQL-based Log", {LogType_MySqlHrd, "", "", "", LogFind::Server}},
    {"MySQL-based Log", {LogType_MySqlLog4Om, "", "", "", LogFind::Server}},
    {"MySQL-based Log", {LogType_MySqlMixw, "", "", "", LogFind::Server}},
    {"MySQL-based Log", {LogType_MySqlLog4OmV2, "", "", "", LogFind::Server}},
    {"MySQL-based Log", {LogType_MySqlStation, "", "", "", LogFind::Server}},
    {"SWISSLOG5 (*.mdb)", {LogType_Swisslog, "SWISSLOG5 (*.mdb)", "*.mdb", "SWISSLOG5"}},
    {"KX0QLB 3 (logs.mdb)", {LogType_Kx0qlbLog, "KX0QLB (logs.mdb)", "logs.mdb", "KX0QLB", LogFind::Picker,
                             DatabaseFrom::Fixed, "", "", PickKx0qlbLogs}},
    {"VQlog (log.mdb)", {LogType_VqLog, "VQLog (log.mdb)", "log.mdb", "VQlog"}},
    {"HRD (*.hrdsql)", {LogType_HrdSql, "HRD (*.hrdsql)", "*.hrdsql", "HRD", LogFind::File, DatabaseFrom::Fixed, "",
                        "TABLE_HRD_CONTACTS_V07"}},
};

const MenuLogKind* KindOf(int type) {
  for (const MenuLogKind& k : kMenuKinds)
    if (k.file.type == type) return &k;
  return nullptr;
}

void GreyStar() {
  const auto image = Dictionaries->ImageNumbers.find("Stargrey");
  const int item = ProgramState->TVE == 0 ? 18 : 17;
  if (image != Dictionaries->ImageNumbers.end())
    IBG_SetItemImage(ProgramState->hTb, static_cast<int>(image->second.Image), item);
  IBG_SetItemText(ProgramState->hTb, "", item, 1);
}

// A box of the opening goes over the main window, whose log it opens: the
// window that asked for the log (the MySQL log window, the data-source window)
// has closed by then, and the window active after it is none yet, or another.
void SayOverMainWindow(const std::string& text, int style) {
  Gui_MessageBoxOver(Window_Main, LangText("[windows]_winerror"), text, style);
}

// The check begun by a choice that ends before a read: nothing was read, so
// nothing is checked.
void NothingToCheck() {
  Worker_EndCheck();
  SetToolbarBusy(0);
}

// Starts the reader of the type in CurrentLogSource (from the import's one
// table), the type travelling as its parameter; a type without a reader (a
// standard log of no known kind) reads nothing.
void StartReader(int64_t type) {
  auto* reader = ReaderThreadOf(type);
  if (!reader || !Worker_Start(Worker_Reader, [reader, type] { reader(type); })) NothingToCheck();
}

void OpenStandardLog() {
  const _userdata_& u = *UserData;
  if (u.logprogramid == LogType_None) {
    ChooseStandardLogThen(Window_Main, [](bool readable) {
      if (!readable) {
        NothingToCheck();
        return;
      }
      // The choice is the standard log now, stored at once.
      _userdata_& u = *UserData;
      const LogSource& s = *StandardLogSource;
      SetProfileStandardLog(u, s);
      u.PrefDB = s.File;
      UpdateUserProfileFile();
      SetLogSource(*CurrentLogSource, s.LogType, s.File, s.ProgramName, s.Server, s.User, s.Password, s.Database,
                   s.Table, s.Port, 0);
      StartReader(CurrentLogSource->LogType);
    });
    return;
  }
  SetLogSource(*CurrentLogSource, u.logprogramid, u.PrefDB, u.logprogram, u.Server, u.UID, u.PWD, u.Database, u.Table,
               u.ServerPort, 0);
  StartReader(CurrentLogSource->LogType);
}

// The data-source window has filled CurrentLogSource with the source's name,
// user and password; its first table is the one read.
void OpenDataSourceLog(const MenuLogKind& kind) {
  LogSource& s = *CurrentLogSource;
  s.LogType = kind.file.type;
  s.ProgramName = kind.file.program;
  std::string error;
  s.Table = DsnFirstTable(s.File, &error);
  if (s.Table.empty()) {
    // A source that cannot be opened says why (its database file is missing);
    // one that opens without a table holds no log.
    if (error.empty())
      error = kind.file.type == LogType_HrdDsn ? "This DSN descibes no valid HRD database"
                                               : "This DSN descibes no valid MixW database";
    SayOverMainWindow(error, MB_IconError);
    NothingToCheck();
    return;
  }
  StartReader(kind.file.type);
}

}  // namespace

bool RefusedWhileChecking() {
  if (!Worker_AnyAlive()) return false;
  Gui_MessageBoxOver(Window_Main, LangText("[windows]_wininfo"),
                     "A log is being checked. Choose the log again once its results are shown.", MB_IconInformation);
  return true;
}

int OpenLog(int type) {
  if (RefusedWhileChecking()) return 0;
  const MenuLogKind* kind = KindOf(type);
  if (!kind && type != 0) return 0;  // no kind (a MySQL log window left without a program): no log
  // Without an award table the check would end in one blank summary: it is
  // not begun, and the user learns why and how the pack comes back.
  if (const std::string why = NoAwardTableMessage(); !why.empty()) {
    const std::string button = LangText("[start]_tbbtnupdate");
    SayOverMainWindow(why + "\nThe toolbar's " + (button.empty() ? "update" : "\"" + button + "\"") +
                          " button fetches it again from the server.",
                      MB_IconWarning);
    return 0;
  }
  Worker_BeginCheck();
  SetToolbarBusy(1);
  if (UserData->checked[0] < 1) {
    CheckMyAwards();
  } else {
    GreyStar();
  }
  // Whatever ran before (a check, a profile save that closed its database), this check starts clean.
  ResetForNewLog();
  if (!kind) {
    OpenStandardLog();
    return 0;
  }
  // The MySQL log window has filled CurrentLogSource completely.
  if (kind->file.find == LogFind::Server) {
    StartReader(type);
    return 0;
  }
  if (kind->file.find == LogFind::Dsn) {
    OpenDataSourceLog(*kind);
    return 0;
  }
  const std::string file = OpenFileRequester(LangText("[windows]_winopenlog"), "",
                                             std::string(kind->file.description) + '|' + kind->file.patterns, 0);
  if (file.empty()) {
    NothingToCheck();
    return 0;
  }
  if (kind->file.picker) {
    // The picker's window runs on the GUI thread; its answer comes later.
    PickInto(Window_Main, *CurrentLogSource, kind->file, file, [type](bool ok) {
      if (ok)
        StartReader(type);
      else
        NothingToCheck();
    });
    return 0;
  }
  if (FillFromFile(*CurrentLogSource, kind->file, file))
    StartReader(type);
  else
    NothingToCheck();  // the box has said why: no read, and no check of nothing
  return 0;
}
