#pragma once
// The reader of Access (.mdb, .accdb, .lhx2) logbooks and the source layer it
// shares with the dBase reader (DbaseReader.h). A
// logbook file is read through a file source (platform/DataSource.h: its
// tables copied into a private in-memory SQLite database), a user's data
// source (log types 8 and 14) through ODBC. The statements of every log type
// are written in SQLite's dialect; they select the 25 columns of LogRowColumn
// (SqlLogSchemas.h) in time order and leave out the phone modes and WSPR.
#include "import/QsoPipeline.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct OdbcConnection;
struct LogSource;

// What a source is asked before the statements are set: the column names of
// a table (empty when it has none or the question fails), and the first
// column of the first row of a statement ("" when there is none).
struct AccessProbe {
  std::function<std::vector<std::string>(const std::string& table)> columnsOf;
  std::function<std::string(const std::string& sql)> firstValue;
};

struct AccessQueries {
  std::string filter, count, select;
  std::vector<std::string> tables;  // the tables the statements read (copied for a file source)
};

// The tables a log type reads: its own, without any of which a file holds no
// logbook of the type, and those its statements only probe.
struct LogbookTables {
  std::vector<std::string> own, probed;
  std::vector<std::string> All() const;
};
// The tables of a log type before its statements are set; table is the log
// source's Table. Own tables are none for a type not read here, and for a
// type whose logs the source names when it names none (or a refused list).
LogbookTables AccessTablesOf(int64_t logType, std::string_view table);
// The statements of a log type; all empty for a type that is not read here, a
// refused table or log list, or a failed LogHX probe. probe may be null for
// the types that ask nothing.
AccessQueries AccessLogQueries(int64_t logType, std::string_view table, const AccessProbe* probe);
// The VQLog diploma expressions from its config.mdb: state and IOTA.
std::pair<std::string, std::string> VqLogDiplomaColumns(const AccessProbe* config);

// A table list of the log source ("A|B"): each name; empty when a name is
// empty or holds "]" (refused).
std::vector<std::string> SplitTableList(std::string_view table);
// A CheckLog log list ("'A','B'", quotes inside doubled): true when it is
// nothing but such literals.
bool IsQuotedNameList(std::string_view list);

// The inputs both readers prepare alike from a row (every other input empty).
void LogbookRowInputs(const std::vector<std::string>& cols, QsoInputs& in);
// One row of the statements as pipeline inputs, as the Access row feed
// prepares them, and the feed's order of steps.
void AccessRowInputs(const std::vector<std::string>& cols, int64_t logType, QsoInputs& in);
extern const QsoSequence kAccessSequence;
// The steps both readers add: the grid judged only when longer than two
// characters, and a state of up to three characters taken (an empty one too).
QsoOutcome QsoSeq_GridIfLonger(QsoPipeline& pl, const QsoInputs& in);
QsoOutcome QsoSeq_ShortState(QsoPipeline& pl, const QsoInputs& in);

// An open logbook: a file source or an ODBC connection, read as text rows.
struct LogbookSource {
  sqlite3* db = nullptr;
  OdbcConnection* odbc = nullptr;
  struct sqlite3_stmt* st = nullptr;
};
// Opens the file (its tables) or, for dsn not empty, the user's data source.
bool LogbookSource_Open(LogbookSource& s, const std::string& file, const std::vector<std::string>& tables,
                        const std::string& dsn, const std::string& user, const std::string& password,
                        std::string& error);
// Opens the logbook of a log type: the file as the type's kind of file (dBase
// for Hamlog32, else Access), or the user's data source (dsn not empty), which
// must hold every own table of the type (in any letter case). false with
// error set otherwise: the file is missing or is not of that kind, the data
// source cannot be opened, the file or data source holds no logbook table of
// the type ("The data source ... holds no MixW logbook table.") or no log list
// (AccessLogListTable), or the source names no log of a type whose logs it
// names.
// False, with the message in error, when the file can be read and is no file
// of the kind the log type's logbooks are (Access; Hamlog32: dBase): "The file
// ... holds no DXKeeper logbook: it is no Access file." A file that cannot be
// read is left to its open to say.
bool LogbookFileOfKind(const std::string& file, int64_t logType, std::string& error);
bool LogbookSource_OpenLog(LogbookSource& s, int64_t logType, const std::string& file, const LogbookTables& tables,
                           const std::string& dsn, const std::string& user, const std::string& password,
                           std::string& error);
bool LogbookSource_Run(LogbookSource& s, const std::string& sql, std::string& error);
// 1 a row (texts decoded to UTF-8, NULL empty), 0 the end, -1 a failure (error set).
int LogbookSource_Next(LogbookSource& s, std::vector<std::string>& cols, std::string& error);
void LogbookSource_Close(LogbookSource& s);
// The probe questions asked of an open source.
AccessProbe LogbookSource_Probe(LogbookSource& s);

// Reads an Access logbook of CurrentLogSource; the thread of log types 3, 5,
// 6, 7, 8, 13, 14, 16, 17, 19, 30, 31 and 32.
void ReadAccessLog(int64_t parameter);
// The open of ReadAccessLog: opens the logbook of source (the file as an
// Access file with the kind's tables, or the user's data source), counts its
// contacts and, when there are any, runs the select. A table that lacks a
// column the statements name is said as such, picked or a data source's
// ("... holds no HRD logbook table: the column ... is missing."). The
// contacts (0 after a cancel), or -1 with error set; log is open either way until
// LogbookSource_Close. Any thread; an Access file is read by the helper
// program, bounded as a read.
int64_t OpenAccessLog(const LogSource& source, LogbookSource& log, std::string& error);

// ---- What the log-source windows ask of Access logbooks and data sources ----

// A choice of logs as the log source's Table: "A|B" (KX0QLB, LogHX), or SQL
// string literals "'A','B'" with every quote inside doubled (CheckLog).
std::string JoinTableList(const std::vector<std::string>& names);
std::string QuotedNameList(const std::vector<std::string>& names);
// The tables of a LogHX file but "Bands" and "Modes" (exact names): its logs.
std::vector<std::string> LogHxLogTables(const std::vector<std::string>& tables);

// The table in which a kind's file lists its logs: KX0QLB's Aconfig,
// CheckLog's CONFIG; "" for the other kinds. A file without it holds no
// logbook of the kind.
std::string AccessLogListTable(int64_t logType);
// The logs of a KX0QLB logs.mdb (Aconfig: LogName, LogFileName) and of a
// CheckLog.mdb (CONFIG: CALLSIGN, NAME, LOGTABLE, by call and name), and the
// LogHX logs; error set when the file cannot be read or, for the first two,
// has no log list (NoLogListMessage).
std::vector<std::vector<std::string>> Kx0qlbLogList(const std::string& path, std::string& error);
std::vector<std::vector<std::string>> CheckLogLogList(const std::string& path, std::string& error);
std::vector<std::string> LogHxLogList(const std::string& path, std::string& error);

// The table an HRD .mdb file keeps its contacts in: "table_hrd_contacts_v01"
// or else "TBL_LOGBOOK" (either in any letter case); "" with error set when it
// has neither.
std::string HrdMdbTable(const std::string& path, std::string& error);
// The first table a data source lists, connected by its name alone; "" when it
// cannot be opened (why, in error when given) or lists none.
std::string DsnFirstTable(const std::string& dsn, std::string* error = nullptr);
