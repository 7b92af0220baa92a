// Windows that build many gadgets at once: the award deselection window with a
// table of ERC's size beside the platform's bare creation of as many boxes.
#include <benchmark/benchmark.h>

#include "core/GlobalRecords.h"
#include "core/gui/GuiRecords.h"
#include "platform/gui/Gui.h"
#include "ui/AwardActions.h"

namespace {

constexpr int kAwards = 2510;  // ERC: indexes 10 to 2509 get a box

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  CreateDataRecords();
  GuiMetrics = CreateGuiMetrics();
  Fonts = CreateFontSet();
  OpenWindow(Window_Main, 0, 0, 300, 100, "bench");
  Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(kAwards));
  for (int club = 0; club < ClubCount; ++club)
    for (int i = 0; i < (club == Club_ERC ? kAwards : 140); ++i)
      Clubs->AwardPanels[club][i].award = "A" + std::to_string(100000 + i);
}

// Ours: the whole window, every tab filled, shown.
void DeselectionOurs(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    BuildDeselectAwardsWindow();
    while (WindowEvent() != Event_None) {
    }
    state.PauseTiming();
    CloseWindow(Window_AwardFilter);
    state.ResumeTiming();
  }
}

// Base: as many bare check boxes in a hidden window, nothing else.
void DeselectionBase(benchmark::State& state) {
  Setup();
  int boxes = 0;
  for (const auto& club : Clubs->AwardPanels)
    for (size_t i = 10; i < club.size(); ++i) boxes += !club[i].award.empty();
  for (auto _ : state) {
    OpenWindow(Window_AwardFilter, 0, 0, 600, 600, "base", WindowFlag_Invisible);
    for (int n = 0; n < boxes; ++n) CheckBoxGadget(Gui_Any, 5 + n / 30 * 100, 5 + n % 30 * 20, 100, 20, "A100000");
    HideWindow(Window_AwardFilter, false);
    while (WindowEvent() != Event_None) {
    }
    state.PauseTiming();
    CloseWindow(Window_AwardFilter);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(DeselectionOurs)->Name("DeselectionWindowErc2500/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DeselectionBase)->Name("DeselectionWindowErc2500/base")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
