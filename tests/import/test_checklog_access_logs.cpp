// End to end through the checklog tool: a dBase logbook gives the results of
// the ADIF log of the same contacts, and a real Access logbook is checked.
#include "AccessTestEnv.h"
#include "CheckLogRun.h"
#include "OdbcTestConfig.h"
#include "SqlLogTestEnv.h"
#include "platform/DataSource.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <regex>

namespace {

namespace fs = std::filesystem;

const checklogrun::PackFolder& AccessTestFolder() {
  static checklogrun::PackFolder f("checklog_access");
  return f;
}

checklogrun::Run CheckInAccessFolder(const std::string& log, const std::string& options = "", bool withMessages = false) {
  return checklogrun::CheckLog((AccessTestFolder().path / "data").string(), log, "DL9QXZ", options, withMessages);
}

}  // namespace

TEST(CheckLogAccessLogs, DbaseLogbookGivesTheResultsOfItsAdifLog) {
  struct Contact {
    std::string call, date, time, band, mhz, mode;
  };
  const std::vector<Contact> contacts = {{"DL1ABC", "20240301", "1200", "20", "14.025", "CW"},
                                         {"F5XYZ", "20240302", "0930", "40", "7.035", "RTTY"},
                                         {"K1ABC", "20240303", "1815", "20", "14.074", "FT8"},
                                         {"JA1XYZ", "20240304", "0700", "15", "21.074", "FT8"}};
  std::string adif = "sample <EOH>\n";
  std::vector<importtest::DbfRecord> records;
  for (const Contact& c : contacts) {
    adif += importtest::Rec({{"CALL", c.call}, {"QSO_DATE", c.date}, {"TIME_ON", c.time}, {"TIME_OFF", c.time},
                             {"BAND", c.band + "M"}, {"FREQ", c.mhz}, {"MODE", c.mode}});
    records.push_back({{"CALLSIGN", c.call}, {"DATUM", c.date}, {"AZEIT", c.time.substr(0, 2) + ":" + c.time.substr(2)},
                       {"EZEIT", c.time.substr(0, 2) + ":" + c.time.substr(2)}, {"BAND", c.band}, {"FREQ", c.mhz},
                       {"MODE", c.mode}});
  }
  const fs::path adifPath = AccessTestFolder().path / "same.adi";
  std::ofstream(adifPath, std::ios::binary) << adif;
  const std::string dbf = (AccessTestFolder().path / "HAMLOG.DBF").string();
  importtest::WriteDbf(dbf, importtest::kHamlogFields, records);
  const nlohmann::json expected = ComparableResults(CheckInAccessFolder(adifPath.string()));
  ASSERT_EQ(expected.value("rows", -1), 4);
  EXPECT_EQ(ComparableResults(CheckInAccessFolder(dbf, "--type hamlog32")), expected);
}

TEST(CheckLogAccessLogs, RealAcLogFileIsChecked) {
  const std::string path = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
  if (!fs::exists(path)) GTEST_SKIP() << "no sample " << path;
  const nlohmann::json out = ComparableResults(CheckInAccessFolder(path, "--type aclog"));
  EXPECT_GT(out.value("rows", 0), 3700);
}

// What libmdb prints (a hex dump of a page it cannot place, on a cut file)
// stays out of the output: the run's one message is all it writes.
TEST(CheckLogAccessLogs, OutputIsTheMessageAloneForACutFile) {
  const std::string real = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV1997.mdb";
  if (!fs::exists(real)) GTEST_SKIP() << "no sample " << real;
  std::ifstream in(real, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(116736);
  const fs::path cut = AccessTestFolder().path / "cut.mdb";
  std::ofstream(cut, std::ios::binary) << bytes;
  const checklogrun::Run r = CheckInAccessFolder(cut.string(), "--type aclog");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "");
  // What is left of the file reads, and holds no AC Log table.
  const checklogrun::Run said = CheckInAccessFolder(cut.string(), "--type aclog", true);
  EXPECT_EQ(checklogrun::OwnMessages(said.out), "checklog: The file " + cut.string() + " holds no AC Log logbook table.\n");
}

