// File sources (Access through mdbtools, dBase through shapelib, copied into
// an in-memory SQLite database) and the ODBC connections of the user's drivers.
#include "platform/DataSource.h"

#include "platform/HelperProgram.h"
#include "platform/InstalledSoftware.h"
#include "platform/TableCopy.h"

#include <odbcinst.h>
#include <shapefil.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>

namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

sqlite3* OpenMemory(std::string& error) {
  // A fresh name per source: two readers never share one database.
  static std::atomic<int> serial{0};
  const std::string uri = "file:tc-source-" + std::to_string(++serial) + "?mode=memory";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
      SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// ---- dBase (shapelib) ----

// shapelib takes any file for a table; one whose header does not describe
// the file (no dBase file, or one cut short) is refused here.
bool DbfHeaderFits(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char h[32];
  const bool read = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  if (!read) return false;
  const uint64_t records = h[4] | h[5] << 8 | h[6] << 16 | static_cast<uint64_t>(h[7]) << 24;
  const uint64_t header = h[8] | h[9] << 8, length = h[10] | h[11] << 8;
  return header >= 33 && length > 0 && size >= 0 &&
         header + records * length <= static_cast<uint64_t>(size);
}

std::string NoDbfMessage(const std::string& path) { return "The file " + path + " cannot be read as a dBase file."; }

// A file that is not there is said as such, not as a file of the wrong kind.
bool FileThere(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return true;
  error = "The log file " + path + " does not exist.";
  return false;
}

bool CopyDbf(sqlite3* db, const std::string& path, const std::vector<std::string>& tables, std::string& error) {
  const std::string table = tablecopy::Wanted(tables, BaseName(path));
  if (table.empty()) return true;
  DBFHandle h = DbfHeaderFits(path) ? DBFOpen(path.c_str(), "rb") : nullptr;
  if (!h) {
    error = NoDbfMessage(path);
    return false;
  }
  const int fields = DBFGetFieldCount(h);
  std::vector<std::string> names;
  std::vector<char> kinds;
  std::vector<int> decimals;
  bool ok = fields > 0;
  for (int i = 0; ok && i < fields; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {0};
    int width = 0, dec = 0;
    ok = DBFGetFieldInfo(h, i, name, &width, &dec) != FTInvalid;
    names.emplace_back(name);
    kinds.push_back(DBFGetNativeFieldType(h, i));
    decimals.push_back(dec);
  }
  if (!ok) error = "The dBase file " + path + " is damaged: its fields cannot be read.";
  tablecopy::TableCopy copy;
  ok = ok && copy.Begin(db, table, names, error);
  const int records = DBFGetRecordCount(h);
  for (int r = 0; ok && r < records; ++r) {
    // shapelib answers "not deleted" and "NULL" for a record it cannot read:
    // the value is read first, so a read failure is told from them.
    if (!DBFReadStringAttribute(h, r, 0)) {
      error = "The dBase file " + path + " is damaged: record " + std::to_string(r + 1) + " cannot be read.";
      ok = false;
      break;
    }
    if (DBFIsRecordDeleted(h, r)) continue;  // a deleted record is no contact, as for dBase's own drivers
    for (int i = 0; i < fields; ++i) {
      const int slot = i + 1;
      const char* v = DBFReadStringAttribute(h, r, i);
      if (!v || DBFIsAttributeNULL(h, r, i)) continue;  // stays NULL
      switch (kinds[static_cast<size_t>(i)]) {
        case 'N':
        case 'F': tablecopy::BindNumber(copy.insert, slot, v, decimals[static_cast<size_t>(i)] == 0 && !std::strchr(v, '.')); break;
        case 'D':
          if (std::strlen(v) == 8) {
            const std::string iso = std::string(v, 4) + "-" + std::string(v + 4, 2) + "-" + std::string(v + 6, 2);
            sqlite3_bind_text(copy.insert, slot, iso.c_str(), -1, SQLITE_TRANSIENT);
          }
          break;
        case 'M': break;  // memo texts live in a side file shapelib does not read
        default: sqlite3_bind_text(copy.insert, slot, v, -1, SQLITE_TRANSIENT);
      }
    }
    ok = copy.Row(db, error);
  }
  DBFClose(h);
  return ok;
}

// ---- Access (the Access reader program) ----

// libmdb trusts the file: on a cut or damaged one it may loop while taking
// memory and printing without end. The reader program runs it with bounds
// that grow with the file; what it prints never reaches our output.
HelperRun RunAccessReader(const std::string& path, std::vector<std::string> args, const FileSourceWatch& watch) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  const size_t fileBytes = ec ? 0 : static_cast<size_t>(size);
  HelperBounds b;
  b.time = watch.time;
  b.cancelled = watch.cancelled;
  b.memoryBytes = (size_t{1} << 30) + 3 * fileBytes;
  b.reportBytes = b.memoryBytes;
  b.outputBytes = size_t{4} << 20;  // a sound file prints nothing; a looping read megabytes a second
  b.fileBytes = 0;  // it writes no file
  args.insert(args.begin(), HelperProgramPath("trophycheck-access-reader"));
  return RunHelperProgram(args, b);
}

