#pragma once
// Logbooks of other programs as the window tests need them, with CW contacts
// on 1 March 2024 from 12:10 on, a minute apart: any SQLite file, a HamOffice
// logbook (the list of its logs, HO6PRO, and one import table per log) and a
// MixW MySQL log.
#include <sqlite3.h>

#include <string>
#include <vector>

struct HamOfficeLog {
  std::string name, importFile, table;
  std::vector<std::string> calls;
};

// Runs sql on a new SQLite file at path; false (with the reason in error) when SQLite refuses.
inline bool WriteSqliteFile(const std::string& path, const std::string& sql, std::string& error) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
  char* message = nullptr;
  ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  sqlite3_close(db);
  return ok;
}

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
  return WriteSqliteFile(path, sql, error);
}

// The statements that make database (dropped first) with a MixW table "Log" of calls.
inline std::string MixwMySqlLogSql(const std::string& database, const std::vector<std::string>& calls) {
  std::string sql = "DROP DATABASE IF EXISTS " + database + "; CREATE DATABASE " + database + "; USE " + database +
                    "; CREATE TABLE Log (`Call` VARCHAR(20), StartTime CHAR(14), EndTime CHAR(14), FqTX VARCHAR(12), "
                    "Mode VARCHAR(12), Name TEXT, QTH TEXT, CQZ CHAR(2), ITUZ CHAR(2), WWLoc CHAR(6), Iota CHAR(6), Dom "
                    "CHAR(4), Info TEXT, CONT CHAR(2), County TEXT);";
  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string at = "2024030112" + std::to_string(10 + i) + "00";
    sql += "INSERT INTO Log (`Call`, StartTime, EndTime, FqTX, Mode) VALUES ('" + calls[i] + "', '" + at + "', '" + at +
           "', '14.025', 'CW');";
  }
  return sql;
}
