// The browser build's entry: the page's frame callback drives the fixed-step
// loop, saves live in an IndexedDB file system, and the page can run the
// scripted driver's commands. Desktop builds compile this file to nothing.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunLoop.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include "engine/Storage.h"
#include "shell/ScriptDriver.h"

// clang-format off
// SDL_GetPrefPath lives under /libsdl/; the saves there come from IndexedDB
// before the game starts.
EM_JS(void, kelbo_mount_saves, (), {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  FS.syncfs(true, function(err) {
    if (err) console.warn('saves could not be read from IndexedDB', err);
    Module['_kelbo_web_start']();
  });
});

// Copies the files to IndexedDB. A request while a copy runs is remembered
// and runs after it, so the newest files are always the ones that land.
EM_JS(void, kelbo_sync_saves, (), {
  var s = Module.kelboSaves || (Module.kelboSaves = {running: false, again: false, done: []});
  if (s.running) { s.again = true; return; }
  s.running = true;
  (function run() {
    FS.syncfs(false, function(err) {
      if (err) console.warn('saves could not be written to IndexedDB', err);
      if (s.again) { s.again = false; run(); return; }
      s.running = false;
      var done = s.done; s.done = [];
      done.forEach(function(f) { f(err); });
    });
  })();
});

// Hiding or closing the page copies once more; the page also waits for it.
EM_JS(void, kelbo_watch_page, (), {
  Module.kelboFlushSaves = function() {
    return new Promise(function(resolve) {
      var s = Module.kelboSaves;
      if (s && s.running) { s.done.push(resolve); s.again = true; return; }
      Module.kelboSaves = s = s || {running: false, again: false, done: []};
      s.done.push(resolve);
      _kelbo_sync_saves_now();
    });
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') _kelbo_sync_saves_now();
  });
  window.addEventListener('pagehide', function() { _kelbo_sync_saves_now(); });
});

// The page's size in device pixels: the canvas is drawn at the screen's own
// resolution and shown at the page's CSS size.
EM_JS(int, kelbo_page_width, (), { return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); });
EM_JS(int, kelbo_page_height, (), { return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); });
EM_JS(double, kelbo_page_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, kelbo_page_param_int, (const char* name, int fallback), {
  var v = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (v === null || !/^[0-9]{1,9}$/.test(v)) return fallback;
  return parseInt(v, 10);
});
// Touch and back as a phone delivers them. A cancelled touch (the page took
// it over) is gone, not released: it must not fire the button under it. A
// touch missing from a later event's list lost its release: it is gone too.
// The back gesture or button walks the page's history: one entry of our own
// is kept on top, so back never leaves the game and acts as Esc does.
EM_JS(void, kelbo_watch_input, (), {
  var live = new Set();
  var gone = function(id) { live.delete(id); _kelbo_web_finger_gone(id); };
  window.addEventListener('touchstart', function(e) {
    var now = new Set();
    for (var i = 0; i < e.touches.length; i++) now.add(e.touches[i].identifier);
    live.forEach(function(id) { if (!now.has(id)) gone(id); });
    for (var j = 0; j < e.changedTouches.length; j++) live.add(e.changedTouches[j].identifier);
  }, {capture: true, passive: true});
  window.addEventListener('touchend', function(e) {
    for (var i = 0; i < e.changedTouches.length; i++) live.delete(e.changedTouches[i].identifier);
  }, {capture: true, passive: true});
  window.addEventListener('touchcancel', function(e) {
    for (var i = 0; i < e.changedTouches.length; i++) gone(e.changedTouches[i].identifier);
  }, {capture: true, passive: true});
  var forgetAll = function() { live.forEach(gone); };
  window.addEventListener('blur', forgetAll);
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') forgetAll();
  });
  if (!(history.state && history.state.kelbo)) history.pushState({kelbo: true}, '');
  window.addEventListener('popstate', function() {
    history.pushState({kelbo: true}, '');
    _kelbo_web_back();
  });
});
EM_JS(void, kelbo_page_ready, (), {
  if (Module.onGameReady) Module.onGameReady();
});
// clang-format on