// The message of a read that did not end with an answer; "" for a cancel.
std::string AccessReaderFailure(const HelperRun& run, const std::string& path, const FileSourceWatch& watch) {
  const std::string damaged = "The Access file " + path + " is damaged: ";
  switch (run.end) {
    case Helper_Exited:
      if (run.exitCode == 2 && !run.report.empty()) return run.report;
      return damaged + "it cannot be read.";
    case Helper_Crashed: return damaged + "reading it fails.";
    case Helper_TimeBound:
      return damaged + "its reading did not end within " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(watch.time).count()) + " seconds.";
    case Helper_MemoryBound: return damaged + "its reading takes memory without end.";
    case Helper_OutputBound: return damaged + "its reading reports faults without end.";
    case Helper_Cancelled: return "";
    case Helper_NotStarted: break;
  }
  return "The Access file " + path + " cannot be read: the program trophycheck-access-reader is missing.";
}

bool CopyMdb(sqlite3* db, const std::string& path, const std::vector<std::string>& tables, const FileSourceWatch& watch,
             std::string& error) {
  std::vector<std::string> args = {"copy", path};
  args.insert(args.end(), tables.begin(), tables.end());
  const HelperRun run = RunAccessReader(path, args, watch);
  if (run.end != Helper_Exited || run.exitCode != 0) {
    error = AccessReaderFailure(run, path, watch);
    return false;
  }
  if (run.report.empty()) return true;  // none of the tables is in the file
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(run.report.size()));
  if (!image) {
    error = "The Access file " + path + " cannot be read: out of memory.";
    return false;
  }
  std::memcpy(image, run.report.data(), run.report.size());
  const auto size = static_cast<sqlite3_int64>(run.report.size());
  // The image is the reader's own database; anything else is refused by SQLite on the first statement.
  if (sqlite3_deserialize(db, "main", image, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
          SQLITE_OK ||
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = "The Access file " + path + " cannot be read: " + sqlite3_errmsg(db);
    return false;
  }
  return true;
}

}  // namespace

bool FileIsOfSourceKind(const std::string& path, DataSourceKind kind) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  char head[19] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (kind == Source_Dbase) return DbfHeaderFits(path);
  const std::string_view magic(head + 4, n > 4 ? n - 4 : 0);
  return magic == "Standard Jet DB" || magic == "Standard ACE DB";
}

DataSourceKind FileSourceKind(const std::string& path) {
  const std::string name = BaseName(path);
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && tablecopy::Lower(name.substr(dot + 1)) == "dbf" ? Source_Dbase : Source_Access;
}

