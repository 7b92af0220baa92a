// SQLite logbooks of other programs: every log type end to end, the HamOffice
// record, the logbook left untouched, and the failures a user can meet.
#include "SqlLogTestEnv.h"

#include "import/SqlLogRows.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"

#include "core/gui/Workers.h"
#include "platform/gui/WorkerQueue.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include <functional>

using namespace importtest;

namespace {

// Seconds counted from 978307200, which as a Unix time is 2001-01-01 00:00 UTC. The row builders
// put the result into their SQL without quotes, so SQLite stores a number and not a text.
std::string Apple(const Contact& c) { return std::to_string(c.unixTime - 978307200); }
// Adding 0.5 before the cast rounds to the nearest hertz, because the cast alone cuts off the
// fraction and a product just below a whole number would lose 1 Hz. "14.074" gives 14074000. An
// empty frequency text would make std::stod throw.
std::string Hz(const Contact& c) { return std::to_string(static_cast<int64_t>(std::stod(c.mhz) * 1000000 + 0.5)); }

// A HamOffice packed record: 24 bytes that are never read, then the markers.
std::string HamRecord(const std::string& call, const std::string& timeOff = "12:05") {
  // Each field is a marker byte, its text and a closing \x01. The call's marker sits at offset 24,
  // right after the filler. For DL1ABC with the default time the record is 68 bytes long, and that
  // length is what the caller stores as RecSize.
  return std::string(24, 'A') + '\x02' + call + '\x01' + '%' + timeOff + '\x01' + '*' + "jo31ab" + '\x01' + '\x14' +
         "berlin mitte" + '\x01' + '\x03' + " 100W" + '\x01';
}
// Writes the bytes as an SQLite blob literal, so markers such as \x01 can travel inside SQL text:
// the bytes 02 44 become X'0244'. An empty string gives X'', a blob of length zero.
std::string Blob(const std::string& bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string s = "X'";
  // The loop variable must be unsigned: with a signed char a byte from 0x80 up would be negative,
  // and c >> 4 would index before the start of hex.
  for (unsigned char c : bytes) s += std::string{hex[c >> 4], hex[c & 15]};
  return s + "'";
}

// One log type with all a test needs to build such a logbook and read it back. The tests that need
// a single layout take it from Cases() by position.
struct LogCase {
  const char* name;
  int64_t type;
  // Handed to ReadSqlite as they stand. Some types name their table in the first (Log4Om: "Log"),
  // HRD and HamOffice in the second, and Sqlite26 uses both, one for the contacts and one for the
  // callbook.
  std::string database, table;
  std::string create;                               // the tables with the columns the statements name
  std::function<std::string(const Contact&)> row;  // one INSERT
};

// The order is part of the contract: tests below take [0] as Mixw4, [1] as Log4Om and [4] as
// HamOffice, so a new type belongs at the end. Most columns are declared without a type, which
// makes SQLite keep each value as it was inserted: a quoted frequency stays text, an unquoted time
// stays a number.
std::vector<LogCase> Cases() {
  return {
      {"Mixw4", LogType_Mixw4, "tbl_logQSO", "",
       "CREATE TABLE tbl_logQSO (stCall, startTime, endTime, frTX, stMode, stName, stQth, iCqz, iItuz, stLOC, stIOTA, "
       "stState, stInfo, stCont, stCNTY);",
       [](const Contact& c) {
         // This layout has no band among its columns, only a frequency, given here in hertz as a
         // bare number. Start and end get the same time.
         return "INSERT INTO tbl_logQSO (stCall,startTime,endTime,frTX,stMode) VALUES ('" + c.call + "','" + Iso(c) +
                "','" + Iso(c) + "'," + Hz(c) + ",'" + c.mode + "');";
       }},
      {"Log4Om", LogType_Log4OmSqlite, "Log", "",
       "CREATE TABLE Log (Call, QsoDate, TimeOn, QsoDateOff, TimeOff, Band, Freq, Mode, Name, Qth, Cqz, Ituz, "
       "GridSquare, Iota, TxPwrDecimal, RxPwrDecimal, State, Comment, Cont, Cnty, SWL, SatName, SatMode, MyGridSquare);",
       [](const Contact& c) {
         // Date and time on go into separate columns here, unlike the V2 layout that follows.
         // Columns not named in the INSERT stay NULL, so the read also meets missing names, zones
         // and locators.
         return "INSERT INTO Log (Call,QsoDate,TimeOn,Band,Freq,Mode,TxPwrDecimal) VALUES ('" + c.call + "','" + c.date +
                "','" + c.time + "','" + c.band + "','" + c.mhz + "','" + c.mode + "',100.0);";
       }},
      {"Log4OmV2", LogType_Log4OmV2, "Log", "",
       "CREATE TABLE Log (callsign, qsodate, qsoenddate, band, freq, mode, name, qth, cqzone, ituzone, gridsquare, "
       "contactreferences, txpwr, rxpwr, state, comment, cont, cnty, swl, satname, satmode, mygridsquare);",
       [](const Contact& c) {
         return "INSERT INTO Log (callsign,qsodate,qsoenddate,band,freq,mode) VALUES ('" + c.call + "','" + Iso(c) +
                "','" + Iso(c) + "','" + c.band + "','" + c.mhz + "','" + c.mode + "');";
       }},
      {"HrdSqlite", LogType_HrdSql, "", "TABLE_HRD_CONTACTS_V07",
       HrdCreate("TABLE_HRD_CONTACTS_V07", ""),
       [](const Contact& c) {
         // Splits the combined time by position: characters 0 to 9 are the date, character 10 is
         // the separator and is skipped, the rest is the time. It holds only while Iso() starts
         // with a ten-character date.
         const std::string iso = Iso(c);
         return "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL,COL_QSO_DATE,COL_TIME_ON,COL_BAND,COL_FREQ,COL_MODE) "
                "VALUES ('" + c.call + "','" + iso.substr(0, 10) + "','" + iso.substr(11) + "','" + c.band + "','" +
                c.mhz + "','" + c.mode + "');";
       }},
      {"HamOfficeTwoTables", LogType_HamOffice, "", "t1|t2",
       "CREATE TABLE t1 (CALL, QSO_DATE, TIME_ON, FREQ, MODE, NAME, CQZ, ITUZ, GRIDSQUARE, IOTA, STATE, COMMENT, CONT, "
       "CNTY, SAT_NAME, Rec, RecSize); CREATE TABLE t2 AS SELECT * FROM t1 WHERE 0;",
       [](const Contact& c) {
         // Built once, so that the blob and RecSize describe the same bytes.
         const std::string rec = HamRecord(c.call);
         // Spreads contacts over both tables by comparing the call as text: DL1ABC sorts before
         // "G" and goes to t1, K1AB would go to t2. t2 has the columns of t1 but starts empty,
         // because its SELECT ends in WHERE 0.
         return std::string("INSERT INTO ") + (c.call < "G" ? "t1" : "t2") +
                " (CALL,QSO_DATE,TIME_ON,FREQ,MODE,Rec,RecSize) VALUES ('" + c.call + "','" + c.date + "','" +
                c.time.substr(0, 4) + "','" + c.mhz + "','" + c.mode + "'," + Blob(rec) + "," +
                std::to_string(rec.size()) + ");";
       }},
      {"Sqlite23", LogType_Sqlite23, "qsos", "",
       "CREATE TABLE qsos (callsign, datetime, band, qrg, mode, name, qth, cq, itu, locator, iota, power, state, note, "
       "cnt, county, satname, satmode);",
       [](const Contact& c) {
         return "INSERT INTO qsos (callsign,datetime,band,qrg,mode) VALUES ('" + c.call + "','" + Iso(c) + "','" +
                c.band + "','" + c.mhz + "','" + c.mode + "');";
       }},
      {"Sqlite29", LogType_Sqlite29, "ZQSO", "",
       "CREATE TABLE ZQSO (ZCALLSIGN, ZDATETIME, ZBAND, ZQRG, ZMODE, ZNAME, ZQTH, ZCQ, ZITU, ZLOCATOR, ZIOTA, ZPOWER, "
       "ZSTATE, ZNOTE, ZCNT, ZCOUNTY, ZSATNAME, ZSATMODE);",
       [](const Contact& c) {
         // The time is a number here, in the same count as Apple() gives, while Sqlite23 with its
         // otherwise similar columns holds a text.
         return "INSERT INTO ZQSO (ZCALLSIGN,ZDATETIME,ZBAND,ZQRG,ZMODE) VALUES ('" + c.call + "'," + Apple(c) + ",'" +
                c.band + "','" + c.mhz + "','" + c.mode + "');";
       }},
      {"Sqlite25", LogType_Sqlite25, "qso", "",
       "CREATE TABLE qso (call, qso_start, qso_done, band_tx, tx_frequency, mode, first_name, city, cq_zone, itu, grid, "
       "iota, power, state, comments, county, satellite, my_grid);",
       [](const Contact& c) {
         // Start and end are plain Unix seconds, the end one minute after the start.
         return "INSERT INTO qso (call,qso_start,qso_done,band_tx,tx_frequency,mode) VALUES ('" + c.call + "'," +
                std::to_string(c.unixTime) + "," + std::to_string(c.unixTime + 60) + ",'" + c.band + "','" + c.mhz +
                "','" + c.mode + "');";
       }},
      {"Sqlite26", LogType_Sqlite26, "ZLOG", "ZBOOK",
       "CREATE TABLE ZLOG (ZCALLSIGN, ZDATE, ZBAND, ZFREQUENCY, ZMODE, ZPOWER, ZNOTE, ZCALLBOOKINFO); CREATE TABLE ZBOOK "
       "(Z_PK, ZFIRSTNAME, ZCITY, ZCQZONE, ZITUZONE, ZGRIDSQUARE, ZISLAND, ZSTATE, ZCOUNTY);",
       [](const Contact& c) {
         // The contact's time doubles as the key that joins its ZLOG row to its ZBOOK row through
         // ZCALLBOOKINFO. Contacts filled into this layout therefore need different times, or two
         // of them would share a key. This builder returns two statements.
         const std::string pk = std::to_string(c.unixTime);
         return "INSERT INTO ZBOOK (Z_PK) VALUES (" + pk + "); INSERT INTO ZLOG (ZCALLSIGN,ZDATE,ZBAND,ZFREQUENCY,ZMODE,"
                "ZCALLBOOKINFO) VALUES ('" + c.call + "'," + Apple(c) + ",'" + c.band + "','" + c.mhz + "','" + c.mode +
                "'," + pk + ");";
       }},
      {"BkLog", LogType_BkLog, "bklog", "",
       "CREATE TABLE bklog (CALLop, DateNumber, time_on, bands, freq, modes, Lfullname, qth, cqz, ituz, GRIDSQUARE, iota, "
       "state, Continent, submode);",
       [](const Contact& c) {
         return "INSERT INTO bklog (CALLop,DateNumber,time_on,bands,freq,modes) VALUES ('" + c.call + "','" + c.date +
                "','" + c.time + "','" + c.band + "','" + c.mhz + "','" + c.mode + "');";
       }},
  };
}

// The tables come first, since the INSERTs need them. The text ends with a semicolon, so callers
// can append further statements to it. With no contacts it gives empty tables.
std::string Fill(const LogCase& lc, const std::vector<Contact>& contacts) {
  std::string sql = lc.create;
  for (const Contact& c : contacts) sql += lc.row(c);
  return sql;
}

// All types run in one fixture, one after the other. Expecting exactly kExpected and two rows
// after every pass also checks that a read replaces what the previous type had stored and does not
// add to it.
TEST_F(SqlLogTest, EveryLogTypeReadsItsCwAndDigitalContacts) {
  for (const LogCase& lc : Cases()) {
    SCOPED_TRACE(lc.name);
    const std::string path = (root / (std::string(lc.name) + ".db")).string();
    MakeSqliteFile(path, Fill(lc, kContacts));
    const ReadReport r = ReadSqlite(lc.type, path, lc.database, lc.table);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.records, 3);  // SSB is not counted; "dstar" is, and the mode step drops it
    EXPECT_EQ(r.droppedMode, 1);
    EXPECT_EQ(Stored(), kExpected);
    EXPECT_EQ(ProgramState->ldbrows, 2);
    EXPECT_TRUE(Requester_Asked().empty());
  }
}

