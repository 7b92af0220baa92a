/*
 * Builds the global records the rest of the program works on and fills in their starting values.
 * CreateDataRecords frees the previous set and rebuilds it; the other constructors each return one
 * heap record, owned by the global pointer that receives it. The paths come from the environment
 * and the name of the running program, and their folders are made along the way. CreateUserData is
 * the one constructor here that reads another record, so Dictionaries must be in place before it
 * runs. The remaining functions look up an award, form profile keys and refill a log source in
 * place.
 */
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"
#include "core/Structures.h"
#include "core/Language.h"
#include "core/ProgramVersion.h"
#include "core/Utilities.h"
#include "core/WaeEntities.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

AppPaths* Paths = nullptr;
AppLists* Lists = nullptr;
AppDictionaries* Dictionaries = nullptr;
ClubData* Clubs = nullptr;
_userdata_* UserData = nullptr;
_program_* ProgramState = nullptr;
LogSource* CurrentLogSource = nullptr;
LogSource* StandardLogSource = nullptr;
ApplicationDraft* PendingApplication = nullptr;


namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset, so the fallback applies to both cases.
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

// An empty path becomes "/", the root folder.
std::string withSlash(std::string p) {
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

// Base name of the running program file without its extension.
std::string programBaseName() {
  fs::path exe = ExecutablePath();
  if (exe.empty()) return "Trophycheck";
  return exe.stem().string();
}

void makeFolder(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  // HasSubfolder also returns 0 for an existing folder without sub-folders; create_directories
  // then simply finds it there.
  if (!HasSubfolder(f)) {
    std::error_code ec;
    fs::create_directories(f, ec);  // an existing folder is no error; failures show up at the writers
  }
}

}  // namespace

int HasSubfolder(const std::string& folder) {
  std::error_code ec;
  // A missing or unreadable folder sets ec and ends the loop at once, so the answer is 0 and no
  // exception is thrown.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) return 1;
  return 0;
}

panel* AwardPanel(ClubData& clubs, int64_t club, int64_t index) {
  // Negative indexes must be rejected before the casts, which would turn them into huge unsigned
  // values. Rows may differ in length, so index is checked against its own row below.
  if (club < 0 || index < 0 || static_cast<uint64_t>(club) >= clubs.AwardPanels.size()) return nullptr;
  auto& row = clubs.AwardPanels[static_cast<size_t>(club)];
  if (static_cast<uint64_t>(index) >= row.size()) return nullptr;
  // The pointer goes into the vector itself and becomes invalid once the row or the table is
  // resized or rebuilt.
  return &row[static_cast<size_t>(index)];
}

std::string ProfileAwardKey(int64_t club, const std::string& code) {
  return club == Club_CDG || club == Club_NDG ? GetField(code, 2, "-") : code;
}

AppPaths* CreateAppPaths() {
  auto* p = new AppPaths();
  std::string home = envOr("HOME", "/tmp");
  p->HomeDir = withSlash(home);
  // With HOME "/home/op" and no XDG_DATA_HOME, DataDir becomes "/home/op/.local/share/KRV/".
  std::string dataRoot = envOr("XDG_DATA_HOME", withSlash(home) + ".local/share");
  p->DataDir = withSlash(dataRoot) + "KRV/";
  makeFolder(p->DataDir);
  p->LanguageDir = p->DataDir + "language/";
  makeFolder(p->LanguageDir);
  p->ZipDir = p->DataDir + "zip/";
  makeFolder(p->ZipDir);
  p->TempDir = withSlash(envOr("TMPDIR", "/tmp"));
  // The name follows the program file: an executable "check.bin" uses "check.json", so a renamed
  // program reads a different settings file.
  p->SettingsFile = p->DataDir + programBaseName() + ".json";
  p->DataDirChecked = 0;
  p->Quit = 0;
  return p;
}

AppLists* CreateAppLists() { return new AppLists(); }

AppDictionaries* CreateAppDictionaries() {
  auto* d = new AppDictionaries();
  for (const WaeOnlyEntity& w : WaeOnlyEntities) {
    d->SpecialPrefixes[w.wae] = w.dxcc;
    d->SpecialPrefixMarks[w.wae] = std::string("*") + w.wae;
  }
  const char* regions[][2] = {{"R01", "VB"}, {"R02", "AN"}, {"R03", "OV"}, {"R04", "WV"},
                              {"R05", "LI"}, {"R06", "LG"}, {"R07", "NA"}, {"R08", "HT"},
                              {"R09", "BW"}, {"R10", "LX"}, {"R11", "BR"}};
  for (auto& r : regions) d->RegionCodes[r[0]] = r[1];
  return d;
}

