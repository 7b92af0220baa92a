// End to end through the checklog tool: a database logbook, SQLite or MySQL,
// gives the same award results as the ADIF log of the same contacts.
#include "CheckLogRun.h"
#include "FakeMySqlServer.h"
#include "MariaDbServer.h"
#include "../../tools/SqliteLogWriter.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const checklogrun::PackFolder& SqlTestFolder() {
  static checklogrun::PackFolder f("checklog_sql");
  return f;
}

checklogrun::Run CheckInSqlFolder(const std::string& log, const std::string& options = "", bool withMessages = false) {
  return checklogrun::CheckLog((SqlTestFolder().path / "data").string(), log, "DL9QXZ", options, withMessages);
}

// The sample log and a generated one with every mode, band and keyword mix,
// its records in time order: a database log is read in time order, and the
// numbers of the error lines follow the order of reading.
std::vector<std::string> AdifLogs() {
  const std::string generated = (SqlTestFolder().path / "generated.adi").string();
  if (!fs::exists(generated)) {
    const std::string raw = (SqlTestFolder().path / "raw.adi").string();
    EXPECT_EQ(std::system(("'" TC_TOOLS_DIR "/gen-log' 3000 '" + raw + "' >/dev/null").c_str()), 0);
    std::ifstream in(raw, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t eoh = text.find("<EOH>") + 5;
    std::vector<std::pair<std::string, std::string>> records;  // (date time, record)
    static const std::regex date(R"(<QSO_DATE:8>(\d{8}))"), time(R"(<TIME_ON:\d>(\d+))");
    for (size_t at = eoh, end; (end = text.find("<EOR>", at)) != std::string::npos; at = end + 5) {
      const std::string r = text.substr(at, end + 5 - at);
      std::smatch d, t;
      std::regex_search(r, d, date);
      std::regex_search(r, t, time);
      records.emplace_back(d.str(1) + t.str(1), r);
    }
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ofstream out(generated, std::ios::binary);
    out << text.substr(0, eoh);
    for (const auto& r : records) out << r.second;
  }
  return {TC_FIXTURES "/sample-log.adi", generated};
}

TEST(CheckLogSqlLogs, SqliteLogbookGivesTheResultsOfItsAdifLog) {
  for (const std::string& adif : AdifLogs()) {
    SCOPED_TRACE(adif);
    const std::string db = (SqlTestFolder().path / (fs::path(adif).stem().string() + ".sqlite")).string();
    fs::remove(db);
    ASSERT_TRUE(WriteHrdSqliteLog(adif, db));
    const nlohmann::json expected = ComparableResults(CheckInSqlFolder(adif));
    ASSERT_GT(expected.value("rows", 0), 0);
    EXPECT_EQ(ComparableResults(CheckInSqlFolder(db)), expected);  // recognised by its tables
    EXPECT_EQ(ComparableResults(CheckInSqlFolder(db, "--type hrd")), expected);
  }
}

TEST(CheckLogSqlLogs, MysqlLogbookGivesTheResultsOfItsAdifLog) {
  TC_NEED_MARIADB();
  testdb::MariaDbServer& server = testdb::TestMariaDb();
  const std::string adif = AdifLogs()[1];
  const std::string db = (SqlTestFolder().path / "for-mysql.sqlite").string();
  fs::remove(db);
  ASSERT_TRUE(WriteHrdSqliteLog(adif, db));
  // The same rows into the server, through a dump of the SQLite table.
  std::string sql = "DROP DATABASE IF EXISTS hrdcheck; CREATE DATABASE hrdcheck CHARACTER SET utf8mb4; USE hrdcheck; "
                    "CREATE TABLE TABLE_HRD_CONTACTS_V07 (";
  sqlite3* s = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &s), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(s, "SELECT * FROM TABLE_HRD_CONTACTS_V07", -1, &st, nullptr), SQLITE_OK);
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) sql += std::string(i ? ", " : "") + sqlite3_column_name(st, i) + " VARCHAR(255)";
  sql += ");";
  while (sqlite3_step(st) == SQLITE_ROW) {
    sql += "INSERT INTO TABLE_HRD_CONTACTS_V07 VALUES (";
    for (int i = 0; i < n; ++i) {
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      std::string q = "'";
      for (const char* p = v ? v : ""; *p; ++p) q += *p == '\'' ? std::string("''") : *p == '\\' ? std::string("\\\\") : std::string(1, *p);
      sql += (i ? "," : "") + q + "'";
    }
    sql += ");";
  }
  sqlite3_finalize(st);
  sqlite3_close(s);
  server.Admin(sql);
  const std::string options = "--type mysql-hrd --server 127.0.0.1:" + std::to_string(server.port) + " --user " +
                              server.readerUser + " --database hrdcheck --table TABLE_HRD_CONTACTS_V07";
  setenv("TC_MYSQL_PASSWORD", server.readerPassword.c_str(), 1);
  // The log argument names the database for the output only.
  const checklogrun::Run run = checklogrun::CheckLog((SqlTestFolder().path / "data").string(), "hrdcheck", "DL9QXZ", options);
  unsetenv("TC_MYSQL_PASSWORD");
  EXPECT_EQ(ComparableResults(run), ComparableResults(CheckInSqlFolder(adif)));
  EXPECT_EQ(run.out.find(server.readerPassword), std::string::npos);
}

