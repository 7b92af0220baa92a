// QSO analysis benchmarks: DXCC resolution of call signs and locator look-ups
// in zone and state polygons, each beside a plain hash look-up of the same
// keys (the cost floor of any per-contact answer).
//
// The reference data is the large generated set (tools/gen-reference-data:
// the entities of cty.dat with all their prefixes and exact calls, polygons of
// hundreds of vertices), imported as the program imports it. When the tool is
// missing a synthetic set of the same shape is built instead.
#include "catalogue/Catalogue.h"
#include "foundation/DataPackReader.h"
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Length of both g_mixCalls and g_locators, and so the "1M" in the benchmark names at the end;
// change the names along with it.
constexpr size_t kContacts = 1000000;
// Setup keeps drawing until it has this many different calls, so the value must stay well below
// the number of calls the generator can produce, or the loop would not end.
constexpr size_t kDistinct = 100000;

// Filled once by Setup and only read after that, so both halves of a benchmark pair run over
// exactly the same keys.
std::vector<std::string> g_mixCalls, g_distinctCalls, g_locators;

dxcc Entity(const std::string& pfx, const std::string& cq, const std::string& itu, std::vector<add> adds) {
  dxcc d;
  d.pfx = pfx;
  d.cq = cq;
  d.itu = itu;
  d.cont = "EU";
  d.dxcc = pfx;
  d.wae = pfx;
  d.sStr = std::move(adds);
  return d;
}

// Each leading letter is split into 13 pairs of second letters, giving 338 entities such as "AA"
// with the pattern "A[A-B][0-9].*". The digits 2 to 9 add three groups each, 24 more, and the
// final entry brings the total to 363.
void BuildEntities(std::mt19937& rng) {
  std::vector<dxcc> ents;
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char c : letters)
    for (int g = 0; g < 26; g += 2) {
      std::string lo(1, letters[g]), hi(1, letters[g + 1]);
      std::string pfx = std::string(1, c) + lo;
      std::vector<add> adds;
      // About one entity in six gets ten patterns, one per district digit, each with its own
      // zones; the others get one pattern with empty zone fields.
      if (rng() % 6 == 0)  // per-district zone overrides
        for (int d = 0; d <= 9; ++d)
          adds.push_back({std::string(1, c) + "[" + lo + "-" + hi + "]" + std::to_string(d) + ".*",
                          std::to_string(1 + rng() % 40), std::to_string(1 + rng() % 90)});
      else
        adds.push_back({std::string(1, c) + "[" + lo + "-" + hi + "][0-9].*", "", ""});
      ents.push_back(Entity(pfx, std::to_string(1 + rng() % 40), std::to_string(1 + rng() % 90), adds));
    }
  for (char d = '2'; d <= '9'; ++d)
    for (int g = 0; g < 26; g += 9) {
      // Steps of nine give the groups A-I, J-R and S-Z. The std::min stops the last one at index
      // 25, as 18 + 8 would run past the alphabet.
      std::string pfx = std::string(1, d) + letters[g];
      ents.push_back(Entity(pfx, "20", "39",
                            {{std::string(1, d) + "[" + letters[g] + "-" + letters[std::min(g + 8, 25)] + "][0-9].*",
                              "", ""}}));
    }
  ents.push_back(Entity("JW", "40", "18", {}));  // prefix as the whole pattern
  // Descending order puts a longer string ahead of any string it begins with, for instance "AB1"
  // before "AB". The patterns inside each entity are ordered the same way.
  std::sort(ents.begin(), ents.end(), [](const dxcc& a, const dxcc& b) { return a.pfx > b.pfx; });
  for (auto& e : ents)
    std::sort(e.sStr.begin(), e.sStr.end(), [](const add& a, const add& b) { return a.sStr > b.sStr; });
  Clubs->DxccEntities = std::move(ents);
  // Holds the highest valid index, not the count: 363 entities give 362.
  ProgramState->dxcc = static_cast<int64_t>(Clubs->DxccEntities.size()) - 1;
  // The number beside each word here and in the next table is its length plus one, as in QRP with
  // 4; keep to that when adding words.
  Dictionaries->SuffixWords = {{"P", 2}, {"M", 2}, {"MM", 3}, {"QRP", 4}, {"A", 2}, {"AM", 3}};
  Dictionaries->BadSuffixWords = {{"LGT", 4}, {"QRPP", 5}};
}

// One call in five carries a portable or location part.
std::string Portable(std::mt19937& rng, std::string c) {
  // Four of the twenty values change the call and the remaining sixteen leave it as it is. Case 1
  // is the only one that puts its part in front.
  switch (rng() % 20) {
    case 0: c += "/P"; break;
    case 1: c = "EA8/" + c; break;
    case 2: c += "/" + std::to_string(rng() % 10); break;
    case 3: c += "/QRP"; break;
    default: break;
  }
  return c;
}

