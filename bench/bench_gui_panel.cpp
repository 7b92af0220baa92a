// The result panel of ERC with every award reached and newly worked (its
// largest case: about 2,575 awards, each starring its parents), built on the
// main window; base: the time the window may stay busy (200 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "controls/TabBar.h"
#include "controls/WindowAnchors.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/GuiRecords.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "ui/MainWindow.h"
#include "ui/ResultPanel.h"
#include "ui/Windows.h"

namespace {

void SetupWindow() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto home = std::filesystem::temp_directory_path() / ("tc_bench_panel_" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  const char* conf = std::getenv("TROPHYCHECK_CONF");
  SiteConfig_Reload(conf ? conf : "");
  CreateDataRecords();
  SetDpiScale(1.0);
  GuiMetrics = CreateGuiMetrics();
  Fonts = CreateFontSet();
  TabBar_Initialize();
  Resize_Init();
  BuildMainWindow();
}

// Empties what a build filled, as opening the next log does, and fills ERC's row anew.
void ResetPanel() {
  for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g) TabBar_ClearItems(g);
  for (auto& t : CurrentLogSource->TabStates) t.clear();
  UserData->Awards.clear();
  Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(2585));
  for (int k = 10; k < 2585; ++k) {
    panel& p = Clubs->AwardPanels[Club_ERC][k];
    p.award = "ERC" + std::to_string(k);
    p.award1 = p.award + "!";
    p.score = 1;
    p.Status["1"] = 1;
    p.Status["2"] = 1;
  }
  while (WindowEvent()) {
  }
}

void ErcPanelOurs(benchmark::State& state) {
  SetupWindow();
  UserData->krvcdg = Club_ERC;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPanel();
    state.ResumeTiming();
    BuildResultPanel();
  }
}

void ErcPanelBase(benchmark::State& state) {
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

BENCHMARK(ErcPanelOurs)->Name("ErcResultPanelAllReached/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ErcPanelBase)->Name("ErcResultPanelAllReached/base")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
