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

// One contact as the tests write it into every logbook layout.
struct Contact {
  std::string call, date, time, band, mhz, mode;
  int64_t unixTime;  // date and time as seconds since 1970
};

inline const std::vector<Contact> kContacts = {
    {"DL1ABC", "20240301", "120000", "20M", "14.025", "CW", 1709294400},
    {"F5XYZ", "20240302", "133000", "40M", "7.074", "FT8", 1709386200},
    {"G4AAA", "20240303", "090000", "20M", "14.200", "SSB", 1709456400},   // left out by the statement
    {"JA1XYZ", "20240304", "100000", "20M", "14.300", "dstar", 1709546400},  // dropped by the mode step
};
inline const std::vector<std::string> kExpected = {"DL1ABC 20240301 120000 20M CW", "F5XYZ 20240302 133000 40M FT8"};

inline std::string Iso(const Contact& c) {  // 2024-03-01 12:00:00
  return c.date.substr(0, 4) + "-" + c.date.substr(4, 2) + "-" + c.date.substr(6, 2) + " " + c.time.substr(0, 2) + ":" +
         c.time.substr(2, 2) + ":" + c.time.substr(4, 2);
}
// The HRD layout: every column of the common row, the submode too.
inline const std::vector<std::string> kHrdColumns = {
    "COL_CALL", "COL_QSO_DATE", "COL_TIME_ON", "COL_QSO_DATE_OFF", "COL_TIME_OFF", "COL_BAND", "COL_FREQ",
    "COL_MODE", "COL_NAME", "COL_QTH", "COL_CQZ", "COL_ITUZ", "COL_GRIDSQUARE", "COL_IOTA", "COL_TX_PWR",
    "COL_RX_PWR", "COL_STATE", "COL_COMMENT", "COL_CONT", "COL_CNTY", "COL_SWL", "COL_SAT_NAME", "COL_SAT_MODE",
    "COL_SUBMODE", "COL_MY_GRIDSQUARE"};
// columnType: empty for SQLite, e.g. "VARCHAR(100)" for MySQL.
inline std::string HrdCreate(const std::string& table, const std::string& columnType) {
  std::string sql = "CREATE TABLE " + table + " (";
  for (size_t i = 0; i < kHrdColumns.size(); ++i)
    sql += (i ? ", " : "") + kHrdColumns[i] + (columnType.empty() ? "" : " " + columnType);
  return sql + ");";
}

// Contacts with the values the steps look at (grids, zones, power, state,
// county, comment keywords, IOTA, a submode), in date order: the order a
// database read keeps, so the numbered error lines of both reads agree.
struct FullContact {
  std::string call, date, time, band, freq, mode, submode, name, qth, grid, cqz, ituz, iota, txpwr, rxpwr, state,
      comment, cont, cnty, mygrid;
};
inline const std::vector<FullContact> kFullContacts = {
    {"JA1XYZ", "20220304", "100000", "15m", "21.074", "PSK", "PSK31", "", "", "PM95", "25", "45", "AS-007", "10", "",
     "13", "", "AS", "", ""},
    {"F5XYZ", "20230303", "090000", "", "10136.5", "MFSK", "FT4", "Jean", "Paris", "JN18", "", "", "", "", "", "",
     "#YL", "", "", ""},
    {"DL1ABC", "20240301", "120000", "20m", "14.025", "CW", "", "Hans", "Berlin", "jo62qm", "14", "28", "EU-057", "100",
     "5", "", "tnx #QRP", "EU", "", "JO31"},
    {"K1ABC", "20240302", "133000", "40m", "7.074", "FT8", "", "Bob", "Boston", "FN42", "05", "08", "", "50W", "", "MA",
     "", "NA", "MA,Middlesex", "JO31"},
};

inline std::string AdifOf(const std::vector<FullContact>& contacts) {
  std::string adif;
  for (const FullContact& c : contacts)
    adif += Rec({{"CALL", c.call}, {"QSO_DATE", c.date}, {"TIME_ON", c.time}, {"BAND", c.band}, {"FREQ", c.freq},
                 {"MODE", c.mode}, {"SUBMODE", c.submode}, {"NAME", c.name}, {"QTH", c.qth}, {"GRIDSQUARE", c.grid},
                 {"CQZ", c.cqz}, {"ITUZ", c.ituz}, {"IOTA", c.iota}, {"TX_PWR", c.txpwr}, {"RX_PWR", c.rxpwr},
                 {"STATE", c.state}, {"COMMENT", c.comment}, {"CONT", c.cont}, {"CNTY", c.cnty},
                 {"MY_GRIDSQUARE", c.mygrid}});
  return adif;
}

// The same contacts as rows of the HRD layout (date and time without separators).
inline std::string HrdInserts(const std::string& table, const std::vector<FullContact>& contacts) {
  std::string sql;
  for (const FullContact& c : contacts)
    sql += "INSERT INTO " + table + " (COL_CALL,COL_QSO_DATE,COL_TIME_ON,COL_BAND,COL_FREQ,COL_MODE,COL_SUBMODE,"
           "COL_NAME,COL_QTH,COL_GRIDSQUARE,COL_CQZ,COL_ITUZ,COL_IOTA,COL_TX_PWR,COL_RX_PWR,COL_STATE,COL_COMMENT,"
           "COL_CONT,COL_CNTY,COL_MY_GRIDSQUARE) VALUES ('" + c.call + "','" + c.date + "','" + c.time + "','" +
           c.band + "','" + c.freq + "','" + c.mode + "','" + c.submode + "','" + c.name + "','" + c.qth + "','" +
           c.grid + "','" + c.cqz + "','" + c.ituz + "','" + c.iota + "','" + c.txpwr + "','" + c.rxpwr + "','" +
           c.state + "','" + c.comment + "','" + c.cont + "','" + c.cnty + "','" + c.mygrid + "');";
  return sql;
}

}  // namespace importtest
