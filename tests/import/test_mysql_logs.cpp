// MySQL/MariaDB logbooks against a real server started for the test program:
// every log type with its schema variants, the real HRD and web-logger table
// definitions, the listings of the log window and the failures a user meets.
#include "EnglishTexts.h"
#include "FakeMySqlServer.h"
#include "LoopbackPorts.h"
#include "MariaDbServer.h"
#include "SqlLogTestEnv.h"

#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/Utilities.h"
#include "foundation/SiteConfig.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace importtest;
using namespace testdb;
using testnet::ClosedPort;

namespace {

std::string SharedFile(const std::string& relative) { return FileBytes(TC_SHARED_DIR "/real-logs/more/" + relative); }

// The real schemas live beside the project; a clone elsewhere has none.
#define TC_NEED_SHARED_FILE(relative)                                                          \
  if (!std::filesystem::exists(TC_SHARED_DIR "/real-logs/more/" relative))                     \
  GTEST_SKIP() << "the real schema " << (TC_SHARED_DIR "/real-logs/more/" relative) << " is not present"

struct MysqlLogTest : SqlLogTest {
  MariaDbServer& server = TestMariaDb();

  // Reads a MySQL logbook as the read-only reader account, on this thread.
  ReadReport ReadMysql(int64_t type, const std::string& database, const std::string& table,
                       const std::string& password = "") {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = type;
    CurrentLogSource->Server = "127.0.0.1";
    CurrentLogSource->Port = server.port;
    CurrentLogSource->User = server.readerUser;
    CurrentLogSource->Password = password.empty() ? server.readerPassword : password;
    CurrentLogSource->Database = database;
    CurrentLogSource->Table = table;
    ReadMySqlLog(7);
    return ReaderFrame_LastReport();
  }
  LogSource Source(const std::string& database) {
    LogSource s;
    s.Server = "127.0.0.1";
    s.Port = server.port;
    s.User = server.readerUser;
    s.Password = server.readerPassword;
    s.Database = database;
    return s;
  }
  // A fresh database of the given name holding sql.
  void Seed(const std::string& database, const std::string& sql) {
    const std::string q = QuoteSqlIdentifier(database);
    server.Admin("DROP DATABASE IF EXISTS " + q + "; CREATE DATABASE " + q + " CHARACTER SET utf8mb4; USE " + q + "; " + sql);
  }
};

// The common contacts in an HRD-style table whose time columns are datetimes.
std::string HrdDatetimeRows(const std::string& table, const std::vector<Contact>& contacts, const std::string& extra = "",
                            const std::function<std::string(size_t)>& extraValue = nullptr) {
  std::string sql;
  for (size_t i = 0; i < contacts.size(); ++i) {
    const Contact& c = contacts[i];
    sql += "INSERT INTO " + table + " (COL_CALL,COL_TIME_ON,COL_TIME_OFF,COL_BAND,COL_FREQ,COL_MODE" + extra +
           ") VALUES ('" + c.call + "','" + Iso(c) + "','" + Iso(c) + "','" + c.band + "'," +
           std::to_string(static_cast<int64_t>(std::stod(c.mhz) * 1e6 + 0.5)) + ",'" + c.mode + "'" +
           (extraValue ? "," + extraValue(i) : "") + ");";
  }
  return sql;
}

constexpr const char* kLog4OmTable =
    "CREATE TABLE log (`Call` VARCHAR(20), QsoDate VARCHAR(8), TimeOn VARCHAR(6), QsoDateOff VARCHAR(8), TimeOff "
    "VARCHAR(6), Band VARCHAR(8), Freq VARCHAR(12), Mode VARCHAR(12), Name VARCHAR(40), Qth VARCHAR(40), Cqz VARCHAR(3), "
    "Ituz VARCHAR(3), GridSquare VARCHAR(10), Iota VARCHAR(8), TxPwr VARCHAR(10), RxPwr VARCHAR(10), TxPwrDecimal "
    "DOUBLE, RxPwrDecimal DOUBLE, State VARCHAR(4), Comment TEXT, Cont VARCHAR(2), Cnty VARCHAR(40), SWL VARCHAR(2), "
    "SatName VARCHAR(20), PropMode VARCHAR(10), MyGridSquare VARCHAR(10));";

std::string Log4OmRows(const std::vector<Contact>& contacts) {
  std::string sql;
  for (const Contact& c : contacts)
    sql += "INSERT INTO log (`Call`,QsoDate,TimeOn,Band,Freq,Mode,TxPwr,TxPwrDecimal) VALUES ('" + c.call + "','" +
           c.date + "','" + c.time + "','" + c.band + "','" + c.mhz + "','" + c.mode + "','5 W',100.0);";
  return sql;
}

struct MysqlCase {
  const char* name;
  int64_t type;
  std::string database, table, sql;
  std::vector<std::string> stored = kExpected;
  std::string check, expect;  // a query on the check database and its rows joined by "|"
};

TEST_F(MysqlLogTest, EveryLogTypeAndSchemaVariantReadsItsContacts) {
  TC_NEED_MARIADB();
  TC_NEED_SHARED_FILE("hrd-mysql-2011/table_hrd_contacts_v01.sql");
  TC_NEED_SHARED_FILE("cloudlog-schema/install.sql");
  const std::string hrd2011 = SharedFile("hrd-mysql-2011/table_hrd_contacts_v01.sql");
  const std::string cloudlog = SharedFile("cloudlog-schema/install.sql");
  ASSERT_FALSE(hrd2011.empty());
  ASSERT_FALSE(cloudlog.empty());
  std::vector<Contact> withSubmode = kContacts;
  withSubmode.push_back({"PY2AB", "20240305", "110000", "20M", "14.080", "MFSK", 1709636400});
  auto submodeOf = [](size_t i) { return std::string(i == 4 ? "'FT4'" : "NULL"); };
  std::vector<std::string> withPy = kExpected;
  const std::vector<MysqlCase> cases = {
      {"HRD standard table, any letter case", LogType_MySqlHrd, "hrd", "Table_HRD_Contacts_V07",
       HrdCreate("Table_HRD_Contacts_V07", "VARCHAR(64)") + HrdInserts("Table_HRD_Contacts_V07", kFullContacts), {},
       "select callsign||' '||mode from log order by callsign", "DL1ABC CW|F5XYZ FT4|JA1XYZ PSK31|K1ABC FT8"},
      {"HRD 2011 table without COL_SUBMODE", LogType_MySqlHrd, "hrd2011", "table_hrd_contacts_v01",
       hrd2011 + HrdDatetimeRows("table_hrd_contacts_v01", withSubmode), {}, "select count(1) from log where mode = 'FT4'",
       "0"},
      {"web logger table with COL_SUBMODE read as HRD", LogType_MySqlHrd, "cloudlog", "TABLE_HRD_CONTACTS_V01",
       cloudlog + HrdDatetimeRows("TABLE_HRD_CONTACTS_V01", withSubmode, ",COL_SUBMODE", submodeOf), {},
       "select callsign||' '||mode from log where callsign = 'PY2AB'", "PY2AB FT4"},
      {"Log4OM DBVersion 5", LogType_MySqlLog4Om, "l4o5",
       "log", std::string(kLog4OmTable) + "CREATE TABLE informations (DBVersion INT); INSERT INTO informations VALUES (5);" +
                  Log4OmRows(kContacts),
       kExpected, "select distinct tx_pwr from log", "5"},
      {"Log4OM DBVersion 6", LogType_MySqlLog4Om, "l4o6",
       "log", std::string(kLog4OmTable) + "CREATE TABLE informations (DBVersion INT); INSERT INTO informations VALUES (6);" +
                  Log4OmRows(kContacts),
       kExpected, "select distinct tx_pwr from log", "100"},
      {"Log4OM without informations", LogType_MySqlLog4Om, "l4onone", "log",
       std::string(kLog4OmTable) + Log4OmRows(kContacts), kExpected, "select distinct tx_pwr from log", "100"},
      {"Log4OM V2, names with backticks", LogType_MySqlLog4OmV2, "l4o`v2", "my`log",
       [] {
         std::string sql =
             "CREATE TABLE `my``log` (callsign VARCHAR(20), qsodate DATETIME, qsoenddate DATETIME, band VARCHAR(8), "
             "freq VARCHAR(12), mode VARCHAR(12), name VARCHAR(40), qth VARCHAR(40), cqzone VARCHAR(3), ituzone "
             "VARCHAR(3), gridsquare VARCHAR(10), contactreferences TEXT, txpwr DOUBLE, rxpwr DOUBLE, state VARCHAR(4), "
             "comment TEXT, cont VARCHAR(2), cnty VARCHAR(40), swl VARCHAR(2), satname VARCHAR(20), propmode "
             "VARCHAR(10), mygridsquare VARCHAR(10));";
         for (const Contact& c : kContacts)
           sql += "INSERT INTO `my``log` (callsign,qsodate,qsoenddate,band,freq,mode,contactreferences) VALUES ('" +
                  c.call + "','" + Iso(c) + "','" + Iso(c) + "','" + c.band + "','" + c.mhz + "','" + c.mode +
                  "','[{\"IOTA\":\"r\",\"EU-005\"}]');";
         return sql;
       }(),
       kExpected, "select iota from log where callsign = 'F5XYZ'", "EU-005"},
      {"MixW", LogType_MySqlMixw, "mixw", "Log",
       [] {
         std::string sql =
             "CREATE TABLE Log (`Call` VARCHAR(20), StartTime VARCHAR(14), EndTime VARCHAR(14), FqTX VARCHAR(12), Mode "
             "VARCHAR(12), Name VARCHAR(40), QTH VARCHAR(40), CQZ VARCHAR(3), ITUZ VARCHAR(3), WWLoc VARCHAR(10), Iota "
             "VARCHAR(8), Dom VARCHAR(4), Info TEXT, CONT VARCHAR(2), County VARCHAR(40));";
         for (const Contact& c : kContacts)
           sql += "INSERT INTO Log (`Call`,StartTime,EndTime,FqTX,Mode) VALUES ('" + c.call + "','" + c.date + c.time +
                  "','" + c.date + c.time + "','" + c.mhz + "','" + c.mode + "');";
         return sql;
       }(),
       kExpected, "", ""},
      {"station profiles 3 and 7", LogType_MySqlStation, "wavelog", "TABLE_HRD_CONTACTS_V01|3,7",
       cloudlog + "ALTER TABLE TABLE_HRD_CONTACTS_V01 ADD station_id INT;" +
           HrdDatetimeRows("TABLE_HRD_CONTACTS_V01", withSubmode, ",station_id",
                           [](size_t i) { return std::to_string(i % 2 ? 7 : i == 4 ? 5 : 3); }),
       kExpected, "", ""},
      {"station list with a letter element", LogType_MySqlStation, "wavelog", "TABLE_HRD_CONTACTS_V01| 3 ,7x", "",
       {"DL1ABC 20240301 120000 20M CW"}, "", ""},
  };
  for (const MysqlCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.sql.empty()) Seed(c.database, c.sql);
    const ReadReport r = ReadMysql(c.type, c.database, c.table);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(Requester_Asked().empty());
    if (!c.stored.empty()) {
      EXPECT_EQ(Stored(), c.stored);
    }
    if (!c.check.empty()) {
      std::string rows;
      for (const auto& row : Rows(c.check)) rows += (rows.empty() ? "" : "|") + row[0];
      EXPECT_EQ(rows, c.expect) << c.check;
    }
  }
}

