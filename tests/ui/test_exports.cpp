// Exports of the loaded log: the ADIF and ADX files of a five-contact check
// database byte for byte, what the program's own readers make of them, the
// proposed file name and the failures that must leave an existing file whole.
#include "UiTestEnv.h"
#include "../../tools/LogGenerator.h"
#include "../import/ImportTestEnv.h"
#include "../import/SqlLogTestEnv.h"
#include "CheckLogRun.h"

#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "core/Utilities.h"
#include "import/AdifFieldReader.h"
#include "import/AdifReader.h"
#include "import/AdxReader.h"
#include "import/SqliteLogReader.h"
#include "ui/AdifExport.h"
#include "ui/AwardActions.h"

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// The five contacts, one column list per row; the view orders them by date and start time.
const char* const kInsert =
    "INSERT INTO log (callsign,qsodate,time_on,time_off,band,qrg,mode,name,qth,cq,cq_calc,itu,itu_calc,state,"
    "state_calc,grid,tx_pwr,rx_pwr,euarea,dxda,iota,lh,wab,worked,comment,dxcc,cnty,lwra,whpa,wwff,wota,sota,swl,"
    "mygrid) VALUES "
    "('UA9ABC',20240107,'2359','000100','2M','144.050','CW','Иван','','17','','30','','','','MO05','-1','5',"
    "'','','','','','','','UA9','','','','','','',0,''),"
    "('K1ABC',20240105,'101500','1020','40M','','FT4','','','05','','08','','MA','','FN42','','',"
    "'','','','','','',' YL CSYL','K','MA,Middlesex','','','','','',0,''),"
    "('DL1XYZ',20240105,'0930','','20M','14.074','FT8','Jürgen','Köln','14','','28','','NW','','JO30','100','0',"
    "'','','','','','',' QRP','DL','','','','DLFF-0001','','',0,''),"
    "('JA1AA',20240107,'123456','','15M','21.080','PSK63','','','25','','45','','','','','','',"
    "'A1','D1','AS-007','L1','W1','K1','','JA','','R1','H1','F1','O1','S1',0,''),"
    "('VE3XX',20240106,'0000','','','','ROS','','A&B <C>','','04','','','ONT','','','','',"
    "'','','','','','',' SWL Portable','VE','','','','','','',1,'FN03')";

struct ExportTest : UiTest {
  const int64_t now = MakeDate(2024, 3, 5, 14, 7, 9);
  fs::path out;

  void SetUp() override {
    UiTest::SetUp();
    UserData->RazE = "DL1ABC/P";
    UserData->ZizIreri = "DL1ABC_P";
    fs::create_directories(Paths->DataDir);
    out = dir.root / "out";
    fs::create_directories(out);
    Dictionaries->ExportModes = {{"FT8", ""}, {"CW", ""}, {"MFSK", "FT4*JS8*"}, {"PSK", "PSK31*PSK63*"}};
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    ASSERT_EQ(sqlite3_exec(ProgramState->ldb, kInsert, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(ProgramState->ldb);
    ProgramState->ldbrows = 5;
  }
  void TearDown() override {
    CloseCheckDatabase(true);
    UiTest::TearDown();
  }
  std::string Golden(const char* name) const { return Slurp(fs::path(TC_FIXTURES) / "golden" / name); }
  // The rows of sql after reader read file into a new check database.
  std::vector<std::vector<std::string>> ReadBack(void (*reader)(int64_t), const fs::path& file, const std::string& sql) {
    CloseCheckDatabase(true);
    CurrentLogSource->File = file.string();
    reader(7);
    return QueryRows(ProgramState->ldb, sql);
  }
};

struct FormCase {
  const char* name;
  const LogExportFormat* form;
  const char* golden;
};
const FormCase kForms[] = {
    {"adif", &AdifExportFormat, "export-five-contacts.adi"},
    {"adx", &AdxExportFormat, "export-five-contacts.adx"},
};

TEST_F(ExportTest, EachFormWritesTheHandWrittenFile) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    const fs::path file = out / c.golden;
    ASSERT_EQ(WriteLogExport(ProgramState->ldb, file.string(), *c.form, "3.1.4", now), "");
    EXPECT_EQ(Slurp(file), Golden(c.golden));
  }
}

