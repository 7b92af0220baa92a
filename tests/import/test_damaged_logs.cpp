// Damaged and hostile logbooks, each made by the test from a sound one: a
// read error is the read's error, shown once, and nothing of such a log is
// stored; a logbook's own SQL is not run; what a file says about sizes is
// not taken for an allocation.
#include "AccessTestEnv.h"
#include "SqlLogTestEnv.h"

#include "foundation/SiteConfig.h"
#include "platform/DataSource.h"

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using namespace importtest;

namespace {

std::string RealAcLog() { return (std::filesystem::path(TC_SHARED_DIR) / "real-logs/more/n3fjp-aclog/LogData.mdb").string(); }

// The pages of an Access 2000 file (4 KB each) as the mutations need them.
struct MdbPages {
  static constexpr size_t kPage = 4096;
  std::string bytes;
  uint32_t U32(size_t at) const {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); }
  size_t Count() const { return bytes.size() / kPage; }
  // Sets the type byte of every column entry of the definition on page p.
  void ColumnTypes(size_t p, char type) {
    const size_t first = p * kPage + 63 + U32(p * kPage + 51) * 12;  // after the index entries
    for (size_t i = 0; i < U16(p * kPage + 45); ++i) bytes[first + 25 * i] = type;
  }
  // The definition page of the table holding rows rows.
  size_t TableDef(uint32_t rows) const {
    for (size_t p = 1; p < Count(); ++p)
      if (bytes[p * kPage] == 0x02 && U32(p * kPage + 16) == rows) return p;
    return 0;
  }
  // The data pages of the table whose definition is on page owner.
  std::vector<size_t> DataPages(size_t owner) const {
    std::vector<size_t> out;
    for (size_t p = 1; p < Count(); ++p)
      if (bytes[p * kPage] == 0x01 && U32(p * kPage + 4) == owner) out.push_back(p);
    return out;
  }
  void Put16(size_t at, uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
  }
  // Replaces the column name from (stored as UTF-16) in the definition on page p by to, of its length.
  void RenameColumn(size_t p, const std::string& from, const std::string& to) {
    auto wide = [](const std::string& s) {
      std::string w;
      for (char c : s) w += std::string{c, '\0'};
      return w;
    };
    const size_t at = bytes.find(wide(from), p * kPage);
    ASSERT_LT(at, (p + 1) * kPage) << from;
    bytes.replace(at, 2 * to.size(), wide(to));
  }
};

