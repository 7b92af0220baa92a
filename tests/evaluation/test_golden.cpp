// Regression goldens: what the program produces today, kept byte for byte under
// tests/fixtures/golden so that a rework which should change nothing proves it.
//
//  - views-<family>.txt: every object a view family creates in the check
//    database (name and SQL, sorted by name), made with the sample data packs;
//    check-database.txt: the log table, its index and the creation counts;
//  - checklog-sample-log.json, checklog-generated-100000.json: the checklog
//    tool's output for the sample log and for the generated log of 100,000
//    contacts (tools/LogGenerator.h).
//
// Masked, because they differ on every run: the three timings of the checklog
// output (import_seconds, evaluation_seconds, index_seconds) become 0; the log's
// path (a temporary folder) becomes LOG; the day of the check in "Results for LOG
// on DATE", the day and minute in "checked for CALL at DATE" and the day in
// AwardMaster's "calculated at DATE" become DATE; the end of a timed event that
// is still open (today) in the views becomes TODAY. An ERC report longer than
// 2,000 bytes is kept as its length and digest. The
// packs are built with a fixed "version" entry, so nothing of theirs is masked.
//
// A golden changes only on purpose: run the tests with TC_UPDATE_GOLDEN=1 in the
// environment, which rewrites the files, then review `git diff tests/fixtures/golden`.
#include "../../tools/LogGenerator.h"
#include "CheckLogRun.h"
#include "SqlQuery.h"
#include "catalogue/Catalogue.h"
#include "checkdb/ViewFamilies.h"
#include "checkdb/CheckDatabase.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Requesters.h"
#include "core/GlobalRecords.h"
#include "core/Structures.h"
#include "core/Utilities.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = TC_FIXTURES "/golden";
using checklogrun::kConf;
const std::string kCall = "DL9QXZ";
// A fixed "version" of every pack (seconds since 1970), so the packs are the same on every run.
const std::map<std::string, std::string> kPackVersions = {
    {"awdn", "1700000000"}, {"zones", "1700000000"}, {"krvmdb2", "1700000000"}};

const checklogrun::PackFolder& GoldenTestFolder() {
  static checklogrun::PackFolder f("golden", kPackVersions);
  return f;
}

using checklogrun::ReadFile;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Compares actual with the golden file byte for byte, or rewrites the file when
// TC_UPDATE_GOLDEN=1. On a mismatch the actual text is written beside the build's
// temporary files and the first differing line is shown with a diff command.
void CheckGolden(const std::string& name, const std::string& actual) {
  const fs::path golden = kGoldenDir / name;
  const char* update = std::getenv("TC_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(kGoldenDir);
    std::ofstream(golden, std::ios::binary) << actual;
    std::printf("golden %s rewritten (%zu bytes): review the diff\n", name.c_str(), actual.size());
    return;
  }
  if (!fs::is_regular_file(golden)) {
    ADD_FAILURE() << "no golden file " << golden << "; make it with TC_UPDATE_GOLDEN=1 and review it";
    return;
  }
  const std::string expected = ReadFile(golden);
  if (expected == actual) return;
  const fs::path actualFile = fs::temp_directory_path() / ("tc_golden_actual_" + name);
  std::ofstream(actualFile, std::ios::binary) << actual;
  const auto want = Lines(expected), got = Lines(actual);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  // Long lines (JSON texts) are shown from a little before their first differing character.
  const std::string& w = line < want.size() ? want[line] : std::string();
  const std::string& g = line < got.size() ? got[line] : std::string();
  size_t column = 0;
  while (column < w.size() && column < g.size() && w[column] == g[column]) ++column;
  const size_t from = column > 80 ? column - 80 : 0;
  auto show = [from](const std::vector<std::string>& v, size_t i) {
    return i < v.size() ? v[i].substr(std::min(from, v[i].size()), 240) : std::string("<end of text>");
  };
  ADD_FAILURE() << "output differs from golden " << name << " (" << expected.size() << " bytes expected, "
                << actual.size() << " got); first difference at line " << line + 1 << ", column " << column + 1
                << "; shown from column " << from + 1 << ":\n  golden: "
                << show(want, line) << "\n  actual: " << show(got, line) << "\nsee: diff -u '" << golden.string()
                << "' '" << actualFile.string()
                << "'\nIf the change is intended, rerun with TC_UPDATE_GOLDEN=1 and review the diff.";
}

