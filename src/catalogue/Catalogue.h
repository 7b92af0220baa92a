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
// The update command's calls into the main window, which the user interface
// owns: it sits above the catalogue (the app links both), so the catalogue
// cannot call it. The app fills them at start-up (InstallServices); an unset
// one is skipped, so the catalogue's tests run without a main window.
struct CatalogueHooks {
  // The results of the last check go before a re-import replaces the award
  // table they are read from (as after a profile save); only a download that
  // replaced a pack brings a re-import.
  void (*ResetMainWindow)() = nullptr;
  // The update button, disabled while the command runs, is enabled again.
  void (*EnableUpdateButton)() = nullptr;
};
extern CatalogueHooks Catalogue_Hooks;

// Data-pack password (site setting "DataPackPassword").
std::string DataPackPassword();

// ---------------------------------------------------------------- import
// Imports the three packs of Paths->DataDir into the global records, then the
// settings step, the award selection and the language list. Returns 0. A pack
// that does not open or is damaged (an entry fails its CRC or its inflate, or it
// lacks an entry its kind requires or holds one not of its shape,
// DataPackKinds.h) is skipped whole; its file name goes to unreadPacks when given.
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
// outdated, missing or damaged, and, when reimport is set, re-imports when a
// download replaced a pack. A server's pack that was refused, or whose
// transfer failed, is named in one message with what became of it: the local
// pack stays in use when it is whole (the results on screen stay with it);
// else, with reimport, what the checks lack, and at start-up
// UnreadPacksMessage says it. With reimport, the same message names a pack the
// checks lack that a server, which gave its version record, does not have.
// Returns 2 when a program update was started, else 0.
int CheckDataPacks(int progressWindow, int reimport);

// The message for the packs the import could not read (file names as
// ImportAwardData lists them): each pack named with why the server's copy was
// not taken by the last CheckDataPacks, if it was not, and what the checks
// lack without it. "" when every pack was read.
std::string UnreadPacksMessage(const std::vector<std::string>& unreadPacks);

// ---------------------------------------------------------------- selection, managers
// Copies the profile's award selection (UserData->Status) into the award table.
int ApplyAwardSelection();

// Splits, labels and reduces the manager list read from the member pack.
void PrepareManagers(std::vector<man>& managers, const std::vector<club_stroked>& stroked);

// Connects the profile's award-selection hook to the catalogue.
void Catalogue_Install();
