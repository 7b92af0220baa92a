// Save, delete and the gadget events of the profile window that the main
// loop hands over.
#include "platform/gui/Gui.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "profile/ProfileInternal.h"
#include "profile/ProfileStore.h"
#include "profile/ProfileWindow.h"
#include "qso/QsoAnalysis.h"
#include "core/Language.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string CurrentFolder() {
  // The error_code form does not throw; a failed lookup ends up as "/".
  std::error_code ec;
  std::string cwd = fs::current_path(ec).string();
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  return cwd;
}

// Both sides of the folder comparison in SaveUserWindow need the same ending. An empty path stays
// empty instead of turning into the root folder.
std::string WithSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

// The program, the member pack, the settings and the language files beside
// the portable folder. Failed copies are not reported.
void CopyPortable(const std::string& target) {
  // target must end in a slash, because file names are appended directly. The error_code overloads
  // report failures without throwing, so one failed copy does not stop the next.
  std::error_code ec;
  fs::create_directories(target, ec);
  const auto overwrite = fs::copy_options::overwrite_existing;
  fs::path exe = ExecutablePath();
  if (!exe.empty()) fs::copy_file(exe, target + exe.filename().string(), overwrite, ec);
  fs::copy_file(Paths->DataDir + "krvmdb2.zBin", target + "krvmdb2.zBin", overwrite, ec);
  fs::copy_file(Paths->SettingsFile, target + "Trophycheck.json", overwrite, ec);
  fs::copy(Paths->LanguageDir, target + "Language",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}

// Expects RazE to be set, as the file name and Cont derive from it. Members without a gadget here
// keep what the profile file supplied.
void FillRecordFromForm(_userdata_& u) {
  u.ZizIreri = CallToFileName(u.RazE);
  u.FullName = GetGadgetText(Gadget_FullName);
  for (const auto& e : kErrorLogRows) u.Error[e.name].Status = GetGadgetState(e.box);
  u.AutoExclude = GetGadgetState(Gadget_AutoExclude);
  u.Grid = GetGadgetText(Gadget_Grid);
  u.Cont = FindPatternEntryName(u.RazE);
  for (const ClubNumberRow& r : kClubNumberRows) {
    // field is a pointer to a member of the record, so one loop fills every club number in the
    // table; the listener flag comes from the same gadget's data value.
    u.*(r.field) = GetGadgetText(r.number);
    u.SWL[r.swlSlot] = GetGadgetData(r.number);
  }
  u.DownloadID = GetGadgetText(Gadget_DownloadId);
  u.Email = GetGadgetText(Gadget_Email);
  u.UseProxy = GetGadgetState(Gadget_UseProxy);
  // HTTP gives 0 and SOCKS4 gives 1; when neither button is set the type is 2.
  u.ProxyType = GetGadgetState(Gadget_ProxyHttp) ? 0 : GetGadgetState(Gadget_ProxySocks4) ? 1 : 2;
  u.ProxyServer = GetGadgetText(Gadget_ProxyServer);
  u.ProxyPort = GetGadgetText(Gadget_ProxyPort);
  u.ProxyAuth = GetGadgetState(Gadget_ProxyAuth);
  u.ProxyUser = GetGadgetText(Gadget_ProxyUser);
  u.ProxyPass = GetGadgetText(Gadget_ProxyPassword);
  u.PrefDB = GetGadgetText(Gadget_PrefDb);
  // Without a preferred log the standard log is switched off, but SaveUserWindow can still put a
  // newly chosen one in afterwards.
  if (u.PrefDB.empty()) u.logprogramid = LogType_None;
  u.PrevCS = GetGadgetText(Gadget_PrevCalls);
  u.krvcdg = -1;
  u.AppServer = GetGadgetText(Gadget_AppServer);
  u.Portable = GetGadgetState(Gadget_Portable);
  u.PortablePath = GetGadgetText(Gadget_PortablePath);
}

// A new profile takes the language of its record when that language is installed.
void SettleLanguage(_userdata_& u) {
  for (const LanguageEntry& l : Lists->InstalledLanguages) {
    if (l.Name == u.Language) {
      u.Language = l.Name;
      u.LanguageID = l.Code;
      ReloadLanguage(l.Code);
      return;
    }
  }
  // A language that is known but not installed only triggers reading the language list; the record
  // keeps its LanguageID. An unknown name changes nothing.
  for (const LanguageEntry& l : Lists->AllLanguages) {
    if (l.Name == u.Language) {
      ReadLanguageList();
      return;
    }
  }
}

void ToggleErrorLog(int gadget) {
  for (auto& [name, entry] : UserData->Error) {
    if (entry.GadgetID == gadget) {
      entry.Status = entry.Status ? 0 : 1;
      // The click takes effect in the file at once, but only if the profile already has one: a new
      // profile that has not been saved gets no file this way.
      UpdateUserProfileFile();
      return;
    }
  }
}

void CancelWindow() {
  // Cancelling needs a call in the field and a loaded profile; without either the window stays
  // open with a message.
  const std::string t = GetGadgetText(Gadget_CallSign);
  if (t.empty() || UserData->RazE.empty()) {
    ShowMessage(LangText("[start]_tbbtnuser"), LangText("[messages]_msgnouserdatas"), MB_IconInformation, MB_CancelTryContinue, MB_DefButton2);
    return;
  }
  if (t == UserData->RazE) {
    ResetLogSource(*StandardLogSource);
  } else if (IsWindow(0)) {
    HideWindow(0, false);
    DisableWindow(0, false);
  }
  PostEvent(Event_CloseWindow, Window_UserData, Gadget_Cancel);
}

void OpenJoinPage(int gadget) {
  for (const ClubNumberRow& r : kClubNumberRows) {
    if (r.join != gadget) continue;
    // A row without a registered link opens nothing, and the search still ends there because the
    // button has been found.
    auto it = Dictionaries->Links.find(r.linkKey);
    if (it != Dictionaries->Links.end()) OpenWebAddress(it->second);
    return;
  }
}

}  // namespace