// ---------------------------------------------------------------- views

// SQL as one readable block: CR shown as \r (the views' own line breaks are CR LF).
std::string Escaped(const std::string& sql) {
  std::string out;
  for (char c : sql) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

struct SchemaObject {
  std::string type, name, sql;
};

// Every object of the database's schema, by name.
std::map<std::string, SchemaObject> Schema(sqlite3* db) {
  std::map<std::string, SchemaObject> out;
  QueryResult r = RunQuery(db, "SELECT type, name, ifnull(sql,'') FROM sqlite_master");
  EXPECT_EQ(r.error, "");
  for (auto& row : r.rows) out[row[1]] = SchemaObject{row[0], row[1], row[2]};
  return out;
}

std::string Dump(const std::vector<SchemaObject>& objects) {
  std::string out;
  for (const SchemaObject& o : objects) out += "-- " + o.type + " " + o.name + "\n" + Escaped(o.sql) + "\n\n";
  return out;
}

// The rows of a reference table, one line each (values joined by |), sorted.
std::string TableRows(sqlite3* db, const std::string& table) {
  QueryResult r = RunQuery(db, "SELECT * FROM " + SqlIdent(table).sql, "NULL");
  EXPECT_EQ(r.error, "") << table;
  std::vector<std::string> rows;
  for (const auto& values : r.rows) {
    std::string row;
    for (size_t c = 0; c < values.size(); ++c) row += (c ? "|" : "") + (values[c] == "NULL" ? values[c] : Escaped(values[c]));
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  std::string out = "-- rows of " + table + ": " + std::to_string(rows.size()) + "\n";
  for (const auto& row : rows) out += row + "\n";
  return out;
}

// An open timed event runs to today: its views' window ends TODAY in the golden.
std::string WithoutToday(std::string text) {
  const std::string today = " And " + FormatDate("%yyyy%mm%dd", DateNow()) + ")";
  for (size_t at; (at = text.find(today)) != std::string::npos;) text.replace(at, today.size(), " And TODAY)");
  return text;
}

// The view families of the check database in creation order, with the name of their golden file.
struct Family {
  const char* file;
  const ViewFamily& family;
};
const Family kFamilies[] = {
    {"views-reference.txt", ReferenceViews},
    {"views-krv1.txt", KrvViews1},
    {"views-krv2.txt", KrvViews2},
    {"views-krv3.txt", KrvViews3},
    {"views-krv4.txt", KrvViews4},
    {"views-cdg.txt", CdgViews},
    {"views-ndg.txt", NdgViews},
    {"views-ft4dmc.txt", Ft4dmcViews},
    {"views-erc.txt", ErcViews},
    {"views-erc-country.txt", ErcCountryViews},
    {"views-ft8dmc.txt", Ft8dmcViews},
    {"views-ft8dmc2.txt", Ft8dmcViews2},
    {"views-bcs.txt", BcsViews},
    {"views-yb6dxc.txt", Yb6dxcViews},
    {"views-agb.txt", AgbViews},
    {"views-errors.txt", ErrorViews},
};

// The program state checklog has after loading the sample packs for kCall.
void LoadSamplePacks() {
  SiteConfig_Reload(kConf);
  CreateDataRecords();
  Paths->DataDir = (GoldenTestFolder().path / "data").string() + "/";
  Requester_Script(true);
  std::unique_ptr<_userdata_> fresh(CreateUserData());
  *UserData = *fresh;
  UserData->RazE = kCall;
  UserData->ZizIreri = kCall;
  ImportAwardData(0);
}

TEST(Golden, ViewsOfEveryFamily) {
  LoadSamplePacks();
  ASSERT_FALSE(Clubs->AwardPanels.empty()) << "sample packs not imported";
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  sqlite3* db = ProgramState->ldb;
  std::map<std::string, SchemaObject> whole = Schema(db);

  // The log table, its index, the creation counts (reference rows count one
  // statement each) and the rows of the reference tables.
  const CheckDbReport& report = CheckDatabaseReport();
  std::string base = "statements " + std::to_string(report.statements) + ", failures " +
                     std::to_string(report.failures) + ", first error: " + report.firstError + "\n\n";
  std::vector<SchemaObject> baseObjects;
  for (const char* name : {"log", "UniqueQSO", "sqlite_sequence"}) {
    ASSERT_TRUE(whole.count(name)) << name;
    baseObjects.push_back(whole[name]);
    whole.erase(name);
  }
  base += Dump(baseObjects);
  for (const auto& [name, o] : whole)
    if (o.type == "table") base += TableRows(db, name);
  CheckGolden("check-database.txt", base);
  CloseCheckDatabase(true);

  // Each family alone on a fresh database, in creation order: what it adds is its part.
  sqlite3* fam = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &fam), SQLITE_OK);
  CheckDbBuild b;
  b.db = fam;
  b.call = kCall;
  std::set<std::string> seen;
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.file);
    CheckDb_Family(b, f.family);
    std::vector<SchemaObject> part;
    for (const auto& [name, o] : Schema(fam)) {
      if (!seen.insert(name).second) continue;
      // The family must create exactly what the check database holds under that name.
      auto it = whole.find(name);
      if (it == whole.end()) {
        ADD_FAILURE() << name << " is made by the family but is not in the check database";
        continue;
      }
      EXPECT_EQ(o.sql, it->second.sql) << name;
      part.push_back(o);
      whole.erase(it);
    }
    CheckGolden(f.file, WithoutToday(Dump(part)));
  }
  EXPECT_EQ(b.failures, report.failures) << b.firstError;
  sqlite3_close(fam);
  // A family added to the check database needs its golden file here.
  for (const auto& [name, o] : whole) ADD_FAILURE() << o.type << " " << name << " belongs to no family of this test";
}

