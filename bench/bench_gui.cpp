// Worker-to-GUI queue throughput, idle wait latency, and full redraws of the
// canvas-drawn controls beside the platform's own fill of the same canvas.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"

namespace {

constexpr int kCommands = 100000;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  OpenWindow(0, 0, 0, 300, 100, "bench");
  ProgressBarGadget(395, 0, 0, 200, 10, 0, kCommands);
  ThreadToGUI_Init(Event_ThreadToGUI);
}

// Ours: a worker posts progress commands; the GUI thread's loop dispatches them.
void QueueOurs(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    std::thread worker([] {
      for (int i = 1; i <= kCommands; ++i) ThreadToGUI_PostSetGadgetState(395, i);
    });
    int dispatched = 0;
    while (dispatched < kCommands)
      if (WaitWindowEvent(10) == Event_ThreadToGUI) ++dispatched;
    worker.join();
    benchmark::DoNotOptimize(GetGadgetState(395));
  }
}

// Base: the same records through a plain mutex and deque.
void QueueBase(benchmark::State& state) {
  for (auto _ : state) {
    std::mutex lock;
    std::deque<ThreadToGUICommand*> queue;
    std::thread worker([&] {
      for (int i = 1; i <= kCommands; ++i) {
        auto* c = new ThreadToGUICommand;
        c->Command = GuiCmd_SetGadgetState;
        c->Object = 395;
        c->Value1 = i;
        std::lock_guard l(lock);
        queue.push_back(c);
      }
    });
    int64_t last = 0;
    for (int taken = 0; taken < kCommands;) {
      ThreadToGUICommand* c = nullptr;
      {
        std::lock_guard l(lock);
        if (!queue.empty()) {
          c = queue.front();
          queue.pop_front();
        }
      }
      if (!c) continue;
      last = c->Value1;
      delete c;
      ++taken;
    }
    worker.join();
    benchmark::DoNotOptimize(last);
  }
}

// Ours: an idle WaitWindowEvent(10); base: sleeping the same 10 ms.
void IdleWaitOurs(benchmark::State& state) {
  Setup();
  while (WindowEvent()) {
  }
  for (auto _ : state) benchmark::DoNotOptimize(WaitWindowEvent(10));
}

void IdleWaitBase(benchmark::State& state) {
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

constexpr int kTabBar = 30;
int64_t g_itemBar = 0;

// A tab bar of 200 items and an item bar of 2,500 caption buttons, as large as the result bars get.
void SetupControls() {
  static bool done = false;
  if (done) return;
  done = true;
  Setup();
  TabBar_Initialize();
  OpenWindow(1, 0, 0, 1200, 200, "controls");
  TabBar_Create(kTabBar, 0, 0, 1200, 25, TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 1);
  for (int i = 0; i < 200; ++i) TabBar_AddItem(kTabBar, -1, "Award " + std::to_string(i), i, 0);
  TabBar_SetState(kTabBar, 120);
  UseGadgetList(1);
  g_itemBar = IBG_Create(0, 40, 1200, 30, 1, 1);
  // Filled straight into the record and laid out once: adding each button would redraw each time.
  ItemBar* bar = IBG_Of(g_itemBar);
  for (int i = 0; i < 2500; ++i) {
    ItemBarItem item;
    item.caption = "K" + std::to_string(i);
    item.data1 = i;
    item.data2 = -1;
    bar->items.push_back(item);
    bar->itemCount++;
    IBG_PrepareText(g_itemBar, i);
  }
  IBG_Renumber(g_itemBar);
  IBG_Layout(g_itemBar, 1);
  while (WindowEvent()) {
  }
}

void FillCanvas(int canvas) {
  StartDrawing(CanvasOutput(canvas));
  Box(0, 0, OutputWidth(), OutputHeight(), RGBA(240, 240, 240, 255));
  StopDrawing();
}

void TabBarOurs(benchmark::State& state) {
  SetupControls();
  for (auto _ : state) TabBar_Update(kTabBar);
}
void TabBarBase(benchmark::State& state) {
  SetupControls();
  for (auto _ : state) FillCanvas(kTabBar);
}
void ItemBarOurs(benchmark::State& state) {
  SetupControls();
  for (auto _ : state) IBG_Layout(g_itemBar, 1);
}
void ItemBarBase(benchmark::State& state) {
  SetupControls();
  for (auto _ : state) FillCanvas(int(IBG_GetAttribute(g_itemBar, IBG_Canvas)));
}

BENCHMARK(TabBarOurs)->Name("TabBarRedraw200/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TabBarBase)->Name("TabBarRedraw200/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ItemBarOurs)->Name("ItemBarRedraw2500/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ItemBarBase)->Name("ItemBarRedraw2500/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QueueOurs)->Name("QueueCommands100k/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QueueBase)->Name("QueueCommands100k/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IdleWaitOurs)->Name("WaitWindowEventIdle10ms/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IdleWaitBase)->Name("WaitWindowEventIdle10ms/base")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