std::vector<std::string> FileSourceTables(const std::string& path, std::string& error, const FileSourceWatch& watch) {
  if (!FileThere(path, error)) return {};
  if (FileSourceKind(path) == Source_Dbase) {
    DBFHandle h = DbfHeaderFits(path) ? DBFOpen(path.c_str(), "rb") : nullptr;
    if (!h) {
      error = NoDbfMessage(path);
      return {};
    }
    DBFClose(h);
    return {BaseName(path)};
  }
  const HelperRun run = RunAccessReader(path, {"tables", path}, watch);
  if (run.end != Helper_Exited || run.exitCode != 0) {
    error = AccessReaderFailure(run, path, watch);
    return {};
  }
  std::vector<std::string> tables;
  for (size_t at = 0, end; (end = run.report.find('\0', at)) != std::string::npos; at = end + 1)
    tables.push_back(run.report.substr(at, end - at));
  return tables;
}

sqlite3* OpenFileSource(const std::string& path, const std::vector<std::string>& tables, std::string& error,
                        const FileSourceWatch& watch, DataSourceKind kind) {
  if (!FileThere(path, error)) return nullptr;
  sqlite3* db = OpenMemory(error);
  if (!db) return nullptr;
  bool ok = false;
  if ((kind == Source_None ? FileSourceKind(path) : kind) == Source_Dbase) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    ok = CopyDbf(db, path, tables, error);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  } else {
    ok = CopyMdb(db, path, tables, watch, error);
  }
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void CloseFileSource(sqlite3* db) { sqlite3_close(db); }

std::string SqliteFileUri(const std::string& path, const std::string& query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

// ------------------------------------------------------------------ ODBC

std::string OdbcAttributeList(const std::vector<std::string>& pairs) {
  std::string list;
  for (const std::string& p : pairs) {
    list += p;
    list += '\0';
  }
  list += '\0';
  return list;
}

namespace {

// The installer functions read the configuration mode and the ini files of
// the process; one caller at a time.
std::mutex g_installerMutex;

// A driver with a setup routine takes the list itself; for one without (most
// unixODBC drivers), the pairs are written as the source's values one by one.
bool AddSource(const std::string& driver, const std::vector<std::string>& pairs) {
  std::lock_guard lk(g_installerMutex);
  SQLSetConfigMode(ODBC_USER_DSN);
  const std::string list = OdbcAttributeList(pairs);
  bool ok = SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(), list.c_str()) != 0;
  if (!ok) {
    std::string name;
    for (const std::string& p : pairs)
      if (p.rfind("DSN=", 0) == 0) name = p.substr(4);
    ok = !name.empty() && SQLWriteDSNToIni(name.c_str(), driver.c_str()) != 0;
    for (const std::string& p : pairs) {
      const size_t eq = p.find('=');
      if (!ok || eq == std::string::npos || p.compare(0, eq, "DSN") == 0) continue;
      ok = SQLWritePrivateProfileString(name.c_str(), p.substr(0, eq).c_str(), p.substr(eq + 1).c_str(), "odbc.ini") !=
           0;
    }
  }
  SQLSetConfigMode(ODBC_BOTH_DSN);
  return ok;
}

bool RemoveSource(const std::string& driver, const std::string& name) {
  std::lock_guard lk(g_installerMutex);
  SQLSetConfigMode(ODBC_USER_DSN);
  const std::string list = OdbcAttributeList({"DSN=" + name});
  bool ok = SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, driver.c_str(), list.c_str()) != 0;
  if (!ok) ok = SQLRemoveDSNFromIni(name.c_str()) != 0;
  SQLSetConfigMode(ODBC_BOTH_DSN);
  return ok;
}

// A value of a data source as the driver reads it (the user's sources, then
// the machine's).
std::string SourceValue(const std::string& dsn, const char* key) {
  std::lock_guard lk(g_installerMutex);
  return Odbc_SourceValue(dsn, key);
}