// The real AC Log file read as any other Access kind, or an ADIF log read as
// a dBase one, is no log of that kind: the run fails saying which kind of
// logbook it expected, where it used to check an empty log. Its one table
// picked as a log of a kind whose logs are tables of the file is sound, but
// lacks a column that kind reads: it is named with that column, not called damaged.
TEST(CheckLogAccessLogs, LogbookOfAnotherKindFailsNamingTheKindExpected) {
  const std::string aclog = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
  if (!fs::exists(aclog)) GTEST_SKIP() << "no sample " << aclog;
  const fs::path adif = AccessTestFolder().path / "contacts.adi";
  std::ofstream(adif, std::ios::binary) << "sample <EOH>\n"
                                        << importtest::Rec({{"CALL", "DL1ABC"}, {"QSO_DATE", "20240301"},
                                                            {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}});
  const std::string file = "checklog: The file " + aclog;
  struct Case {
    std::string options, log, says;
  };
  const Case cases[] = {
      {"--type airlink", aclog, file + " holds no Airlink Express logbook table."},
      {"--type dxkeeper", aclog, file + " holds no DXKeeper logbook table."},
      {"--type dxbase", aclog, file + " holds no DXBase 2007 logbook table."},
      {"--type mixw-mdb", aclog, file + " holds no MixW logbook table."},
      {"--type swisslog", aclog, file + " holds no Swisslog logbook table."},
      {"--type vqlog", aclog, file + " holds no VQLog logbook table."},
      {"--type hrd-mdb", aclog, file + " holds no HRD logbook table."},
      {"--type checklog --table \"'Main'\"", aclog, file + " holds no CheckLog logbook table \"LOGS\"."},
      {"--type kx0qlb --table 'Log 1'", aclog, file + " holds no KX0QLB logbook table \"Log 1\"."},
      {"--type loghx --table Log1", aclog, file + " holds no LogHX logbook table \"Log1\"."},
      {"--type loghx --table tblContacts", aclog,
       file + " holds no LogHX logbook table \"tblContacts\": the column \"Call\" is missing."},
      {"--type kx0qlb --table tblContacts", aclog,
       file + " holds no KX0QLB logbook table \"tblContacts\": the column \"CallSign\" is missing."},
      // A missing table is said before a column of another.
      {"--type loghx --table 'tblContacts|Log1'", aclog, file + " holds no LogHX logbook table \"Log1\"."},
      // Nothing chosen in a file without the program's list of its logs: no logbook of the kind.
      {"--type kx0qlb", aclog, file + " holds no KX0QLB logbook: the log list \"Aconfig\" is missing."},
      {"--type checklog", aclog, file + " holds no CheckLog logbook: the log list \"CONFIG\" is missing."},
      {"--type hamlog32", adif.string(), "checklog: The file " + adif.string() + " holds no Hamlog32 logbook: it is no dBase file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const checklogrun::Run r = CheckInAccessFolder(c.log, c.options, true);
    EXPECT_EQ(WEXITSTATUS(r.status), 2);
    EXPECT_EQ(checklogrun::OwnMessages(r.out), c.says + "\n");
  }
}

// A user's data source read as a kind whose table it lacks, or whose first
// table lacks the kind's columns, fails naming the source, where it used to
// check an empty log.
TEST(CheckLogAccessLogs, DataSourceWithoutTheKindsTableFailsNamingIt) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  const OdbcTestConfig odbc;  // the run inherits its configuration
  const std::string hrd = (AccessTestFolder().path / "hrd.db").string(), mixw = (AccessTestFolder().path / "mixw.db").string();
  importtest::MakeSqliteFile(hrd, importtest::HrdCreate("TABLE_HRD_CONTACTS_V01", "") +
                                      importtest::HrdInserts("TABLE_HRD_CONTACTS_V01", importtest::kFullContacts));
  importtest::MakeSqliteFile(mixw, "CREATE TABLE QSO (Call, StartTime, EndTime, FqTX, Mode, Name, QTH, CQZ, ITUZ, "
                                   "WWLoc, Iota, Dom, Info, CONT, County);");
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=HRD log", "Database=" + hrd}));
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=MixW log", "Database=" + mixw}));
  struct Case {
    std::string options, source, says;
  } const cases[] = {
      {"--type mixw-dsn", "HRD log", "The data source HRD log holds no MixW logbook table."},
      {"--type hrd-dsn", "MixW log", "The data source MixW log holds no HRD logbook table: the column \"COL_CALL\" is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options + " " + c.source);
    const checklogrun::Run r = CheckInAccessFolder(c.source, c.options, true);
    EXPECT_EQ(WEXITSTATUS(r.status), 2);
    EXPECT_EQ(checklogrun::OwnMessages(r.out), "checklog: " + c.says + "\n");
  }
  // The kind's own source is read, every contact of it (none is a phone one).
  EXPECT_EQ(ComparableResults(CheckInAccessFolder("HRD log", "--type hrd-dsn")).value("rows", -1),
            static_cast<int>(importtest::kFullContacts.size()));
}