// Builds two leading characters, a digit and one to three letters, such as "KB7XY", which fits the
// patterns made by BuildEntities. About one call in twelve starts with a digit from 2 to 9.
std::string RandomCall(std::mt19937& rng) {
  static const std::string L = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string c;
  if (rng() % 12 == 0) c += static_cast<char>('2' + rng() % 8);
  else c += L[rng() % 26];
  c += L[rng() % 26];
  c += static_cast<char>('0' + rng() % 10);
  int n = 1 + rng() % 3;
  for (int i = 0; i < n; ++i) c += L[rng() % 26];
  return Portable(rng, c);
}

// Walks the outline once: along lat0, up lon1, back along lat1 and down lon0. Each side emits its
// start but not its end, which the next side supplies, so the result has 4 * perSide points and
// the first is not repeated at the close. The wiggle moves a point by at most 0.3 degrees.
std::vector<coords> Wiggly(double lon0, double lat0, double lon1, double lat1, int perSide) {
  // A rectangle whose sides carry many vertices; shared sides of neighbours
  // get identical vertices because the wiggle depends on the position only.
  auto wig = [](double a, double b) { return 0.3 * std::sin(a * 1.7 + b * 0.9); };
  std::vector<coords> r;
  for (int i = 0; i < perSide; ++i) {
    double x = lon0 + (lon1 - lon0) * i / perSide;
    r.push_back({x, lat0 + wig(x, lat0)});
  }
  for (int i = 0; i < perSide; ++i) {
    double y = lat0 + (lat1 - lat0) * i / perSide;
    r.push_back({lon1 + wig(lon1, y), y});
  }
  for (int i = 0; i < perSide; ++i) {
    double x = lon1 - (lon1 - lon0) * i / perSide;
    r.push_back({x, lat1 + wig(x, lat1)});
  }
  for (int i = 0; i < perSide; ++i) {
    double y = lat1 - (lat1 - lat0) * i / perSide;
    r.push_back({lon0 + wig(lon0, y), y});
  }
  return r;
}

// Replaces the map's content with a cols by rows grid, numbered along the longitude first. With 8
// by 5 cells and keyBase 1 the keys run from "01" to "40", each cell 45 by 36 degrees.
void Tile(std::unordered_map<std::string, zones>& map, int cols, int rows, double lonA, double lonB, double latA,
          double latB, int perSide, int keyBase) {
  map.clear();
  int k = keyBase;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      double lon0 = lonA + (lonB - lonA) * x / cols, lon1 = lonA + (lonB - lonA) * (x + 1) / cols;
      double lat0 = latA + (latB - latA) * y / rows, lat1 = latA + (latB - latA) * (y + 1) / rows;
      char key[8];
      // The modulo keeps keys to two digits, so they fit the buffer. It also means that a grid of
      // more than 100 cells would reuse keys and overwrite earlier polygons.
      snprintf(key, sizeof key, "%02d", k++ % 100);
      map[key].poly = Wiggly(lon0, lat0, lon1, lat1, perSide);
    }
}