// The database file that a source of an SQLite driver names, as an absolute
// path; "" for a source of another driver, or one that names no plain file
// (a URI, an in-memory database), which its driver opens as it is.
std::string SqliteSourceFile(const std::string& dsn) {
  if (!Odbc_IsSqliteDriver(SourceValue(dsn, "Driver"))) return "";
  const std::string file = SourceValue(dsn, "Database");
  if (file.empty() || file.rfind("file:", 0) == 0 || file == ":memory:") return "";
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  return ec ? file : absolute.string();
}

// A connection string carries a value whole only when it holds none of the
// characters that end or quote one: the SQLite driver reads its pairs up to
// the next ";" and knows no quoting, so such a value could add pairs of its own.
bool PlainConnectValue(const std::string& v) { return v.find_first_of(";{}") == std::string::npos; }

std::string Diagnostic(SQLSMALLINT type, SQLHANDLE h) {
  SQLCHAR state[6] = {0}, text[1024] = {0};
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  if (SQL_SUCCEEDED(SQLGetDiagRec(type, h, 1, state, &native, text, sizeof text, &len)))
    return reinterpret_cast<char*>(text);
  return "the data source gave no reason";
}

}  // namespace

bool AddOdbcDataSource(const std::string& driver, const std::vector<std::string>& pairs) {
  return AddSource(driver, pairs);
}

bool RemoveOdbcDataSource(const std::string& driver, const std::string& name) { return RemoveSource(driver, name); }

struct OdbcConnection {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  bool connected = false;
};

OdbcConnection* OdbcConnect(const std::string& dsn, const std::string& user, const std::string& password,
                            std::string& error) {
  auto* c = new OdbcConnection;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &c->env)) ||
      !SQL_SUCCEEDED(SQLSetEnvAttr(c->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, c->env, &c->dbc))) {
    error = "The ODBC driver manager cannot be used.";
    OdbcClose(c);
    return nullptr;
  }
  // A logbook is only read: the SQLite driver creates a database file that is
  // missing, so one is said missing here and never reaches the driver.
  const std::string file = SqliteSourceFile(dsn);
  std::error_code ec;
  if (!file.empty() && !std::filesystem::is_regular_file(file, ec)) {
    error = "The database file " + file + " of the data source " + dsn + " does not exist.";
    OdbcClose(c);
    return nullptr;
  }
  // The file is opened read-only (a URI with an empty authority, its path
  // percent-encoded: no ";" in it) and not made should it go meanwhile.
  std::string in;
  if (!file.empty() && SQLValidDSN(dsn.c_str()) && PlainConnectValue(user) && PlainConnectValue(password)) {
    in = "DSN=" + dsn + ";Database=" + SqliteFileUri("//" + file, "mode=ro") + ";NoCreat=1";
    if (!user.empty()) in += ";UID=" + user;
    if (!password.empty()) in += ";PWD=" + password;
  }
  SQLRETURN rc;
  if (!in.empty() && in.size() <= SHRT_MAX) {
    SQLCHAR out[2048];
    SQLSMALLINT outLength = 0;
    rc = SQLDriverConnect(c->dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), static_cast<SQLSMALLINT>(in.size()),
                          out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
  } else {
    // Names and passwords travel as counted texts: nothing in them is parsed
    // (a file the source names is there, as looked at above).
    rc = SQLConnect(c->dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())),
                    static_cast<SQLSMALLINT>(dsn.size()), reinterpret_cast<SQLCHAR*>(const_cast<char*>(user.c_str())),
                    static_cast<SQLSMALLINT>(user.size()),
                    reinterpret_cast<SQLCHAR*>(const_cast<char*>(password.c_str())),
                    static_cast<SQLSMALLINT>(password.size()));
  }
  if (!SQL_SUCCEEDED(rc)) {
    error = "The data source " + dsn + " cannot be opened: " + Diagnostic(SQL_HANDLE_DBC, c->dbc);
    OdbcClose(c);
    return nullptr;
  }
  c->connected = true;
  return c;
}

void OdbcEndStatement(OdbcConnection* c) {
  if (c && c->stmt) {
    SQLFreeHandle(SQL_HANDLE_STMT, c->stmt);
    c->stmt = SQL_NULL_HSTMT;
  }
}