TEST_F(MysqlLogTest, PhoneOnlyLogDuplicatesAndAdifEquivalence) {
  TC_NEED_MARIADB();
  // Phone only: nothing counted, nothing said.
  Seed("phone", std::string(kLog4OmTable) + Log4OmRows({kContacts[2]}));
  ReadReport r = ReadMysql(LogType_MySqlLog4Om, "phone", "log");
  EXPECT_EQ(r.records, 0);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_TRUE(Requester_Asked().empty());
  // A duplicate lands once.
  Seed("dup", std::string(kLog4OmTable) + Log4OmRows({kContacts[0], kContacts[0], kContacts[1]}));
  r = ReadMysql(LogType_MySqlLog4Om, "dup", "log");
  EXPECT_EQ(r.stored, 2);
  EXPECT_EQ(r.duplicates, 1);
  EXPECT_EQ(ProgramState->ldbrows, 2);
  // The same contacts from the database and from an ADIF export give the same rows.
  Read(Write("export.adi", AdifOf(kFullContacts)));
  const auto fromAdif = AllColumns();
  Seed("same", HrdCreate("TABLE_HRD_CONTACTS_V07", "VARCHAR(64)") + HrdInserts("TABLE_HRD_CONTACTS_V07", kFullContacts));
  ReadMysql(LogType_MySqlHrd, "same", "TABLE_HRD_CONTACTS_V07");
  EXPECT_EQ(AllColumns(), fromAdif);
}