TEST_F(SqlLogTest, HamOfficeRecordGivesCallTimeOffLocatorQthAndPower) {
  const LogCase lc = Cases()[4];
  const std::string path = (root / "ham.db").string();
  // The CALL column is wrong; the packed record's call wins. FT8: the own locator is kept for award contacts.
  MakeSqliteFile(path, lc.create + "INSERT INTO t1 (CALL,QSO_DATE,TIME_ON,FREQ,MODE,Rec,RecSize) VALUES ('XX9XX',"
                                   "'20240301','1200','14.074','FT8'," + Blob(HamRecord("DL1ABC")) + "," +
                           std::to_string(HamRecord("DL1ABC").size()) + ");");
  // Only t1 is named, so t2 is not read although the layout creates it.
  ReadSqlite(LogType_HamOffice, path, "", "t1");
  // The start comes from the TIME_ON column, the rest from the packed record: "1200" becomes
  // 120000, "12:05" becomes 120500, "jo31ab" is upper-cased, "berlin mitte" is cut to its first
  // word and " 100W" to its digits.
  EXPECT_EQ(Rows("select callsign, time_on, time_off, mygrid, qth, tx_pwr from log"),
            (std::vector<std::vector<std::string>>{{"DL1ABC", "120000", "120500", "JO31AB", "BERLIN", "100"}}));
}

