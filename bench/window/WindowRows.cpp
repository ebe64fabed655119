#include "window/WindowRows.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Storage.h"
#include "floor/FloorSave.h"
// After the game's headers: Xlib's macros (KeyPress) would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace kelbo::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 810;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }
void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

std::string BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

std::string Game() {
  const char* other = std::getenv("KELBO_BENCH_GAME");
  return other && *other ? other : BuildDir() + "/kelbo";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A program of ours on the private display, its output thrown away.
pid_t Launch(const std::vector<std::string>& args, const std::string& display) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    Sleep(0.01);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// CPU seconds a process has used so far (user and system).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return NAN;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) {
      stime = std::stol(f);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A private X server for the run.
struct XServer {
  pid_t server = -1;
  std::string name;
  ::Display* x = nullptr;

  bool Open() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    server = fork();
    if (server == 0) {
      close(fds[0]);
      int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return false;
    name = ":" + std::to_string(std::atoi(buf));
    // A window may go between listing it and asking about it: not an error here.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    for (int i = 0; i < 100 && !x; ++i) {
      x = XOpenDisplay(name.c_str());
      if (!x) Sleep(0.05);
    }
    return x != nullptr;
  }
  ~XServer() {
    if (x) XCloseDisplay(x);
    Stop(server);
  }

  // The top-level window of the program's size, if it is shown.
  Window Find() const {
    Window root = DefaultRootWindow(x), parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(x, root, &root, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x, kids[i], &a) && a.map_state == IsViewable && a.width == kWidth &&
          a.height == kHeight)
        found = kids[i];
    }
    if (kids) XFree(kids);
    return found;
  }

  // A line of the window's pixels (a row when horizontal, else a column).
  std::vector<unsigned long> Line(Window w, int at, bool horizontal) const {
    std::vector<unsigned long> out;
    XImage* img = horizontal ? XGetImage(x, w, 0, at, kWidth, 1, AllPlanes, ZPixmap)
                             : XGetImage(x, w, at, 0, 1, kHeight, AllPlanes, ZPixmap);
    if (!img) return out;
    for (int i = 0; i < (horizontal ? kWidth : kHeight); ++i)
      out.push_back(horizontal ? XGetPixel(img, i, 0) : XGetPixel(img, 0, i));
    XDestroyImage(img);
    return out;
  }

  // Whether the window shows a picture rather than one flat colour.
  bool ShowsPicture(Window w) const {
    for (auto line : {Line(w, kHeight / 2, true), Line(w, kWidth / 2, false)})
      if (!line.empty() && std::any_of(line.begin(), line.end(), [&](unsigned long p) { return p != line[0]; }))
        return true;
    return false;
  }

  // Where a pixel of the window is on the screen.
  std::pair<int, int> OnScreen(Window w, int px, int py) const {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), px, py, &rx, &ry, &child);
    return {rx, ry};
  }

  // A real click at a pixel of the window.
  void Click(Window w, int px, int py) const {
    const auto [rx, ry] = OnScreen(w, px, py);
    ClickAt(rx, ry);
  }

  // A real click at a point of the screen: only what a mouse would send.
  void ClickAt(int rx, int ry) const {
    XTestFakeMotionEvent(x, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
  }
};

