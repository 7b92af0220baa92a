#pragma once
// Logbook files of other programs made by the tests: an SQLite file from
// statements, and the reads of SQLite and MySQL logs through the reader frame.
#include "ImportTestEnv.h"

#include "import/MysqlLogReader.h"
#include "import/SqliteLogReader.h"

#include <sys/stat.h>

namespace importtest {

// Creates path and runs sql on it (plain connection: the tests' own file).
inline void MakeSqliteFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct SqlLogTest : ImportTest {
  // Reads a SQLite logbook of type on this thread; the check database stays open.
  ReadReport ReadSqlite(int64_t type, const std::string& path, const std::string& database, const std::string& table) {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = type;
    CurrentLogSource->File = path;
    CurrentLogSource->Database = database;
    CurrentLogSource->Table = table;
    ReadSqliteLog(7);
    return ReaderFrame_LastReport();
  }
  // The stored contacts, one line each, in a fixed order.
  std::vector<std::string> Stored() {
    std::vector<std::string> out;
    for (const auto& r : Rows("select callsign, qsodate, time_on, band, mode from log order by qsodate, time_on, callsign"))
      out.push_back(r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[4]);
    return out;
  }
  // Every stored column but the row id, row by row.
  std::vector<std::vector<std::string>> AllColumns() {
    auto rows = Rows("select * from log order by callsign, qsodate, time_on");
    for (auto& r : rows) r.erase(r.begin());
    return rows;
  }
};

}  // namespace importtest