// Rows reach the pipeline by date, then time, whatever order the table keeps
// them in and whichever SQL mode the server runs in.
TEST_F(MysqlLogTest, Log4OmRowsArriveByDateThenTime) {
  TC_NEED_MARIADB();
  const std::vector<Contact> shuffled = {
      {"K1AAA", "20240302", "090000", "20M", "14.025", "CW", 0},
      {"K1BBB", "20240301", "235900", "20M", "14.025", "CW", 0},
      {"K1CCC", "20240302", "080000", "20M", "14.025", "CW", 0},
      {"K1DDD", "20240301", "000100", "20M", "14.025", "CW", 0},
  };
  for (const char* version : {"5", "6"}) {
    SCOPED_TRACE(version);
    Seed("order", std::string(kLog4OmTable) + "CREATE TABLE informations (DBVersion INT); INSERT INTO informations VALUES (" +
                      version + ");" + Log4OmRows(shuffled));
    ReadMysql(LogType_MySqlLog4Om, "order", "log");
    std::string arrived;
    for (const auto& row : Rows("select callsign from log order by rowid")) arrived += row[0] + " ";
    EXPECT_EQ(arrived, "K1DDD K1BBB K1CCC K1AAA ");
  }
}

// Each failure: one message saying what is wrong, the password never in it, nothing stored.
TEST_F(MysqlLogTest, FailuresGetOneClearMessageAndStoreNothing) {
  TC_NEED_MARIADB();
  Seed("bad", std::string(kLog4OmTable) + Log4OmRows(kContacts) +
                  "CREATE TABLE binlog (`Call` VARBINARY(20), QsoDate VARCHAR(8), TimeOn VARCHAR(6), QsoDateOff "
                  "VARCHAR(8), TimeOff VARCHAR(6), Band VARCHAR(8), Freq VARCHAR(12), Mode VARCHAR(12), Name "
                  "VARCHAR(40), Qth VARCHAR(40), Cqz VARCHAR(3), Ituz VARCHAR(3), GridSquare VARCHAR(10), Iota "
                  "VARCHAR(8), TxPwrDecimal DOUBLE, RxPwrDecimal DOUBLE, State VARCHAR(4), Comment TEXT, Cont "
                  "VARCHAR(2), Cnty VARCHAR(40), SWL VARCHAR(2), SatName VARCHAR(20), PropMode VARCHAR(10), "
                  "MyGridSquare VARCHAR(10)); INSERT INTO binlog (`Call`, Mode) VALUES ('DL1ABC','CW');"
                  // A contacts table of the web logger's shape but for its station column.
                  "CREATE TABLE stations (COL_CALL VARCHAR(20), COL_MODE VARCHAR(12), COL_TIME_ON DATETIME);"
                  "INSERT INTO stations VALUES ('DL1ABC','CW','2024-03-01 12:00:00');");
  const std::string wrong = "not-" + server.readerPassword;
  struct Bad {
    const char* name;
    int64_t type;
    std::string database, table, password;
    int port;
    std::string says;
  };
  LoadEnglishTexts();
  const testnet::SilentListener silent;
  const std::vector<Bad> cases = {
      {"refused connection", LogType_MySqlLog4Om, "bad", "log", "", ClosedPort(), "No MySQL server answers at 127.0.0.1"},
      {"no answer", LogType_MySqlLog4Om, "bad", "log", "", silent.port,
       "The server at 127.0.0.1:" + std::to_string(silent.port) + " did not answer the log-in within 1 second."},
      {"wrong password", LogType_MySqlLog4Om, "bad", "log", wrong, 0, "refused the user name or password"},
      {"unknown database", LogType_MySqlLog4Om, "nosuchdb", "log", "", 0, "has no database \"nosuchdb\""},
      {"missing table", LogType_MySqlLog4Om, "bad", "nosuch", "", 0,
       "The database \"bad\" holds no Log4OM logbook table \"nosuch\"."},
      {"binary column where text belongs", LogType_MySqlLog4Om, "bad", "binlog", "", 0, "binary data in column \"Call\""},
      {"no station chosen", LogType_MySqlStation, "bad", "stations", "", 0,
       "No Wavelog station profile is chosen in the database \"bad\"."},
      {"empty station list", LogType_MySqlStation, "bad", "stations|x", "", 0,
       "No Wavelog station profile is chosen in the database \"bad\"."},
      {"contacts table without the station column", LogType_MySqlStation, "bad", "stations|3", "", 0,
       "The database \"bad\" holds no Wavelog logbook table \"stations\": the column \"station_id\" is missing."},
      // The count finds the columns; the select names one the table lacks.
      {"table of another kind", LogType_MySqlMixw, "bad", "log", "", 0,
       "The database \"bad\" holds no MixW3 logbook table \"log\": the column \"StartTime\" is missing."},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.name);
    // Only the silent server waits out a short time-out; the others keep the usual one.
    SiteConfig_Reload(dir.WriteConf(b.port == silent.port ? R"({"MySqlConnectTimeoutSeconds": "1"})" : "{}"));
    const int port = server.port;
    if (b.port) server.port = b.port;
    const ReadReport r = ReadMysql(b.type, b.database, b.table, b.password);
    server.port = port;
    EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find(server.readerPassword), std::string::npos);
    EXPECT_EQ(r.error.find("mail program"), std::string::npos) << r.error;
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, r.error);
  }
}

