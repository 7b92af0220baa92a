// Program start, measured from outside: the program file itself, started on a
// virtual X display (Xvfb, the xcb platform), against the stand-in application
// server, in a fresh home. A window counts as shown when the X server maps it.
//
//   start_first_window/ours  exec of trophycheck on an empty data folder until its first window is mapped
//   start_first_idle/ours    exec until idle: the windows of the start mapped and the process quiet
//   start_later_window/ours, start_later_idle/ours  the same home started again
//                            (packs, language files and settings already there)
//   */base                   a bare Qt Widgets program (start-base) showing one empty window, same platform
// Counters: cpu_s, the process's user plus system CPU seconds at that moment;
// peak_MB (idle only), its peak resident memory.
// Idle: a window mapped after the first (the first is the splash window; the
// base has only one), then a stretch of kQuietMs in which the process used at
// most kQuietCpuS (its loop still wakes for timers); the idle moment is the
// stretch's start (CPU ticks of 10 ms, read every few ms).
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 500;
constexpr double kQuietCpuS = 0.03;
constexpr int kRuns = 3;  // starts per figure; the median is reported
constexpr double kGiveUpS = 90;

double Since(Clock::time_point t0, Clock::time_point t) { return std::chrono::duration<double>(t - t0).count(); }

struct Display {
  pid_t server = -1;
  std::string name;
  ~Display() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  }
};

// An X server of its own on a display it picks itself (not reset between starts).
const Display& VirtualDisplay() {
  static Display out;
  static const bool started = [] {
    int fds[2];
    if (pipe(fds) != 0) return false;
    out.server = fork();
    if (out.server == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x1000x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n > 0) out.name = ":" + std::to_string(std::atoi(buf));
    return true;
  }();
  (void)started;
  return out;
}

// The stand-in application server with its packs and language files; the line
// it prints names the site configuration that points at it.
const std::string& StandinConf() {
  static const std::string conf = [] {
    const std::string cmd = std::string("'") + TC_SOURCE_DIR + "/tools/standin-run' '" + TC_BINARY_DIR + "' " +
                            std::to_string(getpid()) + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    const size_t a = out.find('\''), b = out.rfind('\'');
    return a != std::string::npos && b > a ? out.substr(a + 1, b - a - 1) : std::string();
  }();
  return conf;
}

struct Home {
  fs::path root;
  explicit Home(const std::string& tag) {
    root = fs::temp_directory_path() / ("tc_bench_start_" + tag + "_" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* d : {"home", "data", "config", "temp"}) fs::create_directories(root / d);
  }
  ~Home() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

struct Start {
  bool ok = false;
  double windowS = 0, windowCpu = 0, idleS = 0, idleCpu = 0, peakMb = 0;
};

// One start of PROGRAM in HOME until idle; the process is then killed (as a
// later start finds what the first one left, a kill keeps no more than a close).
Start RunOnce(const std::string& program, const Home& home, int windowsBeforeIdle) {
  Start r;
  const Display& display = VirtualDisplay();
  if (display.name.empty()) {
    std::fprintf(stderr, "no virtual display (Xvfb)\n");
    return r;
  }
  xcb_connection_t* x = xcb_connect(display.name.c_str(), nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "cannot connect to display %s\n", display.name.c_str());
    return r;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // the mask is in place before the start

  const std::string conf = StandinConf();  // made once, before any start
  if (conf.empty()) {
    std::fprintf(stderr, "the stand-in server did not start\n");
    return r;
  }
  const Clock::time_point t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", (home.root / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.root / "config").c_str(), 1);
    setenv("TMPDIR", (home.root / "temp").c_str(), 1);
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("TROPHYCHECK_CONF", conf.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::set<xcb_window_t> mapped;
  std::vector<std::pair<Clock::time_point, double>> samples;  // (moment, CPU seconds)
  size_t stretch = 0;  // first sample of the stretch that ends now
  bool ended = false;
  for (;;) {
    pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
    poll(&p, 1, 2);
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (mapped.empty()) {
          r.windowS = Since(t0, Clock::now());
          r.windowCpu = CpuSeconds(pid);
        }
        mapped.insert(m->window);
      }
      free(e);
    }
    const Clock::time_point now = Clock::now();
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "%s ended during its start\n", program.c_str());
      ended = true;
      break;
    }
    const double cpu = CpuSeconds(pid);
    samples.emplace_back(now, cpu);
    while (stretch + 1 < samples.size() &&
           std::chrono::duration_cast<std::chrono::milliseconds>(now - samples[stretch + 1].first).count() >= kQuietMs)
      ++stretch;
    const auto& [from, fromCpu] = samples[stretch];
    if (static_cast<int>(mapped.size()) >= windowsBeforeIdle &&
        std::chrono::duration_cast<std::chrono::milliseconds>(now - from).count() >= kQuietMs &&
        cpu - fromCpu <= kQuietCpuS && Since(t0, from) >= r.windowS) {
      r.idleS = Since(t0, from);
      r.idleCpu = fromCpu;
      r.peakMb = PeakMb(pid);
      r.ok = r.windowS > 0;
      break;
    }
    if (Since(t0, now) > kGiveUpS) {
      std::fprintf(stderr, "%s: no idle within %.0f s (%zu windows mapped)\n", program.c_str(), kGiveUpS, mapped.size());
      break;
    }
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  xcb_disconnect(x);
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
  bool ok = true;
  Start first, later;  // medians, field by field
};

