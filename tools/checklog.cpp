// Headless check of one log: the program's own road from the reader thread
// through the main loop's Event_LogLoaded to the award evaluation, under the
// offscreen platform. Prints the award results as one JSON document.
//
//   checklog --data DIR --call CALL [--keep-db] [--profile FILE | --views FILE] [--type KIND]
//            [--database NAME] [--table NAME] LOGFILE
//   checklog --data DIR --call CALL --type mysql-KIND --server HOST[:PORT]
//            --user USER --database NAME --table NAME [NAME]
//
// KIND is adif (the default; ".adx" files in any letter case are adx), adx, a text log (digipan, mixw), an SQLite logbook (log4om, log4om2, mixw4, hrd,
// hamoffice, bklog, sqlite23 ... sqlite29) or a MySQL one (mysql-hrd,
// mysql-log4om, mysql-log4om2, mysql-mixw, mysql-station), a dBase one
// (hamlog32) or an Access one (aclog, airlink, dxkeeper, dxbase, hrd-mdb,
// mixw-mdb, kx0qlb, swisslog, vqlog, checklog, loghx; --table names the logs
// of kx0qlb and loghx as "A|B", of checklog as "'A','B'"). For hrd-dsn and
// mixw-dsn LOGFILE is the name of an ODBC data source. An SQLite file
// without --type is recognised by its tables. The MySQL password comes from
// the environment variable TC_MYSQL_PASSWORD, a data source's from
// TC_DSN_PASSWORD, never from the command line.
//
// --profile FILE writes one line per SQL statement the run finished, on any
// connection: thread, microseconds, full-scan steps, rows stepped by the VM and
// the statement's text (tab-separated), for finding where a check spends its time.
// --views FILE writes the same for the award-view queries alone, with the view's
// name in place of the statement (benchmarks run the same queries on their own).
//
// --keep-db leaves the check database in DIR (its path is in the output) for
// benchmarks that run the same view queries on it.
//
// DIR holds the three data packs and, if there is one, the profile of CALL;
// without it a new profile with its defaults is used. The site configuration is
// read like the program's (TROPHYCHECK_CONF or trophycheck.conf beside it).
#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "evaluation/CheckLog.h"
#include "core/Constants.h"
#include "import/AccessReader.h"
#include "import/MysqlLogReader.h"
#include "import/AdxReader.h"
#include "import/ReaderFrame.h"
#include "import/SqliteLogReader.h"
#include "import/SqlLogSchemas.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "profile/Profile.h"
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"
#include "app/MainLoop.h"
#include "core/gui/Workers.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "checklog: %s\n", message.c_str());
  return 2;
}

