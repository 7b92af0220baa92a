#pragma once
// The check database: a throw-away SQLite file per call sign ("log" + the call in
// file-name form + ".db3" in the data folder) holding the `log` table that the
// readers fill, the reference tables and the award rule views of all clubs.
// ProgramState->ldb holds the open connection; nullptr means none is open.
#include <span>
#include <string_view>
#include <vector>
#include <string>

struct sqlite3;

// One column of the `log` table: name, declared type, default ("" = none).
struct LogColumn {
  const char* name;
  const char* type;
  const char* def;
};
// The 88 columns in table order.
std::span<const LogColumn> LogColumns();

// Creates the check database afresh for UserData->ZizIreri and leaves it open in
// ProgramState->ldb. When ldb already holds an open database, returns 0 at once
// and changes nothing. Returns 0 when the database is ready; -1 when it could not
// be made fresh (old file not removable, no new file, open failed, bad file-name
// form of the call): ldb is then nullptr and CheckDatabaseError() says why, so a
// reader never adds its rows to an earlier log's database.
// A single view or reference row that fails does not stop the creation; the
// counts are in CheckDatabaseReport().
int CreateCheckDatabase();

// Why the last CreateCheckDatabase failed ("" after a success).
const std::string& CheckDatabaseError();

struct CheckDbReport {
  int statements = 0;  // statements run (views, tables, inserts count one each)
  int failures = 0;    // of those, failed or refused
  std::string firstError;
};
// Counts of the last creation that got as far as running statements.
const CheckDbReport& CheckDatabaseReport();

// The path of the check database of the current call sign ("" when the file-name
// form of the call is not a plain file name).
std::string CheckDatabasePath();

// Closes ProgramState->ldb (if open) and sets it to nullptr; with deleteFile also
// removes the file that the last creation made, whether it is open, was closed
// before or was left half made. A creation for another call sign removes the
// earlier file first, so this process leaves at most that one. Never close ldb
// any other way: the open test is on the pointer.
// The file that a creation made is held (an advisory lock) until it is
// removed, or until the process ends, however it ends: a creation leaves a
// file of its call that another running program holds, and fails.
void CloseCheckDatabase(bool deleteFile);

// Removes the check databases in the data folder ("log" + a call's file-name
// form + ".db3", an SQLite file or an empty one, with their journals) that no
// running program holds: those a killed or crashed program left, whose
// shut-down never ran. Returns how many went. Start-up calls it.
int RemoveLeftCheckDatabases();

// The club station of the award CESA: the site setting "KrvCesaStationCall",
// OK0KRV when it is absent. An empty setting would make the view count nothing,
// so OK0KRV is used then too and *problem (when given) gets the text to show.
std::string KrvCesaStationCall(std::string* problem = nullptr);

// The call signs of a site setting that holds a list ("KrvEspanaSpecialCalls",
// "KrvEutiaBaseCalls"): the members that are call signs, in their order; an
// absent setting or one that is not a list gives none.
std::vector<std::string> KrvSettingCalls(std::string_view key);
