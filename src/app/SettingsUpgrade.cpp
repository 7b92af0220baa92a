// Start-up upgrade of the settings file and the data folder (LoadSettings).
// Kept apart from the core's Settings.cpp: it uses the profile store and the
// window-geometry module, which lie above the core.
#include "controls/WindowGeometry.h"
#include "foundation/CrashRecovery.h"
#include "foundation/SiteConfig.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "profile/ProfileWindow.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "app/SettingsUpgrade.h"
#include "core/Settings.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using nlohmann::ordered_json;

namespace {

struct ErrorLogDefault {
  const char* key;
  int64_t gadget;
  int64_t awdsIndex;
};
const ErrorLogDefault kErrorLogDefaults[] = {
    {"Error Log CQ", Gadget_ErrorLogCq, 3}, {"Error Log ITU", Gadget_ErrorLogItu, 4}, {"Error Log States", Gadget_ErrorLogStates, 5}};

// Missing: an array of ten fill values. A shorter array is filled up to ten; a longer one stays.
void PadArrayToTen(ordered_json& doc, const char* key, const ordered_json& fill) {
  auto it = doc.find(key);
  if (it == doc.end()) {
    doc[key] = ordered_json::array();
    it = doc.find(key);
  }
  if (!it->is_array()) return;
  while (it->size() < 10) it->push_back(fill);
}

void AddTextIfMissing(ordered_json& doc, const char* key) {
  if (!doc.contains(key)) doc[key] = "";
}

const ordered_json* ObjectMember(const ordered_json& object, const std::string& key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_object() ? &*it : nullptr;
}

// A request (20-22) or a received award (30): the user's, whatever the catalogue lists.
bool IsUserState(const ordered_json& status) {
  if (!status.is_number_integer()) return false;
  const int64_t s = status.get<int64_t>();
  return (s >= AwardStatus_Requested && s <= AwardStatus_Requested2) || s == AwardStatus_Received;
}

// The position after the highest of the award's classes.
int64_t NextPosition(const ordered_json& classes) {
  int64_t last = 0;
  for (const auto& state : classes)
    if (const auto pos = state.find("pos"); pos != state.end() && pos->is_number_integer())
      last = std::max(last, pos->get<int64_t>());
  return last + 1;
}

// The catalogue's awards and classes of a club; a class that the stored member
// also holds keeps the user's status and date (worked marks too: applying the
// profile clears them, as for every club). The evaluation writes classes the
// catalogue need not list (fixed ladders, a family's bands under its key), and
// the catalogue drops classes: such a class stays while it is requested or
// received, after the catalogue's classes of its award, and goes otherwise.
ordered_json ClubAwardsFromCatalogue(const std::string& club, const ordered_json& stored) {
  const auto& tree = Dictionaries->AwardTree;
  const auto it = tree.find(club);
  ordered_json fresh = it == tree.end() ? ordered_json(_Awards{}) : ordered_json(it->second);
  const ordered_json* storedAwards = ObjectMember(stored, "Award");
  if (!storedAwards) return fresh;
  ordered_json& awards = fresh["Award"];
  for (const auto& [awardKey, storedAward] : storedAwards->items()) {
    const ordered_json* storedClasses = ObjectMember(storedAward, "Class");
    if (!storedClasses) continue;
    for (const auto& [classKey, old] : storedClasses->items()) {
      if (!old.is_object()) continue;
      const auto status = old.find("status");
      if (status == old.end() || !status->is_number_integer()) continue;
      const auto datum = old.find("datum");
      const ordered_json date = datum != old.end() && datum->is_string() ? *datum : ordered_json("");
      const auto award = awards.find(awardKey);
      if (award != awards.end()) {
        ordered_json& classes = (*award)["Class"];
        if (const auto state = classes.find(classKey); state != classes.end()) {
          (*state)["status"] = *status;
          (*state)["datum"] = date;
          continue;
        }
      }
      if (!IsUserState(*status)) continue;
      ordered_json& classes = awards[awardKey]["Class"];
      const int64_t pos = NextPosition(classes);
      classes[classKey] = ordered_json(_classes{status->get<int64_t>(), date.get<std::string>(), pos});
    }
  }
  return fresh;
}

}  // namespace

