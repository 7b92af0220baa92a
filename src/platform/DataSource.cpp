// File sources (Access through mdbtools, dBase through shapelib, copied into
// an in-memory SQLite database) and the ODBC connections of the user's drivers.
#include "platform/DataSource.h"

#include <mdbtools.h>
#include <odbcinst.h>
#include <shapefil.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name as one SQLite identifier.
std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// The table of tables wanted whose name matches, in any letter case; "" when none.
std::string Wanted(const std::vector<std::string>& tables, const std::string& name) {
  const std::string lower = Lower(name);
  for (const std::string& t : tables)
    if (Lower(t) == lower) return t;
  return {};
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

// One table being copied: its CREATE and one prepared INSERT with a slot per column.
struct TableCopy {
  sqlite3_stmt* insert = nullptr;
  bool Begin(sqlite3* db, const std::string& table, const std::vector<std::string>& columns, std::string& error) {
    std::string create = "CREATE TABLE " + Quoted(table) + " (";
    std::string ins = "INSERT INTO " + Quoted(table) + " VALUES (";
    for (size_t i = 0; i < columns.size(); ++i) {
      create += (i ? ", " : "") + Quoted(columns[i]);
      ins += i ? ", ?" : "?";
    }
    create += ")";
    ins += ")";
    if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, ins.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    return true;
  }
  bool Row(sqlite3* db, std::string& error) {
    const int rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    return rc == SQLITE_DONE;
  }
  ~TableCopy() { sqlite3_finalize(insert); }
};

// Whole numbers and reals as numbers; anything else a number column holds as text.
void BindNumber(sqlite3_stmt* st, int slot, const char* text, bool whole) {
  char* end = nullptr;
  if (whole) {
    const long long v = std::strtoll(text, &end, 10);
    if (end != text && *end == '\0') return void(sqlite3_bind_int64(st, slot, v));
  } else {
    const double v = std::strtod(text, &end);
    if (end != text && *end == '\0') return void(sqlite3_bind_double(st, slot, v));
  }
  sqlite3_bind_text(st, slot, text, -1, SQLITE_TRANSIENT);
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

bool CopyDbf(sqlite3* db, const std::string& path, const std::vector<std::string>& tables, std::string& error) {
  const std::string table = Wanted(tables, BaseName(path));
  if (table.empty()) return true;
  DBFHandle h = DbfHeaderFits(path) ? DBFOpen(path.c_str(), "rb") : nullptr;
  if (!h) {
    error = "The dBase file " + path + " cannot be read.";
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
  TableCopy copy;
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
        case 'F': BindNumber(copy.insert, slot, v, decimals[static_cast<size_t>(i)] == 0 && !std::strchr(v, '.')); break;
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

// ---- Access (mdbtools) ----

// libmdb ends a table at the first page it cannot read or that is not the
// table's, as at its real end, and skips a row it cannot find on its page as
// if deleted: a damaged file would be read in part with success. So every data
// page is checked as the rows reach it, and the rows read must be the rows the
// table definition counts.
bool DataPageFits(MdbHandle* mdb, unsigned long page, unsigned long owner) {
  const int size = static_cast<int>(mdb->fmt->pg_size);
  if (mdb_read_alt_pg(mdb, page) != size) return false;
  unsigned char* pg = mdb->alt_pg_buf;
  if (pg[0] != 0x01 || static_cast<unsigned long>(mdb_get_int32(pg, 4)) != owner) return false;
  const int at = mdb->fmt->row_count_offset;
  const int rows = mdb_get_int16(pg, at);
  const int offsetsEnd = at + 2 + 2 * rows;
  if (offsetsEnd > size) return false;
  // Rows lie after the offset table, each below the one before it.
  int end = size;
  for (int i = 0; i < rows; ++i) {
    const int start = mdb_get_int16(pg, at + 2 + 2 * i) & 0x1FFF;
    if (start < offsetsEnd || start > end) return false;
    end = start;
  }
  return true;
}

// libmdb walks a table's pages by its usage map without checking it: an
// inline map shorter than its header, or a map page that is not in the file,
// would take it past its buffers.
bool UsageMapFits(MdbTableDef* t) {
  const unsigned char* map = t->usage_map;
  if (!map || t->map_sz < 1) return false;
  if (map[0] == 0) return t->map_sz >= 5;  // type, first page, bitmap
  if (map[0] != 1) return false;
  MdbHandle* mdb = t->entry->mdb;
  const int size = static_cast<int>(mdb->fmt->pg_size);
  for (size_t at = 1; at + 4 <= t->map_sz; at += 4) {
    const auto page = static_cast<unsigned long>(mdb_get_int32(const_cast<unsigned char*>(map), static_cast<int>(at)));
    if (page != 0 && mdb_read_alt_pg(mdb, page) != size) return false;
  }
  return true;
}

// Reads every row of t into its bound columns, calling row after each; false
// with error when a page is damaged or rows are missing.
bool ReadEveryRow(MdbTableDef* t, const std::string& what, const std::function<bool()>& row, std::string& error) {
  MdbHandle* mdb = t->entry->mdb;
  if (!UsageMapFits(t)) {
    error = what + " is damaged: its page map cannot be read.";
    return false;
  }
  mdb_rewind_table(t);
  unsigned long page = 0;
  unsigned rows = 0;
  while (mdb_fetch_row(t)) {
    if (t->cur_phys_pg != page) {
      page = t->cur_phys_pg;
      if (!DataPageFits(mdb, page, t->entry->table_pg)) {
        error = what + " is damaged (page " + std::to_string(page) + ").";
        return false;
      }
    }
    ++rows;
    if (!row()) return false;
  }
  if (rows != t->num_rows) {
    error = what + " is damaged: " + std::to_string(rows) + " of its " + std::to_string(t->num_rows) +
            " rows can be read.";
    return false;
  }
  return true;
}

// Column types that Access versions write (1 to 0x14); any other is a damaged definition.
bool ColumnTypesKnown(const MdbTableDef* t) {
  for (unsigned i = 0; i < t->num_cols; ++i) {
    const int type = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->col_type;
    if (type < MDB_BOOL || type > 0x14) return false;
  }
  return true;
}

// The table definition with its columns; nullptr with error when either is damaged.
MdbTableDef* ReadTableDef(MdbCatalogEntry* entry, const std::string& what, std::string& error) {
  MdbTableDef* t = mdb_read_table(entry);
  if (t && mdb_read_columns(t) && t->columns && t->columns->len == t->num_cols && ColumnTypesKnown(t)) return t;
  if (t) mdb_free_tabledef(t);
  error = what + " is damaged: its definition cannot be read.";
  return nullptr;
}

struct AccessFile {
  MdbHandle* h = nullptr;
  std::string error;
  explicit AccessFile(const std::string& path) {
    h = mdb_open(path.c_str(), MDB_NOFLAGS);  // read-only
    if (!h) {
      error = "The Access file " + path + " cannot be read.";
      return;
    }
    mdb_set_date_fmt(h, "%Y-%m-%d %H:%M:%S");
    if (CatalogueWhole(path) && !mdb_read_catalog(h, MDB_TABLE)) error = "The Access file " + path + " cannot be read.";
    if (error.empty() && !TablesDefined())
      error = "The catalogue of the Access file " + path + " is damaged: the tables it names do not fit the file.";
    if (!error.empty()) {
      mdb_close(h);
      h = nullptr;
    }
  }
  // libmdb reads the catalogue like any table, unchecked, so a damaged one
  // would name fewer tables (a log's table would seem missing) or take it
  // past its buffers: it is read checked first.
  bool CatalogueWhole(const std::string& path) {
    MdbCatalogEntry objects{};
    objects.mdb = h;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;  // MSysObjects, where libmdb reads the catalogue from
    const std::string what = "The catalogue of the Access file " + path;
    MdbTableDef* t = ReadTableDef(&objects, what, error);
    const bool whole = t && ReadEveryRow(t, what, [] { return true; }, error);
    if (t) mdb_free_tabledef(t);
    return whole;
  }
  // Every table the catalogue names starts on a table definition page, and
  // it names itself; a damaged catalogue names other pages and other tables.
  bool TablesDefined() const {
    const int size = static_cast<int>(h->fmt->pg_size);
    bool itself = false;
    for (unsigned i = 0; i < h->num_catalog; ++i) {
      auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
      if (e->object_type != MDB_TABLE) continue;
      if (mdb_read_alt_pg(h, e->table_pg) != size || h->alt_pg_buf[0] != 0x02) return false;
      itself = itself || (e->table_pg == 2 && std::strcmp(e->object_name, "MSysObjects") == 0);
    }
    return itself;
  }
  ~AccessFile() {
    if (h) mdb_close(h);
  }
  std::vector<std::string> UserTables() const {
    std::vector<std::string> out;
    for (unsigned i = 0; h && i < h->num_catalog; ++i) {
      auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
      if (e->object_type == MDB_TABLE && !mdb_is_system_table(e)) out.emplace_back(e->object_name);
    }
    return out;
  }
};

bool CopyMdbTable(sqlite3* db, MdbCatalogEntry* entry, const std::string& table, const std::string& path,
                  std::string& error) {
  const std::string what = "The table " + table + " of the Access file " + path;
  MdbTableDef* t = ReadTableDef(entry, what, error);
  if (!t) return false;
  const unsigned n = t->num_cols;
  std::vector<std::string> names;
  std::vector<int> types;
  for (unsigned i = 0; i < n; ++i) {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
    names.emplace_back(col->name);
    types.push_back(col->col_type);
  }
  std::vector<std::vector<char>> values(n, std::vector<char>(MDB_BIND_SIZE + 1));
  std::vector<int> lengths(n, 0);
  bool ok = true;
  for (unsigned i = 0; ok && i < n; ++i)
    ok = mdb_bind_column(t, static_cast<int>(i + 1), values[i].data(), &lengths[i]) > 0;
  if (!ok) error = what + " is damaged: its columns cannot be read.";
  TableCopy copy;
  ok = ok && copy.Begin(db, table, names, error);
  ok = ok && ReadEveryRow(t, what, [&] {
    for (unsigned i = 0; i < n; ++i) {
      if (lengths[i] <= 0) continue;  // no value: NULL
      const char* v = values[i].data();
      const int slot = static_cast<int>(i + 1);
      switch (types[i]) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT: BindNumber(copy.insert, slot, v, true); break;
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC: BindNumber(copy.insert, slot, v, false); break;
        case MDB_OLE: break;  // pictures and documents: no contact data
        default:
          sqlite3_bind_text(copy.insert, slot, v, std::min(lengths[i], static_cast<int>(MDB_BIND_SIZE)), SQLITE_TRANSIENT);
      }
    }
    return copy.Row(db, error);
  }, error);
  mdb_free_tabledef(t);
  return ok;
}

bool CopyMdb(sqlite3* db, const std::string& path, const std::vector<std::string>& tables, std::string& error) {
  AccessFile f(path);
  if (!f.h) {
    error = f.error;
    return false;
  }
  for (unsigned i = 0; i < f.h->num_catalog; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(f.h->catalog, i));
    if (e->object_type != MDB_TABLE) continue;
    const std::string table = Wanted(tables, e->object_name);
    if (!table.empty() && !CopyMdbTable(db, e, table, path, error)) return false;
  }
  return true;
}

}  // namespace

DataSourceKind FileSourceKind(const std::string& path) {
  const std::string name = BaseName(path);
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && Lower(name.substr(dot + 1)) == "dbf" ? Source_Dbase : Source_Access;
}

std::vector<std::string> FileSourceTables(const std::string& path, std::string& error) {
  if (FileSourceKind(path) == Source_Dbase) {
    DBFHandle h = DbfHeaderFits(path) ? DBFOpen(path.c_str(), "rb") : nullptr;
    if (!h) {
      error = "The dBase file " + path + " cannot be read.";
      return {};
    }
    DBFClose(h);
    return {BaseName(path)};
  }
  AccessFile f(path);
  if (!f.h) {
    error = f.error;
    return {};
  }
  return f.UserTables();
}

sqlite3* OpenFileSource(const std::string& path, const std::vector<std::string>& tables, std::string& error) {
  sqlite3* db = OpenMemory(error);
  if (!db) return nullptr;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  const bool ok = FileSourceKind(path) == Source_Dbase ? CopyDbf(db, path, tables, error) : CopyMdb(db, path, tables, error);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void CloseFileSource(sqlite3* db) { sqlite3_close(db); }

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
  bool ok = SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(), list.c_str()) != FALSE;
  if (!ok) {
    std::string name;
    for (const std::string& p : pairs)
      if (p.rfind("DSN=", 0) == 0) name = p.substr(4);
    ok = !name.empty() && SQLWriteDSNToIni(name.c_str(), driver.c_str()) != FALSE;
    for (const std::string& p : pairs) {
      const size_t eq = p.find('=');
      if (!ok || eq == std::string::npos || p.compare(0, eq, "DSN") == 0) continue;
      ok = SQLWritePrivateProfileString(name.c_str(), p.substr(0, eq).c_str(), p.substr(eq + 1).c_str(), "odbc.ini") !=
           FALSE;
    }
  }
  SQLSetConfigMode(ODBC_BOTH_DSN);
  return ok;
}

bool RemoveSource(const std::string& driver, const std::string& name) {
  std::lock_guard lk(g_installerMutex);
  SQLSetConfigMode(ODBC_USER_DSN);
  const std::string list = OdbcAttributeList({"DSN=" + name});
  bool ok = SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, driver.c_str(), list.c_str()) != FALSE;
  if (!ok) ok = SQLRemoveDSNFromIni(name.c_str()) != FALSE;
  SQLSetConfigMode(ODBC_BOTH_DSN);
  return ok;
}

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
  // Names and passwords travel as counted texts: nothing in them is parsed.
  const SQLRETURN rc = SQLConnect(c->dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())),
                                  static_cast<SQLSMALLINT>(dsn.size()),
                                  reinterpret_cast<SQLCHAR*>(const_cast<char*>(user.c_str())),
                                  static_cast<SQLSMALLINT>(user.size()),
                                  reinterpret_cast<SQLCHAR*>(const_cast<char*>(password.c_str())),
                                  static_cast<SQLSMALLINT>(password.size()));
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
