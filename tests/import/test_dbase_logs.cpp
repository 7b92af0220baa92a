// Hamlog32 dBase logbooks: the file source, the columns as the reader
// converts them, and the ways a read ends.
#include "AccessTestEnv.h"

#include "core/Constants.h"
#include "platform/DataSource.h"
#include "platform/gui/WorkerQueue.h"

#include <sqlite3.h>

using namespace importtest;

namespace {

// EZEIT and FREQ are the same in each contact built here, so a contact with band "40" still
// carries 14.025. Columns not listed are missing from the record; a test that needs PREFIX, PWR or
// the like adds it through With.
DbfRecord HamlogContact(std::string call, std::string date, std::string time, std::string mode, std::string band = "20") {
  return {{"CALLSIGN", std::move(call)}, {"DATUM", std::move(date)}, {"AZEIT", std::move(time)},
          {"EZEIT", "12:40"},            {"MODE", std::move(mode)},   {"BAND", std::move(band)},
          {"FREQ", "14.025"}};
}

// Takes the record by value, so the caller's base stays as it was and can serve the next case. A
// column already present is overwritten and a new one is added: PREFIX is added to base, DATUM
// replaces its date.
DbfRecord With(DbfRecord r, std::initializer_list<std::pair<const std::string, std::string>> more) {
  for (const auto& [k, v] : more) r[k] = v;
  return r;
}

}  // namespace

TEST_F(AccessLogTest, DbaseFileSourceCopiesValuesWithTheirKinds) {
  const std::string path = (root / "LOG.DBF").string();
  // The last argument lists the records to mark as deleted, counted from zero: {1} is the one with
  // GONE. The third record leaves out DATUM, BAND and PWR, which gives the null cases checked
  // below.
  WriteDbf(path, {{"CALLSIGN", FTString, 10, 0}, {"DATUM", FTDate, 8, 0}, {"BAND", FTInteger, 4, 0},
                  {"PWR", FTDouble, 8, 2}, {"BEM", FTString, 20, 0}},
           {{{"CALLSIGN", "DL1ABC"}, {"DATUM", "20060610"}, {"BAND", "13"}, {"PWR", "0.5"}},
            {{"CALLSIGN", "GONE"}, {"DATUM", "20060611"}, {"BAND", "20"}},
            {{"CALLSIGN", "F5XYZ"}, {"BEM", "o'brien; drop"}}},
           {1});
  std::string error;
  EXPECT_EQ(FileSourceTables(path, error), std::vector<std::string>{"LOG.DBF"});
  // The table is asked for under another letter case, as a log source may name it.
  sqlite3* db = OpenFileSource(path, {"log.dbf"}, error);
  ASSERT_NE(db, nullptr) << error;
  // The backticks are needed because of the dot: without them SQLite would look for a table dbf in
  // a schema log. typeof(BAND) and BAND = 13 together show that the value arrives as a number and
  // compares as one, not just that it prints as 13.
  const auto rows = QueryRows(db, "select CALLSIGN, DATUM, typeof(BAND), BAND, PWR, BEM, BAND = 13 from `log.dbf`");
  // The rows are already copied out as strings, so the source is closed before the first check
  // that could leave the test early and keep the handle open.
  CloseFileSource(db);
  ASSERT_EQ(rows.size(), 2u);  // the deleted record is no contact
  // The date 20060610 comes out with dashes, and BEM, which the record does not give, is null and
  // not an empty string.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"DL1ABC", "2006-06-10", "integer", "13", "0.5", "<null>", "1"}));
  EXPECT_EQ(rows[1][1], "<null>");  // no date
  EXPECT_EQ(rows[1][5], "o'brien; drop");

  EXPECT_EQ(OpenFileSource((root / "missing.dbf").string(), {"missing.dbf"}, error), nullptr);
  EXPECT_EQ(error, "The log file " + (root / "missing.dbf").string() + " does not exist.");
}

