// Access logbooks: the statements of every log type on tables of the
// programs' shapes, the names a log source pastes, the row feed, a real
// ACLog file read end to end, and a user's data source through unixODBC.
#include "AccessTestEnv.h"

#include "OdbcTestConfig.h"
#include "SqlLogTestEnv.h"
#include "core/Constants.h"
#include "import/SqlLogSchemas.h"
#include "platform/DataSource.h"
#include "platform/InstalledSoftware.h"

#include <sqlite3.h>

#include <cstdlib>

using namespace importtest;

namespace {

// Asks Odbc_DataSources() anew at each call, so the answer reflects the sources present at that
// moment, and compares names exactly, with case. The data source test calls it after a read to see
// that the user's own source was left in place.
bool Listed(const std::string& name) {
  for (const OdbcDataSource& s : Odbc_DataSources())
    if (s.name == name) return true;
  return false;
}

// A source on an in-memory database holding the tables a test made.
struct MemorySource {
  // Owned by this object: the constructor opens src.db and the destructor closes it. The tables
  // live in the connection's memory, so a probe on src and the statements it leads to have to run
  // while the object exists.
  LogbookSource src;
  // Takes the whole script, tables and contacts together, as one string of several statements.
  // Columns declared without a type keep values as they were inserted, so a script can mix '6' as
  // text with 10 as a number, as files of other programs may.
  explicit MemorySource(const std::string& sql) {
    sqlite3_open(":memory:", &src.db);
    char* err = nullptr;
    // ADD_FAILURE because gtest's fatal assertions return from the function and cannot be used in
    // a constructor. The test is marked failed and runs on with whatever tables were made before
    // the bad statement.
    if (sqlite3_exec(src.db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << err;
    // sqlite3_exec allocates the message on an error; on success err is still null, which
    // sqlite3_free accepts.
    sqlite3_free(err);
  }
  ~MemorySource() { LogbookSource_Close(src); }
  // Every row of sql; the total of column 0 for a count.
  std::vector<std::vector<std::string>> All(const std::string& sql) {
    // Runs one statement through the same LogbookSource functions that a probe's source uses, and
    // collects its rows as text. A count therefore comes back as a string such as "3" and has to
    // be converted by the caller.
    std::vector<std::vector<std::string>> rows;
    std::string error;
    // A statement that does not run fails the test with the error and the statement's text, since
    // the statements are generated and cannot be looked up in the test. The empty result lets the
    // caller's comparison go on without a crash.
    if (!LogbookSource_Run(src, sql, error)) {
      ADD_FAILURE() << error << "\n" << sql;
      return rows;
    }
    // One row buffer serves the whole loop; push_back copies it, so the next fetch can overwrite
    // it.
    std::vector<std::string> row;
    while (LogbookSource_Next(src, row, error) == 1) rows.push_back(row);
    return rows;
  }
};

// Call, date, time on, band, frequency, mode and submode of a selected row.
std::string Key(const std::vector<std::string>& r) {
  // Guards the Row_ indexes below against a statement that selects too few columns. The returned
  // text matches no expected key, so the mistake shows as a plain comparison failure and not as a
  // read past the vector's end.
  if (r.size() < kLogRowColumns) return "short row";
  // Empty fields keep their blanks: a missing band gives two blanks in a row, as in "DL1ABC
  // 20240301 120000  14080000 BPSK", and a missing mode leaves one at the end. The submode follows
  // a slash when there is one, as in "MFSK/FT4", so expected keys must be written with exactly
  // these blanks.
  return r[Row_Call] + " " + r[Row_QsoDate] + " " + r[Row_TimeOn] + " " + r[Row_Band] + " " + r[Row_Freq] + " " +
         r[Row_Mode] + (r[Row_Submode].empty() ? "" : "/" + r[Row_Submode]);
}

// One log type with a small logbook in its program's layout and what the two generated statements
// must give for it.
struct QueryCase {
  const char* name;
  int64_t type;
  std::string table;  // the log source's Table
  std::string sql;    // the program's tables with a few contacts
  // Sum over the rows of the count statement. It may be larger than rows.size(): the DXKeeper
  // count takes in the contact without an own station (2 against 1), and the KX0QLB count takes
  // the contact held in both tables twice (3 against 2).
  int64_t count;
  std::vector<std::string> rows;  // Key of each selected row, in order
};

// Several scripts hold a contact in SSB, USB or LSB that must appear neither in count nor in rows,
// and Airlink Express and KX0QLB insert the later contact first, so that the order of the result
// comes from the statement. A new log type needs its tables with all columns its select names, or
// the statement fails to run.
std::vector<QueryCase> QueryCases() {
  // The keys also fix how codes and dates are turned into text. For DXBase, band '6' becomes 20m,
  // 10 becomes 160m and the unlisted '11' an empty band; mode '5' becomes RTTY, while '6' takes
  // its mode from the submode, PSK31. For SWISSLOG, the time '1899-12-30 12:00:00' gives 120000
  // and its date part is ignored. For ACLog, band '20' becomes 20M.
  return {
      {"Airlink Express", LogType_AirlinkExpress, "",
       "CREATE TABLE LogBook (CALL, QSO_DATE, TIME_ON, TIME_OFF, BAND, FREQ, MODE, NAME, QTH, CQZ, ITUZ, GRIDSQUARE, "
       "IOTA, TX_PWR, RX_PWR, STATE, COMMENT, CONT, COUNTY, SWL, SAT_NAME, SAT_MODE, SUBMODE, MY_GRIDSQUARE);"
       "INSERT INTO LogBook (CALL,QSO_DATE,TIME_ON,BAND,FREQ,MODE) VALUES ('F5XYZ','20240302','0900','40M','7.010',"
       "'CW'),('DL1ABC','20240301','1200','20M','14.025','PSK'),('G4AAA','20240301','1300','20M','14.2','SSB');",
       2,
       {"DL1ABC 20240301 1200 20M 14.025 PSK", "F5XYZ 20240302 0900 40M 7.010 CW"}},
      {"DXKeeper joins the own station", LogType_DxKeeper, "",
       "CREATE TABLE QSOs (Call, QSO_Begin, QSO_End, Band, Freq, Mode, Name, QTH, CQZ, ITUZ, GRIDSQUARE, IOTA, "
       "TX_Power, RX_PWR, State, Comment, CONT, CNTY, SAT_NAME, PROP_MODE, APP_DXKeeper_SUBMODE, MYQTHID);"
       "CREATE TABLE QTHs (MYQTHID, Name, IOTA, State, Grid);"
       "INSERT INTO QTHs VALUES (1,'home','','','JO31');"
       "INSERT INTO QSOs (Call,QSO_Begin,QSO_End,Band,Freq,Mode,APP_DXKeeper_SUBMODE,MYQTHID) VALUES "
       "('DL1ABC','2024-03-01 12:00:05','2024-03-01 12:10:00','20m',14.025,'DATA','FT8',1),"
       "('K1ABC','2024-03-02 13:30:00','2024-03-02 13:31:00','40m',7.074,'CW','',2);",  // no own station: not read
       2,
       {"DL1ABC 20240301 120005 20m 14.025 DATA/FT8"}},
      {"DXBase codes", LogType_DxBase, "",
       "CREATE TABLE [QSO-TAB] ([QSO-CALL], [QSO-DATE], [QSO-TIME], [QSO-ENDTIME], [QSO-BAND], [QSO-FREQ], "
       "[QSO-MODE], [QSO-SUBMODE], [QSO-NAME], [QSO-QTH], [QSO-CQ-ZONE], [QSO-ITU-ZONE], [QSO-GRID], [QSO-IOTA], "
       "[QSO-POWER], [QSO-STATE], [QSO-NOTE], [QSO-SAT], [QSO-SATMODE]);"
       "INSERT INTO [QSO-TAB] ([QSO-CALL],[QSO-DATE],[QSO-TIME],[QSO-BAND],[QSO-FREQ],[QSO-MODE],[QSO-SUBMODE]) VALUES "
       "('DL1ABC','20240301','1200','6','14.080','5',''),('F5XYZ','20240302','0900','11','7.040','6','PSK31'),"
       "('G4AAA','20240303','0800','6','14.2','2',''),('JA1XYZ','20240304','0700',10,'1.830',8,'');",
       3,
       {"DL1ABC 20240301 1200 20m 14.080 RTTY", "F5XYZ 20240302 0900  7.040 PSK31", "JA1XYZ 20240304 0700 160m 1.830 "}},
      {"MixW cuts its time texts", LogType_MixwMdb, "",
       "CREATE TABLE QSO (Call, StartTime, EndTime, FqTX, Mode, Name, QTH, CQZ, ITUZ, WWLoc, Iota, Dom, Info, CONT, "
       "County);"
       "INSERT INTO QSO (Call,StartTime,EndTime,FqTX,Mode) VALUES ('DL1ABC','20240301120000','20240301120500',"
       "'14080000','BPSK'),('G4AAA','20240301130000','20240301130500','14200000','USB');",
       1,
       {"DL1ABC 20240301 120000  14080000 BPSK"}},
      {"HRD logbook table", LogType_HrdMdb, "TBL_LOGBOOK",
       "CREATE TABLE TBL_LOGBOOK (Station, StartTime, EndTime, BandMHz, Frequency, Mode, Name, QTH, LocationCqZone, "
       "LocationItuZone, Locator, IOTA, MyPower, LocationState, Remark, LocationContinent, LocationCounty, MyLocator);"
       "INSERT INTO TBL_LOGBOOK (Station,StartTime,EndTime,BandMHz,Frequency,Mode) VALUES "
       "('DL1ABC','2024-03-01 12:00:00','2024-03-01 12:05:00','20M','14.025','CW');",
       1,
       {"DL1ABC 20240301 120000 20M 14.025 CW"}},
      {"HRD contacts without submode", LogType_HrdMdb, "MY_LOG",
       HrdCreate("MY_LOG", "") + "CREATE TABLE TABLE_HRD_CONTACTS_V01 (COL_CALL);" +
           "INSERT INTO MY_LOG (COL_CALL,COL_TIME_ON,COL_TIME_OFF,COL_BAND,COL_FREQ,COL_MODE,COL_SUBMODE) VALUES "
           "('DL1ABC','2024-03-01 12:00:00','2024-03-01 12:05:00','20m','14.074','MFSK','FT4');",
       1,
       {"DL1ABC 20240301 120000 20m 14.074 MFSK"}},
      {"HRD contacts with submode found by the probe", LogType_HrdMdb, "MY_LOG",
       HrdCreate("MY_LOG", "") + "CREATE TABLE TABLE_HRD_CONTACTS_V01 (COL_CALL, col_SubMode);" +
           "INSERT INTO MY_LOG (COL_CALL,COL_TIME_ON,COL_TIME_OFF,COL_BAND,COL_FREQ,COL_MODE,COL_SUBMODE) VALUES "
           "('DL1ABC','2024-03-01 12:00:00','2024-03-01 12:05:00','20m','14.074','MFSK','FT4');",
       1,
       {"DL1ABC 20240301 120000 20m 14.074 MFSK/FT4"}},
      {"SWISSLOG", LogType_Swisslog, "",
       "CREATE TABLE QSO (L_CALL, L_DATE, L_TIME, L_DURATION, BAND, L_QRG, MODE, L_OPERATOR, P_QTH, P_WAZ, P_ITU, "
       "P_QTHLOCATOR, P_IOTA, MY_POWER, P_REGION, L_NOTE, P_CONTINENT, P_SUB_REGION, L_SAT_NAME, L_SAT_MODE, "
       "MY_QTHLOCATOR);"
       "INSERT INTO QSO (L_CALL,L_DATE,L_TIME,L_DURATION,BAND,L_QRG,MODE) VALUES "
       "('DL1ABC','2024-03-01','1899-12-30 12:00:00','1899-12-30 00:05:00','20M','14.025','CW');",
       1,
       {"DL1ABC 20240301 120000 20M 14.025 CW"}},
      {"KX0QLB two tables", LogType_Kx0qlbLog, "Log A|Log B",
       "CREATE TABLE [Log A] (CallSign, QSODate, QSOTime, QSOBand, QSOMode, OMName, OMQTH, CQZone, ITUZone, Grid, "
       "IOTA, State, QSOAddInfo, Continent, SAT_NAME, PROP_MODE); CREATE TABLE [Log B] AS SELECT * FROM [Log A];"
       "INSERT INTO [Log A] (CallSign,QSODate,QSOTime,QSOBand,QSOMode) VALUES ('F5XYZ','2024-03-02','09:00','7.010',"
       "'CW'),('G4AAA','2024-03-02','10:00','14.2','LSB');"
       "INSERT INTO [Log B] (CallSign,QSODate,QSOTime,QSOBand,QSOMode) VALUES ('DL1ABC','2024-03-01','12:00',"
       "'14.025','CW'),('F5XYZ','2024-03-02','09:00','7.010','CW');",  // the same contact in both: selected once
       3,
       {"DL1ABC 20240301 120000  14.025 CW", "F5XYZ 20240302 090000  7.010 CW"}},
      {"LogHX narrow layout", LogType_LogHx, "Log",
       "CREATE TABLE Log (Call, DateQSO, TimeQSO, BandADIF, Freq, Mode, Name, QTH, WAZ, ITU, WWLoc, IOTA, MYPower, PWR, "
       "State, Info, County, SATName, SATmode, SubMode, MyLocator);"
       "INSERT INTO Log (Call,DateQSO,TimeQSO,BandADIF,Freq,Mode,SubMode) VALUES ('DL1ABC','2024/03/01','12:00:00',"
       "'20m','14.074','MFSK','FT4');",
       1,
       {"DL1ABC 20240301 120000 20m 14.074 MFSK/FT4"}},
      {"CheckLog logs by name", LogType_CheckLogMdb, "'Main','O''Hara'",
       "CREATE TABLE LOGS (LOGNAME, OMCALL, QSODATE, QSOTIME, QSOBAND, QSOFREQ, QSOMODE, OMNAME, OMQTH, CQZONE, "
       "ITUZONE, GRIDSQUARE, IOTA, STATE, CONTINENT);"
       "INSERT INTO LOGS (LOGNAME,OMCALL,QSODATE,QSOBAND,QSOFREQ,QSOMODE) VALUES "
       "('Main','DL1ABC','2024-03-01 12:00:00','20M','14.025','CW'),('O''Hara','F5XYZ','2024-03-02 09:00:00','40M',"
       "'7.010','RTTY'),('Other','G4AAA','2024-03-01 13:00:00','20M','14.025','CW');",
       2,
       {"DL1ABC 20240301 120000 20M 14.025 CW", "F5XYZ 20240302 090000 40M 7.010 RTTY"}},
      {"ACLog", LogType_AcLog, "",
       "CREATE TABLE tblContacts (fldCall, fldDateStr, fldTimeOnStr, fldTimeOffStr, fldBand, fldFrequency, fldMode, "
       "fldNameR, fldQTHGroup, fldCQZone, fldITUZone, fldGridR, fldIOTA, fldPower, fldState, fldComments, "
       "fldContinent, fldCountyR, fldSatName, fldPropMode, fldGridS);"
       "INSERT INTO tblContacts (fldCall,fldDateStr,fldTimeOnStr,fldTimeOffStr,fldBand,fldFrequency,fldMode) VALUES "
       "('N4WXB','2023/06/09','04:38:30','04:39:00','20','14.075461','FT8'),('W1AW','2023/06/08','23:00:00',"
       "'23:01:00',NULL,'14.2','SSB');",
       1,
       {"N4WXB 20230609 043830 20M 14.075461 FT8"}},
  };
}

}  // namespace

// Follows the way of a real read for each case: probe the source, build the statements from type,
// table and probe, run the count, then the select. The comparison of keys covers the choice of
// contacts, the conversion of their fields and their order at once.
TEST(AccessQueries, EveryLogTypeSelectsItsContactsInTimeOrder) {
  for (const QueryCase& c : QueryCases()) {
    MemorySource m(c.sql);
    // The probe lets the statements depend on what the source holds. The two HRD contacts cases
    // differ in just this: the submode is selected when TABLE_HRD_CONTACTS_V01 has a submode
    // column, here spelled col_SubMode to show that case does not matter.
    AccessProbe probe = LogbookSource_Probe(m.src);
    const AccessQueries q = AccessLogQueries(c.type, c.table, &probe);
    // An empty count is how a refused name or a missing table is answered. There would be nothing
    // to run after it, so the test stops here and names the case.
    ASSERT_FALSE(q.count.empty()) << c.name;
    // Adding up all rows works whether a statement for several tables gives one total or one
    // number for each table. For "Log A|Log B" the sum is 3: one CW contact in the first table and
    // two in the second.
    int64_t total = 0;
    for (const auto& r : m.All(q.count)) total += std::atoll(r[0].c_str());
    EXPECT_EQ(total, c.count) << c.name;
    std::vector<std::string> keys;
    for (const auto& r : m.All(q.select)) keys.push_back(Key(r));
    EXPECT_EQ(keys, c.rows) << c.name << "\n" << q.select;
    // A file source is asked for exactly the tables the statements read.
    for (const std::string& t : q.tables) EXPECT_NE(c.sql.find(t), std::string::npos) << c.name << " " << t;
  }
}

// LogHX tables come in a narrow and a wide layout, told apart by the number of columns; the limit
// lies between 84 and 85, and both sides of it are tested.
TEST(AccessQueries, LogHxLayoutFollowsTheFirstTablesColumnCount) {
  // Six named columns plus fillers c6, c7 and so on up to columns - 1, which makes exactly the
  // wanted number: for 84 the last filler is c83. The number must be at least 6, as the named
  // columns are there in any case.
  auto table = [](const std::string& name, int columns) {
    std::string sql = "CREATE TABLE " + name + " (Call, DateQSO, TimeQSO, DateQSO_Off, TimeQSO_Off, Continent";
    for (int i = 6; i < columns; ++i) sql += ", c" + std::to_string(i);
    return sql + ");";
  };
  struct Case {
    const char* name;
    std::string sql, table;
    // wide: the select must use the columns of the wide layout. empty: no select may be built at
    // all.
    bool wide, empty;
  };
  const std::vector<Case> cases = {
      {"84 columns: the narrow text", table("A", 84), "A", false, false},
      {"85 columns: the wide text", table("A", 85), "A", true, false},
      {"the first table decides for all", table("A", 85) + table("B", 20), "A|B", true, false},
      {"first table missing", table("B", 85), "A|B", false, true},
  };
  for (const Case& c : cases) {
    MemorySource m(c.sql);
    AccessProbe probe = LogbookSource_Probe(m.src);
    // The statement is built and looked at but not run, because these tables lack most of the
    // columns it names.
    const AccessQueries q = AccessLogQueries(LogType_LogHx, c.table, &probe);
    EXPECT_EQ(q.select.empty(), c.empty) << c.name;
    // [DateQSO_Off] stands in the wide text and not in the narrow one, so its presence tells which
    // was chosen. With the first table missing the select is empty, the search finds nothing, and
    // wide is false there too.
    EXPECT_EQ(q.select.find("[DateQSO_Off]") != std::string::npos, c.wide) << c.name;
  }
}

// VQLog keeps state and IOTA in numbered diploma columns, and the numbers stand in the Diplomas
// table of its configuration. The first part checks the two column texts alone, the second runs a
// whole select with them.
TEST(AccessQueries, VqLogDiplomaColumnsComeFromItsConfiguration) {
  struct Case {
    const char* name;
    std::string config;  // empty: no config.mdb
    // Expected column texts: [Diploma7] when the configuration gives the number 7, otherwise an
    // empty literal under the column's alias, so that the row keeps its number of columns.
    std::string state, iota;
  };
  // A number is taken as an integer or as text, 7 as well as '12'. Text with anything else in it,
  // such as '7]; DROP', counts as no number, because it becomes part of a column name and could
  // otherwise close the bracket.
  const std::vector<Case> cases = {
      {"no configuration", "", "'' AS WAS", "'' AS IOTA"},
      {"both diplomas", "INSERT INTO Diplomas VALUES ('WAS.mdb', 7), ('IOTA.mdb', '12');", "[Diploma7]", "[Diploma12]"},
      {"only the state", "INSERT INTO Diplomas VALUES ('WAS.mdb', 7);", "[Diploma7]", "'' AS IOTA"},
      {"a number that is no number", "INSERT INTO Diplomas VALUES ('WAS.mdb', '7]; DROP');", "'' AS WAS", "'' AS IOTA"},
  };
  for (const Case& c : cases) {
    std::pair<std::string, std::string> got;
    // A null probe stands for a log without a configuration; both columns must then fall back to
    // the empty literal.
    if (c.config.empty()) {
      got = VqLogDiplomaColumns(nullptr);
    } else {
      // This database lives just for the call. The result is a pair of strings of its own, so it
      // can be compared after the source is closed.
      MemorySource m("CREATE TABLE Diplomas (Archivo, Numero);" + c.config);
      AccessProbe probe = LogbookSource_Probe(m.src);
      got = VqLogDiplomaColumns(&probe);
    }
    EXPECT_EQ(got.first, c.state) << c.name;
    EXPECT_EQ(got.second, c.iota) << c.name;
  }
  // The columns take their places in the row: 13 IOTA, 16 state.
  MemorySource m(
      "CREATE TABLE Log (Estacion, FechaHora, HoraFin, Frecuencia, Modo, Nombre, Poblacion, ZonaCQ, ZonaITU, Locator, "
      "OutPwr, Observacio, Continente, SWL, Satellite, TipoPropa, MiLocator, Diploma7, Diploma12);"
      "CREATE TABLE Diplomas (Archivo, Numero); INSERT INTO Diplomas VALUES ('WAS.mdb', 7), ('IOTA.mdb', 12);"
      "INSERT INTO Log (Estacion,FechaHora,HoraFin,Frecuencia,Modo,Diploma7,Diploma12) VALUES "
      "('K1ABC','2024-03-01 12:00:00','2024-03-01 12:03:00','14025.35','CW','MA','NA-046');");
  // One database plays both parts here: the probe finds Diplomas in it, and the select reads its
  // Log table.
  AccessProbe probe = LogbookSource_Probe(m.src);
  const auto rows = m.All(AccessLogQueries(LogType_VqLog, "", &probe).select);
  // Fatal, because the checks below index rows[0].
  ASSERT_EQ(rows.size(), 1u);
  // VQLog gives no band, hence the two blanks. The frequency is still whole at this stage;
  // AccessRowInputs cuts it at its point later, when the row is handed on.
  EXPECT_EQ(Key(rows[0]), "K1ABC 20240301 120000  14025.35 CW");
  EXPECT_EQ(rows[0][Row_State], "MA");
  EXPECT_EQ(rows[0][Row_Iota], "NA-046");
  EXPECT_EQ(rows[0][Row_TimeOff], "120300");
}

// Table and log names are pasted into the SQL text and cannot be bound as parameters, so a name
// that could leave its brackets or its quotes must give no statement at all.
TEST(AccessQueries, NamesFromTheLogSourceCannotChangeTheStatement) {
  struct Case {
    const char* name;
    int64_t type;
    std::string table;
  };
  // KX0QLB and HRD names go into brackets, so a closing bracket is refused, and so is an empty
  // name, also one inside a list such as "A||B". CheckLog takes a ready list of quoted literals:
  // in 'O'Hara' the literal ends after the O and more text follows, so the list is refused, as is
  // a bare word.
  const std::vector<Case> refused = {
      {"bracket in a table name", LogType_Kx0qlbLog, "Log] UNION SELECT 1 --"},
      {"empty name in a list", LogType_Kx0qlbLog, "A||B"},
      {"no table chosen", LogType_Kx0qlbLog, ""},
      {"HRD bracket", LogType_HrdMdb, "X]"},
      {"HRD without a table", LogType_HrdDsn, ""},
      {"CheckLog list leaving its literal", LogType_CheckLogMdb, "'Main') OR 1=1 --"},
      {"CheckLog quote not doubled", LogType_CheckLogMdb, "'O'Hara'"},
      {"CheckLog bare word", LogType_CheckLogMdb, "Main"},
      {"CheckLog empty", LogType_CheckLogMdb, ""},
  };
  for (const Case& c : refused) {
    // No probe is given, so the refusal has to come from the name alone and not from a table that
    // was not found.
    const AccessQueries q = AccessLogQueries(c.type, c.table, nullptr);
    // Both statements must be empty, so that a caller that runs either one has nothing to run.
    EXPECT_TRUE(q.count.empty() && q.select.empty()) << c.name;
  }
  // A name with quotes and backticks stays one identifier.
  MemorySource m("CREATE TABLE [it's `x`] (CallSign, QSODate, QSOTime, QSOBand, QSOMode, OMName, OMQTH, CQZone, "
                 "ITUZone, Grid, IOTA, State, QSOAddInfo, Continent, SAT_NAME, PROP_MODE);"
                 "INSERT INTO [it's `x`] (CallSign,QSOMode) VALUES ('DL1ABC','CW');");
  // Inside brackets a quote or a backtick is an ordinary character, so this name is accepted. The
  // count then really runs on the table and finds its one contact, which shows that the name
  // reached the database unchanged.
  const AccessQueries q = AccessLogQueries(LogType_Kx0qlbLog, "it's `x`", nullptr);
  EXPECT_EQ(m.All(q.count), (std::vector<std::vector<std::string>>{{"1"}}));
  EXPECT_TRUE(IsQuotedNameList("'A','B'"));
  EXPECT_TRUE(IsQuotedNameList("'O''Hara'"));
  // A comma promises another literal, so a list ending in one is incomplete and refused.
  EXPECT_FALSE(IsQuotedNameList("'A',"));
}

// Covers the step between the select and the import: AccessRowInputs turns a row of texts into the
// fields of QsoInputs, with trimming and upper-casing that differ by column.
TEST(AccessRowFeed, ColumnsArePreparedAsTheFeedHandsThemOn) {
  struct Case {
    const char* name;
    int64_t type;
    int column;
    std::string value;
    // Pointer to the member that the column ends up in, which lets one loop check a different
    // field for each case.
    std::string QsoInputs::*input;
    std::string want;
  };
  // Small differences are wanted here: the mode keeps its leading blank (" cw" to " CW") while the
  // call loses its own, and the call and the satellite name keep their case. Power is cut to its
  // leading whole number, "100 W" to "100" and "0.5" to "0", with "0" for an empty one, yet "1,5"
  // stays whole. In a comment, CR and LF each become a blank, hence the two before #YL.
  const std::vector<Case> cases = {
      {"VQLog frequency cut at its point", LogType_VqLog, Row_Freq, " 7010.50 ", &QsoInputs::FREQ, "7010"},
      {"other frequencies whole", LogType_AirlinkExpress, Row_Freq, " 7010.50 ", &QsoInputs::FREQ, "7010.50"},
      {"mode upper-cased with its blanks", LogType_AcLog, Row_Mode, " cw", &QsoInputs::MODE, " CW"},
      {"call trimmed, not upper-cased", LogType_AcLog, Row_Call, " dl1abc ", &QsoInputs::CALL, "dl1abc"},
      {"name upper-cased, quote kept", LogType_AcLog, Row_Name, "o'brien", &QsoInputs::NAME, "O'BRIEN"},
      {"power with unit", LogType_AcLog, Row_TxPwr, "100 W", &QsoInputs::TX_PWR, "100"},
      {"power below one", LogType_AcLog, Row_TxPwr, "0.5", &QsoInputs::TX_PWR, "0"},
      {"power with decimal comma", LogType_AcLog, Row_TxPwr, "1,5", &QsoInputs::TX_PWR, "1,5"},
      {"no power", LogType_AcLog, Row_TxPwr, "", &QsoInputs::TX_PWR, "0"},
      {"comment lines joined", LogType_AcLog, Row_Comment, "cq test\r\n#yl", &QsoInputs::COMMENT, "CQ TEST  #YL"},
      {"county upper-cased", LogType_AcLog, Row_Cnty, " ma,middlesex ", &QsoInputs::CNTY, "MA,MIDDLESEX"},
      {"own locator upper-cased", LogType_AcLog, Row_MyGrid, "en33", &QsoInputs::MY_GRIDSQUARE, "EN33"},
      {"submode upper-cased", LogType_AcLog, Row_Submode, "ft4", &QsoInputs::SUBMODE, "FT4"},
      {"satellite name as given", LogType_AcLog, Row_SatName, " ao-7", &QsoInputs::SAT_NAME, " ao-7"},
  };
  for (const Case& c : cases) {
    // A full row with all other columns empty, as the feed expects kLogRowColumns entries, so the
    // checked field can have its value from the one column set here.
    std::vector<std::string> row(kLogRowColumns);
    row[static_cast<size_t>(c.column)] = c.value;
    QsoInputs in;
    AccessRowInputs(row, c.type, in);
    EXPECT_EQ(in.*(c.input), c.want) << c.name;
  }
}

// Needs the sample file from the shared directory and is skipped without it. It joins the parts
// tested above: finding the tables, building the statements, feeding the rows and storing the
// contacts.
TEST_F(AccessLogTest, RealAcLogFileReadsEndToEnd) {
  const std::string path = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no sample " << path;
  std::string error;
  EXPECT_EQ(FileSourceTables(path, error), std::vector<std::string>{"tblContacts"});
  const ReadReport r = ReadAccess(LogType_AcLog, path);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.records, 3780);  // 3785 contacts, five of them SSB
  // Each record read must end in exactly one of the four results, so a contact lost on the way or
  // counted twice breaks the sum.
  EXPECT_EQ(r.stored + r.duplicates + r.droppedMode + r.droppedBand, r.records);
  // The sum alone would also hold if nearly everything were dropped. This bound allows at most 79
  // of the 3780 records not to be stored.
  EXPECT_GT(r.stored, 3700);
  EXPECT_EQ(ProgramState->ldbrows, r.stored);
  // The oldest contact first, its date and times as the ADIF fields give them.
  const auto first = Rows("select qsodate, band, mode from log order by id limit 1");
  ASSERT_EQ(first.size(), 1u);
  // The row ids follow the order of reading, so the lowest id belongs to the oldest contact if the
  // select sorted by time.
  EXPECT_EQ(first[0][0], "20190725");
  const auto wxb = Rows("select time_on, time_off, band, mode, state, qrg from log where callsign = 'N4WXB' and "
                        "qsodate = 20230609");
  ASSERT_EQ(wxb.size(), 1u);
  // The same contact as in the ACLog query case, now after the whole import: '04:38:30' is stored
  // as 043830 and band '20' as 20M.
  EXPECT_EQ(wxb[0], (std::vector<std::string>{"043830", "043900", "20M", "FT8", "AL", "14.075461"}));
  // The logbook is only read.
  EXPECT_FALSE(std::filesystem::exists(path + ".ldb"));
}

// The file exists but holds 4096 times the letter x, so it gets past any test for a missing file
// and fails on its content.
TEST_F(AccessLogTest, UnreadableAccessFileIsNamedInOneMessage) {
  const std::string path = Write("broken.mdb", std::string(4096, 'x'));
  const ReadReport r = ReadAccess(LogType_AcLog, path);
  // -1 marks a read that failed, as distinct from 0 for a logbook without matching contacts.
  EXPECT_EQ(r.records, -1);
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  // SetUp has already taken earlier messages, so the one counted here comes from this read: the
  // user is told once, not by several layers in turn.
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_EQ(ProgramState->ldbrows, 0);
}

// A log file that is gone (a moved standard log) is said to be missing, a
// file of another kind as the kind it is not, and a dBase table of another
// program by the column it lacks; nothing is stored.
TEST_F(AccessLogTest, MissingFileOrFileOfAnotherKindIsSaidSo) {
  const std::string people = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-dbf/people.dbf";
  if (!std::filesystem::exists(people)) GTEST_SKIP() << "no sample " << people;
  // A valid ADIF log with one contact, so the refusals below are about the kind of file and not
  // about damage.
  const std::string adif = Write("contacts.adi", "sample <EOH>\n" + Rec({{"CALL", "DL1ABC"}, {"QSO_DATE", "20240301"},
                                                                       {"TIME_ON", "1200"}, {"MODE", "CW"}}));
  // The directory "moved" is not created, so neither path can exist.
  const std::string gone = (root / "moved" / "LogData.mdb").string(), goneDbf = (root / "moved" / "HAMLOG.DBF").string();
  struct Case {
    const char* name;
    int64_t type;
    // says is the full message, compared word for word; a change of wording in the program has to
    // be made here too.
    std::string file, says;
  };
  const Case cases[] = {
      {"moved Access log", LogType_AcLog, gone, "The log file " + gone + " does not exist."},
      {"moved dBase log", LogType_Hamlog32, goneDbf, "The log file " + goneDbf + " does not exist."},
      // A file of another kind is named as no logbook of the kind chosen, not as one that cannot be read.
      {"ADIF file as a dBase log", LogType_Hamlog32, adif, "The file " + adif + " holds no Hamlog32 logbook: it is no dBase file."},
      {"ADIF file as an Access log", LogType_DxKeeper, adif, "The file " + adif + " holds no DXKeeper logbook: it is no Access file."},
      {"dBase table of another program", LogType_Hamlog32, people,
       "The file " + people + " holds no Hamlog32 logbook table: the column \"CALLSIGN\" is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hamlog32 is the dBase type among the cases and goes through its own reader; the other types
    // use the Access reader with the type of the case.
    const ReadReport r = c.type == LogType_Hamlog32 ? ReadDbase(c.file) : ReadAccess(c.type, c.file);
    EXPECT_EQ(r.records, -1);
    EXPECT_EQ(r.error, c.says);
    // Taken anew in each round, so every case has to produce its own single message.
    EXPECT_EQ(Requester_Asked().size(), 1u);
    EXPECT_EQ(ProgramState->ldbrows, 0);
  }
}

// Reads through a named data source instead of a file, with a user and a password passed along,
// then asks for a source that does not exist.
TEST_F(AccessLogTest, UserDataSourceIsReadWithItsUserAndPassword) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  // Made before the data source is added and kept to the end of the test, so it covers both reads.
  OdbcTestConfig odbc;
  const std::string file = (root / "hrd.db").string();
  // The probe table has COL_SUBMODE, so the submode is read. The first contact carries a doubled
  // quote in its name and a line break in its comment; the second is SSB with NULL fields and must
  // be left out.
  MakeSqliteFile(file, HrdCreate("MY_LOG", "") + "CREATE TABLE TABLE_HRD_CONTACTS_V01 (COL_CALL, COL_SUBMODE);" +
                           "INSERT INTO MY_LOG (COL_CALL,COL_TIME_ON,COL_TIME_OFF,COL_BAND,COL_FREQ,COL_MODE,"
                           "COL_SUBMODE,COL_NAME,COL_COMMENT) VALUES "
                           "('DL1ABC','2024-03-01 12:00:00','2024-03-01 12:05:00','20m','14.074','MFSK','FT4',"
                           "'o''brien','cq test\r\n#yl'),"
                           "('G4AAA','2024-03-01 13:00:00','2024-03-01 13:05:00','20m','14.2','SSB','',NULL,NULL);");
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=HRD My Logbook", "Database=" + file}));
  const ReadReport r = ReadAccess(LogType_HrdDsn, "HRD My Logbook", "MY_LOG", "admin", "secret");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.records, 1);
  // Shows the changes on the way to the store: band 20m becomes 20M, MFSK with submode FT4 is
  // stored as mode FT4, and the name is upper-cased with its quote intact.
  EXPECT_EQ(Rows("select callsign, qsodate, time_on, band, mode, name from log"),
            (std::vector<std::vector<std::string>>{{"DL1ABC", "20240301", "120000", "20M", "FT4", "O'BRIEN"}}));
  EXPECT_TRUE(Listed("HRD My Logbook")) << "the user's own data source stays";

