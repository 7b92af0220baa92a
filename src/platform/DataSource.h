#pragma once
// Data sources of the Access and dBase logbooks. No ODBC driver on Linux runs
// the SQL dialect those programs' files were written for, so a file source
// copies the tables a reader needs from an .mdb/.accdb file (mdbtools) or a
// .dbf file (shapelib) into a private in-memory SQLite database, where the
// reader's queries run in SQLite's dialect. The file itself is only read.
//
// Values keep their kinds: whole numbers as integers, other numbers as reals,
// texts as the file's bytes (mdbtools gives UTF-8; dBase texts are in the
// file's code page), a missing value as NULL. Access dates and times arrive as
// "yyyy-mm-dd hh:mm:ss", dBase dates as "yyyy-mm-dd", as their drivers give them.
//
// An Access file is read by the Access reader program (accessreader/main.cpp)
// with bounds: libmdb trusts the file and on a cut or damaged one may loop
// without end. A read past the watch's time, one that takes memory or prints
// faults without end, or whose program crashes ends as a damaged file; a
// cancel ends it with no message. What libmdb prints stays in that program.
//
// The ODBC side (unixODBC, honouring ODBCSYSINI and ODBCINI) serves the data
// sources of the user's own drivers: listing, opening by name, and a
// temporary data source registered for a file and removed afterwards.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

enum DataSourceKind : int { Source_None = 0, Source_Access = 1, Source_Dbase = 2 };

// The kind of a log file by its extension, in any letter case: ".dbf" is
// dBase; ".mdb", ".accdb" and every other file (LogHX's ".lhx2") Access.
DataSourceKind FileSourceKind(const std::string& path);

// False when the file at path can be read and does not begin as a file of
// kind does: an Access database ("Standard Jet DB" or "Standard ACE DB" at
// byte 4) or a dBase table whose header describes the file. A file of
// another kind holds no logbook of this one; one that cannot be read is left
// to its open to say.
bool FileIsOfSourceKind(const std::string& path, DataSourceKind kind);

// What stops the read of an Access file besides its end: a time bound and
// the caller's cancel (looked at every 50 ms).
struct FileSourceWatch {
  std::chrono::milliseconds time{std::chrono::minutes(10)};
  std::function<bool()> cancelled;
};

// The table names of a file: the user tables of an Access file, or the one
// table of a dBase file, named like the file (extension included).
std::vector<std::string> FileSourceTables(const std::string& path, std::string& error,
                                          const FileSourceWatch& watch = {});

// Opens a private in-memory database holding copies of the named tables of
// the file (matched in any letter case, created under the names given). A
// table the file lacks is left out, so the query naming it fails as it would
// on the file. The file is read as kind (Source_None: as FileSourceKind says),
// so a reader of one kind never reads a file of another as its own. nullptr
// with error set when the file is missing or cannot be read as that kind;
// nullptr with error empty after a cancel.
sqlite3* OpenFileSource(const std::string& path, const std::vector<std::string>& tables, std::string& error,
                        const FileSourceWatch& watch = {}, DataSourceKind kind = Source_None);
void CloseFileSource(sqlite3* db);

// The SQLite URI of a file path ("file:" + the path, every byte outside
// letters, digits and "/-_.~" as %XX, so nothing in it is read as a query)
// with the given query ("mode=ro" ...).
std::string SqliteFileUri(const std::string& path, const std::string& query);

// ---- ODBC ----

// "key=value" pairs as the driver manager takes them: each pair ends with a
// NUL, the list with one more. A value is never cut at ";".
std::string OdbcAttributeList(const std::vector<std::string>& pairs);

// Registers a user data source of the given driver (ODBC_ADD_DSN) and removes
// one (ODBC_REMOVE_DSN); true when the driver manager reports success.
bool AddOdbcDataSource(const std::string& driver, const std::vector<std::string>& pairs);
bool RemoveOdbcDataSource(const std::string& driver, const std::string& name);

// A connection to a data source named in the driver manager's lists, read as
// text rows. The statement functions work on the connection's one statement.
// A source of an SQLite driver names its database file, which its driver
// would create when it is missing: a missing file is said (error) and nothing
// connects, and an existing one is opened read-only, never to be created.
struct OdbcConnection;
OdbcConnection* OdbcConnect(const std::string& dsn, const std::string& user, const std::string& password,
                            std::string& error);
void OdbcClose(OdbcConnection* c);
// Runs a statement; false with error set when the source refuses it.
bool OdbcExecute(OdbcConnection* c, const std::string& sql, std::string& error);
// The next row's columns as text (NULL: empty); 1 a row, 0 the end, -1 a failure (error set).
int OdbcFetch(OdbcConnection* c, std::vector<std::string>& columns, std::string& error);
std::vector<std::string> OdbcColumnNames(OdbcConnection* c);
void OdbcEndStatement(OdbcConnection* c);
// The tables of a data source (type TABLE), as the driver lists them.
std::vector<std::string> OdbcTables(OdbcConnection* c);
