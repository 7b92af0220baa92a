#pragma once
// The statements that read the logbooks other programs keep in SQLite files
// and MySQL/MariaDB databases. Every statement returns the same 25 columns
// (kLogRowColumns), in time order, and leaves out the phone modes and WSPR.
// Table names from the log source enter only as quoted identifiers. Also the
// names of every database logbook kind (SQLite, MySQL, Access, dBase) and the
// messages for a logbook that is not of the kind it is read as.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Positions of the common row that every statement selects.
enum LogRowColumn : int {
  Row_Call = 0, Row_QsoDate, Row_TimeOn, Row_QsoDateOff, Row_TimeOff, Row_Band, Row_Freq, Row_Mode, Row_Name,
  Row_Qth, Row_Cqz, Row_Ituz, Row_Grid, Row_Iota, Row_TxPwr, Row_RxPwr, Row_State, Row_Comment, Row_Cont,
  Row_Cnty, Row_Swl, Row_SatName, Row_SatMode, Row_Submode, Row_MyGrid,
  Row_HamOfficeRec, Row_HamOfficeRecSize,  // HamOffice only: the packed record and its size
};
inline constexpr int kLogRowColumns = 25;
// The test after a mode column that leaves out the phone modes and WSPR.
inline constexpr std::string_view kNotPhoneOrWspr = " Not In ('SSB','USB','LSB','FM','AM','WSPR')";

struct SqlLogQueries {
  std::string filter, count, select;
  std::string selectOld;  // MySQL Log4OM before DBVersion 6 (chosen by the version test)
};

// A name as one identifier between backticks (each backtick in it doubled).
std::string QuoteSqlIdentifier(std::string_view name);

// The statements of an SQLite logbook of the given type; all empty for a type
// that is no SQLite log. database and table are the names of the log source.
SqlLogQueries SqliteLogQueries(int64_t logType, std::string_view database, std::string_view table);

// The statements of a MySQL logbook. table is the log source's Table (for the
// station type "name|3,7"; none without a station id); hrdHasSubmode tells
// whether an HRD table other than the standard one has COL_SUBMODE (see
// HrdNeedsSubmodeProbe).
SqlLogQueries MysqlLogQueries(int64_t logType, std::string_view table, bool hrdHasSubmode);
// True when the HRD statements depend on the table's columns.
bool HrdNeedsSubmodeProbe(std::string_view table);
// The probe that lists COL_SUBMODE of an HRD table (a row when it has one).
std::string HrdSubmodeProbe(std::string_view table);

// The station type's Table: the table name before the first "|", and the
// whole numbers of the comma list after it, joined with ",".
std::string StationTableName(std::string_view table);
std::string StationIdList(std::string_view table);

// ---- Logbooks that are not of the kind they are read as ----

// The name of a database logbook kind in messages ("DXKeeper", "Wavelog"),
// and what one pick of the kinds whose logs or stations the user chooses is
// called ("log", "station profile"; "" for the others).
std::string LogbookKindName(int64_t logType);
std::string LogbookChoiceName(int64_t logType);
// True for the kinds whose logs are tables of the file that the user picks
// (KX0QLB, LogHX, HamOffice): the source's Table names them.
bool LogbookTablesPicked(int64_t logType);

// place is where the log was looked for: "file /x/LogData.mdb", "database \"wl\"".
// "The file ... holds no DXKeeper logbook table." (the table's name after it when given).
std::string NoLogbookTableMessage(const std::string& place, int64_t logType, std::string_view table = {});
// A table read as the kind's that lacks a column the kind's statements read.
std::string MissingLogbookColumnMessage(const std::string& place, int64_t logType, std::string_view table,
                                        std::string_view column);
// "The file ... holds no HamOffice logbook: it is no SQLite database.": a file
// that holds nothing of the kind, for the reason why (no trailing stop).
std::string NoLogbookMessage(const std::string& place, int64_t logType, std::string_view why);
// "The file ... holds no KX0QLB logbook: the log list "Aconfig" is missing.":
// a file without the table in which the kind lists its logs.
std::string NoLogListMessage(const std::string& place, int64_t logType, std::string_view list);
// "No KX0QLB log is chosen in the file ...": a source of a picked kind with nothing picked.
std::string NothingChosenMessage(const std::string& place, int64_t logType);
// The tables a reader's statements read and how to list a table's columns
// (empty when it cannot be asked).
struct LogbookTablesRead {
  std::vector<std::string> tables;
  std::function<std::vector<std::string>(const std::string& table)> columnsOf;
};
// SQLite's refusal of a statement for a table or a column the logbook lacks
// ("no such table: X", "no such column: X") as one of the messages above; ""
// for any other error. For a kind whose tables are picked, the column message
// names the first table of read that lacks the column.
std::string LogbookShapeMessage(const std::string& place, int64_t logType, std::string_view sqliteError,
                                const LogbookTablesRead& read = {});
