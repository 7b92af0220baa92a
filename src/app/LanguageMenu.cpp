// Language popup menu 50 and the language window 4.
#include "app/LanguageMenu.h"

#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "net/ServerDownloads.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"

#include <nlohmann/json.hpp>

namespace {


int FlagImage(const std::string& code) {
  const auto it = Dictionaries->ImageNumbers.find(code);
  return it == Dictionaries->ImageNumbers.end() ? -1 : static_cast<int>(it->second.Image);
}

void AddLanguageItems(const std::vector<LanguageEntry>& list) {
  for (const LanguageEntry& l : list) MenuItem(static_cast<int>(l.MenuId), l.Name, FlagImage(l.Code));
}

const LanguageEntry* FindById(const std::vector<LanguageEntry>& list, int id) {
  for (const LanguageEntry& l : list)
    if (l.MenuId == id) return &l;
  return nullptr;
}

// The profile file keeps every other member as it is.
void StoreLanguageInProfile() {
  const std::string path = Paths->DataDir + UserData->ZizIreri + ".json";
  if (UserData->ZizIreri.empty()) return;
  nlohmann::ordered_json doc;
  if (!LoadProfileDocument(path, doc)) return;
  doc["Language"] = UserData->Language;
  doc["LanguageID"] = UserData->LanguageID;
  SaveTextFileAtomic(path, DumpDocument(doc));
}

// Installed languages that may be deleted: not the one in use, not English.
void FillDeletableLanguages() {
  for (const LanguageEntry& l : Lists->InstalledLanguages)
    if (l.Name != UserData->Language && l.Name != "English") AddGadgetItem(Gadget_LanguageCombo, -1, l.Name);
}

// A language picked for download that did not come: the user is told why,
// once (a request that could not be made the download has reported itself).
void TellWhyNoLanguageCame(LanguageFileOutcome outcome, const std::string& name, const std::string& file) {
  switch (outcome) {
    case LanguageFile_NoAnswer: ShowNoConnectionMessage(MB_IconWarning); break;
    case LanguageFile_NotOnServer:
      ShowMessage(LangText("[start]_tbbtnlanguage"),
                  "The server has no language file for " + name + " (" + file + ").", MB_IconInformation, MB_Ok,
                  0);
      break;
    case LanguageFile_Failed:
      ShowMessage(LangText("[windows]_winerror"),
                  LangText("[messages]_msgcrc32") + "\n" + LangText("[messages]_msgcrc322"), MB_IconWarning, MB_Ok, 0);
      break;
    case LanguageFile_Installed:
    case LanguageFile_UpToDate:
    case LanguageFile_NoConnection: break;
  }
}

}  // namespace

int BuildLanguageMenu() {
  if (!IsMenu(PopupMenu_Language)) {
    // Handlers are bound once per run, for the languages listed now.
    ReadLanguageList();
    for (const auto* list : {&Lists->InstalledLanguages, &Lists->AllLanguages})
      for (const LanguageEntry& l : *list) BindMenuEvent(PopupMenu_Language, static_cast<int>(l.MenuId), OnLanguageMenu);
  }
  if (IsMenu(PopupMenu_Language)) FreeMenu(PopupMenu_Language);
  if (!CreatePopupMenu(PopupMenu_Language)) return 0;
  ReadLanguageList();
  AddLanguageItems(Lists->InstalledLanguages);
  if (!Lists->AllLanguages.empty()) {
    MenuBar();
    OpenSubMenu(LangText("[menu]_addlanguage"));
    AddLanguageItems(Lists->AllLanguages);
    CloseSubMenu();
  }
  MenuBar();
  MenuItem(Menu_LanguageWindow, LangText("[user]_lbllig"));
  return 0;
}

void OnLanguageMenu() {
  const int id = EventMenu();
  // The language map is read by running workers (error texts): switch between checks only.
  if (Worker_AnyAlive()) {
    StatusBarText(StatusBar_Main, StatusField_Message, "Please wait until the running check has finished.");
    return;
  }
  if (const LanguageEntry* l = FindById(Lists->InstalledLanguages, id)) {
    const std::string code = l->Code;
    UserData->Language = l->Name;
    UserData->LanguageID = code;
    StoreLanguageInProfile();
    RetranslateUI(code);
    return;
  }
  if (const LanguageEntry* l = FindById(Lists->AllLanguages, id)) {
    const std::string name = l->Name, file = l->Code + ".lan";  // the menu's lists are read anew below
    LanguageFileOutcome outcome = LanguageFile_Failed;
    DownloadLanguageFiles(file, 0, &outcome);
    BuildLanguageMenu();
    TellWhyNoLanguageCame(outcome, name, file);
  }
}

int OpenLanguageWindow() {
  if (IsWindow(Window_Language)) CloseWindow(Window_Language);
  // Owned by the main window, which stays disabled while this one is open.
  if (!OpenWindow(Window_Language, 0, 0, 220, 110, LangText("[windows]_win2title"),
                  WindowFlag_SystemMenu | WindowFlag_WindowCentered, Window_Main))
    return 0;
  const int comboHeight = GuiMetrics ? GuiMetrics->ComboHeight : 24;
  const int buttonHeight = GuiMetrics ? GuiMetrics->ButtonHeight : 25;
  FrameGadget(Gui_Any, 10, 10, 200, 55, LangText("[user]_lbllig"));
  ComboBoxGadget(Gadget_LanguageCombo, 20, 30, 180, comboHeight);
  FillDeletableLanguages();
  if (CountGadgetItems(Gadget_LanguageCombo) == 0) AddGadgetItem(Gadget_LanguageCombo, -1, "none");
  SetGadgetState(Gadget_LanguageCombo, -1);
  ButtonGadget(Gadget_LanguageCancel, 10, 75, 95, buttonHeight, LangText("[buttons]_cancel"));
  ButtonGadget(Gadget_LanguageDelete, 115, 75, 95, buttonHeight, LangText("[buttons]_delete"));
  SetWindowCancelGadget(Window_Language, Gadget_LanguageCancel);
  DisableWindow(Window_Main, true);
  return 0;
}

void OnLanguageWindowButton(int gadget) {
  if (gadget == Gadget_LanguageCancel) {
    PostEvent(Event_CloseWindow, Window_Language, Gadget_LanguageCancel);
    return;
  }
  if (gadget != Gadget_LanguageDelete) return;
  const std::string chosen = GetGadgetText(Gadget_LanguageCombo);
  if (chosen.empty() || chosen == "none") {
    PostEvent(Event_CloseWindow, Window_Language, Gadget_LanguageDelete);
    return;
  }
  for (const LanguageEntry& l : Lists->InstalledLanguages) {
    if (l.Name != chosen) continue;
    // Codes are checked when the list is read, so the name stays in the language folder.
    if (IsValidLanguageCode(l.Code) && l.Name != UserData->Language && l.Code != "en")
      DeleteDataFile(Paths->LanguageDir, l.Code + ".lan");
    BuildLanguageMenu();
    ClearGadgetItems(Gadget_LanguageCombo);
    FillDeletableLanguages();
    return;
  }
}