// What the client reports, told as what happened. An unknown host name cannot
// be met here without asking a name server, so the client's number stands in.
TEST(MysqlConnectFailures, EachClientErrorSaysWhatHappened) {
  struct Case {
    unsigned error;
    bool timedOut;
    MySqlFailure failure;
    const char* says;
  };
  const Case cases[] = {
      {CR_UNKNOWN_HOST, false, MySqlFailure::UnknownHost, "The server name db.example is unknown."},
      {CR_CONNECTION_ERROR, false, MySqlFailure::Refused, "No MySQL server answers at db.example:3307."},
      {CR_CONN_HOST_ERROR, true, MySqlFailure::NoAnswer,
       "The server at db.example:3307 did not answer the log-in within 2 seconds."},
      {CR_SERVER_LOST, true, MySqlFailure::NoAnswer,
       "The server at db.example:3307 did not answer the log-in within 2 seconds."},
      {CR_SERVER_LOST, false, MySqlFailure::Lost, "The connection to db.example:3307 was lost during the log-in."},
      {CR_SERVER_GONE_ERROR, false, MySqlFailure::Lost, "The connection to db.example:3307 was lost during the log-in."},
      {CR_OUT_OF_MEMORY, false, MySqlFailure::Other, "The connection to db.example:3307 failed."},
      {ER_ACCESS_DENIED_ERROR, false, MySqlFailure::LoginRefused, "The server refused the user name or password."},
      {ER_BAD_DB_ERROR, false, MySqlFailure::UnknownDatabase, "The server has no database \"logs\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(ClassifyMySqlConnectError(c.error, c.timedOut), c.failure);
    const std::string text = MySqlConnectMessage(c.failure, "db.example", 3307, "logs", 2, "the client's words");
    EXPECT_EQ(text, std::string("No connection to the MySQL server.\n") + c.says + "\n(the client's words)");
  }
  // Without a text of the client's, no empty brackets.
  EXPECT_EQ(MySqlConnectMessage(MySqlFailure::Other, "db.example", 3307, "logs", 2, ""),
            "No connection to the MySQL server.\nThe connection to db.example:3307 failed.");
}

// A port is a whole number from 1 to 65535; anything else is refused before a
// connection is tried, with a message and nothing in brackets after it.
TEST(MysqlConnectFailures, PortsOutsideOneTo65535AreRefused) {
  struct Case {
    const char* text;
    int64_t port;  // 0: refused
  };
  const Case cases[] = {{"3306", 3306}, {"1", 1},   {"65535", 65535}, {" 3307 ", 3307}, {"03306", 3306},
                        {"33x", 0},     {"", 0},    {"0", 0},         {"65536", 0},     {"70000", 0},
                        {"-1", 0},      {"+33", 0}, {"3 3", 0},       {"99999999999999999999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t port = -1;
    std::string error;
    EXPECT_EQ(ReadMySqlPort(c.text, port, error), c.port != 0);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(error, c.port ? "" : std::string("The port \"") + c.text + "\" is not a whole number from 1 to 65535.");
  }
  // A stored source with such a port: the same words, no client text in brackets.
  LogSource s;
  s.Server = "127.0.0.1";
  s.Port = 70000;
  std::vector<std::string> names;
  std::string error;
  MySqlFailure failure = MySqlFailure::None;
  EXPECT_FALSE(ListMySqlDatabases(s, names, error, &failure));
  EXPECT_EQ(failure, MySqlFailure::BadPort);
  EXPECT_EQ(error, "No connection to the MySQL server.\nThe port \"70000\" is not a whole number from 1 to 65535.");
}

// The current log source: an HRD log on a stand-in server on this machine; no check database open.
void HrdSourceAt(int port) {
  CloseCheckDatabase(true);
  CurrentLogSource->LogType = LogType_MySqlHrd;
  CurrentLogSource->Server = "127.0.0.1";
  CurrentLogSource->Port = port;
  CurrentLogSource->User = "reader";
  CurrentLogSource->Password = "secret";
  CurrentLogSource->Database = "awards";
  CurrentLogSource->Table = "TABLE_HRD_CONTACTS_V07";
}

// A server is four numbers from 0 to 255 with dots between, an IPv6 address
// or a host name; anything else, an address with a number missing above all,
// is refused naming what was typed, where it used to be read as 0.0.0.0 (this
// machine). A dotted address is given in its decimal form.
TEST(MysqlConnectFailures, ServersThatNameNoAddressAreRefused) {
  constexpr const char* kRule =
      ": a server is four whole numbers from 0 to 255 with dots between, such as 127.0.0.1, or a host name.";
  struct Case {
    std::string text;
    std::string host;  // "": refused
    std::string why;   // "incomplete", "out of range" or "malformed"; "none": nothing given
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1", ""},
      {" 10.0.0.1 ", "10.0.0.1", ""},
      {"010.000.0.255", "10.0.0.255", ""},  // never octal
      {"0.0.0.0", "0.0.0.0", ""},
      {"localhost", "localhost", ""},
      {"db-1.example.org", "db-1.example.org", ""},
      {"my_server", "my_server", ""},
      {"::1", "::1", ""},
      {"10.0.0", "", "incomplete"},
      {"10.0.0.", "", "incomplete"},
      {"10..0.1", "", "incomplete"},
      {".10.0.0.1", "", "malformed"},
      {"10", "", "incomplete"},
      {"256.1.1.1", "", "out of range"},
      {"1.2.3.4.5", "", "malformed"},
      {"1.2.3.1000", "", "out of range"},
      {"10.0.0.1:3306", "", "malformed"},
      {"a b", "", "malformed"},
      {"-db.example.org", "", "malformed"},
      {"db..example.org", "", "malformed"},
      {"", "", "none"},
      {"  ", "", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    std::string host = "before", error;
    EXPECT_EQ(ReadMySqlServer(c.text, host, error), !c.host.empty());
    EXPECT_EQ(host, c.host.empty() ? "before" : c.host);
    const std::string says = c.why.empty()       ? ""
                             : c.why == "none"   ? std::string("No server address is given") + kRule
                                                 : "The server address \"" + c.text + "\" is " + c.why + kRule;
    EXPECT_EQ(error, says);
  }
}

// A stored source or a listing at such a server is refused before anything
// connects, saying what was typed; the same address in a plain form reaches
// the server.
TEST_F(MysqlLogTest, AServerThatNamesNoAddressIsRefusedBeforeAnyConnection) {
  LoadEnglishTexts();
  const testnet::FakeMySqlServer fake(testnet::MySqlScript{
      .replies = {{.to = "SET"}, {.to = "SHOW DATABASES", .columns = {"Database"}, .rows = {{"awards"}}}}});
  const std::string says =
      "No connection to the MySQL server.\nThe server address \"10.0.0\" is incomplete: a server is four whole "
      "numbers from 0 to 255 with dots between, such as 127.0.0.1, or a host name.";
  LogSource s;
  s.Server = "10.0.0";
  s.Port = fake.port;
  std::vector<std::string> names;
  std::string error;
  MySqlFailure failure = MySqlFailure::None;
  EXPECT_FALSE(ListMySqlDatabases(s, names, error, &failure));
  EXPECT_EQ(failure, MySqlFailure::BadAddress);
  EXPECT_EQ(error, says);
  // The profile's standard log read with it: the one message, nothing stored.
  HrdSourceAt(fake.port);
  CurrentLogSource->Server = "10.0.0";
  ReadMySqlLog(7);
  EXPECT_EQ(ReaderFrame_LastReport().error, says);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, says);
  EXPECT_EQ(fake.connections, 0);

  s.Server = "127.000.0.01";
  EXPECT_TRUE(ListMySqlDatabases(s, names, error, &failure)) << error;
  EXPECT_EQ(names, std::vector<std::string>{"awards"});
  EXPECT_EQ(fake.connections, 1);
}


// Every exchange with a server ends within its time and says what happened:
// no answer to the log-in (a greeting that trickles a byte every 2 seconds
// never lets one wait run out), no answer to a statement, the connection lost.
// The servers here answer at once where they answer, so short times are safe.
TEST_F(SqlLogTest, EveryExchangeWithAMySqlServerEndsInTimeAndSaysWhatHappened) {
  LoadEnglishTexts();
  struct Case {
    const char* name;
    int gapMs, answered;
    bool close;
    std::string conf;
    std::string says;  // "PORT" stands for the server's port
    int seconds;       // the time it must have waited for the server
    bool whole = false;  // says is the whole message
  };
  const std::vector<Case> cases = {
      {"greeting a byte every 2 seconds", 2000, 0, false, R"({"MySqlConnectTimeoutSeconds": "3"})",
       "No connection to the MySQL server.\nThe server at 127.0.0.1:PORT did not answer the log-in within 3 seconds.",
       3, true},
      {"log-in answered, then silence", 0, 0, false, R"({"MySqlConnectTimeoutSeconds": "2"})",
       "The MySQL session could not be made read-only: the server at 127.0.0.1:PORT did not answer a statement "
       "within 2 seconds.",
       2},
      {"the count unanswered", 0, 1, false, R"({"LogbookReadSeconds": 2})",
       "The log cannot be counted: the server at 127.0.0.1:PORT did not answer a statement within 2 seconds.", 2},
      {"connection closed after the log-in", 0, 0, true, "{}",
       "The MySQL session could not be made read-only: the connection to 127.0.0.1:PORT was lost (", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SiteConfig_Reload(dir.WriteConf(c.conf));
    testnet::FakeMySqlServer server(c.gapMs, c.answered, c.close);
    HrdSourceAt(server.port);
    const auto start = std::chrono::steady_clock::now();
    ReadMySqlLog(7);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ReadReport r = ReaderFrame_LastReport();
    const std::string says = ReplaceAll(c.says, "PORT", std::to_string(server.port));
    EXPECT_EQ(c.whole ? r.error : r.error.substr(0, says.size()), says) << r.error;
    EXPECT_GE(took, c.seconds);
    EXPECT_LT(took, 30);  // catches a hang only
    EXPECT_EQ(ProgramState->ldbrows, 0);
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, r.error);
  }
}

// A server that sends more than a row of the log can hold is stopped at its
// first packet, with little taken in, and one whose rows keep coming past the
// read's time ends it saying that the log did not come whole in that time.
TEST_F(SqlLogTest, AMySqlLogTooLargeOrTooSlowIsStoppedAndSaysWhy) {
  LoadEnglishTexts();
  std::vector<std::string> columns, contact(kLogRowColumns);
  for (int i = 0; i < kLogRowColumns; ++i) columns.push_back("c" + std::to_string(i));
  contact[Row_Call] = "DL1ABC", contact[Row_QsoDate] = "20240301", contact[Row_TimeOn] = "120000";
  contact[Row_Band] = "20M", contact[Row_Freq] = "14.025", contact[Row_Mode] = "CW";
  struct Case {
    const char* name;
    testnet::MySqlReply rows;
    std::string says;  // "PORT" stands for the server's port; "N" for the number of rows that came
  };
  const std::vector<Case> cases = {
      {"one row of 2 GB in packets of 16 MB", {.to = "SELECT", .columns = columns, .valueBytes = 2ull << 30},
       "Reading the log stopped: the server at 127.0.0.1:PORT sent more than a row can hold (2 MB)."},
      {"a row every 300 ms, without end",
       {.to = "SELECT", .columns = columns, .rows = {contact}, .rowGapMs = 300, .rowsWithoutEnd = true},
       "Reading the log stopped: the server at 127.0.0.1:PORT did not send the whole log within 2 seconds (N of "
       "1000 contacts had come)."},
  };
  SiteConfig_Reload(dir.WriteConf(R"({"LogbookReadSeconds": 2})"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testnet::FakeMySqlServer server(testnet::MySqlScript{
        .replies = {{.to = "SET"}, {.to = "Select Count", .columns = {"A"}, .rows = {{"1000"}}}, c.rows}});
    HrdSourceAt(server.port);
    ReadMySqlLog(7);
    const ReadReport r = ReaderFrame_LastReport();
    const std::string says = ReplaceAll(c.says, "PORT", std::to_string(server.port));
    const size_t n = says.find("(N ");
    if (n == std::string::npos) {
      EXPECT_EQ(r.error, says);
    } else {
      // The rows taken: at least a few, at most those sent.
      const std::string taken = r.error.substr(std::min(n + 1, r.error.size()), r.error.find(' ', n) - n - 1);
      EXPECT_EQ(r.error, ReplaceAll(says, "(N ", "(" + taken + " "));
      EXPECT_TRUE(IsNumeric(taken) && std::stoi(taken) >= 3 && std::stoi(taken) <= server.rowsSent) << r.error;
    }
    EXPECT_LT(server.valueBytesSent, 64u << 20);  // what the client can have taken in of the row
    EXPECT_EQ(ProgramState->ldbrows, 0);
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, r.error);
  }
}

// The workers' cancel (shut-down) ends a wait for a silent server at once,
// and the read ends quietly.
TEST_F(SqlLogTest, CancelEndsTheWaitForASilentMySqlServer) {
  testnet::FakeMySqlServer server(0, 1);  // the session is set, the count goes unanswered
  HrdSourceAt(server.port);
  ASSERT_TRUE(Worker_Start(Worker_Reader, [] { ReadMySqlLog(7); }));
  for (int i = 0; i < 500 && server.connections == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto start = std::chrono::steady_clock::now();
  Worker_StopAll();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // the count alone may wait 600
  const ReadReport r = ReaderFrame_LastReport();
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(Requester_Asked().empty());
}

TEST_F(MysqlLogTest, ListingsStationChoiceAndAReadOnlySession) {
  TC_NEED_MARIADB();
  TC_NEED_SHARED_FILE("cloudlog-schema/install.sql");
  Seed("we`b", SharedFile("cloudlog-schema/install.sql") +
                   "INSERT INTO station_profile (station_id,station_profile_name,station_gridsquare,station_city,"
                   "station_iota,station_sota,station_callsign) VALUES (7,'Portable','JO31','','','','DL9QXZ/P'),"
                   "(3,'Home','JO31','','','','DL9QXZ'),(5,'Club','JO31','','','','DK0XYZ');");
  std::string error;
  std::vector<std::string> names;
  EXPECT_TRUE(ListMySqlDatabases(Source(""), names, error)) << error;
  EXPECT_NE(std::find(names.begin(), names.end(), "we`b"), names.end());
  EXPECT_TRUE(ListMySqlTables(Source("we`b"), names, error)) << error;
  EXPECT_NE(std::find(names.begin(), names.end(), "station_profile"), names.end());
  std::vector<StationProfile> stations;
  ASSERT_TRUE(ListStationProfiles(Source("we`b"), stations, error)) << error;
  ASSERT_EQ(stations.size(), 3u);
  EXPECT_EQ(stations[0].callsign, "DK0XYZ");
  EXPECT_EQ(stations[1].name, "Home");
  // Ticking Home and Portable, in list order.
  const std::string ids = StationIdsText({stations[1].id, stations[2].id});
  EXPECT_EQ(ids, "3,7");
  EXPECT_EQ(StationSourceTable("TABLE_HRD_CONTACTS_V01", ids), "TABLE_HRD_CONTACTS_V01|3,7");
  EXPECT_EQ(StationSourceTable("TABLE_HRD_CONTACTS_V01", ""), "TABLE_HRD_CONTACTS_V01");
  LogSource wrong = Source("");
  wrong.Password = "x" + wrong.Password;
  EXPECT_FALSE(ListMySqlDatabases(wrong, names, error));
  EXPECT_NE(error.find("refused the user name or password"), std::string::npos) << error;
  // Even an account that may write cannot change a log through the reader's session.
  MYSQL* m = OpenMySqlDatabase("127.0.0.1", server.port, "we`b", "root", "", error);
  ASSERT_NE(m, nullptr) << error;
  const std::string insert = "INSERT INTO station_profile (station_profile_name) VALUES ('x')";
  EXPECT_NE(mysql_real_query(m, insert.data(), insert.size()), 0);
  mysql_close(m);
}

}  // namespace