namespace kelbo {
namespace {

struct WebLoop {
  SdlBackend* backend = nullptr;
  std::unique_ptr<RunLoop> run;
  double last = 0;
  int pageW = 0, pageH = 0;
};

WebLoop& Loop() {
  static WebLoop loop;
  return loop;
}

void FollowPageSize(WebLoop& l) {
  int w = kelbo_page_width(), h = kelbo_page_height();
  if (w <= 0 || h <= 0 || (w == l.pageW && h == l.pageH)) return;
  l.pageW = w;
  l.pageH = h;
  l.backend->SetWindowSize(w, h);
}

// One page frame: the engine's run loop steps the logic at the fixed rate
// (a hidden tab comes back without racing) and draws only after a step.
void Frame(void* arg) {
  auto& l = *static_cast<WebLoop*>(arg);
  FollowPageSize(l);
  double now = emscripten_get_now() / 1000.0;
  double elapsed = now - l.last;
  l.last = now;
  l.run->Tick(elapsed);
}

}  // namespace
}  // namespace kelbo

extern "C" {

EMSCRIPTEN_KEEPALIVE void kelbo_sync_saves_now() { kelbo_sync_saves(); }
EMSCRIPTEN_KEEPALIVE void kelbo_web_finger_gone(double id) { kelbo::SdlEvents::PushFingerGone(static_cast<int64_t>(id)); }
EMSCRIPTEN_KEEPALIVE void kelbo_web_back() { kelbo::SdlEvents::PushBack(); }

// Starts the game once the saves are readable. ?seed=N fixes the random
// seed and ?driven leaves the pace to the scripted commands alone.
EMSCRIPTEN_KEEPALIVE void kelbo_web_start() {
  using namespace kelbo;
  WebLoop& l = Loop();
  Log::SetEcho(true);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  l.pageW = kelbo_page_width();
  l.pageH = kelbo_page_height();
  if (!sdl->Init(&why, l.pageW > 0 ? l.pageW : 540, l.pageH > 0 ? l.pageH : 810)) {
    Log::Error("cannot open the canvas: " + why);
    return;
  }
  l.backend = sdl.get();
  Storage::SetSavedHook(kelbo_sync_saves);
  int seed = kelbo_page_param_int("seed", -1);
  StartSettings start;
  if (seed >= 0) start.seed = static_cast<uint32_t>(seed);
  StartGame(std::move(sdl), start);
  l.run = std::make_unique<RunLoop>(Engine::Get());
  l.run->drawIdleFrames = false;
  l.last = emscripten_get_now() / 1000.0;
  kelbo_watch_input();
  bool driven = kelbo_page_param_int("driven", 0) != 0;
  if (!driven) emscripten_set_main_loop_arg(Frame, &l, 0, 0);
  kelbo_page_ready();
}

// Runs script commands (the same ones as --script) and answers with
// {"code": 0|1, "out": [lines], "err": "..."}.
EMSCRIPTEN_KEEPALIVE const char* kelbo_web_script(const char* text) {
  static std::string answer;
  std::istringstream in(text ? text : "");
  std::ostringstream out, err;
  int code = kelbo::RunScript(in, out, err);
  nlohmann::json lines = nlohmann::json::array();
  std::istringstream o(out.str());
  std::string line;
  while (std::getline(o, line))
    if (!line.empty()) lines.push_back(line);
  answer = nlohmann::json{{"code", code}, {"out", lines}, {"err", err.str()}}.dump();
  return answer.c_str();
}

// Where a stage point is on the page, in CSS pixels: {"x": .., "y": ..}.
// Lets a test tap a named object as a finger would.
EMSCRIPTEN_KEEPALIVE const char* kelbo_web_page_point(float x, float y) {
  using namespace kelbo;
  static std::string answer;
  Engine& e = Engine::Get();
  Engine::View v = e.ComputeView();
  float perCss = static_cast<float>(kelbo_page_pixel_ratio());
  answer = nlohmann::json{{"x", (v.originX + x * v.scale) / perCss}, {"y", (v.originY - y * v.scale) / perCss}}.dump();
  return answer.c_str();
}

}  // extern "C"

int main() {
  kelbo_watch_page();
  kelbo_mount_saves();
  return 0;
}

#endif  // __EMSCRIPTEN__
