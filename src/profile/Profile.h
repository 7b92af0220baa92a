#pragma once
// User profiles: the per-call-sign profile record and its file, applying a
// profile at start-up, the membership refresh of every profile file, and the
// profile window (window 1) with its form, save and delete.
#include "core/Structures.h"

#include <nlohmann/json.hpp>
#include <string>

// ---------------------------------------------------------------- profile file
// Why a profile file could not be read.
enum ProfileReadResult : int {
  ProfileRead_Ok = 1,
  ProfileRead_Missing = 0,      // no file for this call sign
  ProfileRead_BadCall = -1,     // the call sign is not one: no file name is formed
  ProfileRead_Broken = -2,      // not JSON, truncated, or its root is no object
};

// Fills record from the profile file of call: the record is cleared first, a
// member the file lacks (or holds with another type) leaves its field 0 or "".
// The stored call sign must be a valid call of this file; otherwise the call
// of the file name takes its place, and ZizIreri is always recomputed from it.
// Protected passwords come back clear. Returns 1, or 0 leaving record as it was.
int ReadUserProfileFile(const std::string& call, _userdata_& record, ProfileReadResult* result = nullptr);
// Writes the whole record to its file (data folder + file-name form of RazE +
// ".json") with the passwords protected, through a temporary file. 0 when RazE
// is not a call sign or the write failed.
int WriteUserProfileFile(const _userdata_& record);
// Writes the current UserData over its profile file. Only the profile window's
// Save makes a profile file: one that is gone (deleted in the profile window)
// is not made again. 0 when there is no such file or the write failed.
int UpdateUserProfileFile();

// The JSON form written to a profile file (passwords protected).
nlohmann::ordered_json UserDataToJson(const _userdata_& record);
// Seals clear "ProxyPass" and "PWD" members of a profile document in place.
void ProtectDocumentSecrets(nlohmann::ordered_json& doc);
// Compact UTF-8 text of a document; invalid UTF-8 is replaced, never thrown.
std::string DumpDocument(const nlohmann::ordered_json& doc);

// ---------------------------------------------------------------- membership refresh
// Updates the club numbers and listener flags of one profile document from the
// member lists (sorted in place by call). tomorrow: "yyyymmdd".
void RefreshProfileDocument(nlohmann::ordered_json& doc, ClubData& clubs, const std::string& tomorrow);
// Runs RefreshProfileDocument over every profile file of the data folder. Returns 0.
int RefreshMembershipData();

// ---------------------------------------------------------------- applying
// Makes the profile named by the settings key "User" current (start-up, after
// Save, after a pack update); opens the profile window when there is none.
int ApplyUserProfile();
// Clears statuses 10-12 and ages requests older than cutoff ("yyyymmdd").
void AgeAwardStatuses(std::map<std::string, _Awards>& awards, const std::string& cutoff, const std::string& today);
// Stores source as the profile's standard log: every field but the file
// (PrefDB), which the profile window's form holds.
void SetProfileStandardLog(_userdata_& record, const LogSource& source);
// Removes the restricted KRV awards the call sign may not hold.
void RemoveRestrictedAwards(_userdata_& record);

// ---------------------------------------------------------------- hooks
// Calls into the libraries above the profile, which link it and so cannot be
// linked by it: the catalogue (award selection), the user interface (credits,
// main-window reset, the log-source dialogs of the profile window's log tab)
// and the app (retranslation). The app fills them at start-up
// (InstallServices, the catalogue's own through Catalogue_Install); an unset
// one is skipped, so the profile's tests run without those layers.
struct ProfileHooks {
  void (*ApplyAwardSelection)() = nullptr;  // catalogue: award table <- Status map
  void (*FillCreditsList)() = nullptr;      // user interface: the About window's credits
  void (*RetranslateUI)(const std::string& code) = nullptr;  // app: every window in the new language
  void (*ResetMainWindow)() = nullptr;   // user interface: main window back to "no log loaded" after a save
  void (*ReadDsnList)() = nullptr;       // user interface: refills Lists->DsnList
  void (*ListMySqlDatabases)() = nullptr;  // the password left: the lists of the MySQL fields
  void (*ListMySqlTables)() = nullptr;     // a database chosen: its tables
  // A profile's MySQL source in the fields: the lists, its database and table
  // ("table|ids") selected when they come (the server is asked on a worker).
  void (*ListMySqlSource)(const std::string& database, const std::string& table) = nullptr;
  void (*ChooseStandardLog)() = nullptr;  // the log-file requester and pickers
  void (*OnUserLogFields)() = nullptr;    // the data-source choice
  void (*OnSaveMySqlLogSource)() = nullptr;
  void (*SelectWavelogStation)() = nullptr;
};
extern ProfileHooks Profile_Hooks;

// ---------------------------------------------------------------- profile window
int OpenUserWindow();
int LoadUserIntoForm(int mode);
int FillFormFromMemberLists(const std::string& call);
int SaveUserWindow();
int DeleteUserProfile();
int OnDsnSelected();
// Gadget events of window 1 that have no bound handler (main loop). Returns
// true when the event belonged to the profile window.
bool HandleUserWindowEvent(int window, int gadget, int eventType);
