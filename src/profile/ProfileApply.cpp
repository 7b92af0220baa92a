// Applying the profile named by the settings key "User" at start-up, after a
// save and after a pack update. Applying ages award requests older than 14
// days, drops the restricted KRV awards unless the site setting
// RestrictedAwardCallSigns lists the call, and points the current log source at
// the profile's standard log; without a readable profile the profile window opens.
#include "foundation/SiteConfig.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "profile/ProfileInternal.h"
#include "profile/ProfileStore.h"
#include "qso/QsoAnalysis.h"
#include "core/Language.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"

namespace {

// A missing key or a value of another type gives an empty text, since get would throw on the wrong
// type.
std::string TextMember(const nlohmann::ordered_json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t IntMember(const nlohmann::ordered_json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_number() ? it->get<int64_t>() : 0;
}

// Exact element of a comma-separated list of call signs.
bool CallInList(const std::string& call, const std::string& list) {
  // Fields count from 1 and are trimmed before the exact comparison, so X1AB is found in "X1ABC,
  // X1AB" as field 2, not as part of field 1.
  const int64_t n = CountFields(list, ",");
  for (int64_t i = 1; i <= n; ++i)
    if (TrimSpaces(GetField(list, i, ",")) == call) return true;
  return false;
}

void ClearClubState(_userdata_& u) {
  int64_t grey = ImageNumberOf("CheckGrey");
  for (int i = 0; i < ClubCount; ++i) {
    u.imgNewAwards[i] = grey;
    u.checked[i] = 0;
    u.newAwards[i].clear();
    CurrentLogSource->TabStates[i].clear();
  }
}

}  // namespace

// Dates are yyyymmdd texts, so comparing them as strings follows the calendar. With today 20240320
// the cutoff is 20240306: a request dated 20240305 ages, one dated 20240306 stays. An empty date
// sorts before any cutoff and ages at once. Indexing awards by club code adds an empty entry for a
// club the profile lacks.
void AgeAwardStatuses(std::map<std::string, _Awards>& awards, const std::string& cutoff, const std::string& today) {
  for (const ClubCode& club : Clubs->ClubCodes) {
    _Awards& clubAwards = awards[club.code];
    for (auto& [name, award] : clubAwards.Award) {
      for (auto& [cls, c] : award.Class) {
        // The reset must run before the two ageing steps: Worked2, which the last one sets, lies
        // in this range and would be wiped at once. The test relies on the numeric order of the
        // status values.
        if (c.status >= AwardStatus_Worked && c.status <= AwardStatus_Worked2) {
          c.status = AwardStatus_None;
          c.datum.clear();
        }
        if (c.status == AwardStatus_Requested && cutoff > c.datum) {
          c.status = AwardStatus_Worked1;
          c.datum = today;
        }
        if (c.status == AwardStatus_Requested1 && cutoff > c.datum) c.status = AwardStatus_Worked2;
      }
    }
  }
}

void RemoveRestrictedAwards(_userdata_& u) {
  auto krv = u.Awards.find("KRV");
  if (krv == u.Awards.end()) return;
  // The conditional yields a temporary object, which the const reference keeps alive until the
  // function ends.
  const nlohmann::json& lists = SiteConfig().contains("RestrictedAwardCallSigns")
                                    ? SiteConfig()["RestrictedAwardCallSigns"]
                                    : nlohmann::json::object();
  for (const char* award : {"PSKFA", "LVRPA"}) {
    auto& map = krv->second.Award;
    auto it = map.find(award);
    if (it == map.end()) continue;
    std::string list;
    if (lists.is_object() && lists.contains(award) && lists[award].is_string()) list = lists[award].get<std::string>();
    if (!CallInList(u.RazE, list)) map.erase(it);
  }
}

// Returns 0 on every path. Unreadable settings, an empty user and a failed profile read each open
// the profile window and leave applied false, which skips the block that works on the record.
int ApplyUserProfile() {
  const std::string today = FormatDate("%yyyy%mm%dd", DateNow());
  const std::string cutoff = FormatDate("%yyyy%mm%dd", DateNow() - 14 * 86400LL);
  bool applied = false;

  nlohmann::ordered_json settings;
  if (!Settings_Load(settings)) {
    CreateDefaultSettings();
    OpenUserWindow();
  } else {
    ProgramState->SWV = TextMember(settings, "SW_Version");
    ProgramState->StandardGroup = TextMember(settings, "User");
    ProgramState->HideAceInstall = IntMember(settings, "HideAceInstall");
    ProgramState->TVE = IntMember(settings, "TVE");
    std::string& user = ProgramState->StandardGroup;
    if (ValidateCallSign(user, 0) == BadCallSign) {
      // Only a plain file of the data folder that is no settings file may go.
      const std::string name = CallToFileName(user) + ".json";
      if (!IsSettingsFileName(name)) DeleteDataFile(Paths->DataDir, name);
      // user refers to ProgramState->StandardGroup, so clearing it also empties the program state
      // and leads into the empty-user branch below. Saving the emptied setting keeps the bad call
      // from returning at the next start.
      user.clear();
      settings["User"] = "";
      Settings_Save(settings);
    }
    ProfileReadResult result = ProfileRead_Missing;
    if (user.empty()) {
      OpenUserWindow();
    } else if (!ReadUserProfileFile(user, *UserData, &result)) {
      // Only a file that exists but cannot be read is set aside; a missing one just opens the
      // window.
      if (result == ProfileRead_Broken) SetAsideBrokenProfile(user);
      OpenUserWindow();
    } else {
      applied = true;
    }
  }

  if (applied) {
    _userdata_& u = *UserData;
    ReloadLanguage(u.LanguageID);
    ClearClubState(u);
    AgeAwardStatuses(u.Awards, cutoff, today);
    RemoveRestrictedAwards(u);
    u.AwdsCount = 0;
    u.krvcdg = -1;
    u.Zoomfaktor = 1;
    if (u.Cont.empty()) u.Cont = FindPatternEntryName(u.RazE);
    SetLogSource(*CurrentLogSource, u.logprogramid, u.PrefDB, u.logprogram, u.Server, u.UID, u.PWD, u.Database,
                 u.Table, u.ServerPort, 0);
    // Each entry that does not match sets the flag to 0, so the loop has to stop at the first
    // match or a later entry would undo the 1.
    for (const state& entry : Lists->BadNews) {
      if (entry.call == u.RazE) {
        u.BadNews = 1;
        std::string text = LangText("[messages]_email") + "\n\n" + ReplaceAll(entry.state, "°", "\n") + "\n\n" +
                           LangText("[messages]_email1");
        ShowMessage(LangText("[windows]_winerror"), text, MB_IconInformation, MB_Ok, 0);
        break;
      }
      u.BadNews = 0;
    }
  }

  // Both hooks are optional and run even when no profile was applied.
  if (Profile_Hooks.ApplyAwardSelection) Profile_Hooks.ApplyAwardSelection();
  if (Profile_Hooks.FillCreditsList) Profile_Hooks.FillCreditsList();
  return 0;
}