void OdbcClose(OdbcConnection* c) {
  if (!c) return;
  OdbcEndStatement(c);
  if (c->connected) SQLDisconnect(c->dbc);
  if (c->dbc) SQLFreeHandle(SQL_HANDLE_DBC, c->dbc);
  if (c->env) SQLFreeHandle(SQL_HANDLE_ENV, c->env);
  delete c;
}

bool OdbcExecute(OdbcConnection* c, const std::string& sql, std::string& error) {
  OdbcEndStatement(c);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, c->dbc, &c->stmt))) {
    c->stmt = SQL_NULL_HSTMT;
    error = Diagnostic(SQL_HANDLE_DBC, c->dbc);
    return false;
  }
  const SQLRETURN rc = SQLExecDirect(c->stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                                     static_cast<SQLINTEGER>(sql.size()));
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    error = Diagnostic(SQL_HANDLE_STMT, c->stmt);
    OdbcEndStatement(c);
    return false;
  }
  return true;
}

int OdbcFetch(OdbcConnection* c, std::vector<std::string>& columns, std::string& error) {
  if (!c || !c->stmt) return 0;
  const SQLRETURN rc = SQLFetch(c->stmt);
  if (rc == SQL_NO_DATA) return 0;
  if (!SQL_SUCCEEDED(rc)) {
    error = Diagnostic(SQL_HANDLE_STMT, c->stmt);
    return -1;
  }
  SQLSMALLINT n = 0;
  SQLNumResultCols(c->stmt, &n);
  columns.assign(static_cast<size_t>(std::max<SQLSMALLINT>(n, 0)), std::string());
  for (SQLSMALLINT i = 1; i <= n; ++i) {
    std::string& v = columns[static_cast<size_t>(i - 1)];
    char buf[4096];
    for (;;) {
      SQLLEN len = 0;
      const SQLRETURN r = SQLGetData(c->stmt, static_cast<SQLUSMALLINT>(i), SQL_C_CHAR, buf, sizeof buf, &len);
      if (r == SQL_NO_DATA || !SQL_SUCCEEDED(r) || len == SQL_NULL_DATA) break;
      const size_t got = len == SQL_NO_TOTAL || len >= static_cast<SQLLEN>(sizeof buf) ? sizeof buf - 1
                                                                                         : static_cast<size_t>(len);
      v.append(buf, got);
      if (r == SQL_SUCCESS) break;  // SQL_SUCCESS_WITH_INFO: more of a long value follows
    }
  }
  return 1;
}

std::vector<std::string> OdbcColumnNames(OdbcConnection* c) {
  std::vector<std::string> names;
  SQLSMALLINT n = 0;
  if (!c || !c->stmt || !SQL_SUCCEEDED(SQLNumResultCols(c->stmt, &n))) return names;
  for (SQLSMALLINT i = 1; i <= n; ++i) {
    SQLCHAR name[256] = {0};
    SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeCol(c->stmt, static_cast<SQLUSMALLINT>(i), name, sizeof name, &len, &type, &size, &digits, &nullable);
    names.emplace_back(reinterpret_cast<char*>(name));
  }
  return names;
}

std::vector<std::string> OdbcTables(OdbcConnection* c) {
  std::vector<std::string> out;
  if (!c) return out;
  OdbcEndStatement(c);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, c->dbc, &c->stmt))) {
    c->stmt = SQL_NULL_HSTMT;
    return out;
  }
  SQLCHAR type[] = "TABLE";
  if (SQL_SUCCEEDED(SQLTables(c->stmt, nullptr, 0, nullptr, 0, nullptr, 0, type, SQL_NTS))) {
    std::vector<std::string> row;
    std::string error;
    while (OdbcFetch(c, row, error) == 1)
      if (row.size() > 2) out.push_back(row[2]);  // TABLE_NAME
  }
  OdbcEndStatement(c);
  return out;
}