// Imports zones.zBin and krvmdb2.zBin of the large generated set; false when unavailable.
bool ImportLargeSet() {
  namespace fs = std::filesystem;
  // The process id keeps the directories of simultaneous runs apart.
  fs::path dir = fs::temp_directory_path() / ("tc_bench_qso_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string cmd = std::string("'") + TC_TOOLS_DIR + "/gen-reference-data' '" + dir.string() + "' >/dev/null 2>&1";
  bool ok = std::system(cmd.c_str()) == 0;
  for (const char* p : {"zones.zBin", "krvmdb2.zBin"}) {
    // A failed tool run leaves the reader null, so one check covers both a missing generator and a
    // pack that cannot be opened.
    zBinReader* r = ok ? zBin_Open((dir / p).string(), DataPackPassword()) : nullptr;
    if (!r) {
      ok = false;
      break;
    }
    if (std::string(p) == "zones.zBin")
      ImportZonesPack(r, 0);
    else
      ImportMemberPack(r, 0);
    zBin_Close(r);
  }
  std::error_code ec;
  // The error_code overload does not throw on a file system error, so a failed clean-up does not
  // stop the benchmarks.
  fs::remove_all(dir, ec);
  // Packs that open but leave no entities or no CQ zones also count as failure, which sends Setup
  // to the synthetic set.
  return ok && !Clubs->DxccEntities.empty() && !Dictionaries->CqZones.empty();
}

// Calls built from the entities' own prefixes, as a log would hold them.
std::vector<std::string> PrefixStems() {
  // Takes patterns ending in ".*" and cuts that tail off, so "VE3.*" gives "VE3". Entries without
  // the tail are left out, as is a bare ".*", which would give an empty stem.
  std::vector<std::string> stems;
  for (const dxcc& e : Clubs->DxccEntities)
    for (const add& a : e.sStr)
      if (a.sStr.size() > 2 && a.sStr.ends_with(".*")) stems.push_back(a.sStr.substr(0, a.sStr.size() - 2));
  return stems;
}

std::string StemCall(std::mt19937& rng, const std::vector<std::string>& stems) {
  static const std::string L = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Also guards the next line, where an empty list would mean a modulo by zero.
  if (stems.empty()) return RandomCall(rng);
  std::string c = stems[rng() % stems.size()];
  // A stem without a digit gets one before the letters: "DL" may become "DL4" and then "DL4ABC".
  if (c.find_first_of("0123456789") == std::string::npos) c += static_cast<char>('0' + rng() % 10);
  for (int n = 1 + rng() % 3; n > 0; --n) c += L[rng() % 26];
  return Portable(rng, c);
}

bool g_largeSet = false;

// Each benchmark calls this first, and the library may enter a benchmark function several times,
// hence the guard. The fixed seed repeats the same sequence of draws; adding or removing a draw
// shifts everything generated after it.
void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  CreateDataRecords();
  std::mt19937 rng(42);
  g_largeSet = ImportLargeSet();
  if (!g_largeSet) {
    // Called again because ImportLargeSet may have imported the first pack before failing on the
    // second.
    CreateDataRecords();
    BuildEntities(rng);
    // Dated exceptions for a few thousand calls.
    for (int i = 0; i < 3000; ++i) {
      ses s;
      s.pfx = "ZZ";
      s.cq = "5";
      s.itu = "8";
      s.from = "20000101";
      // The key is the whole call, including a portable part. A call drawn twice collects two
      // entries instead of replacing the first.
      Dictionaries->DxccPrefixes[RandomCall(rng)].sStr.push_back(s);
    }
    Tile(Dictionaries->CqZones, 8, 5, -180, 180, -90, 90, 60, 1);
    Tile(Dictionaries->ItuZones, 15, 6, -180, 180, -90, 90, 40, 1);
    Tile(Dictionaries->UsStates, 10, 5, -125, -65, 25, 50, 40, 1);
  }
  // Must follow the filling of the records and precede the first look-up, so that no answer rests
  // on earlier data.
  QsoAnalysis_ReferenceDataChanged();
  std::vector<std::string> stems = PrefixStems();

  // A log's mix: 20,000 stations, a few worked very often (Zipf-like).
  std::vector<std::string> pool(20000);
  for (auto& c : pool) c = StemCall(rng, stems);
  std::vector<double> weights(pool.size());
  // Station 0 is drawn twice as often as station 1 and ten times as often as station 9. With
  // 20,000 stations the weights sum to about 10.5, so station 0 alone gets roughly 95,000 of the
  // million contacts.
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = 1.0 / (1 + i);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  g_mixCalls.reserve(kContacts);
  for (size_t i = 0; i < kContacts; ++i) g_mixCalls.push_back(pool[pick(rng)]);
  std::unordered_map<std::string, int> seen;
  while (g_distinctCalls.size() < kDistinct) {
    std::string c = StemCall(rng, stems);
    if (seen.emplace(c, 0).second) g_distinctCalls.push_back(c);
  }
  // Locators: 4- and 6-character, biased to populated squares, heavily repeated.
  std::vector<std::string> locPool(30000);
  for (auto& l : locPool) {
    // The first two letters run from A to R, the optional last two from A to X. Braces evaluate
    // their elements from left to right, which keeps the order of the random draws fixed.
    l = {char('A' + rng() % 18), char('A' + rng() % 18), char('0' + rng() % 10), char('0' + rng() % 10)};
    if (rng() % 2) l += {char('A' + rng() % 24), char('A' + rng() % 24)};
  }
  g_locators.reserve(kContacts);
  for (size_t i = 0; i < kContacts; ++i) g_locators.push_back(locPool[pick(rng) % locPool.size()]);
}

struct Answer {
  std::string pfx, cq, itu;
};

// Calls that do not resolve are stored too, so LookupAll finds every key. The date is the one
// ResolveAll uses, so the answers match.
std::unordered_map<std::string, Answer> AnswerTable(const std::vector<std::string>& calls) {
  std::unordered_map<std::string, Answer> t;
  for (const auto& c : calls) {
    ses r;
    ResolveDxcc(r, c, "20240101");
    t[c] = {r.pfx, r.cq, r.itu};
  }
  return t;
}