// Waits for and holds (until the process ends) the lock of the call's check database.
int TakeCheckDatabaseTurn() {
  const std::string database = CheckDatabasePath();
  if (database.empty()) return -1;  // no file name: creating the database fails with its own message
  const int fd = open((database + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) flock(fd, LOCK_EX);
  return fd;
}

struct LogKind {
  const char* name;
  int64_t type;
  const char* database;  // the log source's Database / Table the program fills for it
  const char* table;
  const char* programName = "";  // the source's program name the readers go by
};
constexpr LogKind kKinds[] = {
    {"adif", LogType_Adif, "", ""},
    {"adx", LogType_Adx, "", ""},
    {"digipan", LogType_Digipan, "", "", "Digipan"},
    {"mixw", LogType_MixwText, "", "", "MixW"},
    {"log4om", LogType_Log4OmSqlite, "Log", ""},
    {"log4om2", LogType_Log4OmV2, "Log", ""},
    {"mixw4", LogType_Mixw4, "tbl_logQSO", ""},
    {"hrd", LogType_HrdSql, "", "TABLE_HRD_CONTACTS_V07"},
    {"hamoffice", LogType_HamOffice, "", ""},
    {"bklog", LogType_BkLog, "", ""},
    {"sqlite23", LogType_Sqlite23, "", ""},
    {"sqlite24", LogType_Sqlite24, "", ""},
    {"sqlite25", LogType_Sqlite25, "", ""},
    {"sqlite26", LogType_Sqlite26, "", ""},
    {"sqlite29", LogType_Sqlite29, "", ""},
    {"mysql-hrd", LogType_MySqlHrd, "", ""},
    {"mysql-log4om", LogType_MySqlLog4Om, "", ""},
    {"mysql-log4om2", LogType_MySqlLog4OmV2, "", ""},
    {"mysql-mixw", LogType_MySqlMixw, "", ""},
    {"mysql-station", LogType_MySqlStation, "", ""},
    {"hamlog32", LogType_Hamlog32, "", "", "Hamlog32"},
    {"aclog", LogType_AcLog, "", "", "ACLog"},
    {"airlink", LogType_AirlinkExpress, "", "", "Airlink Express"},
    {"dxkeeper", LogType_DxKeeper, "", "", "DXKeeper"},
    {"dxbase", LogType_DxBase, "", "", "DXBase 2007"},
    {"hrd-mdb", LogType_HrdMdb, "", "", "HRD"},
    {"hrd-dsn", LogType_HrdDsn, "", "", "HRD DSN"},
    {"mixw-mdb", LogType_MixwMdb, "", "", "MixW"},
    {"mixw-dsn", LogType_MixwDsn, "", "", "MixW DSN"},
    {"kx0qlb", LogType_Kx0qlbLog, "", "", "KX0QLB"},
    {"swisslog", LogType_Swisslog, "", "", "SWISSLOG5"},
    {"vqlog", LogType_VqLog, "", "", "VQlog"},
    {"checklog", LogType_CheckLogMdb, "", "", "CheckLog"},
    {"loghx", LogType_LogHx, "", "", "LogHX"},
};

const LogKind* KindNamed(const std::string& name) {
  for (const LogKind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

bool IsMysqlType(int64_t type) {
  return type == LogType_MySqlHrd || type == LogType_MySqlLog4Om || type == LogType_MySqlLog4OmV2 ||
         type == LogType_MySqlMixw || type == LogType_MySqlStation;
}

// The kind of an SQLite logbook by the tables it holds; null when it is none we
// know, or with error set when the file cannot be read now (being written, damaged).
const LogKind* DetectSqliteKind(const std::string& path, std::string& table, std::string& error) {
  sqlite3* db = OpenSqliteLogbook(path, error);
  if (!db) return nullptr;
  std::vector<std::string> tables, columns;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  if (rc != SQLITE_DONE) error = SqliteLogbookError(db, path, LogType_None);
  sqlite3_finalize(st);
  auto has = [&](const char* t) { return std::find(tables.begin(), tables.end(), t) != tables.end(); };
  const LogKind* kind = nullptr;
  if (has("HO6PRO")) {
    // Every log the HamOffice logbook keeps.
    std::vector<std::string> all;
    for (const auto& [name, importTable] : HamOfficeLogList(path, error)) all.push_back(importTable);
    table = HamOfficeTableChoice(all);
    kind = KindNamed("hamoffice");
  } else if (has("TABLE_HRD_CONTACTS_V07")) {
    kind = KindNamed("hrd");
  } else if (has("tbl_logQSO")) {
    kind = KindNamed("mixw4");
  } else if (has("Log")) {
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info('Log') WHERE name = 'callsign'", -1, &st, nullptr) == SQLITE_OK)
      kind = KindNamed(sqlite3_step(st) == SQLITE_ROW ? "log4om2" : "log4om");
    sqlite3_finalize(st);
  } else if (has(std::filesystem::path(path).stem().string().c_str())) {
    kind = KindNamed("bklog");
  }
  sqlite3_close(db);
  return kind;
}

bool IsSqliteFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  char head[16] = {};
  f.read(head, sizeof head);
  return f.gcount() == sizeof head && std::string_view(head, sizeof head) == std::string_view("SQLite format 3\0", 16);
}

int NoResultPanel() { return 0; }
int NoGridStatistics(int64_t) { return 0; }
int NoToolbar(int) { return 0; }

nlohmann::ordered_json AwardJson(int index, panel& p) {
  nlohmann::ordered_json a;
  a["index"] = index;
  a["code"] = p.award;
  a["score"] = p.score;
  nlohmann::ordered_json status = nlohmann::ordered_json::object();
  for (const auto& [key, value] : p.Status) status[key] = value;
  a["status"] = std::move(status);
  a["new"] = p.new_;
  nlohmann::ordered_json text = nlohmann::ordered_json::object();
  // The texts move: they are written once, and a large log's take some 300 MB.
  for (auto& [key, value] : p.Text)
    if (!value.empty()) text[key] = std::move(value);
  a["text"] = std::move(text);
  return a;
}

// Every statement of every connection the process opens, timed by SQLite itself.
FILE* g_profile = nullptr;
bool g_viewsOnly = false;
std::mutex g_profileMutex;

int ProfileTrace(unsigned, void*, void* statement, void* nanoseconds) {
  auto* st = static_cast<sqlite3_stmt*>(statement);
  const char* sql = sqlite3_sql(st);
  std::string text = sql ? sql : "";
  if (g_viewsOnly) {
    // Only "Select * From "name"" as the evaluation writes it; the name unquoted.
    constexpr std::string_view lead = "Select * From \"";
    if (text.compare(0, lead.size(), lead) != 0 || text.size() < lead.size() + 1 || text.back() != '"') return 0;
    std::string name;
    for (size_t i = lead.size(); i + 1 < text.size(); ++i) {
      name += text[i];
      if (text[i] == '"') ++i;
    }
    text = name;
  }
  for (char& c : text)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  if (!g_viewsOnly && text.size() > 200) text.resize(200);
  const auto us = *static_cast<const int64_t*>(nanoseconds) / 1000;
  const int full = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
  const int vm = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
  std::lock_guard<std::mutex> lock(g_profileMutex);
  std::fprintf(g_profile, "%zu\t%lld\t%d\t%d\t%s\n", std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000,
               static_cast<long long>(us), full, vm, text.c_str());
  return 0;
}

int ProfileConnection(sqlite3* db, const char**, const void*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, ProfileTrace, nullptr);
  return SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, call, logFile, kindName, database, table, server, user;
  bool keepDb = false, haveDatabase = false, haveTable = false;
  const char* usage =
      "usage: checklog --data DIR --call CALL [--keep-db] [--profile FILE | --views FILE] [--type KIND] [--database NAME] [--table NAME] LOGFILE\n"
      "       checklog --data DIR --call CALL --type mysql-KIND --server HOST[:PORT] --user USER --database NAME "
      "--table NAME [NAME]";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc)
      dataDir = argv[++i];
    else if (arg == "--call" && i + 1 < argc)
      call = argv[++i];
    else if (arg == "--keep-db")
      keepDb = true;
    else if ((arg == "--profile" || arg == "--views") && i + 1 < argc && !g_profile) {
      g_viewsOnly = arg == "--views";
      g_profile = std::fopen(argv[++i], "w");
      if (!g_profile) return Fail(std::string("cannot write ") + argv[i]);
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(ProfileConnection));
    }
    else if (arg == "--type" && i + 1 < argc)
      kindName = argv[++i];
    else if (arg == "--database" && i + 1 < argc)
      database = argv[++i], haveDatabase = true;
    else if (arg == "--table" && i + 1 < argc)
      table = argv[++i], haveTable = true;
    else if (arg == "--server" && i + 1 < argc)
      server = argv[++i];
    else if (arg == "--user" && i + 1 < argc)
      user = argv[++i];
    else if (!arg.empty() && arg[0] != '-' && logFile.empty())
      logFile = arg;
    else
      return Fail(usage);
  }
  const LogKind* kind = kindName.empty() ? nullptr : KindNamed(kindName);
  if (!kindName.empty() && !kind) return Fail("unknown log type " + kindName + "\n" + usage);
  const bool mysql = kind && IsMysqlType(kind->type);
  const bool dsn = kind && (kind->type == LogType_HrdDsn || kind->type == LogType_MixwDsn);
  if (dataDir.empty() || call.empty() || (logFile.empty() && !mysql) || (mysql && (server.empty() || !haveDatabase)))
    return Fail(usage);
  // HOST[:PORT]: a host that is no address or name, or a port that is no whole
  // number from 1 to 65535, is refused before anything connects.
  const size_t colon = server.rfind(':');
  int64_t port = 3306;
  std::string host;
  if (mysql) {
    std::string error;
    if (!ReadMySqlServer(server.substr(0, colon), host, error)) return Fail(error + " (--server " + server + ")");
    if (colon != std::string::npos && !ReadMySqlPort(server.substr(colon + 1), port, error))
      return Fail(error + " (--server " + server + ")");
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) return Fail("no data folder " + dataDir);
  if (!mysql && !dsn && !fs::is_regular_file(logFile, ec)) return Fail("no log file " + logFile);
  if (!kind && IsSqliteFile(logFile)) {
    std::string detected, error;
    kind = DetectSqliteKind(logFile, detected, error);
    if (!error.empty()) return Fail(error);
    if (!kind) return Fail("the SQLite file " + logFile + " is no logbook of a known kind (use --type)");
    if (!haveTable && !detected.empty()) table = detected, haveTable = true;
  }
  if (!kind) {
    std::string extension = fs::path(logFile).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    kind = KindNamed(extension == ".adx" ? "adx" : "adif");
  }
  for (const char* pack : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"})
    if (!fs::is_regular_file(fs::path(dataDir) / pack, ec)) return Fail(std::string("no data pack ") + pack + " in " + dataDir);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  CreateDataRecords();
  Paths->DataDir = fs::absolute(dataDir).string();
  if (Paths->DataDir.back() != '/') Paths->DataDir += '/';
  Requester_Script(true);  // no modal window waits for an answer

  // The profile of the call, or a new one with its defaults.
  if (ReadUserProfileFile(call, *UserData) != 1) {
    std::unique_ptr<_userdata_> fresh(CreateUserData());
    *UserData = *fresh;
    UserData->RazE = call;
    UserData->ZizIreri = CallToFileName(call);
  }
  std::vector<std::string> unread;
  ImportAwardData(0, &unread);
  if (!unread.empty())
    return Fail("the data pack " + unread.front() + " in " + dataDir +
                " could not be read (damaged, another password, or being replaced)");
  if (const std::string why = NoAwardTableMessage(); !why.empty()) return Fail(why + " (" + dataDir + ")");

  // Runs for one call on one data folder share its check database file: they take turns.
  const int turn = TakeCheckDatabaseTurn();

  // What opening a log does: reset the results, name the source, start the reader.
  ResetAwardTable();
  ThreadToGUI_Init(Event_ThreadToGUI);
  CurrentLogSource->LogType = kind->type;
  CurrentLogSource->ProgramName = kind->programName;
  if (mysql) {
    CurrentLogSource->Server = host;
    CurrentLogSource->Port = port;
    CurrentLogSource->User = user;
    const char* password = std::getenv("TC_MYSQL_PASSWORD");
    CurrentLogSource->Password = password ? password : "";
    logFile = "mysql://" + user + "@" + server + "/" + database;  // names the log in messages; no password
  } else if (dsn) {
    CurrentLogSource->File = logFile;
    CurrentLogSource->User = user;
    const char* password = std::getenv("TC_DSN_PASSWORD");
    CurrentLogSource->Password = password ? password : "";
  } else {
    CurrentLogSource->File = fs::absolute(logFile).string();
    // What the open-log command fills: BKLog's table is named like its file, Hamlog32's is the file name.
    CurrentLogSource->Database = kind->type == LogType_BkLog    ? fs::path(logFile).stem().string()
                                 : kind->type == LogType_Hamlog32 ? fs::path(logFile).filename().string()
                                                                  : kind->database;
  }
  if (haveDatabase) CurrentLogSource->Database = database;
  CurrentLogSource->Table = haveTable ? table : kind->table;
  // And the table an HRD file or a data source keeps its contacts in.
  if (!haveTable && kind->type == LogType_HrdMdb) {
    std::string error;
    CurrentLogSource->Table = HrdMdbTable(CurrentLogSource->File, error);
    if (!error.empty()) return Fail(error);
  }
  if (!haveTable && dsn) CurrentLogSource->Table = DsnFirstTable(logFile);
  Shell_Services.BuildResultPanel = NoResultPanel;
  Shell_Services.GridStatisticsThread = NoGridStatistics;
  Shell_Services.SetToolbarBusy = NoToolbar;

  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  auto tLoaded = t0;
  const int64_t parameter = reinterpret_cast<int64_t>(CurrentLogSource);
  const ReaderThread reader = ReaderThreadOf(kind->type);
  Worker_Start(Worker_Reader, [reader, parameter] { reader(parameter); });
  bool done = false, loaded = false;
  while (!done) {
    MainLoop_Turn(10);
    if (CurrentEvent == Event_LogLoaded) {
      loaded = true;
      tLoaded = Clock::now();
    }
    if (CurrentEvent == Event_ShowResults || CurrentEvent == Event_NoQsos) done = true;
    if (!done && !Worker_AnyAlive() && CurrentEvent == Event_None) {
      // Every worker has ended and nothing is pending: the chain stopped short.
      MainLoop_Turn(0);
      if (CurrentEvent == Event_None) break;
      if (CurrentEvent == Event_ShowResults || CurrentEvent == Event_NoQsos) done = true;
    }
  }
  const auto tEnd = Clock::now();
  Worker_StopAll();
  const ReadReport read = ReaderFrame_LastReport();
  if (!loaded || !done) {
    CloseCheckDatabase(true);
    return Fail("the check did not finish" + (read.error.empty() ? std::string() : ": " + read.error));
  }
  if (!read.error.empty()) {
    CloseCheckDatabase(true);
    return Fail(read.error);
  }
  if (read.records < 0) {
    CloseCheckDatabase(true);
    return Fail("the log file could not be read: " + logFile);
  }
  // What the read left out (a last contact still being written), as the program's box says it.
  if (!read.note.empty()) std::fprintf(stderr, "checklog: %s\n", read.note.c_str());

  const CheckLogReport eval = CheckLogLastReport();
  if (!eval.error.empty()) {
    CloseCheckDatabase(true);
    return Fail(eval.error);
  }
  nlohmann::ordered_json out;
  out["rows"] = ProgramState->ldbrows;
  out["no_qsos"] = eval.noQsos;
  out["import_seconds"] = std::chrono::duration<double>(tLoaded - t0).count();
  out["evaluation_seconds"] = std::chrono::duration<double>(tEnd - tLoaded).count();
  out["index_seconds"] = eval.indexSeconds;
  out["steps_evaluated"] = eval.stepsEvaluated;
  out["progress"] = eval.lastProgress;
  if (keepDb) out["database"] = CheckDatabasePath();
  nlohmann::ordered_json clubs = nlohmann::ordered_json::array();
  for (int c = 0; c < ClubCount && c < static_cast<int>(Clubs->AwardPanels.size()); ++c) {
    auto& row = Clubs->AwardPanels[c];
    nlohmann::ordered_json club;
    club["club"] = Clubs->ClubCodes[c].code;
    if (!row.empty()) {
      auto head = row[0].Text.find("_head");
      auto sum = row[0].Text.find("0");
      club["header"] = head == row[0].Text.end() ? std::string() : head->second;
      club["summary"] = sum == row[0].Text.end() ? std::string() : sum->second;
    }
    nlohmann::ordered_json awards = nlohmann::ordered_json::array();
    for (size_t i = 1; i < row.size(); ++i)
      if (!row[i].award.empty()) awards.push_back(AwardJson(static_cast<int>(i), row[i]));
    club["awards"] = std::move(awards);
    clubs.push_back(std::move(club));
  }
  out["clubs"] = std::move(clubs);
  std::cout << out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  CloseCheckDatabase(!keepDb);
  if (turn >= 0) close(turn);
  ThreadToGUI_Shutdown();
  return 0;
}
