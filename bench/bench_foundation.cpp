/*
 * Times data pack extraction, formatting, text appending, column building and memory search, each
 * as an "ours" and a "base" benchmark doing comparable work, the base with zlib or the standard
 * library. The pack and the search text are built once, on first use, and fetched before the
 * timing loops, so their construction is not measured. Both extraction benchmarks share one
 * fixture: ours opens the pack file, while the base inflates zlib streams of the same contents
 * from memory. The pack file stays on disk until an exit handler removes it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tools/DataPackWriter.h"
#include "foundation/FastData.h"
#include "foundation/FastString.h"
#include "foundation/SiteConfig.h"
#include "foundation/Format.h"
#include "foundation/DataPackReader.h"

namespace {

// ---- Data pack: extracting every entry against plain inflate of the same streams.

struct PackFixture {
  std::string path;
  // Runs parallel to sizes: packed[i] inflates to sizes[i] bytes, which is the output buffer the
  // base needs.
  std::vector<std::string> packed;  // the entries' zlib streams
  std::vector<size_t> sizes;
  std::string password;
  size_t fileSize = 0;
};

// The pack is 20 MB: it goes with the process.
std::string g_packPath;
// atexit takes a plain function without arguments, hence the global path. That string is
// constructed before main and the handler registered later, so the handler runs before the string
// is destroyed.
void RemovePack() {
  std::error_code ec;
  std::filesystem::remove(g_packPath, ec);
}

// Member-list-like JSON: repetitive keys, varying values.
std::string MemberJson(std::mt19937& gen, size_t bytes) {
  static const char* names[] = {"Anna", "Bernd", "Carla", "Dieter", "Eva", "Frank", "Gisela", "Hans"};
  std::string s = "[";
  char line[256];
  // The length is tested before each record, so the text passes the requested size by up to one
  // record and the closing characters.
  while (s.size() < bytes) {
    int n = std::snprintf(line, sizeof(line),
                          "{\"nr\":\"%u\",\"call\":\"DL%u%c%c%c\",\"name\":\"%s %c.\",\"email\":\"x%08x@example.org\","
                          "\"dxcc\":\"%u\",\"cont\":\"EU\",\"enddate\":\"20%02u%02u%02u\"},\n",
                          static_cast<unsigned>(gen() % 99999), static_cast<unsigned>(gen() % 10),
                          'A' + static_cast<char>(gen() % 26), 'A' + static_cast<char>(gen() % 26),
                          'A' + static_cast<char>(gen() % 26), names[gen() % 8], 'A' + static_cast<char>(gen() % 26),
                          static_cast<unsigned>(gen()), static_cast<unsigned>(gen() % 340),
                          static_cast<unsigned>(gen() % 40), static_cast<unsigned>(1 + gen() % 12),
                          static_cast<unsigned>(1 + gen() % 28));
    // snprintf returns the length the full text needs. A record takes about 130 characters at
    // most, well within the 256, so n is also what was written.
    s.append(line, static_cast<size_t>(n));
  }
  // Each record ends in a comma, which JSON does not allow before the bracket; the empty object
  // gives the last comma an element to precede.
  s += "{}]";
  return s;
}

const PackFixture& Pack() {
  static PackFixture f = [] {
    PackFixture p;
    zBinWriteKey key;
    key.password = zBin_SitePassword();
    // Password, filler and IV are used together or not at all: if either of the latter cannot be
    // had, the password is dropped too. The fixture keeps the resulting password because the
    // reader must open the pack with the one it was written with.
    if (!key.password.empty() && (!zBin_SiteFiller(key.filler) || !zBin_SiteIv(key.iv))) key.password.clear();
    p.password = key.password;
    // The fixed seed lets one binary generate the same members on every run.
    std::mt19937 gen(1);
    std::vector<zBinWriteEntry> entries;
    size_t total = 0;
    // total counts compressed bytes plus one record size per entry, so the loop adds lists of
    // about 4 MiB of JSON until the packed data, not the JSON, reaches 20 MiB.
    for (int i = 0; total < 20u * 1024 * 1024; ++i) {
      zBinWriteEntry e;
      e.name = "list" + std::to_string(i) + ".json";
      e.content = MemberJson(gen, 4u * 1024 * 1024);
      p.packed.push_back(zBinWrite_Compress(e.content));
      // The size has to be taken before the entry is moved into the list below.
      p.sizes.push_back(e.content.size());
      total += p.packed.back().size() + zBin_RecordSize;
      entries.push_back(std::move(e));
    }
    std::string bytes = zBinWrite_Pack(entries, key);
    p.fileSize = bytes.size();
    p.path = (std::filesystem::temp_directory_path() /
              ("tc_bench_foundation." + std::to_string(getpid()) + ".zBin")).string();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // written out before a reader opens it.
    std::ofstream(p.path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    g_packPath = p.path;
    std::atexit(RemovePack);
    return p;
  }();
  return f;
}

void BM_PackExtractAll_Ours(benchmark::State& state) {
  const PackFixture& p = Pack();
  for (auto _ : state) {
    zBinReader* r = zBin_Open(p.path, p.password);
    if (!r) {
      state.SkipWithError("pack does not open");
      return;
    }
    for (int64_t i = 1; i <= zBin_Count(r); ++i) {
      auto data = zBin_ExtractToMemory(r, i);
      // No return here, so the reader is still closed below.
      if (!data) state.SkipWithError("extraction failed");
      benchmark::DoNotOptimize(data);
    }
    zBin_Close(r);
  }
  // Decimal megabytes: 20 MiB shows as about 20.97.
  state.counters["pack_MB"] = static_cast<double>(p.fileSize) / 1e6;
}
BENCHMARK(BM_PackExtractAll_Ours)->Name("PackExtractAll/ours")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackExtractAll_Base(benchmark::State& state) {
  const PackFixture& p = Pack();
  for (auto _ : state) {
    for (size_t i = 0; i < p.packed.size(); ++i) {
      // new without an initialiser leaves the bytes unset; std::make_unique would zero them first
      // and add that to the base time.
      std::unique_ptr<uint8_t[]> out(new uint8_t[p.sizes[i]]);
      // Passes the buffer's capacity in and receives the inflated length, so it is set anew for
      // each entry.
      uLongf n = p.sizes[i];
      uncompress(out.get(), &n, reinterpret_cast<const Bytef*>(p.packed[i].data()), p.packed[i].size());
      benchmark::DoNotOptimize(out.get());
    }
  }
}
BENCHMARK(BM_PackExtractAll_Base)->Name("PackExtractAll/base")->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Formatting against snprintf.

void BM_Format_Ours(benchmark::State& state) {
  for (auto _ : state) {
    // Here %l takes the integers and %.2d the fractional value, where the base uses %d and %.2f.
    std::string s = sprintf_Format("%s reached %l of %l awards (%.2d%%) at %-8s|%04X", "DL9QXZ", int32_t(37),
                                   int32_t(120), 30.83, "JO62QM", uint16_t(42));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Format_Ours)->Name("Format/ours");

void BM_Format_Base(benchmark::State& state) {
  for (auto _ : state) {
    char buf[256];
    // Gives "DL9QXZ reached 37 of 120 awards (30.83%) at JO62QM  |002A": the locator is padded to
    // eight characters and 42 is written as four hex digits.
    int n = std::snprintf(buf, sizeof(buf), "%s reached %d of %d awards (%.2f%%) at %-8s|%04X", "DL9QXZ", 37, 120,
                          30.83, "JO62QM", 42u);
    std::string s(buf, static_cast<size_t>(n));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Format_Base)->Name("Format/base");

// ---- Text buffers: a listing of 10000 lines.

constexpr int kLines = 10000;

void BM_TextAppend_Ours(benchmark::State& state) {
  for (auto _ : state) {
    FastStringBuffer b = FastString_New("");
    for (int i = 0; i < kLines; ++i) {
      FastString_Append(b, "DL9QXZ 2024-05-01 14:07 ");
      FastString_Append(b, "FT8 20m JO62QM\n");
    }
    benchmark::DoNotOptimize(FastString_Get(b));
  }
}
BENCHMARK(BM_TextAppend_Ours)->Name("TextAppend/ours")->Unit(benchmark::kMicrosecond);

void BM_TextAppend_Base(benchmark::State& state) {
  for (auto _ : state) {
    // Nothing is reserved, so the string's own growth to 390000 characters (10000 lines of 39) is
    // part of the time.
    std::string s;
    for (int i = 0; i < kLines; ++i) {
      s += "DL9QXZ 2024-05-01 14:07 ";
      s += "FT8 20m JO62QM\n";
    }
    benchmark::DoNotOptimize(std::string(s));
  }
}
BENCHMARK(BM_TextAppend_Base)->Name("TextAppend/base")->Unit(benchmark::kMicrosecond);

void BM_TextColumns_Ours(benchmark::State& state) {
  for (auto _ : state) {
    FastStringBuffer b = FastString_New("");
    for (int i = 0; i < kLines; ++i)
      FastString_AppendColumns(b, {{"DL9QXZ", 12}, {"2024-05-01", 11}, {"FT8", 6}, {"20m", 5}, {"JO62QM\n", 0}});
    benchmark::DoNotOptimize(FastString_Get(b));
  }
}
BENCHMARK(BM_TextColumns_Ours)->Name("TextColumns/ours")->Unit(benchmark::kMicrosecond);

void BM_TextColumns_Base(benchmark::State& state) {
  // Cuts the field to w characters, then pads it with spaces to exactly w: "FT8" at 6 gains three.
  // A field of w or more characters leaves no gap before the next.
  auto col = [](std::string& s, std::string_view t, size_t w) {
    std::string c(t.substr(0, w));
    c.resize(w, ' ');
    s += c;
  };
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < kLines; ++i) {
      col(s, "DL9QXZ", 12);
      col(s, "2024-05-01", 11);
      col(s, "FT8", 6);
      col(s, "20m", 5);
      // The last field goes in unpadded, the counterpart of width 0 in the other variant.
      s += "JO62QM\n";
    }
    benchmark::DoNotOptimize(std::string(s));
  }
}
BENCHMARK(BM_TextColumns_Base)->Name("TextColumns/base")->Unit(benchmark::kMicrosecond);

// ---- Memory search: a tag near the end of an ADIF-like record block.

const std::string& Haystack() {
  // The tag stands only at the very end, behind at least 64 KiB, so a search has to pass
  // everything. The other tags also start with "<" but none with "<E", giving many one-character
  // matches that fail on the second.
  static const std::string h = [] {
    std::string s;
    while (s.size() < 64 * 1024) s += "<CALL:6>DL9QXZ <QSO_DATE:8>20240501 <TIME_ON:4>1407 <BAND:3>20m <MODE:3>FT8 ";
    return s + "<EOR>";
  }();
  return h;
}

void BM_MemorySearch_Ours(benchmark::State& state) {
  const std::string& h = Haystack();
  for (auto _ : state)
    benchmark::DoNotOptimize(FastData_FindMemory(h.data(), static_cast<int64_t>(h.size()), "<EOR>", 5, 0));
}
BENCHMARK(BM_MemorySearch_Ours)->Name("MemorySearch/ours")->Unit(benchmark::kMicrosecond);

void BM_MemorySearch_Base(benchmark::State& state) {
  const std::string& h = Haystack();
  // The view copies nothing, so the search alone is timed.
  for (auto _ : state) benchmark::DoNotOptimize(std::string_view(h).find("<EOR>"));
}
BENCHMARK(BM_MemorySearch_Base)->Name("MemorySearch/base")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