Start MedianOf(const std::vector<Start>& runs) {
  Start m;
  m.ok = !runs.empty() && std::all_of(runs.begin(), runs.end(), [](const Start& s) { return s.ok; });
  auto med = [&](double Start::*f) {
    std::vector<double> v;
    for (const Start& s : runs) v.push_back(s.*f);
    return Median(v);
  };
  for (double Start::*f : {&Start::windowS, &Start::windowCpu, &Start::idleS, &Start::idleCpu, &Start::peakMb})
    m.*f = med(f);
  return m;
}

// Each run: a fresh home started once (first) and once more (later).
const Figures& Measure(bool ours) {
  static std::map<bool, Figures> cache;
  auto it = cache.find(ours);
  if (it != cache.end()) return it->second;
  const std::string program =
      ours ? std::string(TC_BINARY_DIR) + "/trophycheck" : std::string(TC_BINARY_DIR) + "/bench/start-base";
  const int windows = ours ? 2 : 1;
  std::vector<Start> first, later;
  for (int i = 0; i < kRuns; ++i) {
    const Home home(std::to_string(i));
    first.push_back(RunOnce(program, home, windows));
    later.push_back(RunOnce(program, home, windows));
  }
  Figures f;
  f.first = MedianOf(first);
  f.later = MedianOf(later);
  f.ok = f.first.ok && f.later.ok;
  return cache.emplace(ours, f).first->second;
}

void Report(benchmark::State& state, bool ours, bool later, bool idle) {
  const Figures& f = Measure(ours);
  const Start& s = later ? f.later : f.first;
  for (auto _ : state) {
    if (!f.ok) {
      state.SkipWithError("a start did not reach idle (no display, no stand-in server, or it ended)");
      break;
    }
    state.SetIterationTime(idle ? s.idleS : s.windowS);
  }
  state.counters["cpu_s"] = idle ? s.idleCpu : s.windowCpu;
  if (idle) state.counters["peak_MB"] = s.peakMb;
}

void Register() {
  for (const bool later : {false, true})
    for (const bool idle : {false, true})
      for (const bool ours : {true, false}) {
        const std::string name = std::string("start_") + (later ? "later" : "first") + (idle ? "_idle/" : "_window/") +
                                 (ours ? "ours" : "base");
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) { Report(st, ours, later, idle); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
