// Speed and memory of the hot paths: a frame of the raising screen (logic
// only, and drawn by the software renderer), a tap (which saves), and a save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/App.h"
#include "core/BtnLoadData.h"
#include "core/DataBank.h"
#include "platform/Engine.h"
#include "platform/HeadlessBackend.h"
#include "platform/Log.h"
#include "platform/SdlBackend.h"
#include "platform/Storage.h"
#include "raising/KelboMgr.h"
#include "shell/FadeManager.h"
#include "sound/Sound.h"

using namespace kelbo;

namespace {

// The second field of statm is the resident page count. With 4096-byte pages the factor is 4, so
// 2500 pages give 10000 KiB; an unreadable file gives 0.
long ResidentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, and the game keeps its state in statics. Each call therefore resets that state and takes
// a folder of its own, numbered by run, so no save or counter carries over from an earlier call.
void OpenRaisingScreen(std::unique_ptr<Backend> backend) {
  static int run = 0;
  std::string dir = (std::filesystem::temp_directory_path() / ("kelbo_bench_" + std::to_string(getpid()) + "_" +
                                                                 std::to_string(run++)))
                        .string();
  std::filesystem::remove_all(dir);
  Storage::SetPersistentDataPath(dir);
  Engine::Reset(std::move(backend));
  Log::Clear();
  DataBank::ResetForTests();
  App::ResetState();
  Sound::ResetForTests();
  FadeManager::ResetForTests();
  KelboMgr::ResetForTests();
  Engine& e = Engine::Get();
  e.LoadScene("LOGO");
  e.Step();
  e.LoadScene("TOP");
  e.RunFrames(2);
  BtnLoadData loader;
  loader.loadData();
  e.LoadScene("KELBO");
  // These frames run before any timed loop starts, which keeps the cost of opening the scene out
  // of the figures.
  e.RunFrames(30);
}

void BM_RaisingScreenFrameHeadless(benchmark::State& state) {
  OpenRaisingScreen(std::make_unique<HeadlessBackend>());
  for (auto _ : state) Engine::Get().Step();
  // This is the whole process at the end of the loop, so memory still held from earlier benchmarks
  // counts too.
  state.counters["rss_KiB"] = static_cast<double>(ResidentKiB());
}
BENCHMARK(BM_RaisingScreenFrameHeadless);

// One iteration covers the two counter resets, the press and the frame after it. The button is
// looked up once, outside the loop, so the search is not timed.
void BM_TapWithSave(benchmark::State& state) {
  OpenRaisingScreen(std::make_unique<HeadlessBackend>());
  Engine& e = Engine::Get();
  GameObject* left = e.FindActive("ButtonL");
  for (auto _ : state) {
    // Keep below the egg's threshold so no evolution interrupts the taps.
    App::getPlayerData()->total_tap_chara_life = 0;
    KelboMgr::_total_tap_chara_life = -KelboMgr::TapCountL - KelboMgr::TapCountR;
    e.PressButton(left);
    e.Step();
  }
}
BENCHMARK(BM_TapWithSave);

void BM_SaveRecord(benchmark::State& state) {
  OpenRaisingScreen(std::make_unique<HeadlessBackend>());
  for (auto _ : state) App::saveData();
}
BENCHMARK(BM_SaveRecord);

void BM_RaisingScreenFrameDrawn(benchmark::State& state) {
  // The last argument 0 keeps a driver already set in the environment; the dummy one is only the
  // default.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  if (!sdl->Init(&why)) {
    // The engine has not been touched yet, so leaving here needs no clean-up.
    state.SkipWithError(why.c_str());
    return;
  }
  OpenRaisingScreen(std::move(sdl));
  Engine& e = Engine::Get();
  for (auto _ : state) {
    e.Step();
    e.backend().Render(e);
  }
  state.counters["rss_KiB"] = static_cast<double>(ResidentKiB());
  // Swaps the SDL backend out, so it does not stay installed once this benchmark ends.
  Engine::Reset(std::make_unique<HeadlessBackend>());
}
BENCHMARK(BM_RaisingScreenFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
