/*
 * Loads the ADIF log into separate records, creates the table in the SQLite file, and inserts one
 * row per record through a single prepared statement. One column table drives the CREATE text, the
 * INSERT text and the binding, so the three stay in step. The ok flag carries the first failure
 * past the remaining work to the common cleanup.
 */
#pragma once
// Writes the contacts of an ADIF log as an SQLite logbook in the HRD layout
// (table TABLE_HRD_CONTACTS_V07), so tests and benchmarks can read the same
// contacts from both kinds of source. Header-only; needs tc_import and SQLite.
#include "import/AdifFieldReader.h"
#include "import/LogSplit.h"
#include "import/QsoPipeline.h"

#include <sqlite3.h>

#include <string>
#include <vector>

// false when the log cannot be read or the file cannot be written.
inline bool WriteHrdSqliteLog(const std::string& adifPath, const std::string& sqlitePath) {
  std::vector<std::string> records;
  if (LoadLogFile(records, "ADIF", adifPath) < 0) return false;
  struct Column {
    const char* name;
    std::string QsoInputs::*field;
  };
  // A row's position here is its placeholder's position; a new column needs only a new row.
  static const Column columns[] = {
      {"COL_CALL", &QsoInputs::CALL},         {"COL_QSO_DATE", &QsoInputs::QSO_DATE}, {"COL_TIME_ON", &QsoInputs::TIME_ON},
      {"COL_TIME_OFF", &QsoInputs::TIME_OFF}, {"COL_BAND", &QsoInputs::BAND},         {"COL_FREQ", &QsoInputs::FREQ},
      {"COL_MODE", &QsoInputs::MODE},         {"COL_SUBMODE", &QsoInputs::SUBMODE},   {"COL_NAME", &QsoInputs::NAME},
      {"COL_QTH", &QsoInputs::QTH},           {"COL_CQZ", &QsoInputs::CQZ},           {"COL_ITUZ", &QsoInputs::ITUZ},
      {"COL_GRIDSQUARE", &QsoInputs::GRIDSQUARE}, {"COL_IOTA", &QsoInputs::IOTA},     {"COL_TX_PWR", &QsoInputs::TX_PWR},
      {"COL_RX_PWR", &QsoInputs::RX_PWR},     {"COL_STATE", &QsoInputs::STATE},       {"COL_COMMENT", &QsoInputs::COMMENT},
      {"COL_CONT", &QsoInputs::CONT},         {"COL_CNTY", &QsoInputs::CNTY},         {"COL_SWL", &QsoInputs::SWL},
      {"COL_SAT_NAME", &QsoInputs::SAT_NAME}, {"COL_MY_GRIDSQUARE", &QsoInputs::MY_GRIDSQUARE}};
  // These two columns are not in the INSERT, so they stay NULL. No column has a declared type, so
  // the bound text is stored unconverted.
  std::string create = "CREATE TABLE TABLE_HRD_CONTACTS_V07 (COL_QSO_DATE_OFF, COL_SAT_MODE";
  std::string insert = "INSERT INTO TABLE_HRD_CONTACTS_V07 (", marks;
  for (const Column& c : columns) {
    create += std::string(", ") + c.name;
    insert += std::string(marks.empty() ? "" : ",") + c.name;
    marks += marks.empty() ? "?" : ",?";
  }
  insert += ") VALUES (" + marks + ")";
  sqlite3* db = nullptr;
  // An existing table of this name makes CREATE fail, and the result is false. BEGIN puts all
  // inserts into one transaction, which spares a disk sync per row.
  bool ok = sqlite3_open(sqlitePath.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, (create + "); BEGIN;").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  ok = ok && sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr) == SQLITE_OK;
  QsoInputs in;
  for (size_t r = 0; ok && r < records.size(); ++r) {
    ReadAdifContact(records[r], in);
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
      const std::string& v = in.*(columns[i].field);
      // SQLite counts parameters from 1. An empty field is stored as empty text, not NULL.
      sqlite3_bind_text(st, i + 1, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  // The statement must go before sqlite3_close, which would otherwise refuse with SQLITE_BUSY. A
  // null statement is accepted.
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // After a failed insert COMMIT is skipped, and closing rolls the open transaction back.
  sqlite3_close(db);
  return ok;
}