TEST_F(AccessLogTest, DbaseColumnsReachTheStepsAsTheReaderConvertsThem) {
  struct Case {
    const char* name;
    DbfRecord record;
    const char* column;  // of the stored row
    std::string want;
  };
  // Each case changes only the columns it is about, so a wrong result points to the conversion of
  // those columns.
  const DbfRecord base = HamlogContact("DL1ABC", "20240301", "12:34", "CW");
  // The wanted values are the text of the stored row. For example AZEIT "12:34" is stored as 1234
  // and "12:34:56" as 123456; PWR "100W" gives 100, while "0.5" and "qrp" both give 0; the name
  // loses its outer blanks and is upper-cased, but keeps its quote.
  const std::vector<Case> cases = {
      {"prefix in front", With(base, {{"PREFIX", "F"}}), "callsign", "F/DL1ABC"},
      {"suffix behind", With(base, {{"SUFFIX", "P"}}), "callsign", "DL1ABC/P"},
      {"prefix and suffix", With(base, {{"PREFIX", "F"}, {"SUFFIX", "P"}}), "callsign", "F/DL1ABC/P"},
      {"date without dashes", With(base, {{"DATUM", "20060610"}}), "qsodate", "20060610"},
      {"time without colons", base, "time_on", "1234"},
      {"seconds kept", With(base, {{"AZEIT", "12:34:56"}}), "time_on", "123456"},
      {"band 13 is centimetres", With(base, {{"BAND", "13"}, {"FREQ", "2320.1"}}), "band", "13CM"},
      {"band 20 is metres", base, "band", "20M"},
      {"state of two letters", With(base, {{"USSTATE", "CA"}}), "state", "CA"},
      {"spelled-out state left out", With(base, {{"USSTATE", "TEXAS"}}), "state", ""},
      {"power with unit", With(base, {{"PWR", "100W"}}), "tx_pwr", "100"},
      {"power below one", With(base, {{"PWR", "0.5"}}), "tx_pwr", "0"},
      {"power without digits", With(base, {{"PWR", "qrp"}}), "tx_pwr", "0"},
      {"receive power constant", base, "rx_pwr", "0"},
      {"name stored exactly", With(base, {{"OP_NAME", " o'brien "}}), "name", "O'BRIEN"},
      {"qth upper-cased", With(base, {{"ORT", "berlin"}}), "qth", "BERLIN"},
      {"satellite name as given", With(base, {{"SATNAME", "AO-7"}}), "satname", "AO-7"},
      {"no own locator", base, "mygrid", ""},
      {"no distance", With(base, {{"LOCATOR", "JO62QM"}}), "dist", "0"},
  };
  for (const Case& c : cases) {
    const std::string path = (root / "HAMLOG.DBF").string();
    // The same path is written anew for each case. The check for exactly one row below also relies
    // on each read starting from an empty log, or the second case would find two.
    WriteDbf(path, kHamlogFields, {c.record});
    const ReadReport r = ReadDbase(path);
    ASSERT_EQ(r.stored, 1) << c.name << " " << r.error;
    const auto rows = Rows(std::string("select ") + c.column + " from log");
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0][0], c.want) << c.name;
  }
}

TEST_F(AccessLogTest, GridJudgedOnlyWhenLongerThanTwoAndShortStatesTaken) {
  struct Case {
    const char* name;
    std::string grid, state;
    std::string wantGrid, wantState;
  };
  // "NSW" replaces the preset "MA" though it has three letters, and an empty state replaces it
  // too, leaving nothing; only "TEXAS" is passed over, so "MA" stays.
  const std::vector<Case> cases = {
      {"locator of four", "JO31", "", "JO31", ""},
      {"two characters not judged", "JO", "CA", "", "CA"},
      {"three characters judged", "JO3", "NSW", "", "NSW"},  // malformed: an error line, no grid
      {"spelled-out state left out", "", "TEXAS", "", "MA"},
  };
  for (const Case& c : cases) {
    // A fresh pipeline for each case keeps the error text of "JO3" from reaching the next one.
    QsoPipeline pl;
    pl.q = QsoRecord{};
    pl.q.valid_cdg = 1;  // a contact that counts, so the grid step looks at it
    pl.q.state = "MA";   // as the call step may have set it
    QsoInputs in;
    in.GRIDSQUARE = c.grid;
    in.STATE = c.state;
    QsoSeq_GridIfLonger(pl, in);
    QsoSeq_ShortState(pl, in);
    EXPECT_EQ(pl.q.grid, c.wantGrid) << c.name;
    EXPECT_EQ(pl.q.state, c.wantState) << c.name;
    // Checks both directions: "JO3" must leave the error, and the others must not. For "JO" the
    // missing error is what tells "not judged" from "judged and refused", since the grid is empty
    // either way.
    EXPECT_EQ(pl.q.error.find("GRID malformed") != std::string::npos, c.grid == "JO3") << c.name;
  }
}

TEST_F(AccessLogTest, DbaseReadSkipsPhoneDropsUnknownModesAndOrdersByDateAndTime) {
  const std::string path = (root / "HAMLOG.DBF").string();
  WriteDbf(path, kHamlogFields,
           {HamlogContact("K1ABC", "20240302", "13:30", "FT8", "40"), HamlogContact("G4AAA", "20240303", "09:00", "SSB"),
            HamlogContact("DL1ABC", "20240301", "12:00", "cw"), HamlogContact("JA1XYZ", "20240304", "10:00", "DSTAR"),
            HamlogContact("DL1ABC", "20240301", "12:00", "CW")});  // the same contact again
  const ReadReport r = ReadDbase(path);
  // Five records less the SSB one make 4, and these split into 2 stored, 1 duplicate and 1 dropped
  // for DSTAR. The lower-case "cw" counts as CW, which makes the last record a duplicate.
  EXPECT_EQ(r.records, 4);  // the statement leaves the SSB contact out
  EXPECT_EQ(r.stored, 2);
  EXPECT_EQ(r.duplicates, 1);
  EXPECT_EQ(r.droppedMode, 1);
  EXPECT_EQ(ProgramState->ldbrows, 2);
  // K1ABC comes first in the file but is a day later, so the ids follow date and time, not file
  // order.
  EXPECT_EQ(Rows("select callsign, mode from log order by id"),
            (std::vector<std::vector<std::string>>{{"DL1ABC", "CW"}, {"K1ABC", "FT8"}}));
  EXPECT_TRUE(Requester_Asked().empty());
}

