#pragma once
// Logbooks that other programs keep in SQLite files (MixW4, Log4OM, HRD,
// HamOffice, BKLog and four further layouts). The file is only read: it is
// opened read-only and immutable, so nothing, not even a journal, is written
// beside it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

// Reads the log of CurrentLogSource (File, LogType, Database, Table) in the
// reader frame. parameter travels unchanged as the data of Event_LogLoaded.
void ReadSqliteLog(int64_t parameter);

// Opens a logbook file for reading only. Null with a message when the file is
// missing, no SQLite database, damaged, or being written by its program.
sqlite3* OpenSqliteLogbook(const std::string& path, std::string& error);

// A message for a failed statement on a logbook: what the user can do about it.
std::string SqliteLogbookError(sqlite3* db, const std::string& path);

// The logs a HamOffice logbook keeps: (name, import table) per log, by name.
// The import table is its import file's name up to the first "."; a log whose
// import table would be empty or hold a "|" is left out.
std::vector<std::pair<std::string, std::string>> HamOfficeLogList(const std::string& path, std::string& error);
// The log source's Table for the ticked logs (import tables in list order).
std::string HamOfficeTableChoice(const std::vector<std::string>& tickedTables);