ClubData* CreateClubData() {
  auto* c = new ClubData();
  const char* codes[ClubCount] = {"KRV", "CDG", "NDG", "BCS", "YB6DXC", "30MDG", "FT8DMC", "ERC", "AGB", "FT4DMC"};
  // KRV alone gets an empty code2; for the other clubs both codes are equal.
  for (int i = 0; i < ClubCount; ++i) c->ClubCodes[i] = {codes[i], i == Club_KRV ? "" : codes[i]};
  return c;
}

_userdata_* CreateUserData() {
  auto* u = new _userdata_();
  u->AutoExclude = 1;
  u->logprogramid = LogType_None;
  u->ServerPort = 3306;
  // A new profile speaks the language of the locale.
  u->Language = GetDefaultLanguage();
  u->LanguageID = GetWindowsLanguageCode();
  // 0 is a valid club index, so "no club" has to be -1.
  u->krvcdg = -1;
  int64_t grey = 0;
  if (Dictionaries) {
    auto it = Dictionaries->ImageNumbers.find("CheckGrey");
    if (it != Dictionaries->ImageNumbers.end()) grey = it->second.Image;
    // This is a copy, so changes to the user's awards leave the catalogue tree untouched. Within
    // CreateDataRecords the dictionaries are new and hold neither tree nor images, so Awards
    // starts empty and grey stays 0.
    u->Awards = Dictionaries->AwardTree;
  }
  u->imgNewAwards.fill(grey);
  u->Zoomfaktor = 1;
  return u;
}

// OSVersion, OSMajorVersion and SWDate come from the system-information and date
// utilities; start-up fills them right after this constructor.
_program_* CreateProgramState() {
  auto* s = new _program_();
  s->OSMajorVersion = 10;
  s->title = "Trophycheck (64) V";
  s->SWV = ProgramVersion;
  s->MADiplome = 894;
  s->Clubs = 9;
  s->Awds = 1160;
  s->ca = 4151;
  s->man = 39;
  s->manVer = "0";
  s->manVerInt = "-1";
  s->swl = -1;
  s->block = 1;
  return s;
}

LogSource* CreateLogSource() {
  auto* l = new LogSource();
  l->Port = 3306;
  l->LogType = LogType_None;
  return l;
}

void SetLogSource(LogSource& s, int64_t logType, const std::string& file, const std::string& program,
                  const std::string& server, const std::string& user, const std::string& password,
                  const std::string& database, const std::string& table, int64_t port, int64_t operatingSeconds) {
  s.LogType = logType;
  s.File = file;
  s.ProgramName = program;
  s.Server = server;
  s.User = user;
  s.Password = password;
  s.Database = database;
  s.Table = table;
  s.Port = port;
  s.OperatingSeconds = operatingSeconds;
  // The array has a fixed size, one text per club, so the texts are emptied and not removed.
  for (auto& t : s.TabStates) t.clear();
}

void ResetLogSource(LogSource& s) { SetLogSource(s, LogType_None, "", "", "", "", "", "", "", 3306, 0); }

void CreateDataRecords() {
  // Deleting a null pointer does nothing, so the first call works too. On a later call, any
  // pointer or reference kept into the old records dangles.
  delete Paths;
  delete Lists;
  delete Dictionaries;
  delete Clubs;
  delete UserData;
  delete ProgramState;
  delete CurrentLogSource;
  delete StandardLogSource;
  Paths = CreateAppPaths();
  Lists = CreateAppLists();
  Dictionaries = CreateAppDictionaries();
  Clubs = CreateClubData();
  // Has to follow the new Dictionaries: CreateUserData tests that pointer only for null and would
  // otherwise read the deleted record.
  UserData = CreateUserData();
  ProgramState = CreateProgramState();
  CurrentLogSource = CreateLogSource();
  StandardLogSource = CreateLogSource();
  // Unlike the others, the draft is kept when the records are rebuilt, so pointers to it stay
  // valid and its content survives.
  if (!PendingApplication) PendingApplication = new ApplicationDraft();
}