TEST(HamOfficeRecord, Decoding) {
  // pad24 puts the next byte at offset 24, the first place where a call marker counts. pad25 puts
  // it at 25, because the percent marker is not seen at 24.
  const std::string pad24(24, 'A'), pad25(25, 'A');
  struct Row {
    const char* name;
    std::string rec;
    int64_t size;  // -1: the record's length
    std::string call, timeOff, myGrid, qth, txPwr;
  };
  // A literal is split after a marker such as "\x02" because a hex escape takes in every hex digit
  // that follows: "\x02DL1ABC" would swallow the D. In the row with size 28, 24 filler bytes and
  // the marker leave room for three letters, hence "DL1". The time rows show that seconds are
  // added as "00", even to the two digits of "%14".
  const Row rows[] = {
      {"call marker at 24", pad24 + "\x02" "DL1ABC\x01", -1, "DL1ABC", "", "", "", ""},
      {"call marker at 23 is not seen", std::string(23, 'A') + "\x02" "DL1ABC\x01", -1, "", "", "", "", ""},
      {"byte 200 ends the call", pad24 + "\x02" "DL1ABC\xC8XYZ", -1, "DL1ABC", "", "", "", ""},
      {"time 14:35", pad25 + "%14:35", -1, "", "143500", "", "", ""},
      {"percent at 24 is not seen", pad24 + "%14:35", -1, "", "", "", "", ""},
      {"percent in the last three bytes", pad25 + "x%14", -1, "", "1400", "", "", ""},
      {"locator keeps its zero, six characters", pad25 + "*jo30abcd\x01", -1, "", "", "JO30AB", "", ""},
      {"qth first word upper-cased", pad25 + "\x14" "new york\x01", -1, "", "", "", "NEW", ""},
      {"power 100W", pad25 + "\x03 100W\x01", -1, "", "", "", "", "100"},
      {"power without digits", pad25 + "\x03 abc\x01", -1, "", "", "", "", "0"},
      {"record of 24 bytes", pad24, -1, "", "", "", "", ""},
      {"size beyond the bytes reads zeros", pad24 + "\x02" "DL1ABC", 100, "DL1ABC", "", "", "", ""},
      {"size cuts the record", pad24 + "\x02" "DL1ABC", 28, "DL1", "", "", "", ""},
      {"no size", pad24 + "\x02" "DL1ABC", 0, "", "", "", "", ""},
      // The size is the file's word: only the record's own bytes are looked at, at once.
      {"size 2^40", pad24 + "\x02" "DL1ABC", int64_t{1} << 40, "DL1ABC", "", "", "", ""},
      {"size 2^31-1", pad25 + "%14:35", (int64_t{1} << 31) - 1, "", "143500", "", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Only a negative size is replaced by the real length. Zero is a case of its own and must
    // reach the decoder as zero.
    const HamOfficeFields f = DecodeHamOfficeRecord(r.rec, r.size < 0 ? static_cast<int64_t>(r.rec.size()) : r.size);
    EXPECT_EQ(f.call, r.call);
    EXPECT_EQ(f.timeOff, r.timeOff);
    EXPECT_EQ(f.myGrid, r.myGrid);
    EXPECT_EQ(f.qth, r.qth);
    EXPECT_EQ(f.txPwr, r.txPwr);
  }
}

// The same text goes through two log types: type 24 decodes it, type 23 must not. In the first row
// %C3%BC are the two UTF-8 bytes of one letter, so decoding has to come before upper-casing to
// give Ü. A broken escape drops itself and everything after it.
TEST(SqlLogRows, UrlDecodedTextsOfType24) {
  struct Row {
    const char* name;
    std::string in, out;
  };
  const Row rows[] = {{"u umlaut", "J%C3%BCrgen", "JÜRGEN"}, {"plus is a blank", "new+york", "NEW YORK"},
                      {"bad escape ends the text", "abc%zzdef", "ABC"}, {"escape cut off", "abc%4", "ABC"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Columns left alone are empty views, so the name is the only input. The view points into
    // r.in, which outlives both calls.
    std::string_view cols[kLogRowColumns];
    cols[Row_Name] = r.in;
    QsoInputs in;
    SqlLogRowInputs(cols, kLogRowColumns, LogType_Sqlite24, nullptr, in);
    EXPECT_EQ(in.NAME, r.out);
    // The same QsoInputs is used again, so this call has to overwrite the decoded name. The
    // percent signs and the plus must survive as they are.
    SqlLogRowInputs(cols, kLogRowColumns, LogType_Sqlite23, nullptr, in);
    EXPECT_EQ(in.NAME, UpperCaseRecord(r.in));
  }
}

TEST_F(SqlLogTest, PhoneOnlyLogReadsNothingAndSaysNothing) {
  const LogCase lc = Cases()[1];
  const std::string path = (root / "phone.db").string();
  // The trailing 0 is the Unix time. The Log4Om row takes its time from the date and time texts
  // and never looks at it.
  MakeSqliteFile(path, Fill(lc, {kContacts[2], {"K1AB", "20240305", "100000", "40M", "7.200", "LSB", 0}}));
  const ReadReport r = ReadSqlite(lc.type, path, lc.database, lc.table);
  // Phone contacts are left out before the count, so they show up neither as records nor as drops.
  EXPECT_EQ(r.records, 0);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_TRUE(Requester_Asked().empty());
}

TEST_F(SqlLogTest, DuplicateContactLandsOnce) {
  const LogCase lc = Cases()[1];
  const std::string path = (root / "dup.db").string();
  // The source table has no unique key, so both copies of the first contact reach the reader and
  // the repeat has to be found there: three rows give two stored and one duplicate.
  MakeSqliteFile(path, Fill(lc, {kContacts[0], kContacts[0], kContacts[1]}));
  const ReadReport r = ReadSqlite(lc.type, path, lc.database, lc.table);
  EXPECT_EQ(r.stored, 2);
  EXPECT_EQ(r.duplicates, 1);
  EXPECT_EQ(ProgramState->ldbrows, 2);
}

TEST_F(SqlLogTest, LogbookFileIsLeftAsItWasWithNoJournalBesideIt) {
  const LogCase lc = Cases()[1];
  // The logbook gets a folder to itself, so that the listing at the end shows nothing but what the
  // read may have left beside it.
  const fs::path folder = root / "books";
  fs::create_directories(folder);
  const std::string path = (folder / "log4om.sqlite").string();
  MakeSqliteFile(path, Fill(lc, kContacts));
  const std::string before = FileBytes(path);
  const auto mtime = fs::last_write_time(path);
  ReadSqlite(lc.type, path, lc.database, lc.table);
  // Shows that the read took place. Without it the comparisons below would also hold for a file
  // that was never opened.
  EXPECT_EQ(ProgramState->ldbrows, 2);
  EXPECT_EQ(FileBytes(path), before);
  // Catches a rewrite with the same bytes, which the content comparison alone would miss.
  EXPECT_EQ(fs::last_write_time(path), mtime);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"log4om.sqlite"});
}

