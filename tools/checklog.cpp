// Headless check of one log (ADIF, Digipan or MixW text log): the program's own road from the reader thread
// through the main loop's Event_LogLoaded to the award evaluation, under the
// offscreen platform. Prints the award results as one JSON document.
//
//   checklog --data DIR --call CALL [--type adif|digipan|mixw] [--keep-db] LOGFILE
//
// --type names the log's kind (ADIF when absent), as the log-type menu does.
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
#include "import/ReaderFrame.h"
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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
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

int NoResultPanel() { return 0; }
int NoGridStatistics(int64_t) { return 0; }
int NoToolbar(int) { return 0; }

nlohmann::ordered_json AwardJson(int index, const panel& p) {
  nlohmann::ordered_json a;
  a["index"] = index;
  a["code"] = p.award;
  a["score"] = p.score;
  nlohmann::ordered_json status = nlohmann::ordered_json::object();
  for (const auto& [key, value] : p.Status) status[key] = value;
  a["status"] = status;
  a["new"] = p.new_;
  nlohmann::ordered_json text = nlohmann::ordered_json::object();
  for (const auto& [key, value] : p.Text)
    if (!value.empty()) text[key] = value;
  a["text"] = text;
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, call, logFile;
  int64_t logType = LogType_Adif;
  const char* programName = "";
  bool keepDb = false;
  constexpr const char* kUsage = "usage: checklog --data DIR --call CALL [--type adif|digipan|mixw] [--keep-db] LOGFILE";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc)
      dataDir = argv[++i];
    else if (arg == "--call" && i + 1 < argc)
      call = argv[++i];
    else if (arg == "--keep-db")
      keepDb = true;
    else if (arg == "--type" && i + 1 < argc) {
      const std::string t = argv[++i];
      if (t == "adif") logType = LogType_Adif, programName = "";
      else if (t == "digipan") logType = LogType_Digipan, programName = "Digipan";
      else if (t == "mixw") logType = LogType_MixwText, programName = "MixW";
      else return Fail(kUsage);
    }
    else if (!arg.empty() && arg[0] != '-' && logFile.empty())
      logFile = arg;
    else
      return Fail(kUsage);
  }
  if (dataDir.empty() || call.empty() || logFile.empty()) return Fail(kUsage);
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) return Fail("no data folder " + dataDir);
  if (!fs::is_regular_file(logFile, ec)) return Fail("no log file " + logFile);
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
  if (Clubs->AwardPanels.empty()) return Fail("the data packs of " + dataDir + " could not be imported");

  // Runs for one call on one data folder share its check database file: they take turns.
  const int turn = TakeCheckDatabaseTurn();

  // What opening a log does: reset the results, name the source, start the reader.
  ResetAwardTable();
  ThreadToGUI_Init(Event_ThreadToGUI);
  CurrentLogSource->File = fs::absolute(logFile).string();
  CurrentLogSource->LogType = logType;
  CurrentLogSource->ProgramName = programName;
  Shell_Services.BuildResultPanel = NoResultPanel;
  Shell_Services.GridStatisticsThread = NoGridStatistics;
  Shell_Services.SetToolbarBusy = NoToolbar;

  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  auto tLoaded = t0;
  const int64_t parameter = reinterpret_cast<int64_t>(CurrentLogSource);
  const ReaderThread reader = ReaderThreadOf(logType);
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
  if (read.records < 0) {
    CloseCheckDatabase(true);
    return Fail("the log file could not be read: " + logFile);
  }
  if (!read.error.empty()) {
    CloseCheckDatabase(true);
    return Fail(read.error);
  }

  const CheckLogReport eval = CheckLogLastReport();
  nlohmann::ordered_json out;
  out["rows"] = ProgramState->ldbrows;
  out["no_qsos"] = eval.noQsos;
  out["import_seconds"] = std::chrono::duration<double>(tLoaded - t0).count();
  out["evaluation_seconds"] = std::chrono::duration<double>(tEnd - tLoaded).count();
  out["index_seconds"] = eval.indexSeconds;
  out["steps_evaluated"] = eval.stepsEvaluated;
  out["steps_not_built"] = eval.stepsNotBuilt;
  out["progress"] = eval.lastProgress;
  if (keepDb) out["database"] = CheckDatabasePath();
  nlohmann::ordered_json clubs = nlohmann::ordered_json::array();
  for (int c = 0; c < ClubCount && c < static_cast<int>(Clubs->AwardPanels.size()); ++c) {
    const auto& row = Clubs->AwardPanels[c];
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
    club["awards"] = awards;
    clubs.push_back(club);
  }
  out["clubs"] = clubs;
  std::cout << out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  CloseCheckDatabase(!keepDb);
  if (turn >= 0) close(turn);
  ThreadToGUI_Shutdown();
  return 0;
}