void UpgradeProfileDocument(ordered_json& doc, const std::string& retiredHost, const std::string& defaultHost) {
  if (!doc.is_object()) return;
  // 1. Retired application server.
  if (auto it = doc.find("AppServer"); it != doc.end() && it->is_string() && !retiredHost.empty() &&
                                        it->get_ref<const std::string&>() == retiredHost)
    *it = defaultHost;
  // 2.-5. Members added and removed over the versions.
  AddTextIfMissing(doc, "DownloadID");
  AddTextIfMissing(doc, "Grid");
  doc.erase("DMCNr");
  for (const char* key : {"FT8DMCNr", "ERCNr", "AGBNr", "BCSNr", "YB6DXCNr", "FT4DMCNr"}) AddTextIfMissing(doc, key);
  // 6. Error-log options keep their state; their gadget numbers are fixed.
  if (auto it = doc.find("Error"); it == doc.end()) {
    ordered_json error = ordered_json::object();
    for (const auto& d : kErrorLogDefaults)
      error[d.key] = ordered_json(statu{d.gadget, 0, d.awdsIndex});
    doc["Error"] = std::move(error);
  } else if (it->is_object()) {
    for (const auto& d : kErrorLogDefaults) {
      auto entry = it->find(d.key);
      if (entry != it->end() && entry->is_object()) (*entry)["GadgetID"] = d.gadget;
    }
  }
  // 7.-9., 11. Per-club arrays.
  PadArrayToTen(doc, "SWL", 0);
  PadArrayToTen(doc, "checked", 0);
  PadArrayToTen(doc, "imgNewAwards", 87695984);  // placeholder; applying the profile sets the real image
  // 10. Clubs whose awards were dropped.
  auto awards = doc.find("Awards");
  if (awards != doc.end() && awards->is_object())
    for (const char* key : {"MDG30", "BDM", "DMC", "SIM31"}) awards->erase(key);
  PadArrayToTen(doc, "newAwards", "");
  // 12.-13. These clubs' class lists follow the catalogue at every start.
  awards = doc.find("Awards");
  if (awards != doc.end() && awards->is_object()) {
    auto refresh = [&](const char* club) {
      ordered_json& member = (*awards)[club];
      member = ClubAwardsFromCatalogue(club, member);
    };
    if (awards->contains("FT8DMC")) refresh("FT8DMC");
    for (const char* club : {"ERC", "AGB", "BCS", "YB6DXC", "FT4DMC"}) refresh(club);
  }
  // Passwords of older files were stored in clear: seal them on this rewrite.
  ProtectDocumentSecrets(doc);
}

int LoadSettings() {
  // 1. The settings file.
  std::string previous = ProgramState->SWV;
  ordered_json doc;
  if (!Settings_Load(doc) || !doc.contains("SW_Version")) {
    CreateDefaultSettings();
  } else {
    const auto& recorded = doc["SW_Version"];
    previous = recorded.is_string() ? recorded.get<std::string>() : std::string();
    if (!doc.contains("DB_Date") || doc["DB_Date"] != ProgramState->UED) doc["DB_Date"] = ProgramState->UED;
    if (ProgramState->SWV != previous) {
      doc["SW_Version"] = ProgramState->SWV;
      doc["SW_Date"] = ProgramState->SWDate;
    }
    doc["TVE"] = doc.contains("TVE") ? ProgramState->TVE : 0;
    Settings_Save(doc);
  }

  // 2.-7. The data folder; a fault here is recovered by the crash handler.
  CrashRecoveryGuard guard(CrashRecovery_Format);
  const std::string& dataDir = Paths->DataDir;

  // 3. Obsolete award pack.
  struct stat st {};
  if (lstat((dataDir + "awd.zBin").c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    DeleteDataFile(dataDir, "awd.zBin");

  // 4. Stored geometry of versions before 2.3.0 does not fit the windows any more.
  if (IsOlderVersion(previous, "2.3.0")) {
    Resize_ForgetWindow(0, 0);
    Resize_ForgetWindow(1, 0);
  }

  // 6. Profile files. Those of versions before 2.5.20 are not upgraded but removed; an
  // empty or damaged "SW_Version" records no version, so nothing is removed for it.
  const bool dropProfiles = IsRecordedVersion(previous) && IsOlderVersion(previous, "2.5.20");
  const std::string retiredHost = SiteConfig_String("RetiredAppServerHost");
  const std::string defaultHost = SiteConfig_String("DefaultAppServerHost");
  for (const ProfileDirEntry& entry : ListProfileFiles(dataDir)) {
    CrashRecovery_InHand(entry.name.c_str());
    if (entry.stray || dropProfiles) {
      DeleteDataFile(dataDir, entry.name);
      continue;
    }
    ordered_json profile;
    if (!LoadProfileDocument(dataDir + entry.name, profile)) continue;  // left for the profile code to meet
    UpgradeProfileDocument(profile, retiredHost, defaultHost);
    SaveTextFileAtomic(dataDir + entry.name, DumpDocument(profile));
  }
  CrashRecovery_InHand(nullptr);
  return 0;
}
