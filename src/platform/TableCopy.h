#pragma once
// Copying a file's table into SQLite, shared by the dBase source and the
// Access reader program: names matched in any letter case, one CREATE and one
// prepared INSERT per table, numbers bound as numbers.
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tablecopy {

inline std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A name as one SQLite identifier.
inline std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// The table of tables wanted whose name matches, in any letter case; "" when none.
inline std::string Wanted(const std::vector<std::string>& tables, const std::string& name) {
  const std::string lower = Lower(name);
  for (const std::string& t : tables)
    if (Lower(t) == lower) return t;
  return {};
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
  TableCopy() = default;
  TableCopy(const TableCopy&) = delete;
  TableCopy& operator=(const TableCopy&) = delete;
  ~TableCopy() { sqlite3_finalize(insert); }
};

// Whole numbers and reals as numbers; anything else a number column holds as text.
inline void BindNumber(sqlite3_stmt* st, int slot, const char* text, bool whole) {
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

}  // namespace tablecopy
