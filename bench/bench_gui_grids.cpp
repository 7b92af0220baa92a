// The grid statistics worker drawing both regional maps and all eight world
// maps from the real base maps at scale 1, with 5,000 worked squares per world
// award. Base: the same boxes drawn the plain way, every map a full copy of its
// base map and every full-size world map kept as it is. Both report the peak
// of the process's resident memory above its level before the run (peak_MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "ui/GridMaps.h"
#include "ui/Images.h"

namespace {

constexpr int kWorldWorked = 5000;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* conf = std::getenv("TROPHYCHECK_CONF");
  SiteConfig_Reload(conf ? conf : "");
  CreateDataRecords();
  SetDpiScale(1.0);
  for (auto [name, picture] : {std::pair{"RGSPA", "RGSPA"}, {"WUGSA", "USGS"}, {"WGA", "WGA"}}) {
    const std::string_view png = EmbeddedPictureData(picture);
    const int image = CatchImage(Gui_Any, png.data(), png.size());
    Dictionaries->ImageNumbers[name] = ImageNumber{image, image};
  }
  auto square = [](char lon, char lat, int i) {
    return std::string{lon, lat, char('0' + i / 10), char('0' + i % 10)};
  };
  // Reference lists over the fields each map shows; every other square worked.
  int n = 0;
  for (char lon : std::string("KLMNOPQRA"))
    for (char lat : std::string("NOPQ"))
      for (int i = 0; i < 100; ++i) {
        Dictionaries->RuLocators[square(lon, lat, i)] = "";
        if (++n % 2) Dictionaries->WorkedRuGrids[square(lon, lat, i)] = "";
      }
  for (char lon : std::string("BCDEF"))
    for (char lat : std::string("KLMNOP"))
      for (int i = 0; i < 100; ++i) {
        Dictionaries->UsLocators[square(lon, lat, i)] = "";
        if (++n % 2) Dictionaries->WorkedUsGrids[square(lon, lat, i)] = "";
      }
  for (size_t m = 0; m < 8; ++m)
    for (int k = 0; k < kWorldWorked; ++k) {
      const int s = int((k * 7919 + int(m) * 131) % (18 * 18 * 100));
      Dictionaries->WorkedGrids[m][square(char('A' + s / 1800), char('A' + s / 100 % 18), s % 100)] = "";
    }
}

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// Runs work while a sampler notes the highest resident size; returns the peak above the start in MB.
template <class F>
double PeakMegabytes(F&& work) {
  const int64_t start = ResidentBytes();
  std::atomic<bool> running{true};
  std::atomic<int64_t> peak{start};
  std::thread sampler([&] {
    while (running) {
      peak = std::max<int64_t>(peak, ResidentBytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  work();
  running = false;
  sampler.join();
  peak = std::max<int64_t>(peak, ResidentBytes());
  return double(peak - start) / (1024.0 * 1024.0);
}

void FreeMaps() {
  ForgetGridMapImages();
  while (WindowEvent()) {
  }
}

void GridWorkerOurs(benchmark::State& state) {
  Setup();
  double peak = 0;
  for (auto _ : state) {
    peak = std::max(peak, PeakMegabytes([] {
      std::thread worker([] { GridStatisticsThread(0); });
      worker.join();
    }));
    state.PauseTiming();
    FreeMaps();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
}

void PlainRegional(const char* award, int image, const TextMap& reference, const TextMap& worked) {
  const int base = int(ImageByName(award).Image);
  const int w = ImageWidth(base), h = ImageHeight(base);
  CopyImage(base, image);
  if (!StartDrawing(ImageOutput(image))) return;
  DrawingMode(DrawingMode_AlphaBlend);
  for (const auto& [square, unused] : reference)
    DrawRegionalGridSquare(square, worked.count(square) ? RGBA(0, 128, 0, 92) : RGBA(255, 0, 0, 24), award);
  StopDrawing();
  ResizeImage(image, w / 10, h / 5);
}

void GridWorkerBase(benchmark::State& state) {
  Setup();
  double peak = 0;
  for (auto _ : state) {
    peak = std::max(peak, PeakMegabytes([] {
      std::thread worker([] {
        PlainRegional("RGSPA", 20, Dictionaries->RuLocators, Dictionaries->WorkedRuGrids);
        PlainRegional("WUGSA", 18, Dictionaries->UsLocators, Dictionaries->WorkedUsGrids);
        const int base = int(ImageByName("WGA").Image);
        for (int m = 0; m < 8; ++m) {
          const int k = m == 0 ? 0 : 2 + 2 * m;
          CopyImage(base, k);
          if (!StartDrawing(ImageOutput(k))) continue;
          DrawingMode(DrawingMode_AlphaBlend);
          for (const auto& [square, unused] : Dictionaries->WorkedGrids[size_t(m)])
            DrawWorldGridSquare(square, RGBA(0, 128, 0, 192));
          StopDrawing();
          CopyImage(k, k + 1);
          ResizeImage(k + 1, ImageWidth(k) / 2, ImageHeight(k) / 2);
        }
      });
      worker.join();
    }));
    state.PauseTiming();
    FreeMaps();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
}

}  // namespace

BENCHMARK(GridWorkerOurs)->Name("GridWorker/ours")->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GridWorkerBase)->Name("GridWorker/base")->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