// All refusals come before the first change, so a refused save leaves record, settings and files
// as they were. The result is 0 for a refusal and for a completed save alike.
int SaveUserWindow() {
  const std::string call = GetGadgetText(Gadget_CallSign);
  const std::string name = GetGadgetText(Gadget_FullName);
  const std::string email = GetGadgetText(Gadget_Email);
  if (call.empty() || name.empty() || email.empty()) {
    ShowMessage(LangText("[start]_tbbtnuser"), LangText("[messages]_msgnouserdatas"), MB_IconWarning, MB_Ok, 0);
    return 0;
  }
  if (!IsValidEmail(email)) {
    ShowMessage(LangText("[start]_tbbtnuser"), ReplaceAll(LangText("[messages]_email"), ":", ""), MB_IconWarning, MB_Ok, 0);
    return 0;
  }
  // Saving resets the award table and the check database that a running check still uses.
  if (Worker_AnyAlive()) {
    ShowMessage(LangText("[start]_tbbtnuser"), "A log is being checked. Please save the profile when the check has finished.",
                MB_IconInformation, MB_Ok, 0);
    return 0;
  }
  // The call names the profile file: one that is no call sign is not saved.
  if (ValidateCallSign(call, 0) == BadCallSign) {
    ShowMessage(LangText("[windows]_winerror"), LangText("[messages]_msgnotallowed"), MB_IconError, MB_Ok, 0);
    return 0;
  }

  // The old record is destroyed here, so pointers or references to it must not be used afterwards;
  // u is bound to the new one.
  delete UserData;
  UserData = CreateUserData();
  _userdata_& u = *UserData;
  ProfileReadResult read = ProfileRead_Missing;
  // The stored profile is read first and the form laid over it, so data the form does not show,
  // such as the awards, survives the save.
  const bool caseA = ReadUserProfileFile(call, u, &read) == 1;
  // This must happen before WriteUserProfileFile below, which writes to the same file name.
  if (read == ProfileRead_Broken) SetAsideBrokenProfile(call);
  if (!caseA) {
    // A failed read leaves the record without a call, so it is set here, before FillRecordFromForm
    // derives other members from it. Each error-log entry gets its gadget, status 0 and its award
    // index.
    u.RazE = call;
    for (const auto& e : kErrorLogRows) u.Error[e.name] = {e.box, 0, e.awardIndex};
  }
  FillRecordFromForm(u);

  // Only a newly chosen log replaces the standard log; otherwise the values read from the file
  // stay. It follows FillRecordFromForm, which may have reset logprogramid.
  if (StandardLogSource->LogType != LogType_None) {
    SetProfileStandardLog(u, *StandardLogSource);
    ResetLogSource(*StandardLogSource);
  }
  if (!caseA) SettleLanguage(u);

  const std::string here = CurrentFolder();
  // Nothing is copied when the program already runs in the target: "/opt/tc" gains its slash and
  // equals the current folder "/opt/tc/".
  if (u.Portable == 1 && !u.PortablePath.empty() && here != WithSlash(u.PortablePath))
    CopyPortable(WithSlash(u.PortablePath));
  // With the box off but the program started from the portable folder, the profile is still saved
  // as portable.
  if (u.Portable == 0 && !u.PortablePath.empty() && here == WithSlash(u.PortablePath)) u.Portable = 1;

  const int64_t grey = ImageNumberOf("CheckGrey");
  for (int i = 0; i < ClubCount; ++i) {
    u.imgNewAwards[i] = grey;
    u.checked[i] = 0;
    u.newAwards[i].clear();
    CurrentLogSource->TabStates[i].clear();
  }
  // ApplyUserProfile looks up this setting to find the profile, so it has to name the record
  // written next.
  Settings_SetMember("User", u.RazE);
  WriteUserProfileFile(u);

  // Status bar, title, result panel and toolbar of the main window, the last
  // check's results and its open check database.
  if (Profile_Hooks.ResetMainWindow) Profile_Hooks.ResetMainWindow();
  for (const LanguageEntry& l : Lists->InstalledLanguages)
    if (l.Name == u.Language) {
      if (Profile_Hooks.RetranslateUI) Profile_Hooks.RetranslateUI(l.Code);
      break;
    }
  Lists->AwardCheckResults.clear();
  Lists->WorkedRows.clear();
  ResetLogSource(*CurrentLogSource);
  if (IsWindow(0)) {
    HideWindow(0, false);
    DisableWindow(0, false);
  }
  PostEvent(Event_CloseWindow, Window_UserData, Gadget_Save);
  return 0;
}