// Milliseconds from the start to a picture in the window; the window.
std::optional<double> FirstPicture(const XServer& d, Clock::time_point start, Window* window) {
  while (MsSince(start) < 20000) {
    if (Window w = d.Find(); w && d.ShowsPicture(w)) {
      *window = w;
      return MsSince(start);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return std::nullopt;
}

// Where a stage point of a layout is in a 540 x 810 window.
struct Pixel {
  int x = 0, y = 0;
};
Pixel Where(const std::string& scene, const std::string& object) {
  Engine::Reset(std::make_unique<HeadlessBackend>(kWidth, kHeight, 160.f));
  ClassState::ResetAll();
  Engine& e = Engine::Get();
  e.LoadSceneNow(scene, false);
  Pixel p;
  if (GameObject* o = e.Find(object)) {
    const Vec2 at = o->Position();
    const auto v = e.ComputeView();
    p = {static_cast<int>(v.originX + at.x * v.scale), static_cast<int>(v.originY - at.y * v.scale)};
  }
  Engine::Reset(std::make_unique<HeadlessBackend>());
  return p;
}

// The logo screen's first frame as a picture, for the bare program.
std::string FirstFramePicture(const std::string& dir) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  if (!sdl->Init(&why, kWidth, kHeight)) return "";
  SdlBackend* backend = sdl.get();
  fs::create_directories(dir + "/data");
  Storage::SetPersistentDataPath(dir + "/data");
  Engine::Reset(std::move(sdl));
  ClassState::ResetAll();
  Engine& e = Engine::Get();
  e.LoadScene("LOGO");
  e.Step();
  backend->Render(e);
  const std::string file = dir + "/first.png";
  backend->SaveScreenshot(file);
  Engine::Reset(std::make_unique<HeadlessBackend>());
  return file;
}

// A save that has seen the opening, so the title's start goes straight to
// the raising screen.
bool PrepareSave(const std::string& dir) {
  fs::create_directories(dir);
  std::string script = "await TOP 6\npress ButtonStart\nawait KELBO 3\n";
  for (int i = 0; i < 40; ++i) script += "wait 0.4\ntap\n";
  script += "await PLAY_GUIDE 5\npress ButtonHome\nawait KELBO 3\nframes 2\n";
  const std::string file = dir + "/../prepare.txt";
  std::ofstream(file) << script;
  const std::string cmd = "'" + Game() + "' --headless --seed 1 --data-dir '" + dir + "' --script '" + file +
                          "' > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

struct Samples {
  std::vector<double> first, idle, saved, bare, picture;
};

void GameSession(const XServer& d, const std::string& templateDir, const std::string& dir, Pixel start, Pixel hand,
                 bool quick, Samples& s) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::copy(templateDir, dir, fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "window rows: no prepared save: %s\n", ec.message().c_str());
    return;
  }
  const fs::path saveDir = fs::path(dir) / "SaveData";
  const auto t0 = Clock::now();
  pid_t game = Launch({Game(), "--window", "540x810", "--mute", "--seed", "1", "--data-dir", dir}, d.name);
  Window w = 0;
  if (auto ms = FirstPicture(d, t0, &w)) s.first.push_back(*ms);
  if (!w) {
    Stop(game);
    return;
  }
  Sleep(5.0);  // the logo, then the title
  d.Click(w, start.x, start.y);
  Sleep(4.0);  // the fade, then the counts settle
  const double idleSeconds = quick ? 4.0 : 10.0;
  const double cpu0 = CpuSeconds(game);
  Sleep(idleSeconds);
  s.idle.push_back((CpuSeconds(game) - cpu0) / idleSeconds * 100.0);

  // Real clicks on a hand, each timed to the save renamed into place and to
  // the first changed picture, beside a bare durable write of the same bytes.
  int watch = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(watch, saveDir.c_str(), IN_MOVED_TO);
  const std::string floorDir = dir + "_floor";
  fs::create_directories(floorDir);
  std::mt19937 pace(7);
  const int clicks = quick ? 10 : 40;  // below the egg's first evolution
  // The window stays put: its place is asked once, not inside a timed click.
  const auto [handX, handY] = d.OnScreen(w, hand.x, hand.y);
  for (int i = 0; i < clicks; ++i) {
    const std::vector<unsigned long> before = d.Line(w, hand.y, true);
    char buf[4096];
    while (read(watch, buf, sizeof buf) > 0) {}
    const auto c0 = Clock::now();
    d.ClickAt(handX, handY);
    std::optional<double> saved, changed;
    while ((!saved || !changed) && MsSince(c0) < 1000) {
      // Until the save lands, wait on it alone: reading the window's pixels
      // meanwhile keeps the X server busy with this program instead of the
      // game's click.
      pollfd p{watch, POLLIN, 0};
      if (!saved && poll(&p, 1, static_cast<int>(std::max(1.0, 1000 - MsSince(c0)))) > 0) {
        ssize_t n = read(watch, buf, sizeof buf);
        for (ssize_t off = 0; off < n;) {
          auto* ev = reinterpret_cast<inotify_event*>(buf + off);
          if (ev->len && std::strcmp(ev->name, "player1.dat") == 0) saved = MsSince(c0);
          off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
      }
      if (saved && !changed && d.Line(w, hand.y, true) != before) changed = MsSince(c0);
    }
    if (saved) s.saved.push_back(*saved);
    if (changed) s.picture.push_back(*changed);
    const std::string bytes = ReadFile(saveDir / "player1.dat");
    // The bare write comes after a pause like the one before each click, not
    // straight after the game's own flush has emptied the disk's journal.
    const double pause = std::uniform_real_distribution<double>(0.15, 0.45)(pace);
    Sleep(pause / 2);
    const auto b0 = Clock::now();
    BareSave(floorDir, bytes);
    s.bare.push_back(MsSince(b0));
    Sleep(pause / 2);
  }
  close(watch);
  Stop(game);
  fs::remove_all(floorDir);
}

void FloorSession(const XServer& d, const std::string& picture, bool quick, Samples& s) {
  const auto t0 = Clock::now();
  pid_t bare = Launch({BuildDir() + "/kelbo_floor_idle", picture}, d.name);
  Window w = 0;
  if (auto ms = FirstPicture(d, t0, &w)) s.first.push_back(*ms);
  Sleep(2.0);
  const double idleSeconds = quick ? 4.0 : 10.0;
  const double cpu0 = CpuSeconds(bare);
  Sleep(idleSeconds);
  s.idle.push_back((CpuSeconds(bare) - cpu0) / idleSeconds * 100.0);
  Stop(bare);
}

}  // namespace