TEST_F(SqlLogTest, TableNameWithBackticksIsOneIdentifier) {
  // Put into a statement unquoted, this name would end the statement at its semicolon and start
  // another one.
  const std::string name = "my`log`; DROP TABLE x; --";
  const LogCase lc = Cases()[1];
  const std::string path = (root / "tick.db").string();
  std::string sql = Fill(lc, kContacts);
  // Same layout under the awkward name, and a table the name must not reach.
  sql += "ALTER TABLE Log RENAME TO " + QuoteSqlIdentifier(name) + "; CREATE TABLE x (a);";
  MakeSqliteFile(path, sql);
  // The name is passed raw: quoting is the reader's task, and a caller that quoted it first would
  // ask for a different table.
  const ReadReport r = ReadSqlite(lc.type, path, name, "");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Stored(), kExpected);
  // Inside backticks SQLite reads a doubled backtick as one literal character, so the name cannot
  // close its own quotes.
  EXPECT_EQ(QuoteSqlIdentifier("a`b"), "`a``b`");
}

TEST_F(SqlLogTest, HamOfficePickerListsLogsAndStoresTheTickedTables) {
  const std::string path = (root / "userlogbuch.db").string();
  // Inserted out of order on purpose of the checks below: the list comes back by name, with Alpha
  // first. The table name is the import file's name up to its first dot, so 'Contest.2021.adi'
  // gives "Contest", and 'B' without a dot stays whole.
  MakeSqliteFile(path,
                 "CREATE TABLE HO6PRO (Name, LL_Importdatei); INSERT INTO HO6PRO VALUES ('Contest','Contest.2021.adi'),"
                 "('Alpha','A.adi'), ('Beta','B'), ('Gamma','C.adi');");
  std::string error;
  const auto logs = HamOfficeLogList(path, error);
  EXPECT_EQ(error, "");
  // Must stop the test on failure, because the lines below index into the list.
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_EQ(logs[0], (std::pair<std::string, std::string>{"Alpha", "A"}));
  EXPECT_EQ(logs[1], (std::pair<std::string, std::string>{"Beta", "B"}));
  EXPECT_EQ(logs[2], (std::pair<std::string, std::string>{"Contest", "Contest"}));
  EXPECT_EQ(HamOfficeTableChoice({logs[0].second, logs[1].second}), "A|B");
  EXPECT_EQ(HamOfficeTableChoice({}), "");
  // The same error string is used again: empty after the good read, it has to be filled by this
  // one.
  HamOfficeLogList((root / "none.db").string(), error);
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

// Logs of the list without a usable import table (none, NULL, only an
// extension, a "|" that would split the choice) are left out one by one; the
// others are listed and read.
TEST_F(SqlLogTest, HamOfficeLogsWithoutAUsableTableAreLeftOutAlone) {
  const LogCase lc = Cases()[4];
  // Guards the position in Cases(): if the order changed, the test would stop here and not fail
  // later for a misleading reason.
  ASSERT_EQ(lc.type, LogType_HamOffice);
  const std::string path = (root / "userlogbuch.db").string();
  // t1 and t2 exist and hold the contacts, so the two usable entries can be read. '.dat' has
  // nothing before its dot and so names no table.
  MakeSqliteFile(path, Fill(lc, kContacts) +
                           "CREATE TABLE HO6PRO (Name, LL_Importdatei); INSERT INTO HO6PRO VALUES ('Main','t1.adi'),"
                           "('Second','t2.dat'), ('Empty',''), ('Null',NULL), ('Dat','.dat'), ('Piped','t1|t2.adi');");
  std::string error;
  const auto logs = HamOfficeLogList(path, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(logs, (std::vector<std::pair<std::string, std::string>>{{"Main", "t1"}, {"Second", "t2"}}));
  std::vector<std::string> tables;
  for (const auto& log : logs) tables.push_back(log.second);
  // The two names left are joined to "t1|t2", the form in which the HamOffice case names its
  // tables.
  const ReadReport r = ReadSqlite(lc.type, path, "", HamOfficeTableChoice(tables));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Stored(), kExpected);
}

// Each failure: one message that says what is wrong, nothing stored.
TEST_F(SqlLogTest, BadLogbooksGetOneClearMessageAndStoreNothing) {
  const LogCase lc = Cases()[1];
  // The file is made by a function, so it comes into being only when its case runs. The field says
  // is a part of the expected message, not always the whole of it.
  struct Bad {
    const char* name;
    std::function<std::string()> make;  // returns the path
    std::string database, says;
  };
  const std::vector<Bad> cases = {
      {"missing table", [&] { const std::string p = (root / "t.db").string(); MakeSqliteFile(p, Fill(lc, kContacts)); return p; },
       "Logbook", "holds no Log4OM logbook table \"Logbook\"."},
      {"table of another kind",
       [&] {
         // The table exists but has the Mixw4 columns, so the failure is found at the columns and
         // not at the table name.
         const std::string p = (root / "m.db").string();
         MakeSqliteFile(p, Fill(Cases()[0], kContacts));
         return p;
       },
       "tbl_logQSO", "holds no Log4OM logbook table: the column \"Call\" is missing."},
      {"binary data in a text column",
       [&] {
         // The column has no declared type, so the blob stays a blob and is not turned into text.
         const std::string p = (root / "b.db").string();
         MakeSqliteFile(p, Fill(lc, kContacts) + "UPDATE Log SET Call = X'00FF10' WHERE Call = 'F5XYZ';");
         return p;
       },
       "Log", "binary data in column \"Call\""},
      // A file of another program: it holds no logbook of the kind, whatever it is.
      {"no SQLite database", [&] { return Write("bad.db", std::string(4096, '\x5a')); }, "Log",
       "The file " + (root / "bad.db").string() + " holds no Log4OM logbook: it is no SQLite database"},
      {"damaged SQLite database",
       [&] {
         const std::string p = (root / "d.db").string();
         MakeSqliteFile(p, Fill(lc, kContacts));
         // Overwrites 4096 bytes from offset 4096 on. The SQLite header at the start stays intact,
         // so the file still passes as a database and fails as a damaged one. Opening for both in
         // and out matters, as out alone would empty the file. The temporary stream closes at the
         // end of the statement, before the read.
         std::fstream(p, std::ios::in | std::ios::out | std::ios::binary).seekp(4096) << std::string(4096, '\x5a');
         return p;
       },
       "Log", "is damaged"},
      {"missing file", [&] { return (root / "gone.db").string(); }, "Log", "does not exist"},
      {"journal of unfinished changes",
       [&] {
         const std::string p = (root / "j.db").string();
         MakeSqliteFile(p, Fill(lc, kContacts));
         // SQLite looks for a rollback journal under the database's name plus "-journal". It is
         // written after the database is complete, so that building the database does not meet it.
         Write("j.db-journal", std::string(512, '\x01'));
         return p;
       },
       "Log", "being written by its program"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.name);
    const std::string path = b.make();
    const ReadReport r = ReadSqlite(lc.type, path, b.database, "");
    EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
    // One message is expected in every round, so those of earlier cases must not be counted again.
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, r.error);
  }
}

