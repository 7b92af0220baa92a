// The award catalogue names every award the evaluation reports: on a generated
// log no line of any club's summary lacks its award code, on the sample packs
// (those the stand-in server serves) and on the large generated set alike, and
// the awards that stood without a code count what the log earns.
#include "CheckLogRun.h"
#include "TempFolder.h"

#include "../../tools/LogGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A summary line names its award in the label before its first ":"; without a
// code the label is empty or a prefix and class key with nothing between them
// (":", "-GENERAL:", "FT8DMC-:", "FT8DMC--:").
bool LacksAwardName(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return true;
  const std::string label = line.substr(0, colon);
  return label.empty() || label.front() == '-' || label.front() == ' ' || label.back() == '-' ||
         label.find("--") != std::string::npos;
}

// checklog's results for the generated log of 1,500 contacts on the packs of dataDir.
json CheckGeneratedLog(const fs::path& folder, const std::string& dataDir) {
  const fs::path log = folder / "generated.adi";
  {
    std::ofstream out(log, std::ios::binary);
    loggen::WriteLog(out, 1500);
  }
  const checklogrun::Run r = checklogrun::CheckLog(dataDir, log.string(), "DL9QXZ");
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  return json::parse(r.out, nullptr, false);
}

// Awards that had no code in the catalogue and that the generated log earns on both pack sets.
struct Earned {
  const char* club;
  int index;
  const char* code;
};
constexpr Earned kEarned[] = {
    {"KRV", 14, "NASPA"}, {"KRV", 90, "PHASE"}, {"KRV", 91, "PHPA"},       {"KRV", 92, "WACPA"},
    {"KRV", 98, "SHPA"},  {"KRV", 126, "PSFA"}, {"FT8DMC", 160, "WDRA"},
};

void ExpectEveryAwardNamed(const json& results) {
  ASSERT_TRUE(results.contains("clubs"));
  ASSERT_EQ(results["clubs"].size(), 10u);
  for (const json& club : results["clubs"]) {
    std::istringstream summary(club["summary"].get<std::string>());
    for (std::string line; std::getline(summary, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_FALSE(!line.empty() && LacksAwardName(line)) << club["club"] << ": " << line;
    }
  }
  for (const Earned& e : kEarned) {
    json award = json::object();  // an award without a code is not in the results
    for (const json& a : checklogrun::Club(results, e.club)["awards"])
      if (a["index"] == e.index) award = a;
    EXPECT_EQ(award.value("code", ""), e.code) << e.club << " " << e.index;
    EXPECT_GT(award.value("score", 0), 0) << e.club << " " << e.code;
  }
}

TEST(CatalogueNames, SamplePacksNameEveryReportedAward) {
  const checklogrun::PackFolder packs("catalogue_names");
  ExpectEveryAwardNamed(CheckGeneratedLog(packs.path, (packs.path / "data").string()));
}

TEST(CatalogueNames, LargeGeneratedSetNamesEveryReportedAward) {
  const fs::path folder = MakeTempFolder("catalogue_names_large");
  const std::string cmd = "TROPHYCHECK_CONF='" + checklogrun::kConf + "' '" TC_TOOLS_DIR "/gen-reference-data' '" +
                          (folder / "data").string() + "' >/dev/null";
  const int status = std::system(cmd.c_str());
  const json results = status == 0 ? CheckGeneratedLog(folder, (folder / "data").string()) : json();
  std::error_code ec;
  fs::remove_all(folder, ec);
  ASSERT_EQ(status, 0) << cmd;
  ExpectEveryAwardNamed(results);
}

}  // namespace