// Both files read by the program's own readers give the same rows, and the
// values that lengths or escaping could spoil arrive whole.
TEST_F(ExportTest, BothFilesReadBackToTheSameRows) {
  const fs::path adi = out / "a.adi", adx = out / "a.adx";
  ASSERT_EQ(WriteLogExport(ProgramState->ldb, adi.string(), AdifExportFormat, "3.1.4", now), "");
  ASSERT_EQ(WriteLogExport(ProgramState->ldb, adx.string(), AdxExportFormat, "3.1.4", now), "");
  CloseCheckDatabase(true);
  importtest::FillReferenceData();
  const std::string columns =
      "Select callsign,qsodate,time_on,time_off,band,qrg,mode,name,qth,cq,itu,state,cnty,grid,tx_pwr,rx_pwr,euarea,"
      "dxda,iota,lh,wab,worked,lwra,whpa,wwff,wota,sota,swl,yl,p,comment,mygrid From log Order By callsign";
  const auto fromAdif = ReadBack(ReadAdifLog, adi, columns);
  const auto fromAdx = ReadBack(ReadAdxLog, adx, columns);
  ASSERT_FALSE(fromAdif.empty());
  EXPECT_EQ(fromAdif, fromAdx);
  std::map<std::string, std::vector<std::string>> byCall;
  for (const auto& row : fromAdx) byCall[row[0]] = row;
  ASSERT_TRUE(byCall.count("DL1XYZ"));
  EXPECT_EQ(byCall["DL1XYZ"][2], "093000");
  EXPECT_EQ(byCall["DL1XYZ"][7], "JÜRGEN");
  EXPECT_EQ(byCall["DL1XYZ"][8], "KÖLN");
  ASSERT_TRUE(byCall.count("UA9ABC"));
  EXPECT_EQ(byCall["UA9ABC"][7], "ИВАН");
  ASSERT_TRUE(byCall.count("JA1AA"));
  EXPECT_EQ(byCall["JA1AA"][26], "S1");  // from the comment's keyword
  ASSERT_TRUE(byCall.count("K1ABC"));
  EXPECT_EQ(byCall["K1ABC"][6], "FT4");
}

std::string AdifField(const std::string& name, const std::string& value) {
  return "<" + name + ":" + std::to_string(value.size()) + ">" + value;
}