TEST_F(AccessLogTest, DbaseReadEndsInEachOfItsWays) {
  struct Case {
    const char* name;
    std::vector<DbfField> fields;
    std::vector<DbfRecord> records;
    bool garbage;  // the file is no dBase file
    int64_t records_, rows;
    bool message;
  };
  std::vector<DbfField> noSatMode(kHamlogFields.begin(), kHamlogFields.end() - 1);
  // Zero records without a message means there was nothing to read; -1 with a message means the
  // read failed. An empty table belongs to the first kind.
  const std::vector<Case> cases = {
      {"contacts read", kHamlogFields, {HamlogContact("DL1ABC", "20240301", "12:00", "CW")}, false, 1, 1, false},
      {"phone only: nothing to read", kHamlogFields, {HamlogContact("G4AAA", "20240301", "12:00", "SSB")}, false, 0, 0, false},
      {"empty table", kHamlogFields, {}, false, 0, 0, false},
      {"select refused after the count", noSatMode, {HamlogContact("DL1ABC", "20240301", "12:00", "CW")}, false, -1, 0, true},
      {"no dBase file", {}, {}, true, -1, 0, true},
  };
  for (const Case& c : cases) {
    // A log with rows first: every way out leaves the new count, never the old one.
    const std::string before = (root / "BEFORE.DBF").string();
    WriteDbf(before, kHamlogFields, {HamlogContact("F5XYZ", "20240301", "12:00", "CW")});
    // With one row loaded, a stale count would show as 1 in the cases that expect 0.
    ASSERT_EQ(ReadDbase(before).stored, 1);
    const std::string path = (root / "HAMLOG.DBF").string();
    std::filesystem::remove(path);
    if (c.garbage) Write("HAMLOG.DBF", "this is no table");
    else WriteDbf(path, c.fields, c.records);
    // Reading the record of messages also clears it, so the check at the end sees only those of
    // the read under test.
    Requester_Asked();
    CloseCheckDatabase(true);
    // The reader takes its file from these settings, so they must be in place before its thread
    // starts.
    CurrentLogSource->LogType = LogType_Hamlog32;
    CurrentLogSource->File = path;
    CurrentLogSource->Database = "HAMLOG.DBF";
    ASSERT_TRUE(RunReaderThread(ReadDbaseLog, 18)) << c.name;  // Event_LogLoaded carries the start value
    const ReadReport r = ReaderFrame_LastReport();
    EXPECT_EQ(r.records, c.records_) << c.name;
    EXPECT_EQ(ProgramState->ldbrows, c.rows) << c.name;
    EXPECT_EQ(!Requester_Asked().empty(), c.message) << c.name << " " << r.error;
  }
}

TEST_F(AccessLogTest, DbaseProgressPassesHundredWhenTheCountMissedRows) {
  ThreadToGUI_Init(Event_ThreadToGUI);
  ThreadToGUI_SpyForTests(true);
  const std::string path = (root / "HAMLOG.DBF").string();
  // Rows without CALLSIGN are selected but not counted: one counted, three read.
  WriteDbf(path, kHamlogFields,
           {HamlogContact("DL1ABC", "20240301", "12:00", "CW"), {{"PREFIX", "F"}, {"DATUM", "20240302"}, {"AZEIT", "12:00"},
                                                            {"MODE", "CW"}, {"BAND", "20"}},
            {{"SUFFIX", "P"}, {"DATUM", "20240303"}, {"AZEIT", "12:00"}, {"MODE", "CW"}, {"BAND", "20"}}});
  const ReadReport r = ReadDbase(path);
  ThreadToGUI_SpyForTests(false);
  ThreadToGUI_Shutdown();
  EXPECT_EQ(r.records, 1);
  const std::vector<int64_t> posts = ProgressPosts();
  // Guards the range below, which reaches up to the fourth post.
  ASSERT_GE(posts.size(), 4u);
  // After the first post, each row read is set against the count of 1: 1/1, 2/1 and 3/1 give 100,
  // 200 and 300. The value is not held at 100, and the last post returns it to 0.
  EXPECT_EQ(std::vector<int64_t>(posts.begin() + 1, posts.begin() + 4), (std::vector<int64_t>{100, 200, 300}));
  EXPECT_EQ(posts.back(), 0);
}
