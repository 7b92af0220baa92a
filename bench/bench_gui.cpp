// Worker-to-GUI queue throughput and idle wait latency.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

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

BENCHMARK(QueueOurs)->Name("QueueCommands100k/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QueueBase)->Name("QueueCommands100k/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IdleWaitOurs)->Name("WaitWindowEventIdle10ms/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IdleWaitBase)->Name("WaitWindowEventIdle10ms/base")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