// Hostile values from two readers (Windows-1252 beside UTF-8, U+FFFE, U+FFFF,
// a control character, markup) are stored as text both export forms carry,
// and both files read back through the program's readers to the rows stored.
TEST_F(ExportTest, HostileValuesReadBackAsStored) {
  const std::string columns =
      "Select callsign,qsodate,time_on,band,mode,name,qth From log Order By callsign";
  const std::string contact = AdifField("QSO_DATE", "20240105") + AdifField("TIME_ON", "093000") +
                              AdifField("BAND", "20M") + AdifField("MODE", "FT8");
  const std::string adif =
      AdifField("CALL", "DL1XYZ") + contact + AdifField("NAME", "J\xFCrgen") + AdifField("QTH", "K\xC3\xB6ln") + "<EOR>" +
      AdifField("CALL", "K1ABC") + contact + AdifField("NAME", "A\xEF\xBF\xBE" "B\xEF\xBF\xBF" "C\x01") +
      AdifField("QTH", "a<b>&c ]]>") + "<EOR>";
  const fs::path adifLog = out / "hostile.adi", sqliteLog = out / "hostile.db";
  std::ofstream(adifLog, std::ios::binary) << adif;
  importtest::MakeSqliteFile(sqliteLog.string(),
                             importtest::HrdCreate("TABLE_HRD_CONTACTS_V07", "") +
                                 "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, "
                                 "COL_MODE, COL_NAME, COL_QTH) VALUES ('DL1XYZ', '20240105', '093000', '20M', 'FT8', "
                                 "CAST(X'4AFC7267656E' AS TEXT), 'JÜRGEN');");
  importtest::FillReferenceData();
  auto read = [&](int64_t type, const fs::path& file) {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = type;
    CurrentLogSource->File = file.string();
    CurrentLogSource->Table = "TABLE_HRD_CONTACTS_V07";
    if (type == LogType_HrdSql) ReadSqliteLog(7);
    else if (file.extension() == ".adx") ReadAdxLog(7);
    else ReadAdifLog(7);
    return QueryRows(ProgramState->ldb, columns);
  };
  struct Source {
    const char* name;
    int64_t type;
    fs::path file;
  } sources[] = {{"adif", LogType_Adif, adifLog}, {"sqlite", LogType_HrdSql, sqliteLog}};
  for (const Source& src : sources) {
    SCOPED_TRACE(src.name);
    const auto stored = read(src.type, src.file);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0][5], "JÜRGEN");
    const fs::path adi = out / "back.adi", adx = out / "back.adx";
    ASSERT_EQ(WriteLogExport(ProgramState->ldb, adi.string(), AdifExportFormat, "3.1.4", now), "");
    ASSERT_EQ(WriteLogExport(ProgramState->ldb, adx.string(), AdxExportFormat, "3.1.4", now), "");
    EXPECT_EQ(read(LogType_Adif, adi), stored);
    EXPECT_EQ(read(LogType_Adif, adx), stored);
  }
  // Rows that came through no reader (raw Windows-1252 bytes, U+FFFE, a
  // control character) still give a well-formed ADX that reads back as the ADIF.
  CloseCheckDatabase(true);
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  ASSERT_EQ(sqlite3_exec(ProgramState->ldb,
                         "INSERT INTO log (callsign,qsodate,time_on,band,mode,name,qth) VALUES "
                         "('DL1XYZ',20240105,'093000','20M','FT8',CAST(X'4AFC7267656E' AS TEXT),'Köln'),"
                         "('K1ABC',20240105,'093000','20M','FT8',CAST(X'41EFBFBE42EFBFBF4301' AS TEXT),'x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const fs::path adi = out / "raw.adi", adx = out / "raw.adx";
  ASSERT_EQ(WriteLogExport(ProgramState->ldb, adi.string(), AdifExportFormat, "3.1.4", now), "");
  ASSERT_EQ(WriteLogExport(ProgramState->ldb, adx.string(), AdxExportFormat, "3.1.4", now), "");
  const auto fromAdx = read(LogType_Adif, adx);
  EXPECT_EQ(read(LogType_Adif, adi), fromAdx);
  ASSERT_EQ(fromAdx.size(), 2u);
  EXPECT_EQ(fromAdx[0][5], "JÜRGEN");
  EXPECT_EQ(fromAdx[0][6], "KÖLN");
  EXPECT_EQ(fromAdx[1][5], "ABC");
}

// Letters of every script that a log read upper-cased are carried by both
// forms as stored, an ADIF length counting their bytes, and read back the same.
TEST_F(ExportTest, UpperCasedLettersOfALogAreExportedAsStored) {
  struct Contact {
    const char* call;
    std::string name, qth, wantName, wantQth;
  } const contacts[] = {
      {"DL1XYZ", "Łukasz Żółć", "Łódź", "ŁUKASZ ŻÓŁĆ", "ŁÓDŹ"},
      {"F5XYZ", "Jiří", "Győr", "JIŘÍ", "GYŐR"},
      {"JA1AA", "Νίκος", "Αθήνα", "ΝΊΚΟΣ", "ΑΘΉΝΑ"},
      {"UA9ABC", "Иван ıɐ", "Москва", "ИВАН IⱯ", "МОСКВА"},
  };
  std::string adif;
  for (const Contact& c : contacts)
    adif += AdifField("CALL", c.call) + AdifField("QSO_DATE", "20240105") + AdifField("TIME_ON", "093000") +
            AdifField("BAND", "20M") + AdifField("MODE", "FT8") + AdifField("NAME", c.name) +
            AdifField("QTH", c.qth) + "<EOR>\n";
  const fs::path log = out / "letters.adi";
  std::ofstream(log, std::ios::binary) << adif;
  importtest::FillReferenceData();
  const std::string columns = "Select callsign, name, qth From log Order By callsign";
  const auto stored = ReadBack(ReadAdifLog, log, columns);
  std::vector<std::vector<std::string>> want;
  for (const Contact& c : contacts) want.push_back({c.call, c.wantName, c.wantQth});
  ASSERT_EQ(stored, want);
  const fs::path adi = out / "letters-out.adi", adx = out / "letters-out.adx";
  ASSERT_EQ(WriteLogExport(ProgramState->ldb, adi.string(), AdifExportFormat, "3.1.4", now), "");
  ASSERT_EQ(WriteLogExport(ProgramState->ldb, adx.string(), AdxExportFormat, "3.1.4", now), "");
  const std::string adiText = Slurp(adi), adxText = Slurp(adx);
  for (const Contact& c : contacts) {
    EXPECT_NE(adiText.find(AdifField("NAME", c.wantName) + AdifField("QTH", c.wantQth)), std::string::npos) << c.call;
    EXPECT_NE(adxText.find("<NAME>" + c.wantName + "</NAME>"), std::string::npos) << c.call;
    EXPECT_NE(adxText.find("<QTH>" + c.wantQth + "</QTH>"), std::string::npos) << c.call;
  }
  EXPECT_EQ(ReadBack(ReadAdifLog, adi, columns), want);
  EXPECT_EQ(ReadBack(ReadAdxLog, adx, columns), want);
}

TEST_F(ExportTest, TheMenuItemProposesTheCallAndTimeAndWritesTheChosenFile) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    const fs::path file = out / ("menu-" + std::string(c.name));
    Requester_PushFileAnswer(file.string(), 0);
    (c.form == &AdifExportFormat ? ExportAdif : ExportAdx)("3.1.4");
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "save");
    EXPECT_EQ(asked[0].title, c.form->title);
    EXPECT_TRUE(std::regex_match(asked[0].text, std::regex(std::string("DL1ABC_P-20[0-9]{12}\\") + c.form->extension)))
        << asked[0].text;
    // Everything after the line with the moment of writing is the golden's.
    const std::string written = Slurp(file), golden = Golden(c.golden);
    const size_t cut = golden.find("-->") != std::string::npos ? golden.find("-->") : golden.find("\r\n");
    ASSERT_GT(written.size(), cut);
    EXPECT_EQ(written.substr(written.size() - (golden.size() - cut)), golden.substr(cut));
  }
}

