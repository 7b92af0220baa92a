// End to end through the checklog tool: a dBase logbook gives the results of
// the ADIF log of the same contacts, and a real Access logbook is checked.
#include "AccessTestEnv.h"
#include "CheckLogRun.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace {

namespace fs = std::filesystem;

const checklogrun::PackFolder& AccessTestFolder() {
  static checklogrun::PackFolder f("checklog_access");
  return f;
}

checklogrun::Run CheckInAccessFolder(const std::string& log, const std::string& options = "") {
  return checklogrun::CheckLog((AccessTestFolder().path / "data").string(), log, "DL9QXZ", options);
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
// stays out of the output: standard output is the JSON alone.
TEST(CheckLogAccessLogs, OutputIsTheJsonAloneForACutFile) {
  const std::string real = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV1997.mdb";
  if (!fs::exists(real)) GTEST_SKIP() << "no sample " << real;
  std::ifstream in(real, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(116736);
  const fs::path cut = AccessTestFolder().path / "cut.mdb";
  std::ofstream(cut, std::ios::binary) << bytes;
  const checklogrun::Run r = CheckInAccessFolder(cut.string(), "--type aclog");
  EXPECT_EQ(r.status, 0);
  const nlohmann::json out = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(out.is_discarded()) << r.out.substr(0, 300);
  EXPECT_EQ(out.value("rows", -1), 0);
}