TEST_F(SqlLogTest, LogbookLockedByAWritingProgramIsRefused) {
  const LogCase lc = Cases()[1];
  const std::string path = (root / "locked.db").string();
  MakeSqliteFile(path, Fill(lc, kContacts));
  // Two pipes keep the processes in step: over ready the child reports that it holds the lock,
  // over release the parent lets it go.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  // The lock is held by a separate process, as it would be by a real logging program.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The logging program in the middle of a commit: an exclusive lock.
    sqlite3* db = nullptr;
    // The child opens its own connection after the fork, since an SQLite connection must not be
    // carried across one.
    sqlite3_open(path.c_str(), &db);
    // With the journal in memory no journal file appears beside the logbook, so the refusal has to
    // come from the lock itself. The DELETE is never committed.
    sqlite3_exec(db, "PRAGMA journal_mode=MEMORY; BEGIN EXCLUSIVE; DELETE FROM Log;", nullptr, nullptr, nullptr);
    char c = 1;
    (void)!write(ready[1], &c, 1);
    (void)!read(release[0], &c, 1);
    // Leaves without running destructors or the rest of the test program in the child. The end of
    // the process drops the open transaction and its lock.
    _exit(0);
  }
  char c;
  // Waits for the child's byte. A read started earlier could run before the lock is taken.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const ReadReport r = ReadSqlite(lc.type, path, lc.database, "");
  (void)!write(release[1], &c, 1);
  // The lock is certain to be gone only when the child has ended, so the second read has to wait
  // for this.
  waitpid(child, nullptr, 0);
  EXPECT_NE(r.error.find("being written by its program"), std::string::npos) << r.error;
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_EQ(Requester_Asked().size(), 1u);
  // Once the program let go, the log reads.
  EXPECT_EQ(ReadSqlite(lc.type, path, lc.database, "").error, "");
  EXPECT_EQ(ProgramState->ldbrows, 2);
}

