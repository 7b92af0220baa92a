#pragma once
// Running tools/checklog from a test: a temporary folder with the sample data
// packs, and the tool's output and exit status for one log.
#include "../fixtures/sample-data/SamplePacks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace checklogrun {

inline const std::string kConf = TC_SOURCE_DIR "/trophycheck.conf.sample";

// A folder "tc_<tag>_<pid>" in the temporary folder, its packs in data/ (versions as in BuildSamplePacks).
struct PackFolder {
  std::filesystem::path path;
  explicit PackFolder(const std::string& tag, const std::map<std::string, std::string>& versions = {})
      : path(std::filesystem::temp_directory_path() / ("tc_" + tag + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    if (!BuildSamplePacks((path / "data").string(), TC_ZBIN, kConf, versions)) ADD_FAILURE() << "sample packs not built";
  }
  ~PackFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct Run {
  int status = -1;
  std::string out;
};

// checklog --data dataDir --call call [options] log, under the site configuration conf (the
// sample one by default); withMessages: its error output comes with its output.
// environment: more NAME='value' settings for checklog alone.
inline Run CheckLog(const std::string& dataDir, const std::string& log, const std::string& call,
                    const std::string& options = "", bool withMessages = false, const std::string& conf = kConf,
                    const std::string& environment = "") {
  const std::string cmd = "TROPHYCHECK_CONF='" + conf + "' QT_QPA_PLATFORM=offscreen " + environment + " '" TC_TOOLS_DIR "/checklog' --data '" +
                          dataDir + "' --call '" + call + "' " + options + " '" + log + "' " +
                          (withMessages ? "2>&1" : "2>/dev/null");
  Run r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 65536> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  r.status = pclose(p);
  return r;
}

// The tool's own messages in an output: its lines that begin with "checklog:"
// (the platform may add notes of its own).
inline std::string OwnMessages(const std::string& out) {
  std::string messages;
  for (size_t at = 0; at < out.size();) {
    const size_t end = std::min(out.find('\n', at), out.size());
    if (out.compare(at, 9, "checklog:") == 0) messages += out.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return messages;
}

// The output of a run without what differs between two runs of the same
// contacts: timings, dates and the log's name (program and file).
inline nlohmann::json ComparableResults(const Run& r) {
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
  if (j.is_discarded()) return {};
  for (const char* k : {"import_seconds", "evaluation_seconds", "index_seconds"}) j.erase(k);
  static const std::regex stamp(R"(\d{4}-\d\d-\d\d( \d\d:\d\d)?|\(\d\d [A-Z][a-z]{2} \d{4} \d\d:\d\d\))");
  static const std::regex source(R"(Results for (?:[^\\]|\\")*? on DATE)");
  return nlohmann::json::parse(
      std::regex_replace(std::regex_replace(j.dump(), stamp, "DATE"), source, "Results for LOG on DATE"));
}

// The sample data the packs are built from.
inline const std::filesystem::path kSampleData = TC_FIXTURES "/sample-data";

inline nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A club's part of a run's results; null when the results have none.
inline const nlohmann::json& Club(const nlohmann::json& results, const std::string& code) {
  static const nlohmann::json none;
  for (const auto& c : results["clubs"])
    if (c["club"] == code) return c;
  return none;
}

}  // namespace checklogrun