// Every mutant of the real log fails with one message naming the file, and
// nothing of it is stored: the contacts table's column count raised (the
// column list then fails to read), its page map moved, the file cut short, a data page
// overwritten, a row moved off its page, a page's row count raised, the
// catalogue's page or its column definitions damaged (the log's table would
// seem missing: "no contacts"). A byte of a column name (the count or only the
// select then misses the column, or two columns share a name) and a byte of a
// row offset (two rows decoded from each other's bytes) are said as damage.
TEST_F(AccessLogTest, DamagedAccessFileFailsWholeAndStoresNothing) {
  if (!fs::exists(RealAcLog())) GTEST_SKIP() << "no sample " << RealAcLog() << " (the real logs are not present)";
  MdbPages sound{FileBytes(RealAcLog())};
  const size_t contacts = sound.TableDef(3785);
  ASSERT_NE(contacts, 0u);
  const std::vector<size_t> data = sound.DataPages(contacts), catalogue = sound.DataPages(2);
  ASSERT_GT(data.size(), 3u);
  ASSERT_FALSE(catalogue.empty());
  constexpr size_t kPage = MdbPages::kPage;
  struct Mutant {
    const char* name;
    std::function<void(MdbPages&)> damage;
    bool saysDamaged = false;
  };
  const Mutant mutants[] = {
      {"column count 0xFFFF", [&](MdbPages& m) { m.Put16(contacts * kPage + 45, 0xFFFF); }},
      // The page map's row: libmdb would walk a map shorter than its header.
      {"page map row 0xD1", [&](MdbPages& m) { m.bytes[contacts * kPage + 55] = '\xD1'; }},
      {"cut at byte 776192", [](MdbPages& m) { m.bytes.resize(776192); }},
      {"data page of 0xFF", [&](MdbPages& m) { m.bytes.replace(data[2] * kPage, kPage, kPage, '\xFF'); }},
      {"row offset off its page", [&](MdbPages& m) { m.Put16(data[1] * kPage + 14, 0x1F00); }},
      {"page row count 65535", [&](MdbPages& m) { m.Put16(data[1] * kPage + 12, 0xFFFF); }},
      {"catalogue page of 0xFF", [&](MdbPages& m) { m.bytes.replace(catalogue[0] * kPage, kPage, kPage, '\xFF'); }},
      {"catalogue column types 0x4D", [](MdbPages& m) { m.ColumnTypes(2, '\x4D'); }},
      // A byte of a catalogue column's entry: its rows then name other pages as tables.
      {"catalogue column entry moved", [](MdbPages& m) { m.bytes[2 * kPage + 508] = 0; }},
      {"catalogue column entry changed", [](MdbPages& m) { m.bytes[2 * kPage + 369] = '\xA1'; }},
      {"column name the count reads", [&](MdbPages& m) { m.RenameColumn(contacts, "fldCall", "fldCalm"); }, true},
      {"column name only the select reads", [&](MdbPages& m) { m.RenameColumn(contacts, "fldComments", "fldCommentz"); },
       true},
      {"column name twice", [&](MdbPages& m) { m.RenameColumn(contacts, "fldCall", "fldBand"); }, true},
      // The high byte of the first row's offset: the border of the first two rows moves by 256 bytes.
      {"row offset's high byte", [&](MdbPages& m) { m.bytes[data[1] * kPage + 15] -= 1; }, true},
  };
  for (const Mutant& m : mutants) {
    SCOPED_TRACE(m.name);
    MdbPages damaged = sound;
    m.damage(damaged);
    const std::string path = Write("LogData.mdb", damaged.bytes);
    const ReadReport r = ReadAccess(LogType_AcLog, path);
    EXPECT_EQ(r.records, -1);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    if (m.saysDamaged) {
      EXPECT_NE(r.error.find("damaged"), std::string::npos) << r.error;
    }
    EXPECT_EQ(Requester_Asked().size(), 1u);
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
  }
}

// A cut file on which libmdb loops while the file is opened (decoding each
// object's properties from a page past the end), printing warnings without
// end: the read ends soon as damaged, naming the file, and the reader
// program's memory stays bounded.
TEST_F(AccessLogTest, CutAccessFileEndsSoonAsDamaged) {
  const std::string jackcess = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/";
  if (!fs::exists(jackcess + "testV1997.mdb")) GTEST_SKIP() << "no sample " << jackcess << " (the real logs are not present)";
  struct Cut {
    const char* file;
    size_t bytes;
  };
  const Cut cuts[] = {{"testV1997.mdb", 100000}, {"testV1997.mdb", 47 * 2048}, {"testV2010.accdb", 106 * 4096}};
  for (const Cut& c : cuts) {
    SCOPED_TRACE(std::string(c.file) + " cut at " + std::to_string(c.bytes));
    const std::string path = Write(c.file, FileBytes(jackcess + c.file).substr(0, c.bytes));
    const auto start = std::chrono::steady_clock::now();
    const ReadReport r = ReadAccess(LogType_AcLog, path);
    // Only a hang: the reader program is stopped within seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
    EXPECT_EQ(r.records, -1);
    EXPECT_NE(r.error.find("The Access file " + path + " is damaged"), std::string::npos) << r.error;
    EXPECT_EQ(Requester_Asked().size(), 1u);
    EXPECT_EQ(ProgramState->ldbrows, 0);
  }
  // The largest reader program's peak: far below the gigabytes the loop takes unbounded.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss, 1536L * 1024) << "KB";
}

