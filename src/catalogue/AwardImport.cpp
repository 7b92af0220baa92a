// The import as a whole (order of the packs, progress, settings step) and the
// entries of the award-definition pack.
#include "catalogue/CatalogueInternal.h"

#include "foundation/CrashRecovery.h"
#include "foundation/DataPackReader.h"
#include "core/Language.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

CatalogueHooks Catalogue_Hooks;

namespace catalogue {

void ShowProgressText(int progressWindow, const std::string& text) {
  if (Catalogue_Hooks.ProgressText) Catalogue_Hooks.ProgressText(progressWindow, text);
}
void SetProgress(int progressWindow, int64_t state) {
  if (Catalogue_Hooks.ProgressState) Catalogue_Hooks.ProgressState(progressWindow, state);
}
void PollEvents() {
  if (Catalogue_Hooks.PollEvents) Catalogue_Hooks.PollEvents();
}

std::optional<std::string> ExtractEntry(zBinReader* pack, const char* name) {
  int64_t index = zBin_FindEntry(pack, name);
  if (index == 0) return std::nullopt;
  return zBin_ExtractToMemory(pack, index);
}

}  // namespace catalogue

using namespace catalogue;

std::string DataPackPassword() { return zBin_SitePassword(); }

std::string TomorrowDate() { return FormatDate("%yyyy%mm%dd", DateNow() + 86400); }

namespace {

// Award table rows all as long as the longest row, and at least one row per club,
// so that every [club, index] up to award_max addresses a record.
void SquareAwardTable(ClubData& clubs) {
  if (clubs.AwardPanels.size() < ClubCount) clubs.AwardPanels.resize(ClubCount);
  size_t width = 0;
  for (auto& row : clubs.AwardPanels) width = std::max(width, row.size());
  for (auto& row : clubs.AwardPanels) row.resize(width);
  ProgramState->award_max = static_cast<int64_t>(width) - 1;
}

// Opens one pack of the data folder, runs its import while the crash handler
// knows a pack is open, and closes it. A pack that does not open is skipped.
void WithPack(const char* file, int progressWindow, void (*import)(zBinReader*, int)) {
  zBinReader* pack = zBin_Open(Paths->DataDir + file, DataPackPassword());
  if (!pack) return;
  {
    CrashRecoveryGuard guard(CrashRecovery_DataPack, file);
    import(pack, progressWindow);
  }
  zBin_Close(pack);
}

// DB_Date follows the member pack's version; TVE is taken over from the file.
void UpdateSettingsFile() {
  nlohmann::ordered_json doc;
  if (!Settings_Load(doc) || !doc.contains("DB_Date")) return;
  doc["DB_Date"] = ProgramState->UED;
  if (doc.contains("TVE") && doc["TVE"].is_number()) ProgramState->TVE = doc["TVE"].get<int64_t>();
  Settings_Save(doc);
}

}  // namespace

void ImportAwardPack(zBinReader* pack, int win) {
  ImportJsonEntry(pack, win, "awdn.json", Clubs->AwardPanels, "importing Awards...", 1);
  SquareAwardTable(*Clubs);
  ImportJsonEntry(pack, win, "awards.json", Dictionaries->AwardTree, "importing Awards...Part 2", 1);
  ImportJsonEntry(pack, win, "FTAA.json", Dictionaries->FtaaDates, "", 1);
  ImportJsonEntry(pack, win, "ERCAA.json", Dictionaries->ErcaaDates, "", 1);
  ImportJsonEntry(pack, win, "UKPFX.json", Dictionaries->UkPrefixes, "", 1);
  ImportJsonEntry(pack, win, "YB.json", Dictionaries->YbPrefixes, "", 1);
}

int ImportAwardData(int win) {
  SetProgress(win, 0);
  if (Catalogue_Hooks.ProgressMaximum) Catalogue_Hooks.ProgressMaximum(win, 34);
  ShowProgressText(win, "examin folders...");

  std::error_code ec;
  if (std::filesystem::is_directory(Paths->DataDir, ec)) Paths->DataDirChecked = 1;
  if (Paths->DataDirChecked == 0 && std::filesystem::create_directories(Paths->DataDir, ec)) {
    std::filesystem::create_directories(Paths->ZipDir, ec);
    std::filesystem::create_directories(Paths->LanguageDir, ec);
    Paths->DataDirChecked = 1;
  }

  WithPack("awdn.zBin", win, ImportAwardPack);
  WithPack("zones.zBin", win, ImportZonesPack);
  WithPack("krvmdb2.zBin", win, ImportMemberPack);
  if (Catalogue_Hooks.ReferenceDataChanged) Catalogue_Hooks.ReferenceDataChanged();

  UpdateSettingsFile();
  ApplyAwardSelection();
  ReadLanguageList();
  SetProgress(win, 0);
  if (Catalogue_Hooks.HideSplash) Catalogue_Hooks.HideSplash();
  return 0;
}