// A server that takes the log-in and then answers nothing ends the run with
// one message saying so; a port that is no port, or a server that is no
// address, is refused before anything connects. The stand-in answers the
// log-in at once, so 2 seconds are safe.
TEST(CheckLogSqlLogs, MysqlServerThatStopsAnsweringEndsTheRunWithOneMessage) {
  testnet::FakeMySqlServer server;
  nlohmann::json conf = checklogrun::ReadJson(checklogrun::kConf);
  conf["MySqlConnectTimeoutSeconds"] = "2";
  const std::string confFile = (SqlTestFolder().path / "short-mysql-time.conf").string();
  std::ofstream(confFile) << conf.dump();
  const std::string data = (SqlTestFolder().path / "data").string();
  // The run's status and its own messages (the platform may add notes of its own).
  struct Said {
    int status;
    std::string messages;
  };
  const auto run = [&](const std::string& address) {
    const checklogrun::Run r = checklogrun::CheckLog(
        data, "awards", "DL9QXZ",
        "--type mysql-hrd --server " + address + " --user reader --database awards --table TABLE_HRD_CONTACTS_V07", true,
        confFile);
    return Said{r.status, checklogrun::OwnMessages(r.out)};
  };
  const std::string at = "127.0.0.1:" + std::to_string(server.port);
  const auto start = std::chrono::steady_clock::now();
  Said r = run(at);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));  // catches a hang only
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.messages, "checklog: The MySQL session could not be made read-only: the server at " + at +
                       " did not answer a statement within 2 seconds.\n");
  EXPECT_EQ(server.connections, 1);

  for (const std::string& port : {std::to_string(server.port) + "x", std::string("70000"), std::string("0")}) {
    SCOPED_TRACE(port);
    r = run("127.0.0.1:" + port);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.messages, "checklog: The port \"" + port + "\" is not a whole number from 1 to 65535. (--server 127.0.0.1:" +
                         port + ")\n");
  }
  // So is a server that is no address (it used to reach this machine as 0.0.0.0).
  for (const auto& [host, why] : {std::pair{"10.0.0", "incomplete"}, std::pair{"256.1.1.1", "out of range"}}) {
    SCOPED_TRACE(host);
    const std::string address = std::string(host) + ":" + std::to_string(server.port);
    r = run(address);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.messages, "checklog: The server address \"" + std::string(host) + "\" is " + why +
                              ": a server is four whole numbers from 0 to 255 with dots between, such as 127.0.0.1, "
                              "or a host name. (--server " + address + ")\n");
  }
  EXPECT_EQ(server.connections, 1);
}

