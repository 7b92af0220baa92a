// Data-pack and language version check.
#include "catalogue/CatalogueInternal.h"

#include "foundation/DataPackReader.h"
#include "core/Constants.h"
#include "core/Language.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "net/ServerDownloads.h"
#include "profile/Profile.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

const DataPackInfo PackTable[] = {
    {"awdn.zBin", "awdn", 2, 0, "Without it no award can be checked."},
    {"zones.zBin", "zones", 24, 0, "Without it the checks lack the zones, locators, DXCC entities and areas of the contacts."},
    {"krvmdb2.zBin", "krvmdb2", 0, 10, "Without it the checks lack the club members, sanctions and award managers."},
};

const std::string& ServerVersion(DataPack pack) {
  switch (pack) {
    case Pack_Awards: return ProgramState->AwardInt;
    case Pack_Zones: return ProgramState->ZoneInt;
    default: return ProgramState->UEDInt;
  }
}

// Per pack: why the server's copy was not taken by the last check, when the
// local pack could not be read either; the start-up's message about the packs
// the import cannot read says it with them (UnreadPacksMessage).
std::string NotTaken[3];

// How the server's copy of a pack was not taken, after "... from the server ".
std::string NotTakenReason(PackDownload d, const std::string& why) {
  if (d == PackDownload_Refused) return "was refused: " + why;
  if (d == PackDownload_NotOnServer) return "could not be fetched: the server does not have it";
  return "could not be fetched: the transfer broke off or ran too long";
}

// New language files when a program update has been started.
void RefreshLanguageFiles(int win) {
  DownloadLanguageFiles("language.txt", 0);
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Paths->LanguageDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".lan") files.push_back(it->path().filename().string());
  int64_t n = static_cast<int64_t>(files.size());
  if (win == Window_Splash) {
    catalogue::SetProgressMaximum(win, n);
    catalogue::SetProgress(win, n);
  }
  int fresh = 0;
  for (const std::string& f : files) {
    if (DownloadLanguageFiles(f, 0)) ++fresh;
    --n;
    if (win == Window_Splash) catalogue::SetProgress(win, n);
  }
  if (fresh > 0) LoadLanguage();
}

}  // namespace

std::string& catalogue::PackLocalVersion(DataPack pack) {
  switch (pack) {
    case Pack_Awards: return ProgramState->AwardDate;
    case Pack_Zones: return ProgramState->ZoneDate;
    default: return ProgramState->UED;
  }
}

std::optional<std::string> catalogue::PackVersionEntry(zBinReader* reader) {
  int64_t index = zBin_FindEntry(reader, "version");
  auto block = index ? zBin_ExtractToMemory(reader, index) : std::nullopt;
  if (!block) return std::nullopt;
  return block->substr(0, static_cast<size_t>(std::max<int64_t>(0, zBin_EntrySize(reader, index))));
}

const DataPackInfo& DataPackInfoOf(DataPack pack) { return PackTable[pack]; }

int64_t PackVersionValue(std::string_view text) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return 0;
  return v;
}

int64_t PackAgeLimit(DataPack pack, int64_t now) {
  const DataPackInfo& info = PackTable[pack];
  if (info.months == 0) return now - int64_t{info.days} * 86400;
  // Date values are local calendar fields counted like UTC, so gmtime splits them.
  time_t t = static_cast<time_t>(now);
  struct tm f {};
  gmtime_r(&t, &f);
  int year = f.tm_year + 1900;
  int month = f.tm_mon + 1 - info.months;
  while (month < 1) {
    month += 12;
    --year;
  }
  static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int last = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return MakeDate(year, month, std::min(f.tm_mday, last), f.tm_hour, f.tm_min, f.tm_sec);
}

bool PackNeedsDownload(DataPack pack, std::string_view localVersion, std::string_view serverVersion, int64_t now) {
  int64_t local = PackVersionValue(localVersion);
  return PackVersionValue(serverVersion) > local || local < PackAgeLimit(pack, now);
}

int CheckDataPacks(int win, int reimport) {
  const CatalogueHooks& h = Catalogue_Hooks;
  bool recordRead = false;
  int result = CheckServerVersions(&recordRead);
  if (result != 0) RefreshLanguageFiles(win);

  bool replaced = false;
  std::string told;  // the packs whose server copy was not taken, for the user
  for (DataPack pack : {Pack_Awards, Pack_Zones, Pack_Members}) {
    const DataPackInfo& info = PackTable[pack];
    NotTaken[pack].clear();
    // A pack the import would skip (it does not open, an entry fails its CRC or
    // its inflate, it lacks an entry its kind requires or holds one not of its
    // shape) or without a version is fetched as a missing one is.
    std::optional<std::string> version;
    if (zBinReader* reader = zBin_Open(Paths->DataDir + info.file, DataPackPassword())) {
      if (catalogue::PackWhole(pack, reader, true)) version = catalogue::PackVersionEntry(reader);
      zBin_Close(reader);
    }
    if (version) catalogue::PackLocalVersion(pack) = *version;
    if (version && !PackNeedsDownload(pack, *version, ServerVersion(pack), DateNow())) continue;
    std::string why;
    const PackDownload d = DownloadDataPack(win, info.download, &why);
    replaced = replaced || d == PackDownload_Replaced;
    // A server without the pack is said to the update button when the checks
    // lack it: the "No award can be checked" box sends the user there. At
    // start-up the box about the packs the import cannot read names the pack,
    // and a server that could not give its version record has said so.
    const bool lacking = d == PackDownload_NotOnServer && !version && reimport && recordRead;
    if (d != PackDownload_Refused && d != PackDownload_Failed && !lacking) continue;
    // The pack in the data folder stays. Whole, it goes on serving the checks
    // (and the results on screen stay); else the checks lack it. A blank line
    // parts the packs named.
    const std::string line = std::string(told.empty() ? "" : "\n") + "The data file " + info.file + " from the server " +
                             NotTakenReason(d, why) + ".\n";
    if (version)
      told += line + "The " + info.file + " you have stays in use.\n";
    else if (reimport)
      told += line + info.lacks + "\n";
    else
      NotTaken[pack] = "The server's copy " + NotTakenReason(d, why) + ".";
  }
  catalogue::ReleaseEntryBuffer();

  // Only a pack that replaced the local one changes the data: then the results
  // read from the award table go before the import replaces it. A refused or
  // failed download leaves the results and their check database as they were.
  if (reimport && replaced) {
    if (h.ResetMainWindow) h.ResetMainWindow();
    ImportAwardData(win);
    ApplyUserProfile();
    // The results went with the packs replaced beside the one named.
    if (!told.empty()) told += "\nThe other data files were brought up to date: open your log again for its results.\n";
  }
  if (!told.empty()) ShowMessage(LangText("[windows]_winerror"), told + LangText("[messages]_msgcrc322"), 48, 0, 256);
  if (reimport && h.EnableUpdateButton) h.EnableUpdateButton();
  return result;
}

std::string UnreadPacksMessage(const std::vector<std::string>& unreadPacks) {
  std::string text;
  for (DataPack pack : {Pack_Awards, Pack_Zones, Pack_Members}) {
    const DataPackInfo& info = PackTable[pack];
    if (std::find(unreadPacks.begin(), unreadPacks.end(), info.file) == unreadPacks.end()) continue;
    text += "The data file " + std::string(info.file) + " cannot be read.\n";
    if (!NotTaken[pack].empty()) text += NotTaken[pack] + "\n";
    text += std::string(info.lacks) + "\n";
  }
  return text.empty() ? text : text + LangText("[messages]_msgcrc322");
}
