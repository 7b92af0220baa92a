// Import of the large reference data set (build/tools/gen-reference-data):
// "ours" is the whole import from the three packs into the global records,
// "base" only parses the same JSON (nlohmann, as a document) and XML (expat)
// texts, already extracted. The check of the three packs that every start and
// every download runs: "ours" is the whole check (every entry's CRC-32 and
// each required entry parsing), "base" the CRC-32 walk alone.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"
#include "core/DataPackKinds.h"
#include "foundation/DataPackReader.h"
#include "core/GlobalRecords.h"

namespace fs = std::filesystem;

namespace {

// Building the object prepares everything the benchmarks share: it generates the packs, points the
// data folder at them and keeps the extracted texts. ok turns true only after all three packs have
// opened, so a generator that exits nonzero or a pack that does not open leaves it false, and the
// benchmarks then skip with an error.
struct LargeSet {
  fs::path root = fs::temp_directory_path() / ("tc_bench_catalogue_" + std::to_string(::getpid()));
  std::vector<std::string> json, xml;  // every entry's text, for the base
  bool ok = false;
  LargeSet() {
    fs::remove_all(root);
    fs::create_directories(root / "packs");
    // Both paths stand in single quotes so that a space in either survives the shell.
    std::string cmd = std::string("'") + TC_TOOLS_DIR + "/gen-reference-data' '" + (root / "packs").string() + "'";
    if (std::system(cmd.c_str()) != 0) return;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    CreateDataRecords();
    for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"}) {
      fs::copy_file(root / "packs" / p, Paths->DataDir + p, fs::copy_options::overwrite_existing);
      zBinReader* r = zBin_Open(Paths->DataDir + p, DataPackPassword());
      if (!r) return;
      // Entries are numbered from 1, so the count itself is the last valid index.
      for (int64_t i = 1; i <= zBin_Count(r); ++i) {
        std::string name = zBin_EntryName(r, i);
        auto block = zBin_ExtractToMemory(r, i);
        if (!block) continue;
        // The size test asks for at least one character before the extension: "a.json" (6) passes,
        // ".json" alone (5) does not. No name ends in both extensions, so the block is moved from
        // at most once.
        if (name.size() > 5 && name.ends_with(".json")) json.push_back(std::move(*block));
        if (name.size() > 4 && name.ends_with(".xml")) xml.push_back(std::move(*block));
      }
      zBin_Close(r);
    }
    ok = true;
  }
  ~LargeSet() {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, which would end the process
    // in a destructor.
    fs::remove_all(root, ec);
  }
};

LargeSet& Set() {
  // Built on the first call and destroyed at exit. The benchmarks call Set() ahead of their timing
  // loops, so generating and extracting the data is not measured.
  static LargeSet set;
  return set;
}

void BM_ImportOurs(benchmark::State& state) {
  if (!Set().ok) {
    state.SkipWithError("large data set not generated");
    return;
  }
  for (auto _ : state) {
    ImportAwardData(0);
    benchmark::DoNotOptimize(Clubs->MembersCdg.size());
  }
  state.counters["members_cdg"] = static_cast<double>(Clubs->MembersCdg.size());
  state.counters["entities"] = static_cast<double>(Clubs->DxccEntities.size());
}

void BM_ImportBase(benchmark::State& state) {
  if (!Set().ok) {
    state.SkipWithError("large data set not generated");
    return;
  }
  for (auto _ : state) {
    for (const std::string& text : Set().json) {
      // With exceptions off, malformed text gives a discarded value instead of ending the run.
      auto doc = nlohmann::json::parse(text, nullptr, false);
      benchmark::DoNotOptimize(doc.size());
    }
    for (const std::string& text : Set().xml) {
      XML_Parser p = XML_ParserCreate("UTF-8");
      // The last argument marks the text as the whole document. No handlers are set, so only
      // expat's own parsing is timed.
      XML_Parse(p, text.data(), static_cast<int>(text.size()), 1);
      XML_ParserFree(p);
    }
  }
}

constexpr std::pair<const char*, const char*> kPacks[] = {
    {"awdn", "awdn.zBin"}, {"zones", "zones.zBin"}, {"krvmdb2", "krvmdb2.zBin"}};

template <class Check>
void CheckPacks(benchmark::State& state, Check check) {
  if (!Set().ok) {
    state.SkipWithError("large data set not generated");
    return;
  }
  // Lives outside the loop so that its memory can be reused across packs and iterations.
  std::string buffer;
  for (auto _ : state)
    for (const auto& [kind, file] : kPacks) {
      // Opened anew for each check, so both variants carry the cost of opening.
      zBinReader* r = zBin_Open(Paths->DataDir + file, DataPackPassword());
      if (!r || !check(r, kind, buffer)) state.SkipWithError("a pack is not whole");
      zBin_Close(r);
    }
}

void BM_PackCheckOurs(benchmark::State& state) {
  CheckPacks(state, [](zBinReader* r, const char* kind, std::string& buffer) { return DataPackWhole(r, kind, buffer); });
}
void BM_PackCheckBase(benchmark::State& state) {
  CheckPacks(state, [](zBinReader* r, const char*, std::string& buffer) { return zBin_AllEntriesIntact(r, buffer); });
}

}  // namespace

BENCHMARK(BM_ImportOurs)->Name("catalogue_import/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportBase)->Name("catalogue_import/base")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackCheckOurs)->Name("pack_check/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackCheckBase)->Name("pack_check/base")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