// A web-logger log with no station chosen, or whose contacts table lacks the
// station column, fails the run with a message naming the kind, not the
// server's error about the statement.
TEST(CheckLogSqlLogs, WebLoggerWithoutAStationOrItsColumnFailsNamingTheKind) {
  TC_NEED_MARIADB();
  testdb::MariaDbServer& server = testdb::TestMariaDb();
  server.Admin("DROP DATABASE IF EXISTS wlcheck; CREATE DATABASE wlcheck; USE wlcheck; CREATE TABLE contacts (COL_CALL "
               "VARCHAR(20), COL_MODE VARCHAR(12), COL_TIME_ON DATETIME); INSERT INTO contacts VALUES "
               "('DL1ABC','CW','2024-03-01 12:00:00');");
  const std::string options = "--type mysql-station --server 127.0.0.1:" + std::to_string(server.port) + " --user " +
                              server.readerUser + " --database wlcheck --table ";
  struct Case {
    std::string table, says;
  };
  const Case cases[] = {
      {"contacts", "No Wavelog station profile is chosen in the database \"wlcheck\"."},
      {"'contacts|3,7'",
       "The database \"wlcheck\" holds no Wavelog logbook table \"contacts\": the column \"station_id\" is missing."},
  };
  setenv("TC_MYSQL_PASSWORD", server.readerPassword.c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const checklogrun::Run r =
        checklogrun::CheckLog((SqlTestFolder().path / "data").string(), "wlcheck", "DL9QXZ", options + c.table, true);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(checklogrun::OwnMessages(r.out), "checklog: " + c.says + "\n");
  }
  unsetenv("TC_MYSQL_PASSWORD");
}

// HamOffice logs are tables of its file that the user picks: a picked one
// that lacks a column HamOffice reads is named with that column, also after
// a sound one and when only the select reads the column.
TEST(CheckLogSqlLogs, PickedHamOfficeLogWithoutAColumnIsNamed) {
  const std::string db = (SqlTestFolder().path / "userlogbuch.db").string();
  fs::remove(db);
  {
    const std::string columns =
        "(CALL, QSO_DATE, TIME_ON, FREQ, MODE, NAME, CQZ, ITUZ, GRIDSQUARE, IOTA, STATE, COMMENT, CONT, CNTY, SAT_NAME";
    const std::string sql = "CREATE TABLE HO6PRO (Name, LL_Importdatei); CREATE TABLE home " + columns +
                            ", Rec, RecSize); CREATE TABLE norec " + columns +
                            "); CREATE TABLE other (callsign, mode); INSERT INTO home (CALL, QSO_DATE, TIME_ON, MODE) "
                            "VALUES ('DL1ABC', '20240301', '1200', 'CW'); INSERT INTO norec (CALL, QSO_DATE, TIME_ON, "
                            "MODE) VALUES ('F5XYZ', '20240301', '1201', 'CW');";
    sqlite3* s = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &s), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(s, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(s);
    sqlite3_close(s);
  }
  const std::string file = "checklog: The file " + fs::absolute(db).string();
  struct Case {
    std::string table, says;
  };
  const Case cases[] = {
      {"other", file + " holds no HamOffice logbook table \"other\": the column \"CALL\" is missing."},
      {"'home|other'", file + " holds no HamOffice logbook table \"other\": the column \"CALL\" is missing."},
      {"'home|norec'", file + " holds no HamOffice logbook table \"norec\": the column \"Rec\" is missing."},
      {"'home|gone'", file + " holds no HamOffice logbook table \"gone\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const checklogrun::Run r = CheckInSqlFolder(db, "--type hamoffice --table " + c.table, true);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(checklogrun::OwnMessages(r.out), c.says + "\n");
  }
}

TEST(CheckLogSqlLogs, UnreadableLogbookFailsWithItsMessage) {
  const std::string db = (SqlTestFolder().path / "empty-hrd.sqlite").string();
  fs::remove(db);
  {
    sqlite3* s = nullptr;
    sqlite3_open(db.c_str(), &s);
    sqlite3_exec(s, "CREATE TABLE other (a);", nullptr, nullptr, nullptr);
    sqlite3_close(s);
  }
  checklogrun::Run r = CheckInSqlFolder(db, "", true);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("no logbook of a known kind"), std::string::npos) << r.out;
  r = CheckInSqlFolder(db, "--type log4om", true);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(checklogrun::OwnMessages(r.out),
            "checklog: The file " + fs::absolute(db).string() + " holds no Log4OM logbook table \"Log\".\n");
}

}  // namespace
