// The benchmark command: every figure beside a floor measured in the same
// run, printed as one table (see README). Machines here are noisy, so the
// goals are ratios. Frames are timed in CPU time of this thread.
//
//   kelbo_bench [--quick] [--only screens|taps|headless|memory|window]
//   (--quick: few samples, for a smoke run)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "BenchTable.h"
#include "core/App.h"
#include "core/BtnLoadData.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "floor/FloorFrame.h"
#include "floor/FloorSave.h"
#include "window/WindowRows.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Log.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Storage.h"
#include "raising/KelboMgr.h"
#include "shell/FadeManager.h"
#include "shell/ScriptDriver.h"
#include "sound/Sound.h"

using namespace kelbo;
using bench::Row;
namespace fs = std::filesystem;

namespace {

bool g_quick = false;

std::string BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

std::string FreshDir(const std::string& name) {
  static int run = 0;
  fs::path p = fs::temp_directory_path() / ("kelbo_bench_" + std::to_string(getpid()) + "_" + name + "_" +
                                            std::to_string(run++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// A child program: its output, CPU seconds, peak memory and when its first
// output line arrived (seconds after the start).
struct Child {
  std::string out;
  double cpuSeconds = 0, firstLineSeconds = NAN;
  long maxRssKiB = 0;
  int status = -1;
};

Child RunChild(const std::vector<std::string>& args) {
  Child c;
  int fds[2];
  if (pipe(fds) != 0) return c;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  // Peak memory is read from the child itself: the figure wait4 gives counts
  // this (large) process too, as a forked child starts as its copy.
  std::atomic<bool> done{false};
  std::thread watch([&] {
    const std::string proc = "/proc/" + std::to_string(pid);
    while (!done) {
      std::error_code ec;
      if (fs::read_symlink(proc + "/exe", ec) == fs::path(args[0])) {
        std::ifstream st(proc + "/status");
        std::string key;
        long kib = 0;
        while (st >> key)
          if (key == "VmHWM:" && st >> kib) c.maxRssKiB = std::max(c.maxRssKiB, kib);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) {
    if (std::isnan(c.firstLineSeconds) && std::find(buf, buf + n, '\n') != buf + n)
      c.firstLineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  rusage ru{};
  wait4(pid, &c.status, 0, &ru);
  done = true;
  watch.join();
  c.cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
  return c;
}

std::string WriteFile(const std::string& dir, const std::string& name, const std::string& text) {
  std::string file = dir + "/" + name;
  std::ofstream(file) << text;
  return file;
}

void ResetGame(const std::string& dataDir, std::unique_ptr<Backend> backend) {
  fs::create_directories(dataDir);  // the game saves into a folder that exists
  Storage::SetPersistentDataPath(dataDir);
  Engine::Reset(std::move(backend));
  ClassState::ResetAll();  // after the folder: the save bank's reset reads it
  Engine::Get().Seed(1);
}

// A new game on the raising screen, without a window.
void OpenRaisingScreenHeadless(const std::string& dataDir) {
  ResetGame(dataDir, std::make_unique<HeadlessBackend>());
  Engine& e = Engine::Get();
  e.LoadScene("LOGO");
  e.Step();
  e.LoadScene("TOP");
  e.RunFrames(2);
  BtnLoadData loader;
  loader.loadData();
  // A new game whose opening story has been seen (else the screen plays it).
  App::UpdateBookList(1);
  App::getPlayerData()->storyList = {1};
  e.LoadScene("KELBO");
  e.RunFrames(30);
}

void RunScriptText(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out, err;
  if (RunScript(in, out, err) != 0) std::fprintf(stderr, "tour: %s", err.str().c_str());
}

// Keeps the creature below its first evolution so taps never start a story.
void HoldBeforeEvolution() {
  App::getPlayerData()->total_tap_chara_life = 0;
  KelboMgr::_total_tap_chara_life = -KelboMgr::TapCountL - KelboMgr::TapCountR;
}

// ---------------------------------------------------------------- screens

// A stop of the tour: the script that reaches the screen from the previous
// stop, and what the player does during each measured frame.
struct Stop {
  std::string name;
  std::string script;
  std::function<void(int frame)> during;
};

std::vector<Stop> Tour() {
  std::string opening;
  for (int i = 0; i < 40; ++i) opening += "wait 0.4\ntap\n";
  auto combo = [](int frame) {
    HoldBeforeEvolution();
    Engine& e = Engine::Get();
    if (GameObject* o = e.Find(frame % 2 ? "ButtonL" : "ButtonR", Match::Shown)) {
      e.QueueInput(InputEvent::Press(o));
      e.HandOverInput();
    }
  };
  return {
      {"title", "await TOP 6\nwait 1\n", nullptr},
      {"story overlay", "press ButtonStart\nawait KELBO 3\nwait 1.5\n", nullptr},
      {"play guide", opening + "await PLAY_GUIDE 5\nwait 1\n", nullptr},
      {"raising, idle", "press ButtonHome\nawait KELBO 3\nwait 1.5\n", nullptr},
      {"raising, combo (hands, bursts)", "", combo},
      {"interstitial advert", "wait 2\n", nullptr},
      {"settings", "wait 1\npress ButtonMenu\nwait 0.8\npress ButtonConfig\nawait CONFIG 3\nwait 1\n", nullptr},
      {"collection, scrolling", "press ButtonMain\nawait KELBO 3\nwait 1\npress ButtonCollect\nawait COLLECTION 3\nwait 1\n",
       [](int frame) {
         Engine::Get().QueueInput(
             InputEvent::Pointer(InputEvent::Kind::Scroll, -1, {240, 360}, (frame / 30) % 2 ? -6.f : 6.f));
       }},
      {"information", "press Kelbo0/ButtonInfo\nawait KELBO_INFO 3\nwait 1\n", nullptr},
      {"help", "press ButtonHelp\nwait 1\n", nullptr},
      {"reward overlay", "press ButtonHelpClose\nwait 0.5\npress ButtonMain\nawait KELBO 3\nwait 1\npress ButtonReset\nwait 1\n",
       nullptr},
  };
}

void WriteDrawList(const std::string& file, const std::vector<SdlBackend::DrawCall>& calls) {
  std::ofstream out(file);
  for (auto& c : calls)
    out << c.kind << ' ' << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h << ' ' << int(c.r) << ' ' << int(c.g) << ' '
        << int(c.b) << ' ' << int(c.a) << ' ' << c.flip << ' ' << c.file << '\n';
}

long g_floorPeakKiB = 0;
std::string g_firstFrameList;  // what the game's first frame draws

void Screens(std::vector<Row>& rows) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  if (!sdl->Init(&why)) {
    std::fprintf(stderr, "no window: %s\n", why.c_str());
    return;
  }
  SdlBackend* backend = sdl.get();
  std::string dir = FreshDir("screens");
  ResetGame(dir + "/data", std::move(sdl));
  Engine& e = Engine::Get();
  e.LoadScene("LOGO");
  {
    std::vector<SdlBackend::DrawCall> first;
    backend->RecordDraws(&first);
    e.Step();
    backend->Render(e);
    backend->RecordDraws(nullptr);
    g_firstFrameList = dir + "/list_first.txt";
    WriteDrawList(g_firstFrameList, first);
  }
  // The floor draws in a window of its own beside the game's, taking turns
  // with it, so both see the same machine.
  SDL_Window* floorWindow = SDL_CreateWindow("floor", 0, 0, backend->ScreenWidth(), backend->ScreenHeight(), 0);
  SDL_Renderer* floorRenderer = floorWindow ? SDL_CreateRenderer(floorWindow, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  const int rounds = g_quick ? 2 : 10, perRound = g_quick ? 3 : 20, recorded = g_quick ? 6 : 60;
  for (const Stop& stop : Tour()) {
    RunScriptText(stop.script);
    if (stop.name == "interstitial advert") {
      App::ShowInterstitialScene();
      e.RunFrames(30);
    }
    int frame = 0;
    // What the player does (taps that save, a drag) is timed by its own
    // rows; a frame is the step and the drawing.
    auto playerActs = [&] {
      if (stop.during) stop.during(frame++);
    };
    auto gameFrame = [&] {
      e.Step();
      backend->Render(e);
    };
    // Every frame of a stretch of the screen's animation is recorded; the
    // floor replays them one after the other, as the game draws them.
    std::vector<std::vector<bench::FloorDraw>> floorFrames;
    bench::FloorTextures floorTextures;
    std::string firstList;
    size_t draws = 0;
    for (int i = 0; i < recorded; ++i) {
      std::vector<SdlBackend::DrawCall> calls;
      playerActs();
      backend->RecordDraws(&calls);
      gameFrame();
      backend->RecordDraws(nullptr);
      std::string list = dir + "/list_" + std::to_string(rows.size()) + "_" + std::to_string(i) + ".txt";
      WriteDrawList(list, calls);
      if (i == 0) firstList = list;
      draws = std::max(draws, calls.size());
      floorFrames.push_back(bench::ReadFloorList(list));
      if (floorRenderer) bench::PrepareFloor(floorRenderer, floorFrames.back(), floorTextures);
    }

    std::vector<double> game, floor;
    double pixels = 0, blended = 0;
    size_t next = 0;
    for (int r = 0; r < rounds; ++r) {
      for (int i = 0; i < perRound; ++i) {
        playerActs();
        double t0 = ThreadCpuMicros();
        gameFrame();
        game.push_back(ThreadCpuMicros() - t0);
        const SdlDrawing::FrameFigures f = backend->LastFrameFigures();
        pixels += static_cast<double>(f.pixels);
        blended += static_cast<double>(f.blended);
      }
      for (int i = 0; i < perRound && floorRenderer; ++i) {
        double t0 = ThreadCpuMicros();
        bench::DrawFloorFrame(floorRenderer, floorFrames[next++ % floorFrames.size()]);
        floor.push_back(ThreadCpuMicros() - t0);
      }
    }
    if (stop.name == "interstitial advert") {
      App::HideInterstitialScene();
      e.RunFrames(10);
    }
    // The bare program on its own, for its memory.
    Child bare = RunChild({BuildDir() + "/kelbo_floor_draw", firstList, "5"});
    g_floorPeakKiB = std::max(g_floorPeakKiB, bare.maxRssKiB);
    Row row{"frame: " + stop.name + " (up to " + std::to_string(draws) + " draws)", Quantile(game, 0.5) / 1000.0,
            Quantile(floor, 0.5) / 1000.0, "ms", 1.5};
    row.p90 = Quantile(game, 0.9) / 1000.0;
    row.floorP90 = Quantile(floor, 0.9) / 1000.0;
    row.p99 = Quantile(game, 0.99) / 1000.0;
    row.floorP99 = Quantile(floor, 0.99) / 1000.0;
    const double screen = static_cast<double>(backend->ScreenWidth()) * backend->ScreenHeight() * game.size();
    row.screensFilled = pixels / screen;
    row.screensBlended = blended / screen;
    rows.push_back(row);
  }
  if (floorRenderer) SDL_DestroyRenderer(floorRenderer);
  if (floorWindow) SDL_DestroyWindow(floorWindow);
  Engine::Reset(std::make_unique<HeadlessBackend>());
}

// ---------------------------------------------------------------- saving

struct TapTimes {
  std::vector<double> taps, bare;  // µs
  size_t bytes = 0;
};

// Taps on a new game saving under dataDir, taking turns with bare saves of
// the same bytes into floorDir, so both see the same disk weather.
TapTimes TimeTaps(const std::string& dataDir, const std::string& floorDir, int rounds, int perRound) {
  OpenRaisingScreenHeadless(dataDir);
  Engine& e = Engine::Get();
  GameObject* left = e.Find("ButtonL", Match::Shown);
  std::string saved;
  for (auto& f : fs::recursive_directory_iterator(dataDir))
    if (f.is_regular_file() && f.path().extension() == ".dat") {
      std::ifstream in(f.path(), std::ios::binary);
      saved.assign(std::istreambuf_iterator<char>(in), {});
    }
  fs::create_directories(floorDir);
  TapTimes t;
  t.bytes = saved.size();
  auto micros = [](auto since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
  };
  const int before = App::getPlayerData()->total_tap_game;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < perRound; ++i) {
      HoldBeforeEvolution();
      auto t0 = std::chrono::steady_clock::now();
      e.QueueInput(InputEvent::Press(left));
      e.HandOverInput();
      t.taps.push_back(micros(t0));
      e.Step();
    }
    for (int i = 0; i < perRound; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      bench::BareSave(floorDir, saved);
      t.bare.push_back(micros(t0));
    }
  }
  if (App::getPlayerData()->total_tap_game - before != rounds * perRound)
    std::fprintf(stderr, "taps: only %d of %d taps counted\n", App::getPlayerData()->total_tap_game - before,
                 rounds * perRound);
  Engine::Reset(std::make_unique<HeadlessBackend>());
  return t;
}

void TapToSaved(std::vector<Row>& rows) {
  std::string dir = FreshDir("taps");
  TapTimes disk = TimeTaps(dir + "/data", dir + "/floor", 10, g_quick ? 20 : 1000);
  double tapMed = Quantile(disk.taps, 0.5), bareMed = Quantile(disk.bare, 0.5);
  rows.push_back({"tap to saved, median (" + std::to_string(disk.bytes) + " bytes)", tapMed, bareMed, "µs", 1.2});
  rows.push_back({"tap to saved, p99", Quantile(disk.taps, 0.99), Quantile(disk.bare, 0.99), "µs", 2.0});
  // The game's own part: the same in a memory file system, where a flush
  // costs nothing, less the bare save there.
  if (fs::is_directory("/dev/shm")) {
    std::string mem = "/dev/shm/kelbo_bench_" + std::to_string(getpid());
    TapTimes ram = TimeTaps(mem + "/data", mem + "/floor", 10, g_quick ? 20 : 500);
    fs::remove_all(mem);
    rows.push_back({"tap: the game's part (in memory, less the bare save)",
                    Quantile(ram.taps, 0.5) - Quantile(ram.bare, 0.5), NAN, "µs", NAN, 10.0});
  }
}

// ---------------------------------------------------------------- headless

void BM_RaisingScreenFrameHeadless(benchmark::State& state) {
  OpenRaisingScreenHeadless(FreshDir("headless") + "/data");
  Engine& e = Engine::Get();
  for (auto _ : state) e.Step();
  Engine::Reset(std::make_unique<HeadlessBackend>());
}
BENCHMARK(BM_RaisingScreenFrameHeadless);

// Keeps Google Benchmark's results for the table instead of printing them.
class Collect : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) cpuNs[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
  std::map<std::string, double> cpuNs;
};

void Headless(std::vector<Row>& rows) {
  Collect collect;
  benchmark::RunSpecifiedBenchmarks(&collect);
  double ns = collect.cpuNs["BM_RaisingScreenFrameHeadless"];
  rows.push_back({"headless idle frames per second", ns > 0 ? 1e9 / ns : NAN, NAN, "/s", NAN, NAN,
                  "no slower than before"});

  std::string dir = FreshDir("life");
  std::string script = "await TOP 6\npress ButtonStart\nawait KELBO 3\n";
  for (int i = 0; i < 40; ++i) script += "wait 0.4\ntap\n";
  script += "await PLAY_GUIDE 5\npress ButtonHome\nawait KELBO 3\nframes 2\n";
  for (int i = 0; i < 2600; ++i) script += "press ButtonL\ntap\n";
  script += "dump\n";
  fs::create_directories(dir + "/data");
  Child life = RunChild({BuildDir() + "/kelbo", "--headless", "--seed", "1", "--data-dir", dir + "/data", "--script",
                         WriteFile(dir, "life.txt", script)});
  bool reborn = life.out.find("\"generationNum\":2") != std::string::npos;
  rows.push_back({std::string("a whole life, egg to reincarnation") + (reborn ? "" : " (NOT REBORN)"),
                  life.cpuSeconds, NAN, "s CPU", NAN, NAN, "no slower than before"});
}

// ---------------------------------------------------------------- whole program

void MemoryAndLaunch(std::vector<Row>& rows) {
  std::string dir = FreshDir("tour");
  std::string tour;
  for (const Stop& stop : Tour()) tour += stop.script + "wait 2\n";
  tour += "press ButtonWatch\nwait 2\n";
  fs::create_directories(dir + "/data");
  // At the size the floor draws (540 x 810), whatever the screen.
  Child game = RunChild({BuildDir() + "/kelbo", "--window", "540x810", "--seed", "1", "--data-dir", dir + "/data",
                         "--script", WriteFile(dir, "tour.txt", tour)});
  rows.push_back({"peak resident memory, tour of every screen (540 x 810)", game.maxRssKiB / 1024.0,
                  g_floorPeakKiB / 1024.0, "MB", NAN, 25.0});

  std::vector<double> launch, bare;
  std::string first = WriteFile(dir, "first.txt", "frames 1\ndump\n");
  for (int i = 0; i < (g_quick ? 1 : 7); ++i) {
    fs::remove_all(dir + "/first");
    fs::create_directories(dir + "/first");
    launch.push_back(
        RunChild({BuildDir() + "/kelbo", "--data-dir", dir + "/first", "--script", first}).firstLineSeconds * 1000);
    bare.push_back(
        RunChild({BuildDir() + "/kelbo_floor_draw", "--first-frame", g_firstFrameList}).firstLineSeconds * 1000);
  }
  rows.push_back({"launch to first drawn frame (same pictures)", Quantile(launch, 0.5), Quantile(bare, 0.5), "ms", 1.5});
}

}  // namespace

// The browser build's rows, measured by web/test/bench.mjs in chromium and
// handed over as a file of "name<TAB>value<TAB>unit<TAB>goal[<TAB>floor]" lines.
void Browser(std::vector<Row>& rows) {
  const char* file = std::getenv("KELBO_WEB_ROWS");
  if (!file || !*file) return;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    if (f.size() < 3) continue;
    Row r;
    r.what = f[0];
    r.value = std::strtod(f[1].c_str(), nullptr);
    r.unit = f[2];
    if (f.size() > 4) r.floor = std::strtod(f[4].c_str(), nullptr);
    if (f.size() > 3 && f[3].rfind("<= ", 0) == 0) {
      char* end = nullptr;
      const double goal = std::strtod(f[3].c_str() + 3, &end);
      // "<= N x" is a ratio to the row's floor; "<= N" a value.
      if (std::string(end) == " x") r.goalRatio = goal;
      else r.goalValue = goal;
    }
    rows.push_back(r);
  }
}

int main(int argc, char** argv) {
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick") g_quick = true;
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
  }
  int bargc = 1;
  const char* minTime = "--benchmark_min_time=0.05";
  char* bargv[] = {argv[0], const_cast<char*>(minTime), nullptr};
  if (g_quick) bargc = 2;
  benchmark::Initialize(&bargc, bargv);
  Log::SetEcho(false);

  // Sections of the table, in order. Add a measurement by adding a function.
  // (--only NAME runs one; the memory section's floors come from the screens
  // section, which then runs first without printing its rows.)
  const std::vector<std::pair<std::string, std::function<void(std::vector<Row>&)>>> sections = {
      {"screens", Screens}, {"taps", TapToSaved}, {"headless", Headless}, {"memory", MemoryAndLaunch},
      {"window", [](std::vector<Row>& r) { bench::WindowRows(r, g_quick); }}, {"browser", Browser}};
  std::vector<Row> rows;
  if (only == "memory") {
    std::vector<Row> unused;
    Screens(unused);
  }
  for (auto& [name, section] : sections)
    if (only.empty() || only == name) section(rows);
  bench::PrintTable(rows);
  return 0;
}