TEST_F(SqlLogTest, DatabaseLogGivesTheSameRowsAsItsAdifExport) {
  Read(Write("export.adi", AdifOf(kFullContacts)));
  const auto fromAdif = AllColumns();
  // Makes sure every contact was stored, so that the final comparison cannot pass on two empty
  // logs.
  ASSERT_EQ(fromAdif.size(), kFullContacts.size());
  const std::string path = (root / "same.db").string();
  MakeSqliteFile(path, HrdCreate("TABLE_HRD_CONTACTS_V07", "") + HrdInserts("TABLE_HRD_CONTACTS_V07", kFullContacts));
  ReadSqlite(LogType_HrdSql, path, "", "TABLE_HRD_CONTACTS_V07");
  EXPECT_EQ(AllColumns(), fromAdif);
}

}  // namespace

namespace {

// The rows read one thread ahead stop with the read: nothing stored, no hang.
TEST_F(SqlLogTest, CancelDuringALargeReadStopsTheReadAhead) {
  // Large enough for the read to be still running when the cancel arrives. The recursive query
  // counts i from 0 to 199999, which gives the calls DL100000 to DL299999, no two alike.
  constexpr int kRows = 200000;
  const std::string path = (root / "big.db").string();
  MakeSqliteFile(path,
                 HrdCreate("TABLE_HRD_CONTACTS_V07", "") +
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     std::to_string(kRows - 1) +
                     ") INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, COL_MODE) "
                     "SELECT 'DL' || (100000 + i), '20240301', '120000', '20M', 'CW' FROM n;");
  CloseCheckDatabase(true);
  // The source is set by hand because the read has to run on the reader's worker while this thread
  // watches it.
  CurrentLogSource->LogType = LogType_HrdSql;
  CurrentLogSource->File = path;
  CurrentLogSource->Table = "TABLE_HRD_CONTACTS_V07";
  // The cancel comes once contacts pass the pipeline (the first progress
  // post): a cancel before reaches the count itself and no row is read ahead.
  ThreadToGUI_Init(Event_ThreadToGUI);
  // Switched on before the worker starts, so that its first progress post is not missed.
  ThreadToGUI_SpyForTests(true);
  // A progress value of 0 does not count, because it does not show that contacts are passing yet.
  auto rowsPassing = [] {
    for (const ThreadToGUICommand& c : ThreadToGUI_SpiedForTests())
      if (c.Command == GuiCmd_SetGadgetState && c.Object == Gadget_MainProgress && c.Value1 > 0) return true;
    return false;
  };
  Worker_Start(Worker_Reader, [] { ReadSqliteLog(9); });
  // A limit on the wait, so that a read that never posts progress does not keep this loop going
  // for ever.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!rowsPassing() && Worker_AnyAlive() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // If the worker had already finished, there would be nothing left to cancel and the checks below
  // would say nothing about it.
  ASSERT_TRUE(Worker_AnyAlive()) << "the read ended before the cancel";
  Worker_StopAll();
  ThreadToGUI_SpyForTests(false);
  ThreadToGUI_Shutdown();
  const ReadReport r = ReaderFrame_LastReport();
  EXPECT_TRUE(r.cancelled);
  // The count covers the whole log although the read was cut short, while the checks below show
  // that none of those rows were stored.
  EXPECT_EQ(r.records, kRows);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
  EXPECT_TRUE(Requester_Asked().empty());
}

}  // namespace
