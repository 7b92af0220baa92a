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
struct LogSource;

// Reads the log of CurrentLogSource (File, LogType, Database, Table) in the
// reader frame. parameter travels unchanged as the data of Event_LogLoaded.
void ReadSqliteLog(int64_t parameter);
// Opens the log of source as ReadSqliteLog does (the file, the count and the
// select of its kind) and closes it again: the message the read would show,
// "" when it opens (or a cancel stopped it). Any thread.
std::string SqliteLogFault(const LogSource& source);

// Opens a logbook file for reading only. Null with a message when the file is
// missing, no SQLite database, damaged, or being written by its program.
sqlite3* OpenSqliteLogbook(const std::string& path, std::string& error);

// A message for a failed statement on a logbook: what the user can do about it.
// A file that is no SQLite database holds no logbook of logType (LogType_None:
// of no kind known, then it may as well be damaged).
std::string SqliteLogbookError(sqlite3* db, const std::string& path, int64_t logType);

// The logs a HamOffice logbook keeps: (name, import table) per log, by name.
// The import table is its import file's name up to the first "."; a log whose
// import table would be empty or hold a "|" is left out.
std::vector<std::pair<std::string, std::string>> HamOfficeLogList(const std::string& path, std::string& error);
// The log source's Table for the ticked logs (import tables in list order).
std::string HamOfficeTableChoice(const std::vector<std::string>& tickedTables);