TEST_F(ExportTest, NothingHappensWithoutALogAndACancelWritesNothing) {
  OpenWindow(Window_Main, 0, 0, 300, 200, "main");
  CreateStatusBar(StatusBar_Main, Window_Main);
  for (int width : {10, 10, StatusField_Stretch}) AddStatusBarField(width);
  ProgramState->ldbrows = 0;
  ExportAdif("3.1.4");
  EXPECT_TRUE(Requester_Asked().empty());
  ProgramState->ldbrows = 5;
  StatusBarText(StatusBar_Main, StatusField_Message, "before");
  ExportAdx("3.1.4");  // the dialog answers "" (cancelled)
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Message), "");
  EXPECT_TRUE(fs::is_empty(out));
}

// A file that cannot be written is named in a message, and a file of that
// name keeps every byte it had.
TEST_F(ExportTest, AFailedExportSaysSoAndLeavesTheOldFileWhole) {
  const fs::path existing = out / "old.adi";
  std::ofstream(existing) << "the earlier export";
  sqlite3_exec(ProgramState->ldb, "DROP VIEW ADIF", nullptr, nullptr, nullptr);
  struct Case {
    const char* name;
    fs::path target;
  } cases[] = {{"log not readable", existing}, {"folder missing", out / "no-such-folder" / "x.adi"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Requester_PushFileAnswer(c.target.string(), 0);
    ExportAdif("3.1.4");
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, "message");
    EXPECT_NE(asked[1].text.find(c.target.string()), std::string::npos) << asked[1].text;
  }
  EXPECT_EQ(Slurp(existing), "the earlier export");
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

// The exports on the sample packs' map of modes: a log of every mode the
// generator writes, submodes under MFSK, PSK and OLIVIA, whole modes and one
// that the map lacks reads back from each form with the same contacts and
// modes, and checks to the same results.
using ModeFields = std::set<std::pair<std::string, std::string>>;

// Each stored mode of the log goes out as the ADIF mode and submode other
// programs read (the forms share these fields); a mode the map lacks goes out
// as it stands.
const std::map<std::string, ModeFields> kWrittenModes = {
    {"CW", {{"CW", ""}}},         {"FSK31", {{"PSK", "FSK31"}}},  {"FT4", {{"MFSK", "FT4"}}},     {"FT8", {{"FT8", ""}}},
    {"JS8", {{"MFSK", "JS8"}}},   {"JT65", {{"JT65", ""}}},       {"JT9", {{"JT9", ""}}},
    {"MFSK", {{"MFSK", ""}}},     {"OLIVIA", {{"OLIVIA", ""}}},   {"PSK125", {{"PSK", "PSK125"}}},
    {"PSK31", {{"PSK", "PSK31"}}}, {"PSK63", {{"PSK", "PSK63"}}}, {"ROS", {{"ROS", ""}}},
    {"RTTY", {{"RTTY", ""}}},     {"SSTV", {{"SSTV", ""}}},       {"T10", {{"T10", ""}}},
    {"VARAC", {{"VARAC", ""}}}};

struct ExportModesTest : UiTest {
  using Rows = std::vector<std::vector<std::string>>;
  struct Form {
    const char* name;
    const LogExportFormat* form;
    fs::path file;
    void (*reader)(int64_t);
  };
  const std::string call = "DL9QXZ";
  std::string data;
  fs::path log;
  std::vector<Form> forms;
  Rows stored;  // the log as the reader stored it

  void SetUp() override {
    UiTest::SetUp();
    dir.Load(checklogrun::kConf);  // the packs' site settings; the records start anew
    data = (dir.root / "packs").string() + "/";
    ASSERT_TRUE(BuildSamplePacks(data, TC_ZBIN, checklogrun::kConf));
    Paths->DataDir = data;
    UserData->RazE = UserData->ZizIreri = call;
    std::vector<std::string> unread;
    ImportAwardData(0, &unread);
    ASSERT_TRUE(unread.empty());
    forms = {{"adif", &AdifExportFormat, dir.root / "back.adi", ReadAdifLog},
             {"adx", &AdxExportFormat, dir.root / "back.adx", ReadAdxLog}};

    log = dir.root / "modes.adi";
    {
      std::ofstream f(log, std::ios::binary);
      loggen::WriteLog(f, 1500);
      const char* const others[][3] = {
          {"JA1FTA", "MFSK", "FT4"}, {"VK2JSA", "MFSK", "JS8"},  {"ZS6FQA", "MFSK", "FSQCALL"},    {"PY1PKA", "PSK", "PSK125"},
          {"LU1OLA", "OLIVIA", ""},  {"G4OLA", "OLIVIA", "OLIVIA 8/250"}, {"K1JTA", "JT65", ""}, {"VE3JTA", "JT9", ""},
          {"F5SSA", "SSTV", ""},     {"OH2ROA", "ROS", ""},      {"SM5TTA", "T10", ""},          {"OK1VAA", "VARAC", ""},
          {"UA3FSA", "PSK", "FSK31"}};
      for (const auto& [c, mode, submode] : others)
        f << AdifField("CALL", c) << AdifField("QSO_DATE", "20230615") << AdifField("TIME_ON", "1200")
          << AdifField("BAND", "20m") << AdifField("MODE", mode) << (*submode ? AdifField("SUBMODE", submode) : "")
          << "<EOR>\n";
    }
    stored = Read(ReadAdifLog, log);
  }
  void TearDown() override {
    if (ProgramState->ldb) CloseCheckDatabase(true);
    UiTest::TearDown();
  }

  // The export writes every start time with seconds.
  Rows Read(void (*reader)(int64_t), const fs::path& file) {
    if (ProgramState->ldb) CloseCheckDatabase(true);
    CurrentLogSource->File = file.string();
    reader(7);
    return QueryRows(ProgramState->ldb,
                     "Select callsign,qsodate,substr(time_on||'00',1,6),band,mode From log Order By 1,2,3,4,5");
  }
  // Both forms of the log the check database holds.
  void WriteBoth() {
    for (const Form& f : forms)
      ASSERT_EQ(WriteLogExport(ProgramState->ldb, f.file.string(), *f.form, "3.1.4", MakeDate(2024, 3, 5, 14, 7, 9)), "");
  }
  // Stored mode -> the MODE and SUBMODE the ADIF form wrote for it.
  std::map<std::string, ModeFields> WrittenModes() const {
    std::map<std::string, std::string> modeOf;  // call, date and start time -> stored mode
    for (const auto& row : stored) modeOf[row[0] + " " + row[1] + " " + row[2]] = row[4];
    std::map<std::string, ModeFields> written;
    const std::string adi = Slurp(forms[0].file);
    for (size_t at = adi.find("<EOH>"), end; (end = adi.find("<EOR>", at)) != std::string::npos; at = end + 5) {
      QsoInputs in;
      ReadAdifInputs(std::string_view(adi).substr(at, end - at), in);
      written[modeOf[in.CALL + " " + in.QSO_DATE + " " + in.TIME_ON]].insert({in.MODE, in.SUBMODE});
    }
    return written;
  }
};

TEST_F(ExportModesTest, EachFormReadsBackToTheSameContactsModesAndResults) {
  std::set<std::string> modes;
  for (const auto& row : stored) modes.insert(row[4]);
  EXPECT_EQ(modes, (std::set<std::string>{"CW", "FSK31", "FT4", "FT8", "JS8", "JT65", "JT9", "MFSK", "OLIVIA",
                                          "PSK125", "PSK31", "PSK63", "ROS", "RTTY", "SSTV", "T10", "VARAC"}));
  WriteBoth();
  EXPECT_EQ(WrittenModes(), kWrittenModes);
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Read(f.reader, f.file), stored);
  }
  CloseCheckDatabase(true);  // checklog makes its own in the same folder

  const auto checked = checklogrun::ComparableResults(checklogrun::CheckLog(data, log.string(), call));
  const std::string ft4dmc = checklogrun::Club(checked, "FT4DMC")["summary"].get<std::string>();
  EXPECT_NE(ft4dmc.find("FT4DMC-WAC-WAC:               6/6 Continents"), std::string::npos);
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    const auto back = checklogrun::ComparableResults(checklogrun::CheckLog(data, f.file.string(), call));
    EXPECT_EQ(back["rows"], checked["rows"]);
    for (const auto& club : checked["clubs"]) {
      const std::string code = club["club"];
      SCOPED_TRACE(code);
      const auto& other = checklogrun::Club(back, code);
      ASSERT_TRUE(other.is_object());
      EXPECT_EQ(other["summary"].get<std::string>(), club["summary"].get<std::string>());
      // Each award's score, classes and news; its report lists contacts in file order, which the export changes.
      ASSERT_EQ(other["awards"].size(), club["awards"].size());
      for (size_t i = 0; i < club["awards"].size(); ++i) {
        auto reached = club["awards"][i], again = other["awards"][i];
        reached.erase("text");
        again.erase("text");
        EXPECT_EQ(again, reached);
      }
    }
  }
}

