#pragma once
// A fresh program state with an open check database, a small award table and a
// table `src` whose rows the test's own views select, so each case controls
// exactly what an award's view returns.
#include "checkdb/CheckDatabase.h"
#include "evaluation/CheckLog.h"
#include "foundation/SiteConfig.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"
#include "core/GlobalRecords.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace evaltest {

namespace fs = std::filesystem;

struct EvalTest : ::testing::Test {
  TempDataDir dir;
  fs::path root;

  void SetUp() override {
    dir.Start("eval", TC_SOURCE_DIR "/trophycheck.conf.sample");
    root = dir.root;
    fs::create_directories(root / "data");
    Paths->DataDir = (root / "data").string() + "/";
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(2585));  // award indexes 0..2584, as the catalogue
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    Exec("CREATE TABLE src(tag,c0,c1,c2,c3,c4,c5,c6,c7,c8)");
    ProgramState->ldbrows = 1;
    Drain();
  }
  void TearDown() override {
    CloseCheckDatabase(true);
    dir.Stop();
  }

  void Exec(const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(ProgramState->ldb, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
  // KRV award at index with code and class keys; its view "KRV code" selects the src rows tagged code.
  panel& Award(int index, const std::string& code, std::vector<std::string> keys, bool view = true) {
    panel& p = Clubs->AwardPanels[Club_KRV][index];
    p.award = code;
    for (const auto& k : keys) p.Status[k] = 0;
    if (view)
      Exec("CREATE VIEW \"KRV " + code + "\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7,c8 FROM src WHERE tag='" + code +
           "' ORDER BY c1");
    return p;
  }
  void Row(const std::string& tag, const std::string& call, const std::string& c6 = "", const std::string& c7 = "",
           const std::string& c8 = "") {
    Exec("INSERT INTO src VALUES('" + tag + "',20230101,'" + call + "','2023-01-01','10:15','20M','PSK31','" + c6 +
         "','" + c7 + "','" + c8 + "')");
  }
  std::string Summary(int club = Club_KRV) { return Clubs->AwardPanels[club][0].Text["0"]; }
  // Custom events posted so far, in order.
  std::vector<int> Drain() {
    std::vector<int> kinds;
    for (int e = WindowEvent(); e != Event_None; e = WindowEvent())
      if (e >= Event_Pump && e <= Event_NoQsos) kinds.push_back(e);
    return kinds;
  }
};

// Label padded to 20 characters, then the tail.
inline std::string Line(const std::string& label, const std::string& tail) {
  std::string l = label;
  l.resize(20, ' ');
  return l + tail;
}

// Memory maps of the file in this process, with the pages each holds resident (KB).
inline std::vector<long> MapsOf(const std::string& file) {
  std::ifstream smaps("/proc/self/smaps");
  const std::string path = fs::canonical(file).string();
  std::vector<long> rss;
  bool in = false;
  for (std::string line; std::getline(smaps, line);) {
    const bool header = !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ');
    if (header)
      in = line.size() > path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0 &&
           line[line.size() - path.size() - 1] == ' ';
    else if (in && line.rfind("Rss:", 0) == 0)
      rss.push_back(std::atol(line.c_str() + 4));
  }
  return rss;
}

}  // namespace evaltest
