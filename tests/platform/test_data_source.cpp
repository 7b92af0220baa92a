// The ODBC side of the data-source layer: attribute lists, a temporary data
// source registered, used and removed in a private unixODBC configuration;
// the file patterns that find the logbook files.
#include <gtest/gtest.h>

#include "OdbcTestConfig.h"
#include "platform/DataSource.h"
#include "platform/InstalledSoftware.h"
#include "platform/gui/Requesters.h"

#include <fnmatch.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Registers SQLite files as ODBC data sources, connects to them by name, reads their rows and
// checks what is refused. The files are made with SQLite itself and closed before the ODBC side
// opens them. OdbcTestConfig supplies the driver name and the folder for the files, and the tests
// that need the driver skip themselves where it is not installed. Listed asks for the sources anew
// at each call, so it sees a registration or a removal at once.
bool Listed(const std::string& name) {
  const std::vector<OdbcDataSource> all = Odbc_DataSources();
  return std::any_of(all.begin(), all.end(), [&](const OdbcDataSource& s) { return s.name == name; });
}

}  // namespace

TEST(DataSource, AttributeListKeepsEachValueWholeUpToItsNul) {
  const std::string list = OdbcAttributeList({"DSN=TRCK_DL1ABC", "DBQ=/logs/a;b.mdb", "UID="});
  // The length is given because a plain literal would end at its first NUL: 15 + 1, 17 + 1 and 4 +
  // 1 characters make 39, and the NUL that closes the list makes 40.
  EXPECT_EQ(list, std::string("DSN=TRCK_DL1ABC\0DBQ=/logs/a;b.mdb\0UID=\0\0", 40));
  // Without attributes only the closing NUL is left.
  EXPECT_EQ(OdbcAttributeList({}), std::string(1, '\0'));
}

TEST(DataSource, TemporaryOdbcSourceIsRegisteredReadAndRemoved) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  OdbcTestConfig odbc;
  // A path with ";" reaches the driver whole.
  const std::string file = (odbc.dir / "my;log.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE QSO (Call, Mode); INSERT INTO QSO VALUES ('DL1ABC','CW'),('F5XYZ',NULL);", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);

  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=TRCK_DL1ABC", "Database=" + file}));
  EXPECT_TRUE(Listed("TRCK_DL1ABC"));
  std::string error;
  OdbcConnection* c = OdbcConnect("TRCK_DL1ABC", "", "", error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(OdbcTables(c), std::vector<std::string>{"QSO"});
  // ORDER BY fixes the order of the rows, which the comparison below depends on.
  ASSERT_TRUE(OdbcExecute(c, "SELECT Call, Mode FROM QSO ORDER BY Call", error)) << error;
  EXPECT_EQ(OdbcColumnNames(c), (std::vector<std::string>{"Call", "Mode"}));
  std::vector<std::string> row;
  std::vector<std::vector<std::string>> rows;
  while (OdbcFetch(c, row, error) == 1) rows.push_back(row);
  // The NULL mode of F5XYZ arrives as an empty string, so a reader cannot tell the two apart.
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"DL1ABC", "CW"}, {"F5XYZ", ""}}));
  // A statement that fails returns false and puts its reason in error; the connection stays open
  // and still has to be closed.
  EXPECT_FALSE(OdbcExecute(c, "SELECT nothing FROM nowhere", error));
  EXPECT_FALSE(error.empty());
  OdbcClose(c);

  EXPECT_TRUE(RemoveOdbcDataSource(OdbcTestConfig::kDriver, "TRCK_DL1ABC"));
  EXPECT_FALSE(Listed("TRCK_DL1ABC"));
  // Removal leaves nothing of the source behind, not even its section heading, so the file is
  // empty again.
  EXPECT_EQ(std::filesystem::file_size(odbc.dir / "user.ini"), 0u);
  // Drops the text of the failed SELECT, so that what is searched below comes from this connection
  // attempt.
  error.clear();
  EXPECT_EQ(OdbcConnect("TRCK_NEVER", "", "", error), nullptr);
  EXPECT_NE(error.find("TRCK_NEVER"), std::string::npos) << error;
}

// Logbooks are only read: the SQLite driver would make a missing database
// file, so the connection says that it is missing and makes none; a file that
// is there is opened read-only. A password with ";" adds nothing to what the
// driver is told (here: a trace file the driver would write).
TEST(DataSource, SqliteSourceFileIsNeverCreatedAndOnlyRead) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  OdbcTestConfig odbc;
  const std::string missing = (odbc.dir / "gone;log.db").string(), file = (odbc.dir / "club log.db").string();
  const std::string trace = (odbc.dir / "trace.txt").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE QSO (Call); INSERT INTO QSO VALUES ('DL1ABC');", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // Registering succeeds although the file is missing; the refusal comes only when connecting.
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=Gone log", "Database=" + missing}));
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=Club log", "Database=" + file}));

  std::string error;
  EXPECT_EQ(OdbcConnect("Gone log", "", "", error), nullptr);
  EXPECT_EQ(error, "The database file " + missing + " of the data source Gone log does not exist.");
  EXPECT_FALSE(std::filesystem::exists(missing));

  // The second value would become a TraceFile attribute of its own if the connection string were
  // split at its ";". Both values must connect and read the same row.
  for (const std::string& password : std::vector<std::string>{"", "x;TraceFile=" + trace}) {
    SCOPED_TRACE(password);
    error.clear();
    OdbcConnection* c = OdbcConnect("Club log", "op", password, error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(OdbcTables(c), std::vector<std::string>{"QSO"});
    ASSERT_TRUE(OdbcExecute(c, "SELECT Call FROM QSO", error)) << error;
    std::vector<std::string> row;
    EXPECT_EQ(OdbcFetch(c, row, error), 1);
    EXPECT_EQ(row, std::vector<std::string>{"DL1ABC"});
    if (password.empty()) {
      // The table would be new and the statement is valid, so only the read-only opening makes it
      // fail.
      EXPECT_FALSE(OdbcExecute(c, "CREATE TABLE written (a)", error));
    }
    OdbcClose(c);
    // Looked at after closing, so that a trace written as late as that would be found too.
    EXPECT_FALSE(std::filesystem::exists(trace));
  }
}

TEST(DataSource, FileRequesterPatternsMatchInAnyLetterCase) {
  struct Case {
    const char* pattern;
    const char* file;
    bool match;
  };
  const Case cases[] = {
      {"logs.mdb", "LOGS.MDB", true},          {"logs.mdb", "Logs.mdb", true},
      {"*.SQLite", "my.sqlite", true},         {"userlogbuch.db", "UserLogbuch.DB", true},
      {"userlogbuch.db", "userlogbuch.dbx", false}, {"*.dbf", "HAMLOG.DBF", true},
      {"*.mdb", "log.mdb.bak", false},         {"multipan.db3", "MULTIPAN.DB3", true},
  };
  // fnmatch returns 0 for a match and gets no flags here, so the letter case has to be covered by
  // the pattern itself. It compares the whole name, which is why "*.mdb" does not take
  // "log.mdb.bak".
  for (const Case& c : cases)
    EXPECT_EQ(fnmatch(CaseInsensitiveGlob(c.pattern).c_str(), c.file, 0) == 0, c.match) << c.pattern << " " << c.file;
}