  // Takes whatever the first read may have asked, so that the count below covers the failing read
  // alone.
  Requester_Asked();
  const ReadReport missing = ReadAccess(LogType_HrdDsn, "No Such Source", "MY_LOG");
  EXPECT_EQ(missing.records, -1);
  EXPECT_NE(missing.error.find("No Such Source"), std::string::npos) << missing.error;
  EXPECT_EQ(Requester_Asked().size(), 1u);
  // The first read stored a contact; after the failed one the row count must be back at 0 and not
  // show the earlier log.
  EXPECT_EQ(ProgramState->ldbrows, 0);
}

// Two forms of list go into the log source's Table: names joined by | for KX0QLB and LogHX, and
// quoted literals for CheckLog. An empty choice gives an empty text in both, which
// AccessLogQueries refuses as no table chosen.
TEST(AccessLists, ChosenLogsBecomeTheTableTheReaderTakes) {
  EXPECT_EQ(JoinTableList({"A", "B"}), "A|B");
  EXPECT_EQ(JoinTableList({}), "");
  EXPECT_EQ(QuotedNameList({"A", "B"}), "'A','B'");
  EXPECT_EQ(QuotedNameList({"O'Hara"}), "'O''Hara'");
  EXPECT_EQ(QuotedNameList({}), "");
  // What the pickers store, the reader takes back unchanged.
  EXPECT_EQ(SplitTableList(JoinTableList({"Log 1", "Log 2"})), (std::vector<std::string>{"Log 1", "Log 2"}));
  // The check must accept what QuotedNameList writes even for awkward names: "it's, x" becomes
  // 'it''s, x', where the comma lies inside the literal and does not separate names.
  EXPECT_TRUE(IsQuotedNameList(QuotedNameList({"O'Hara", "it's, x"})));
  // LogHX keeps its band and mode lists beside the logs; only those exact names are no logs.
  EXPECT_EQ(LogHxLogTables({"Bands", "Log1", "Modes", "Log2", "bands"}),
            (std::vector<std::string>{"Log1", "Log2", "bands"}));
  // A file with just these two lists has no log to offer, so the result is empty.
  EXPECT_TRUE(LogHxLogTables({"Bands", "Modes"}).empty());
}