// ---------------------------------------------------------------- checklog

std::string CheckLogOutput(const std::string& log) {
  const checklogrun::Run r = checklogrun::CheckLog((GoldenTestFolder().path / "data").string(), log, kCall);
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  return r.out;
}

// FNV-1a, 64 bits, as hex.
std::string Digest(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// The log's path and the days and minutes of the run in a text masked.
std::string MaskedRun(std::string text, const std::string& log) {
  for (size_t at; (at = text.find(log)) != std::string::npos;) text.replace(at, log.size(), "LOG");
  static const std::regex checkedOn(R"((Results for LOG on )\d{4}-\d\d-\d\d)");
  static const std::regex checkedAt(R"(( checked for \S+ at )\d{4}-\d\d-\d\d \d\d:\d\d)");
  static const std::regex calculatedAt(R"(( calculated at )\d{4}-\d\d-\d\d)");
  text = std::regex_replace(text, checkedOn, "$1DATE");
  text = std::regex_replace(text, calculatedAt, "$1DATE");
  return std::regex_replace(text, checkedAt, "$1DATE");
}

// The tool's output with what differs per run masked, written again as the tool writes it.
std::string Masked(const std::string& out, const std::string& log) {
  auto j = nlohmann::ordered_json::parse(out, nullptr, false);
  if (j.is_discarded()) return "not JSON:\n" + out;
  for (const char* k : {"import_seconds", "evaluation_seconds", "index_seconds"})
    if (j.contains(k)) j[k] = 0;
  // ERC's thousands of station lists would make the file huge: a long report of
  // ERC is kept as its length and a digest of its text, masked first so that
  // the minute of the run does not change the digest.
  if (j.contains("clubs"))
    for (auto& club : j["clubs"])
      if (club.value("club", "") == "ERC" && club.contains("awards"))
        for (auto& award : club["awards"])
          if (award.contains("text") && award["text"].contains("0") && award["text"]["0"].is_string()) {
            const std::string t = MaskedRun(award["text"]["0"].get<std::string>(), log);
            if (t.size() > 2000) award["text"]["0"] = std::to_string(t.size()) + " bytes, digest " + Digest(t);
          }
  return MaskedRun(j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", log);
}

TEST(Golden, CheckLogOfTheSampleLog) {
  const std::string log = TC_FIXTURES "/sample-log.adi";
  CheckGolden("checklog-sample-log.json", Masked(CheckLogOutput(log), log));
}

TEST(Golden, CheckLogOfAGeneratedLog) {
  const int contacts = 100000;
  const fs::path log = GoldenTestFolder().path / "generated.adi";
  {
    std::ofstream out(log, std::ios::binary);
    loggen::WriteLog(out, contacts);
  }
  CheckGolden("checklog-generated-" + std::to_string(contacts) + ".json", Masked(CheckLogOutput(log.string()), log.string()));
}

}  // namespace
