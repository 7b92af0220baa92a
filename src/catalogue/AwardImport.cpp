// The import as a whole (order of the packs, progress, settings step) and the
// entries of the award-definition pack.
#include "catalogue/CatalogueInternal.h"

#include "foundation/CrashRecovery.h"
#include "foundation/DataPackReader.h"
#include "core/DataPackKinds.h"
#include "core/Language.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "qso/QsoAnalysis.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

CatalogueHooks Catalogue_Hooks;

namespace catalogue {

namespace {
std::string& EntryBuffer() {
  thread_local std::string buffer;
  return buffer;
}
}  // namespace

const std::string* ExtractEntry(zBinReader* pack, const char* name) {
  int64_t index = zBin_FindEntry(pack, name);
  if (index == 0) return nullptr;
  std::string& buffer = EntryBuffer();
  return zBin_ExtractInto(pack, index, buffer) ? &buffer : nullptr;
}

void ReleaseEntryBuffer() { std::string().swap(EntryBuffer()); }

namespace {
// A pack's file as it lies on disk: changed in place or replaced, it differs.
struct PackFile {
  dev_t device;
  ino_t inode;
  off_t size;
  int64_t modified, changed;  // nanoseconds
  bool operator==(const PackFile&) const = default;
};

std::optional<PackFile> PackFileOf(zBinReader* pack) {
  struct stat st;
  if (fstat(pack->fd, &st) != 0) return std::nullopt;
  auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
  return PackFile{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

std::optional<PackFile> CheckedWhole[3];  // by DataPack
}  // namespace

bool PackWhole(DataPack which, zBinReader* pack, bool rememberForImport) {
  std::optional<PackFile>& checked = CheckedWhole[which];
  const std::optional<PackFile> file = PackFileOf(pack);
  const bool known = !rememberForImport && file && checked == file;
  checked.reset();
  if (known) return true;
  const bool whole = DataPackWhole(pack, DataPackInfoOf(which).download, EntryBuffer());
  if (whole && rememberForImport) checked = file;
  return whole;
}

}  // namespace catalogue

using namespace catalogue;

std::string DataPackPassword() { return zBin_SitePassword(); }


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
// knows a pack is open, and closes it. A pack that does not open is skipped (false),
// and so is a damaged one: an entry that fails its CRC or its inflate, or that
// the file ends before, would leave its part of the records old or empty while
// the rest loads; nothing of such a pack is imported. A pack without the entries
// its kind requires (another kind's pack in its place), or with one of them
// empty, no JSON or not of the shape its import reads, is damaged as well.
// The pack's version becomes the one the program shows (club headers, DB_Date):
// the data actually loaded, also after a download and re-import.
bool WithPack(DataPack which, int progressWindow, void (*import)(zBinReader*, int)) {
  const char* file = DataPackInfoOf(which).file;
  zBinReader* pack = zBin_Open(Paths->DataDir + file, DataPackPassword());
  if (!pack) return false;
  if (!PackWhole(which, pack, false)) {
    zBin_Close(pack);
    return false;
  }
  {
    CrashRecoveryGuard guard(CrashRecovery_DataPack, file);
    if (auto version = PackVersionEntry(pack)) PackLocalVersion(which) = *version;
    import(pack, progressWindow);
  }
  zBin_Close(pack);
  return true;
}

// DB_Date follows the member pack's version; TVE is taken over from the file.
void UpdateSettingsFile() {
  nlohmann::ordered_json doc;
  if (!Settings_Load(doc) || !doc.contains("DB_Date")) return;
  doc["DB_Date"] = ProgramState->UED;
  if (doc.contains("TVE") && doc["TVE"].is_number()) ProgramState->TVE = doc["TVE"].get<int64_t>();
  Settings_Save(doc);
}

// Squared, the table holds clubs x longest row records, so a small entry with
// many rows and one long row could ask for gigabytes. Real tables hold a few
// thousand awards per club.
constexpr size_t kMaxAwardRecords = size_t(ClubCount) * 16384;

bool AwardTableFits(const std::vector<std::vector<panel>>& table) {
  size_t width = 0;
  for (const auto& row : table) width = std::max(width, row.size());
  const size_t rows = std::max(table.size(), size_t(ClubCount));
  if (width <= kMaxAwardRecords / rows) return true;
  std::fprintf(stderr, "awdn.json: an award table of %zu rows by %zu awards exceeds %zu records; the previous table is kept\n",
               table.size(), width, kMaxAwardRecords);
  return false;
}

}  // namespace

void ImportAwardPack(zBinReader* pack, int win) {
  std::vector<std::vector<panel>> table;
  if (ImportJsonEntry(pack, win, "awdn.json", table, "importing Awards...", 1) && AwardTableFits(table))
    Clubs->AwardPanels = std::move(table);
  SquareAwardTable(*Clubs);
  ImportJsonEntry(pack, win, "awards.json", Dictionaries->AwardTree, "importing Awards...Part 2", 1);
  ImportJsonEntry(pack, win, "FTAA.json", Dictionaries->FtaaDates, "", 1);
  ImportJsonEntry(pack, win, "ERCAA.json", Dictionaries->ErcaaDates, "", 1);
  ImportJsonEntry(pack, win, "UKPFX.json", Dictionaries->UkPrefixes, "", 1);
  ImportJsonEntry(pack, win, "YB.json", Dictionaries->YbPrefixes, "", 1);
}

int ImportAwardData(int win, std::vector<std::string>* unreadPacks) {
  SetProgress(win, 0);
  SetProgressMaximum(win, 34);
  ShowProgressText(win, "examin folders...");

  std::error_code ec;
  if (std::filesystem::is_directory(Paths->DataDir, ec)) Paths->DataDirChecked = 1;
  if (Paths->DataDirChecked == 0 && std::filesystem::create_directories(Paths->DataDir, ec)) {
    std::filesystem::create_directories(Paths->ZipDir, ec);
    std::filesystem::create_directories(Paths->LanguageDir, ec);
    Paths->DataDirChecked = 1;
  }

  const std::pair<DataPack, void (*)(zBinReader*, int)> packs[] = {
      {Pack_Awards, ImportAwardPack}, {Pack_Zones, ImportZonesPack}, {Pack_Members, ImportMemberPack}};
  for (const auto& [which, import] : packs)
    if (!WithPack(which, win, import) && unreadPacks) unreadPacks->push_back(DataPackInfoOf(which).file);
  ReleaseEntryBuffer();
  // The QSO analysis's caches and indexes were built on the reference data just replaced.
  QsoAnalysis_ReferenceDataChanged();

  UpdateSettingsFile();
  ApplyAwardSelection();
  ReadLanguageList();
  SetProgress(win, 0);
  HideSplash();
  return 0;
}