void WindowRows(std::vector<Row>& rows, bool quick) {
  XServer d;
  if (!d.Open()) {
    std::fprintf(stderr, "window rows: no X server (Xvfb)\n");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("kelbo_window_rows_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string picture = FirstFramePicture((dir / "first").string());
  if (!PrepareSave((dir / "template").string())) std::fprintf(stderr, "window rows: the save was not prepared\n");
  const Pixel start = Where("TOP", "ButtonStart"), hand = Where("KELBO", "ButtonL");

  Samples game, floor;
  const int sessions = quick ? 1 : 3;
  for (int i = 0; i < sessions; ++i) {  // taking turns, so both see the same machine
    std::fprintf(stderr, "window rows: round %d of %d\n", i + 1, sessions);
    GameSession(d, (dir / "template").string(), (dir / "game").string(), start, hand, quick, game);
    FloorSession(d, picture, quick, floor);
  }
  fs::remove_all(dir);
  // The slowest clicks, for a look at what they have in common.
  std::vector<double> slow = game.saved;
  std::sort(slow.rbegin(), slow.rend());
  slow.resize(std::min<size_t>(slow.size(), 5));
  std::fprintf(stderr, "window rows: slowest clicks to saved:");
  for (double ms : slow) std::fprintf(stderr, " %.1f", ms);
  std::fprintf(stderr, " ms\n");

  rows.push_back({"window left alone on the raising screen, CPU", Quantile(game.idle, 0.5),
                  Quantile(floor.idle, 0.5), "% core", NAN, 1.0});
  rows.push_back({"real click to saved (" + std::to_string(game.saved.size()) + " clicks), median",
                  Quantile(game.saved, 0.5), Quantile(game.bare, 0.5), "ms", 1.5});
  rows.push_back({"real click to saved, p99", Quantile(game.saved, 0.99), Quantile(game.bare, 0.99), "ms", 1.5});
  rows.push_back({"real click to changed picture, p99", Quantile(game.picture, 0.99), NAN, "ms", NAN, 33.0});
  rows.push_back({"launch to first picture (window)", Quantile(game.first, 0.5), Quantile(floor.first, 0.5), "ms",
                  1.3});
}

}  // namespace kelbo::bench