// The Access reader programs this process has started and not yet reaped.
std::vector<pid_t> AccessReaderPrograms() {
  std::vector<pid_t> out;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid; children >> pid;) {
      std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      if (std::getline(comm, name) && name.rfind("trophycheck-acc", 0) == 0) out.push_back(pid);
    }
  }
  return out;
}

// A cancel reaches the reader program while libmdb loops in it: the read
// ends at once as cancelled, says nothing, and the program is gone.
TEST_F(AccessLogTest, CancelStopsTheAccessReaderProgram) {
  const std::string real = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV1997.mdb";
  if (!fs::exists(real)) GTEST_SKIP() << "no sample " << real << " (the real logs are not present)";
  CloseCheckDatabase(true);
  CurrentLogSource->LogType = LogType_AcLog;
  CurrentLogSource->File = Write("cut.mdb", FileBytes(real).substr(0, 100000));
  CurrentLogSource->Table = "";
  Worker_Start(Worker_Reader, [] { ReadAccessLog(LogType_AcLog); });
  std::vector<pid_t> running;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while ((running = AccessReaderPrograms()).empty() && Worker_AnyAlive() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_FALSE(running.empty()) << "the reader program did not start";
  const auto t0 = std::chrono::steady_clock::now();
  Worker_StopAll();
  // Only a hang; without the cancel the program runs on to a bound and the read says so.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60));
  EXPECT_TRUE(ReaderFrame_LastReport().cancelled);
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_EQ(ProgramState->ldbrows, 0);
  for (pid_t pid : running) EXPECT_NE(kill(pid, 0), 0) << pid;  // ended and reaped
}

TEST_F(AccessLogTest, DamagedCatalogueIsNamedWhenTheTablesAreListed) {
  if (!fs::exists(RealAcLog())) GTEST_SKIP() << "no sample " << RealAcLog() << " (the real logs are not present)";
  MdbPages m{FileBytes(RealAcLog())};
  m.bytes.replace(m.DataPages(2)[0] * MdbPages::kPage, MdbPages::kPage, MdbPages::kPage, '\xFF');
  const std::string path = Write("LogData.mdb", m.bytes);
  std::string error;
  EXPECT_TRUE(FileSourceTables(path, error).empty());
  EXPECT_NE(error.find("catalogue"), std::string::npos) << error;
}

// ---- SQLite logbooks ----

// The HRD layout as a view: every column '' but those given.
std::string HrdView(const std::map<std::string, std::string>& columns, const std::string& from,
                    const std::string& with = "") {
  std::string sql = "CREATE VIEW TABLE_HRD_CONTACTS_V07 AS " + with + "SELECT ";
  for (size_t i = 0; i < kHrdColumns.size(); ++i) {
    auto it = columns.find(kHrdColumns[i]);
    sql += (i ? ", " : "") + (it == columns.end() ? std::string("''") : it->second) + " AS " + kHrdColumns[i];
  }
  return sql + from + ";";
}

const std::map<std::string, std::string> kOneContact = {
    {"COL_CALL", "'DL1ABC'"}, {"COL_QSO_DATE", "'20240301'"}, {"COL_TIME_ON", "'120000'"},
    {"COL_BAND", "'20M'"},    {"COL_MODE", "'CW'"}};

std::map<std::string, std::string> OneContactWith(std::string column, std::string expression) {
  auto columns = kOneContact;
  columns[column] = std::move(expression);
  return columns;
}

// What the file's own SQL would make (values of gigabytes, rows without end)
// is never made: a view standing for the contacts table, or a column computed
// as it is read, is refused at once with a message saying so.
TEST_F(SqlLogTest, LogbookSqlIsRefusedBeforeItRuns) {
  const std::string plain = HrdCreate("plain", "") + HrdInserts("plain", kFullContacts);
  std::string computed = HrdCreate("TABLE_HRD_CONTACTS_V07", "");
  computed.replace(computed.find("COL_NAME"), 8, "COL_NAME AS (hex(zeroblob(450000000)))");
  computed += "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, COL_MODE) "
              "VALUES ('DL1ABC', '20240301', '120000', '20M', 'CW');";
  struct Case {
    const char* name;
    std::string sql, said;
  };
  const Case cases[] = {
      {"a view of a 900 MB blob", HrdView(OneContactWith("COL_NAME", "zeroblob(900000000)"), ""), "view"},
      {"a view of a 900 MB text", HrdView(OneContactWith("COL_QTH", "hex(zeroblob(450000000))"), ""), "view"},
      {"a view of endless rows",
       HrdView(OneContactWith("COL_CALL", "'DL' || i"), " FROM n", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "),
       "view"},
      {"a view of a sound table", plain + HrdView(kOneContact, " FROM plain"), "view"},
      {"a column computed as read", computed, "computes its column TABLE_HRD_CONTACTS_V07.COL_NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (root / "hostile.db").string();
    fs::remove(path);
    MakeSqliteFile(path, c.sql);
    const auto start = std::chrono::steady_clock::now();
    const ReadReport r = ReadSqlite(LogType_HrdSql, path, "", "TABLE_HRD_CONTACTS_V07");
    // Only catches a read that never ends (the endless view); the refusal is
    // what the message below says.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
    EXPECT_EQ(r.records, -1);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_EQ(Requester_Asked().size(), 1u);
    EXPECT_EQ(ProgramState->ldbrows, 0);
  }
}

// SQLite's own work on a logbook is bounded (site setting, in seconds): a
// read past the bound stops inside its statement and fails, storing nothing.
TEST_F(SqlLogTest, ReadPastItsTimeBoundStopsInsideTheStatement) {
  const std::string path = (root / "big.db").string();
  MakeSqliteFile(path, HrdCreate("TABLE_HRD_CONTACTS_V07", "") +
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                           "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, COL_MODE) "
                           "SELECT 'DL' || (100000 + i), '20240301', '120000', '20M', 'CW' FROM n;");
  SiteConfig_Reload(dir.WriteConf(R"({"LogbookReadSeconds": 0})"));
  const ReadReport bounded = ReadSqlite(LogType_HrdSql, path, "", "TABLE_HRD_CONTACTS_V07");
  SiteConfig_Reload(dir.WriteConf("{}"));
  EXPECT_NE(bounded.error.find("took longer than 0 seconds"), std::string::npos) << bounded.error;
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  // The same file within the default bound.
  const ReadReport r = ReadSqlite(LogType_HrdSql, path, "", "TABLE_HRD_CONTACTS_V07");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(ProgramState->ldbrows, 20000);
}

// A value stored in the logbook is taken as the ADIF reader takes a field:
// cut to the cap with an error line naming it, decoded on its own (valid
// UTF-8 kept, else Windows-1252), with only the characters both export
// forms carry.
TEST_F(SqlLogTest, StoredValuesAreCappedAndDecodedEachOnItsOwn) {
  const std::string path = (root / "values.db").string();
  const std::string insert =
      "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, COL_MODE, COL_NAME, COL_QTH) "
      "VALUES ";
  MakeSqliteFile(path, HrdCreate("TABLE_HRD_CONTACTS_V07", "") + insert +
                           // 200,000 bytes of "x"
                           "('DL1ABC', '20240301', '120000', '20M', 'CW', replace(hex(zeroblob(100000)), '0', 'x'), ''),"
                           // "J\xFCrgen" in Windows-1252 beside UTF-8 "Köln"
                           "('DL2ABC', '20240301', '120100', '20M', 'CW', CAST(X'4AFC7267656E' AS TEXT), 'Köln'),"
                           // U+FFFE, U+FFFF and a control character
                           "('DL3ABC', '20240301', '120200', '20M', 'CW', CAST(X'41EFBFBE42EFBFBF4301' AS TEXT), 'x');");
  const ReadReport r = ReadSqlite(LogType_HrdSql, path, "", "TABLE_HRD_CONTACTS_V07");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.capped, 1);
  const auto rows = Rows("select callsign, length(name), name, qth, instr(error, 'field too long') > 0, "
                         "instr(error, 'NAME') > 0 from log order by callsign");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], std::to_string(kReaderFieldCap));
  EXPECT_EQ(rows[0][4], "1");
  EXPECT_EQ(rows[0][5], "1");
  EXPECT_EQ(rows[1][2], "JÜRGEN");
  EXPECT_EQ(rows[1][3], "KÖLN");
  EXPECT_EQ(rows[2][2], "ABC");
}

