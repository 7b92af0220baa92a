#pragma once
// Award catalogue and reference data: the start-up check of the data packs'
// versions and the import of the award table, the class tree, zone and region
// data, reference lists, member lists, sanctions and managers into the global
// records (core/GlobalRecords.h).
#include "core/Structures.h"
#include "core/XmlList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct zBinReader;

// ---------------------------------------------------------------- hooks
// Services of the user interface and the network client. Unset hooks do
// nothing (tests and tools run the import without windows).
struct CatalogueHooks {
  // Progress of the import and the check: window 3 = splash window, otherwise the main window.
  void (*ProgressText)(int progressWindow, const std::string& text) = nullptr;
  void (*ProgressState)(int progressWindow, int64_t state) = nullptr;
  void (*ProgressMaximum)(int progressWindow, int64_t maximum) = nullptr;
  void (*PollEvents)() = nullptr;  // one non-blocking event poll
  void (*HideSplash)() = nullptr;
  // Message box (title, text, icon, buttons, default button) -> button id.
  int (*ShowMessage)(const std::string& title, const std::string& text, int style1, int style2,
                     int style3) = nullptr;
  // Network client: the version record (0, or 2 when a program update was started),
  // one language file (1 when a fresh copy was installed), one data pack (1 after a good download).
  int (*CheckServerVersions)() = nullptr;
  int (*DownloadLanguageFiles)(const std::string& fileName, int mode) = nullptr;
  int (*DownloadDataPack)(int progressWindow, const std::string& packName) = nullptr;
  // Item bar: re-enable the update button.
  void (*EnableUpdateButton)() = nullptr;
  // Main window: the results of the last check go before a re-import replaces
  // the award table they are read from (as after a profile save).
  void (*ResetMainWindow)() = nullptr;
  // Profile: make the current profile apply again after a re-import.
  int (*ApplyUserProfile)() = nullptr;
  // QSO analysis: the reference data was refilled, so its caches and indexes are stale.
  void (*ReferenceDataChanged)() = nullptr;
};
extern CatalogueHooks Catalogue_Hooks;

// Data-pack password (site setting "DataPackPassword").
std::string DataPackPassword();

// ---------------------------------------------------------------- import
// Imports the three packs of Paths->DataDir into the global records, then the
// settings step, the award selection and the language list. Returns 0. A pack
// that does not open or is damaged (an entry fails its CRC or its inflate, or it
// lacks an entry its kind requires, DataPackKinds.h) is skipped whole; its file
// name goes to unreadPacks when given.
int ImportAwardData(int progressWindow, std::vector<std::string>* unreadPacks = nullptr);

// The three packs one by one on an open reader (used by ImportAwardData and tests).
void ImportAwardPack(zBinReader* pack, int progressWindow);
void ImportZonesPack(zBinReader* pack, int progressWindow);
void ImportMemberPack(zBinReader* pack, int progressWindow);


// ---------------------------------------------------------------- XML lists
// The error text of a document that did not parse, "" when nothing is to be shown.
std::string XmlErrorText(const XmlList& doc);
// Shows XmlErrorText in an error box when it is not empty. Returns 0.
int ShowXmlError(const XmlList& doc);

// ---------------------------------------------------------------- version check
enum DataPack : int { Pack_Awards = 0, Pack_Zones = 1, Pack_Members = 2 };
struct DataPackInfo {
  const char* file;      // in Paths->DataDir
  const char* download;  // download name
  int months;            // age limit in calendar months (0: use days)
  int days;
  // What the checks miss without the pack. Plain English: the server's language
  // files have no text for it, and a missing key reads as "".
  const char* lacks;
};
const DataPackInfo& DataPackInfoOf(DataPack pack);

// A version text as a number; not a number or empty: 0.
int64_t PackVersionValue(std::string_view text);
// now minus the pack's age limit (calendar months clamp the day to the month's end).
int64_t PackAgeLimit(DataPack pack, int64_t now);
// Download when the server is newer or the local pack is older than its limit.
bool PackNeedsDownload(DataPack pack, std::string_view localVersion, std::string_view serverVersion, int64_t now);

// Checks the server versions and the packs' versions and ages, downloads what is
// outdated, missing or damaged, and re-imports after a download when reimport is set.
// Returns 2 when a program update was started, else 0.
int CheckDataPacks(int progressWindow, int reimport);

// The message for the packs the import could not read (file names as
// ImportAwardData lists them): each pack named with what the checks lack
// without it. "" when every pack was read.
std::string UnreadPacksMessage(const std::vector<std::string>& unreadPacks);

// ---------------------------------------------------------------- selection, managers
// Copies the profile's award selection (UserData->Status) into the award table.
int ApplyAwardSelection();

// Splits, labels and reduces the manager list read from the member pack.
void PrepareManagers(std::vector<man>& managers, const std::vector<club_stroked>& stroked);

// Connects the catalogue to the windows (progress, message boxes, event poll,
// splash), the profile code and the profile's award-selection hook. The network
// client fills the download hooks; the app fills EnableUpdateButton.
void Catalogue_Install();
