// The checked reads of an Access file (mdbtools' libmdb), run in the Access
// reader program.
#include "platform/AccessFile.h"

#include "platform/TableCopy.h"

#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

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

// A row's own layout against the table definition (Access 2000 and later;
// Access 97 rows keep byte offsets with a jump table and are not checked). A
// changed byte of a row offset moves the border between two rows: libmdb then
// decodes both from the wrong bytes without a complaint. A row counts at most
// the columns the table ever had (maxColumns: deleted ones stay in old rows)
// and ends with its variable columns' offsets (rising, the last the end of
// their data, inside the row), their count and the null mask.
bool RowFits(MdbTableDef* t, unsigned maxColumns) {
  MdbHandle* mdb = t->entry->mdb;
  if (IS_JET3(mdb)) return true;
  int start = 0;
  size_t length = 0;
  if (t->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(t->cur_row - 1), &start, &length) != 0) return false;
  unsigned char* pg = mdb->pg_buf;
  const int first = start & 0x1FFF, last = first + static_cast<int>(length) - 1;
  if (length < 2) return false;
  const int cols = mdb_get_int16(pg, first);
  if (cols < 1 || static_cast<unsigned>(cols) > maxColumns) return false;
  const int mask = (cols + 7) / 8;
  if (mask + 2 >= static_cast<int>(length)) return false;
  if (t->num_var_cols == 0) return true;
  const int countAt = last - mask - 1;
  const int varCols = countAt >= first + 2 ? mdb_get_int16(pg, countAt) : -1;
  if (varCols < 0 || varCols > cols) return false;
  const int offsetsAt = countAt - 2 * (varCols + 1);
  if (offsetsAt < first + 2) return false;
  int previous = 2;
  for (int i = 0; i <= varCols; ++i) {
    const int offset = mdb_get_int16(pg, countAt - 2 - 2 * i);
    if (offset < previous || first + offset > offsetsAt) return false;
    previous = offset;
  }
  return true;
}

// The most columns a row of t may count: the definition's next column number
// (Access 2000 and later), at least its columns.
unsigned MaxRowColumns(MdbTableDef* t) {
  MdbHandle* mdb = t->entry->mdb;
  unsigned most = t->num_cols;
  if (!IS_JET3(mdb) && mdb_read_alt_pg(mdb, t->entry->table_pg) == static_cast<int>(mdb->fmt->pg_size))
    most = std::max(most, static_cast<unsigned>(mdb_get_int16(mdb->alt_pg_buf, 41)));
  return most;
}

// Reads every row of t into its bound columns, calling row after each; false
// with error when a page is damaged or rows are missing.
bool ReadEveryRow(MdbTableDef* t, const std::string& what, const std::function<bool()>& row, std::string& error) {
  MdbHandle* mdb = t->entry->mdb;
  if (!UsageMapFits(t)) {
    error = what + " is damaged: its page map cannot be read.";
    return false;
  }
  const unsigned maxColumns = MaxRowColumns(t);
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
    if (!RowFits(t, maxColumns)) {
      error = what + " is damaged (page " + std::to_string(page) + ", row " + std::to_string(t->cur_row) + ").";
      return false;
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

// Column names as Access allows them: not empty, no control character, no
// two alike in any letter case. A byte of a damaged definition gives such
// names (or the same name twice), or other names that the log's statements
// then miss.
bool ColumnNamesValid(const MdbTableDef* t) {
  std::vector<std::string> seen;
  for (unsigned i = 0; i < t->num_cols; ++i) {
    const std::string name = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name;
    if (name.empty()) return false;
    for (const char c : name)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    std::string lower = tablecopy::Lower(name);
    if (std::find(seen.begin(), seen.end(), lower) != seen.end()) return false;
    seen.push_back(std::move(lower));
  }
  return true;
}

// The table definition with its columns; nullptr with error when either is damaged.
MdbTableDef* ReadTableDef(MdbCatalogEntry* entry, const std::string& what, std::string& error) {
  MdbTableDef* t = mdb_read_table(entry);
  if (t && mdb_read_columns(t) && t->columns && t->columns->len == t->num_cols && ColumnTypesKnown(t) &&
      ColumnNamesValid(t))
    return t;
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
      error = "The file " + path + " cannot be read as an Access file.";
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
  tablecopy::TableCopy copy;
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
        case MDB_LONGINT: tablecopy::BindNumber(copy.insert, slot, v, true); break;
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC: tablecopy::BindNumber(copy.insert, slot, v, false); break;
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

}  // namespace

bool AccessFile_Copy(sqlite3* db, const std::string& path, const std::vector<std::string>& tables,
                     std::string& error) {
  AccessFile f(path);
  if (!f.h) {
    error = f.error;
    return false;
  }
  for (unsigned i = 0; i < f.h->num_catalog; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(f.h->catalog, i));
    if (e->object_type != MDB_TABLE) continue;
    const std::string table = tablecopy::Wanted(tables, e->object_name);
    if (!table.empty() && !CopyMdbTable(db, e, table, path, error)) return false;
  }
  return true;
}


bool AccessFile_Tables(const std::string& path, std::vector<std::string>& tables, std::string& error) {
  AccessFile f(path);
  if (!f.h) {
    error = f.error;
    return false;
  }
  tables = f.UserTables();
  return true;
}