// Values far beyond any real one (two of 64 MB) never reach memory whole:
// SQLite refuses to load them, the read fails with a message saying so, and
// the peak memory rises no more than for a small log. A value of a few
// hundred kilobytes is still read and cut (test above).
TEST_F(SqlLogTest, HugeStoredValuesFailTheReadWithoutBeingLoaded) {
  constexpr int kValueMiB = 64;
  const std::string small = (root / "small.db").string(), path = (root / "huge.db").string();
  const std::string huge = "replace(hex(zeroblob(" + std::to_string(kValueMiB * 524288) + ")), '0', 'x')";
  MakeSqliteFile(small, HrdCreate("TABLE_HRD_CONTACTS_V07", "") + HrdInserts("TABLE_HRD_CONTACTS_V07", kFullContacts));
  MakeSqliteFile(path, HrdCreate("TABLE_HRD_CONTACTS_V07", "") + HrdInserts("TABLE_HRD_CONTACTS_V07", kFullContacts) +
                           "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, COL_MODE, "
                           "COL_NAME, COL_COMMENT) VALUES ('DL7ABC', '20240305', '120000', '20M', 'CW', " + huge + ", 'x'),"
                           "('DL8ABC', '20240306', '120000', '20M', 'CW', 'x', " + huge + ");");
  // The first read of a process sets up what every later one uses.
  EXPECT_EQ(ReadSqlite(LogType_HrdSql, small, "", "TABLE_HRD_CONTACTS_V07").error, "");
  PeakMemory peak;
  ASSERT_TRUE(peak.Start());
  EXPECT_EQ(ReadSqlite(LogType_HrdSql, small, "", "TABLE_HRD_CONTACTS_V07").error, "");
  const long smallMiB = peak.GrowthMiB();
  Requester_Asked();  // clears the record
  ASSERT_TRUE(peak.Start());
  const ReadReport r = ReadSqlite(LogType_HrdSql, path, "", "TABLE_HRD_CONTACTS_V07");
  EXPECT_LT(peak.GrowthMiB(), smallMiB + kValueMiB / 4) << "a small log: " << smallMiB << " MiB";
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("holds a value of more than 1 MB"), std::string::npos) << r.error;
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  fs::remove(path);
}

