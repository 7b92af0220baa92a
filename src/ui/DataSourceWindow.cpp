// The data-source window and the user window's data-source choice.
#include "ui/DataSourceWindow.h"

#include "ui/LogSources.h"
#include "ui/LogSourcesInternal.h"
#include "import/AccessReader.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "platform/InstalledSoftware.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/ProfileWindow.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kFrame = 542, kSource = Gadget_DsnCombo, kUserLabel = 544, kUser = 545, kPasswordLabel = 546,
              kPassword = 547, kNote = 548, kOk = 549;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

void SetTexts() {
  SetGadgetText(kUserLabel, LangText("[hrd]_hrdusername") + "*");
  SetGadgetText(kPasswordLabel, LangText("[hrd]_hrdpassword") + "*");
  SetGadgetText(kNote, "(*) " + LangText("[hrd]_hrdoptional"));
  SetGadgetText(kOk, LangText("[hrd]_hrd2009log"));
}

// Owned by the window it returns to (the main window), which a window manager then keeps it above.
void Create(int returnWindow) {
  OpenWindow(Window_Dsn, 297, 20, 230, 205, "", WindowFlag_SystemMenu | WindowFlag_Invisible,
             IsWindow(returnWindow) ? returnWindow : -1);
  FrameGadget(kFrame, 5, 5, 220, 160, "DSN");
  ComboBoxGadget(kSource, 15, 25, 200, 24);
  TextGadget(kUserLabel, 15, 57, 90, 20, "");
  StringGadget(kUser, 110, 55, 105, 24, "");
  TextGadget(kPasswordLabel, 15, 89, 90, 20, "");
  StringGadget(kPassword, 110, 87, 105, 24, "", StringFlag_Password);
  TextGadget(kNote, 15, 125, 200, 20, "", TextFlag_Center);
  ButtonGadget(kOk, 5, 172, 220, 28, "");
  SetTexts();
  BindGadgetEvent(kSource, [] { OnDsnWindowSelected(); }, EventType_Change);
  BindGadgetEvent(kOk, [] { OnDsnWindowOk(); });
}

const DsnEntry* Entry(const std::string& name) {
  for (const DsnEntry& d : Lists->DsnList)
    if (d.Name == name) return &d;
  return nullptr;
}

}  // namespace

void ReadDsnList() {
  std::vector<DsnEntry>& list = Lists->DsnList;
  list.clear();
  for (const OdbcDataSource& s : Odbc_DataSources())
    if (Odbc_IsSqliteDriver(s.driver)) list.push_back({s.name, s.user, s.password});
  std::stable_sort(list.begin(), list.end(),
                   [](const DsnEntry& a, const DsnEntry& b) { return Lower(a.Name) < Lower(b.Name); });
}

int BuildDsnWindow(int returnWindow, int program) {
  const char* name = program == 0 ? "HRD" : "MixW";
  ReadDsnList();
  // An empty list would leave nothing to choose: one box says why, as a picker says a file holds no log.
  if (Lists->DsnList.empty()) {
    HideWindow(Window_Dsn, true);
    ShowMessage(LangText("[windows]_winerror"),
                std::string("No ODBC data source is set up for an SQLite ODBC driver: ") + name +
                    " logs are read through such a data source.",
                MB_IconError, 0, 0);
    return 0;
  }
  if (!IsWindow(Window_Dsn)) Create(returnWindow);
  if (GetGadgetText(kOk) != LangText("[hrd]_hrd2009log")) SetTexts();
  SetWindowTitle(Window_Dsn, ReplaceAll(LangText("[hrd]_hrdnewlog"), "HRD 5", name));
  SetGadgetData(kOk, program == 0 ? LogType_HrdDsn : LogType_MixwDsn);
  SetGadgetData(kSource, returnWindow);
  ClearGadgetItems(kSource);
  for (const DsnEntry& d : Lists->DsnList) AddGadgetItem(kSource, -1, d.Name);
  HideWindow(Window_Dsn, false);
  return 0;
}

int OnDsnWindowSelected() {
  if (const DsnEntry* d = Entry(GetGadgetText(kSource))) {
    SetGadgetText(kUser, d->User);
    SetGadgetText(kPassword, d->Password);
  }
  return 0;
}

int OnDsnWindowOk() {
  // The window stays for the choice while another log is checked.
  if (RefusedWhileChecking()) return 0;
  const int type = static_cast<int>(GetGadgetData(kOk));
  SetLogSource(*CurrentLogSource, type, GetGadgetText(kSource), "", "", GetGadgetText(kUser), GetGadgetText(kPassword),
               "", "", 3306, 0);
  CloseWindow(Window_Dsn);
  OpenLog(type);
  return 0;
}

int OnUserLogFields() {
  const std::string name = GetGadgetText(Gadget_Dsn);
  if (name.empty()) {
    for (int g : {Gadget_DsnUser, Gadget_DsnPassword, Gadget_PrefDb}) SetGadgetText(g, "");
    SetLogSource(*StandardLogSource, LogType_None, "", "", "", "", "", "", "", 3306, 0);
    return 0;
  }
  const std::string table = DsnFirstTable(name);
  const bool mixw = table == "QSO";
  LogSource chosen;
  SetLogSource(chosen, mixw ? LogType_MixwDsn : LogType_HrdDsn, name, mixw ? "MixW DSN" : "HRD DSN", "",
               GetGadgetText(Gadget_DsnUser), GetGadgetText(Gadget_DsnPassword), "", table, 3306, 0);
  // The source becomes the standard log once it opens as its read would open
  // it: a table of the kind, with the kind's columns.
  CheckLogSourceThen(Window_UserData, chosen, [chosen](bool opens) {
    if (!opens) return;
    *StandardLogSource = chosen;
    SetGadgetText(Gadget_PrefDb, chosen.File);
  });
  return 0;
}