// With cold set, each iteration starts without earlier answers; otherwise they stay in place from
// one iteration to the next. The reset and the index build fall between PauseTiming and
// ResumeTiming and are not counted.
void ResolveAll(benchmark::State& state, const std::vector<std::string>& calls, bool cold) {
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      QsoAnalysis_ReferenceDataChanged();  // every call resolved from scratch once
      ses warm;
      ResolveDxcc(warm, "", "20240101");  // the index itself is built once per data set, not per call
      state.ResumeTiming();
    }
    size_t found = 0;
    for (const auto& c : calls) {
      ses r;
      found += ResolveDxcc(r, c, "20240101");
      // Keeps the optimiser from dropping a result that nothing else reads.
      benchmark::DoNotOptimize(r.cq.data());
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * calls.size());
}

void LookupAll(benchmark::State& state, const std::vector<std::string>& calls) {
  // Built before the timed loop, so the cost of resolving does not enter the base figure.
  auto table = AnswerTable(calls);
  for (auto _ : state) {
    size_t found = 0;
    for (const auto& c : calls) {
      auto it = table.find(c);
      if (it != table.end()) {
        // Copies the answer into a fresh record, so that the base also pays for delivering the
        // strings and not just for finding them.
        ses r;
        r.pfx = it->second.pfx;
        r.cq = it->second.cq;
        r.itu = it->second.itu;
        ++found;
        benchmark::DoNotOptimize(r.cq.data());
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * calls.size());
}

void BM_DxccMix_ours(benchmark::State& s) {
  Setup();
  s.SetLabel(g_largeSet ? "large generated set" : "synthetic set");
  ResolveAll(s, g_mixCalls, false);
}
void BM_DxccMix_base(benchmark::State& s) { Setup(); LookupAll(s, g_mixCalls); }
// Cold, because a second pass over the same list would otherwise meet calls that were already
// answered.
void BM_DxccDistinct_ours(benchmark::State& s) { Setup(); ResolveAll(s, g_distinctCalls, true); }
void BM_DxccDistinct_base(benchmark::State& s) { Setup(); LookupAll(s, g_distinctCalls); }

struct ZoneAnswer {
  std::string cq, itu, state;
};

void BM_LocatorZones_ours(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& l : g_locators) {
      std::string cq = FindCqZoneOfPoint(l), itu = FindItuZoneOfPoint(l), st = FindUsStateOfPoint(l);
      // Summing the lengths makes use of all three results, so none of the look-ups can be
      // optimised away.
      n += cq.size() + itu.size() + st.size();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * g_locators.size());
}

void BM_LocatorZones_base(benchmark::State& state) {
  Setup();
  std::unordered_map<std::string, ZoneAnswer> table;
  // Each distinct locator is computed once, outside the timing. Since every locator gets an entry
  // here, the loop below can dereference find() without a check.
  for (const auto& l : g_locators)
    if (!table.count(l)) table[l] = {FindCqZoneOfPoint(l), FindItuZoneOfPoint(l), FindUsStateOfPoint(l)};
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& l : g_locators) {
      const ZoneAnswer& a = table.find(l)->second;
      std::string cq = a.cq, itu = a.itu, st = a.state;
      n += cq.size() + itu.size() + st.size();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * g_locators.size());
}

// The nine-sample square functions the pipeline calls per contact.
void BM_GridSquares_ours(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& l : g_locators) n += DeriveCqZoneFromGrid(l, "DL").size() + IsGridInItuZone(l, "28");
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * g_locators.size());
}

void BM_GridSquares_base(benchmark::State& state) {
  Setup();
  std::unordered_map<std::string, std::pair<std::string, int64_t>> table;
  for (const auto& l : g_locators)
    if (!table.count(l)) table[l] = {DeriveCqZoneFromGrid(l, "DL"), IsGridInItuZone(l, "28")};
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& l : g_locators) {
      const auto& a = table.find(l)->second;
      // The temporary string is deliberate work: it gives the base a string copy per contact, as a
      // look-up returning its own string would need.
      n += std::string(a.first).size() + a.second;
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * g_locators.size());
}

}  // namespace

// The "/ours" and "/base" names pair each benchmark with its floor and are what a command-line
// filter matches. UseRealTime bases the iteration count and the item rates on wall-clock time.
BENCHMARK(BM_DxccMix_ours)->Name("DxccResolveMix1M/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxccMix_base)->Name("DxccResolveMix1M/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxccDistinct_ours)->Name("DxccResolveDistinct100k/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxccDistinct_base)->Name("DxccResolveDistinct100k/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocatorZones_ours)->Name("LocatorZonesStates1M/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocatorZones_base)->Name("LocatorZonesStates1M/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridSquares_ours)->Name("GridSquareNinePoint1M/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridSquares_base)->Name("GridSquareNinePoint1M/base")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
