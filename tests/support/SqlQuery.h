#pragma once
// Reading a query's result in a test: every value as text, so a case compares
// against literal rows. A statement that does not prepare or fails on a step
// reads as "<error>".
#include <sqlite3.h>

#include <string>
#include <vector>

struct QueryResult {
  std::vector<std::vector<std::string>> rows;
  std::string error;  // SQLite's message when the statement did not prepare or a step failed
};

// Runs the statement to its last row.
inline QueryResult RunQuery(sqlite3* db, const std::string& sql, const std::string& nullText = "<null>") {
  QueryResult out;
  sqlite3_stmt* st = nullptr;
  if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    out.error = db ? sqlite3_errmsg(db) : "no database";
    sqlite3_finalize(st);
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      row.emplace_back(t ? reinterpret_cast<const char*>(t) : nullText);
    }
    out.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) out.error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return out;
}

inline std::vector<std::vector<std::string>> QueryRows(sqlite3* db, const std::string& sql,
                                                       const std::string& nullText = "<null>") {
  QueryResult r = RunQuery(db, sql, nullText);
  if (!r.error.empty()) return {{"<error>"}};
  return std::move(r.rows);
}

// The first column of every row.
inline std::vector<std::string> QueryColumn(sqlite3* db, const std::string& sql,
                                            const std::string& nullText = "<null>") {
  std::vector<std::string> out;
  for (auto& row : QueryRows(db, sql, nullText)) out.push_back(row.empty() ? nullText : std::move(row[0]));
  return out;
}

// The first value of the first row; "<none>" when there is no row.
inline std::string QueryValue(sqlite3* db, const std::string& sql) {
  auto rows = QueryRows(db, sql);
  if (rows.empty()) return "<none>";
  return rows[0].empty() ? "<null>" : rows[0][0];
}