// Entries of a map that cannot name a mode are passed over, each placed to
// take a mode of the log under a key that reads back as no mode or another
// one; the sound entries beside them, those of a list with empty entries, and
// keys that list the log's modes again write every contact as the packs' map
// does: a key stays itself, and a submode goes to the first key in text order.
// A log mode with a blank inside, listed under a key the reader would store
// instead, goes out as it stands.
TEST_F(ExportModesTest, EntriesThatCannotNameAModeAreIgnored) {
  std::ofstream(log, std::ios::binary | std::ios::app)
      << AdifField("CALL", "JA2FTB") << AdifField("QSO_DATE", "20230615") << AdifField("TIME_ON", "1300")
      << AdifField("BAND", "20m") << AdifField("MODE", "FT 4") << "<EOR>\n";
  stored = Read(ReadAdifLog, log);
  std::map<std::string, ModeFields> written = kWrittenModes;
  written["FT 4"] = {{"FT 4", ""}};
  TextMap& map = Dictionaries->ExportModes;
  ASSERT_TRUE(map.count("MFSK") && map.count("WSPR"));
  const std::pair<const char*, const char*> unsound[] = {
      {"", "FT4*"},             // empty: the reader drops a contact without a mode
      {" ", "JS8*"},            // blank: read back as empty
      {"*", "PSK63*"},          // the list's own mark
      {"<EOR>", "PSK125*"},     // ends the ADIF record
      {"AAA ", "FSK31*"},       // a trailing blank the reader trims
      {"P SK", "PSK31*FT4*JT65*"},  // a blank inside: read back as a mode of its own
      {"F\r\nT", "PSK31*"},     // control characters
      {"M\xC3\x96" "DE", "VARAC*"},  // outside ASCII
  };
  for (const auto& [key, list] : unsound) map[key] = list;
  map["MFSK"] = "**" + map["MFSK"] + " *FT 4*";  // MFSK with the submode "FT 4" reads back as MFSK
  map["WSPR"] = "*";
  const std::pair<const char*, const char*> again[] = {
      {"AM", "CW*RTTY*"},  {"ZZZ", "CW*FT8*FT4*PSK31*"}, {"PSL", "PSK63*JS8*"}, {"Q", "FSK31*PSK125*"},
      {"PSKA", "FT4*PSK31*"}, {"SSTVX", "JS8*PSK63*"}};
  for (const auto& [key, list] : again) map[key] = list;
  WriteBoth();
  EXPECT_EQ(WrittenModes(), written);
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Read(f.reader, f.file), stored);
  }
}

// A map of 400,000 entries (some 15 MB) is read once per export, not once per
// contact. The bound only catches the export that never ends.
TEST_F(ExportModesTest, ALargeMapExportsPromptly) {
  TextMap& map = Dictionaries->ExportModes;
  for (int i = 0; i < 400000; ++i) {
    const std::string key = "ZX" + std::to_string(100000 + i);
    map[key] = key + "A*" + key + "B*" + key + "C*";
  }
  const auto start = std::chrono::steady_clock::now();
  WriteBoth();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
  EXPECT_EQ(WrittenModes(), kWrittenModes);
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Read(f.reader, f.file), stored);
  }
}

}  // namespace