// The record size comes from the file; a HamOffice row that claims a
// terabyte is read from the bytes it has, at once.
TEST_F(SqlLogTest, HamOfficeRecordSizeOfATerabyteReadsTheRecordItHas) {
  const std::string path = (root / "ham.db").string();
  const std::string rec = std::string(24, 'A') + "\x02" "DL1ABC\x01";
  std::string hex;
  for (const unsigned char c : rec) {
    hex += "0123456789ABCDEF"[c >> 4];
    hex += "0123456789ABCDEF"[c & 15];
  }
  MakeSqliteFile(path, "CREATE TABLE t1 (CALL, QSO_DATE, TIME_ON, FREQ, MODE, NAME, CQZ, ITUZ, GRIDSQUARE, IOTA, STATE,"
                       " COMMENT, CONT, CNTY, SAT_NAME, Rec, RecSize);"
                       "INSERT INTO t1 (CALL, QSO_DATE, TIME_ON, FREQ, MODE, Rec, RecSize) VALUES "
                       "('XX9XX', '20240301', '1200', '14.025', 'CW', X'" + hex + "', 1099511627776);");
  const auto start = std::chrono::steady_clock::now();
  const ReadReport r = ReadSqlite(LogType_HamOffice, path, "", "t1");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));  // only a hang
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Rows("select callsign from log"), (std::vector<std::vector<std::string>>{{"DL1ABC"}}));
}

}  // namespace