// Returns 0 whether or not a file was deleted; the message appears only after a deletion.
int DeleteUserProfile() {
  SetActiveGadget(Gadget_CallSign);
  for (const ClubNumberRow& r : kClubNumberRows) SetGadgetData(r.number, 0);
  ResetLogSource(*StandardLogSource);

  const std::string path = ProfileFilePath(GetGadgetText(Gadget_CallSign));
  // DeleteDataFile takes a name relative to the data folder, so that prefix is cut off the full
  // path. An empty path is caught first, because substr would throw on it.
  if (path.empty() || !DeleteDataFile(Paths->DataDir, path.substr(Paths->DataDir.size()))) return 0;
  ShowMessage(LangText("[start]_tbbtnuser"), LangText("[messages]_msgcsdel"), MB_IconInformation, MB_Ok, 0);

  // The first remaining profile becomes the current one, and it must be selected before its text
  // is read. With none left the setting keeps the deleted call, and the next start finds no file
  // and opens the window.
  if (FillCallSignList() > 0) {
    SetGadgetState(Gadget_CallSign, 0);
    Settings_SetMember("User", GetGadgetText(Gadget_CallSign));
  }
  return 0;
}

// Returns true when the event was handled here and false when it is left to the caller.
bool HandleUserWindowEvent(int window, int gadget, int eventType) {
  // Buttons and boxes act on a click; focus changes of theirs are no command.
  if (gadget != Gadget_CallSign && eventType != EventType_LeftClick) return false;
  // The range test relies on the error-log gadgets having consecutive numbers; the join buttons
  // further down depend on the same.
  if (gadget >= Gadget_ErrorLogCq && gadget <= Gadget_ErrorLogStates) {
    if (window == Window_UserData && IsWindow(Window_UserData)) ToggleErrorLog(gadget);
    return true;
  }
  switch (gadget) {
    case Gadget_SelectStandardLog:
      if (Profile_Hooks.ChooseStandardLog) Profile_Hooks.ChooseStandardLog();
      return true;
    case Gadget_PortableFolder: {
      std::string folder = PathRequester("", "");
      // An empty answer from the requester leaves the path already in the form.
      if (!folder.empty()) SetGadgetText(Gadget_PortablePath, folder);
      return true;
    }
    case Gadget_Save:
      SaveUserWindow();
      return true;
    case Gadget_Cancel:
      CancelWindow();
      return true;
    case Gadget_DeleteCall:
      DeleteUserProfile();
      return true;
    case Gadget_CallSign:
      // The call field is the only gadget that gets past the click filter with other events. Those
      // that are neither a change nor a loss of focus are consumed without effect.
      if (eventType == EventType_Change)
        LoadUserIntoForm(1);
      else if (eventType == EventType_LostFocus)
        LoadUserIntoForm(0);
      return true;
    case Gadget_UseProxy:
      ProfileWindow_FollowUseProxy();
      return true;
    case Gadget_ProxyAuth:
      ProfileWindow_FollowProxyAuth();
      return true;
    case Gadget_Portable:
      ProfileWindow_FollowPortable();
      return true;
    default:
      break;
  }
  if (gadget >= Gadget_JoinKrv && gadget <= Gadget_JoinAgb) {
    OpenJoinPage(gadget);
    return true;
  }
  return false;
}
