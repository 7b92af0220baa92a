#pragma once
// A HamOffice logbook as the tests need it: the list of its logs (HO6PRO) and
// one import table per log with CW contacts on 1 March 2024, a minute apart.
#include <sqlite3.h>

#include <string>
#include <vector>

struct HamOfficeLog {
  std::string name, importFile, table;
  std::vector<std::string> calls;
};

// Writes the logbook to path; false (with the reason in error) when SQLite refuses.
inline bool WriteHamOfficeBook(const std::string& path, const std::vector<HamOfficeLog>& logs, std::string& error) {
  std::string sql = "CREATE TABLE HO6PRO (Name, LL_Importdatei);";
  for (const HamOfficeLog& log : logs) {
    sql += "INSERT INTO HO6PRO VALUES ('" + log.name + "', '" + log.importFile + "');";
    sql += "CREATE TABLE " + log.table +
           " (CALL, QSO_DATE, TIME_ON, FREQ, MODE, NAME, CQZ, ITUZ, GRIDSQUARE, IOTA, STATE, COMMENT, CONT, CNTY, "
           "SAT_NAME, Rec, RecSize);";
    for (size_t i = 0; i < log.calls.size(); ++i) {
      // The packed record: 24 bytes never read, then the call behind its marker.
      const std::string rec = std::string(24, 'A') + '\x02' + log.calls[i] + '\x01';
      std::string hex;
      for (unsigned char b : rec) hex += {"0123456789ABCDEF"[b >> 4], "0123456789ABCDEF"[b & 15]};
      sql += "INSERT INTO " + log.table + " VALUES ('', '20240301', '12" + std::to_string(10 + i) +
             "', '14.025', 'CW', '', '', '', '', '', '', '', '', '', '', X'" + hex + "', " + std::to_string(rec.size()) +
             ");";
    }
  }
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
  char* message = nullptr;
  ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  sqlite3_close(db);
  return ok;
}
