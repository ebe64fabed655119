// The browser build's entry: the page's frame callback drives the fixed-step
// loop, saves live in an IndexedDB file system, and the page can run the
// scripted driver's commands. Desktop builds compile this file to nothing.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "core/DataBank.h"
#include "core/OwedSave.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/RunLoop.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include "engine/Storage.h"
#include "shell/Options.h"
#include "shell/ScriptDriver.h"

// clang-format off
// One tab of a browser profile plays: it holds the Web Lock "kelbo-play".
// A later tab shows the page's "open elsewhere" panel and may take over: the
// playing tab is asked (BroadcastChannel) to write what it owes, stop and let
// go; one that does not answer within five seconds has the lock taken.
// Only the playing tab reads the saves from IndexedDB (before the game starts;
// SDL_GetPrefPath lives under /libsdl/) and copies them back.
EM_JS(void, kelbo_claim_play, (), {
  var NAME = 'kelbo-play';
  var started = false;
  var panel = function(shown) { if (Module.showElsewhere) Module.showElsewhere(shown); };
  var start = function() {
    if (started) return;
    started = true;
    panel(false);
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    FS.syncfs(true, function(err) {
      if (err) console.warn('saves could not be read from IndexedDB', err);
      var s = Module.kelboSaves;
      s.db = IDBFS.dbs['/libsdl'] || null;
      s.copied = s.localFiles();
      Module['_kelbo_web_start']();
    });
  };
  var stop = function() {
    Module.kelboSaves.stopped = true;
    if (started) Module['_kelbo_web_stop']();
    // Its memory is behind the other tab's now: taking over again reloads.
    Module.kelboTakeOver = function() {
      sessionStorage.setItem('kelbo-take-over', '1');
      location.reload();
    };
    panel(true);
  };
  if (!navigator.locks) { start(); return; }
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  var play = function(lock) {
    if (!lock || started) return null;
    start();
    return new Promise(function(release) {
      var yielded = false;
      Module.kelboYield = function() {
        if (yielded) return;
        yielded = true;
        Module.kelboFlushSaves().then(function() { stop(); release(); });
      };
      if (channel) channel.onmessage = function(ev) { if (ev.data === 'take-over') Module.kelboYield(); };
    });
  };
  var lost = function(err) { if (err && err.name === 'AbortError' && started) stop(); };
  var takeOver = function() {
    Module.kelboTakeOver = function() {};
    if (channel) channel.postMessage('take-over');
    var timer = setTimeout(function() { navigator.locks.request(NAME, {steal: true}, play).catch(lost); }, 5000);
    navigator.locks.request(NAME, function(lock) { clearTimeout(timer); return play(lock); }).catch(lost);
  };
  var again = sessionStorage.getItem('kelbo-take-over');
  sessionStorage.removeItem('kelbo-take-over');
  if (again) { takeOver(); return; }
  // A reload's old page may still be letting go: ask a few times first.
  var ask = function(waits) {
    navigator.locks.request(NAME, {ifAvailable: true}, function(lock) {
      if (lock) return play(lock);
      if (waits.length > 0) { setTimeout(function() { ask(waits.slice(1)); }, waits[0]); return null; }
      Module.kelboTakeOver = takeOver;
      panel(true);
      return null;
    }).catch(lost);
  };
  ask([250, 750]);
});

// Copies the save folder's changes to IndexedDB, started in the same task as
// the write that asks for it. Only files this tab changed or removed itself
// are written or deleted there, never what another tab left. Each copy's end
// is told to the game: a failed one shows the save notice and is tried again.
EM_JS(void, kelbo_watch_page, (), {
  var s = Module.kelboSaves = {db: null, copied: {}, pending: 0, waiting: [], stopped: false};
  // Every folder and file under the mount: path -> its bytes (true for a folder).
  s.localFiles = function() {
    var files = {};
    var walk = function(dir) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var p = PATH.join2(dir, name);
        var st = FS.stat(p);
        if (FS.isDir(st.mode)) { files[p] = true; walk(p); }
        else if (FS.isFile(st.mode)) files[p] = FS.readFile(p);
      });
    };
    walk('/libsdl');
    return files;
  };
  var same = function(a, b) {
    if (a === true || b === true || !a || !b) return a === b;
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  };
  var ended = function(err) {
    if (err) console.warn('saves could not be written to IndexedDB', err);
    Module['_kelbo_web_copy_ended'](err ? 0 : 1);
    if (s.pending > 0) return;
    var waiting = s.waiting;
    s.waiting = [];
    waiting.forEach(function(f) { f(); });
  };
  // Bytes are compared, not times: two saves can fall in one millisecond.
  s.copy = function() {
    if (s.stopped || !s.db) return;
    var now = s.localFiles();
    var changed = Object.keys(now).filter(function(p) { return !same(s.copied[p], now[p]); });
    var removed = Object.keys(s.copied).filter(function(p) { return !(p in now); });
    if (changed.length === 0 && removed.length === 0) return;
    var tx;
    try {
      tx = s.db.transaction(['FILE_DATA'], 'readwrite');
      var store = tx.objectStore('FILE_DATA');
      changed.forEach(function(p) {
        var st = FS.stat(p);
        var entry = {timestamp: st.mtime, mode: st.mode};
        if (now[p] !== true) entry.contents = now[p];
        store.put(entry, p);
      });
      removed.forEach(function(p) { store['delete'](p); });
    } catch (e) {
      try { if (tx) tx.abort(); } catch (ignored) {}
      ended(e);
      return;
    }
    s.pending++;
    tx.oncomplete = function() {
      changed.forEach(function(p) { s.copied[p] = now[p]; });
      removed.forEach(function(p) { delete s.copied[p]; });
      s.pending--;
      ended(null);
    };
    tx.onabort = function() {
      s.pending--;
      ended(tx.error || new Error('the IndexedDB transaction was aborted'));
    };
  };
  // Writes an owed save, copies, and resolves once every copy has ended.
  Module.kelboFlushSaves = function() {
    return new Promise(function(resolve) {
      if (s.db && !s.stopped) Module['_kelbo_web_catch_up']();
      s.copy();
      if (s.pending === 0) resolve();
      else s.waiting.push(resolve);
    });
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module.kelboFlushSaves();
  });
  window.addEventListener('pagehide', function() { Module.kelboFlushSaves(); });
});

EM_JS(void, kelbo_copy_saves, (), { Module.kelboSaves.copy(); });

// The page's size in device pixels: the canvas is drawn at the screen's own
// resolution and shown at the page's CSS size.
EM_JS(int, kelbo_page_width, (), { return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); });
EM_JS(int, kelbo_page_height, (), { return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); });
EM_JS(double, kelbo_page_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, kelbo_page_reduced_motion, (), {
  return window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
EM_JS(int, kelbo_page_param_int, (const char* name, int fallback), {
  var v = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (v === null || !/^[0-9]{1,9}$/.test(v)) return fallback;
  return parseInt(v, 10);
});
// The notch and home indicator (CSS env(safe-area-inset-*), which the page
// puts on #safe as padding), in device pixels: 0 top, 1 right, 2 bottom, 3 left.
EM_JS(double, kelbo_page_safe_inset, (int side), {
  var el = document.getElementById('safe');
  if (!el) return 0;
  var cs = getComputedStyle(el);
  var v = [cs.paddingTop, cs.paddingRight, cs.paddingBottom, cs.paddingLeft][side];
  return (parseFloat(v) || 0) * (window.devicePixelRatio || 1);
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
// The sound device opens at the player's first tap, click or key, as the
// browser allows it then (SdlAudio): in that event, before the game sees it.
EM_JS(void, kelbo_page_sound_at_gesture, (), {
  var kinds = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
  var first = function() {
    kinds.forEach(function(k) { window.removeEventListener(k, first, true); });
    _kelbo_web_gesture();
  };
  kinds.forEach(function(k) { window.addEventListener(k, first, true); });
});
// Which of SDL's renderers draws the page, for the page and its tests.
EM_JS(void, kelbo_page_renderer, (const char* name), { Module.kelboRenderer = UTF8ToString(name); });
// The frame's work runs in a task of its own right after the display frame
// that asked for it, not inside it: the page composites the canvas at the
// end of the display frame, and one drawn in the same task would have the
// page wait there for the GPU to finish drawing it (and a frame that uploads
// pictures hands them to the GPU at once: kelbo_page_flush_gpu).
// The next display frame shows it.
EM_JS(void, kelbo_page_post_tick, (), {
  var ch = Module.kelboTicks;
  if (!ch) {
    ch = Module.kelboTicks = new MessageChannel();
    ch.port1.onmessage = function() { Module['_kelbo_web_tick'](); };
  }
  ch.port2.postMessage(0);
});
// The first picture is drawn while the canvas is still hidden under the
// loading screen, and the page shows it once the GPU has drawn it (a fence
// the page looks at between tasks): the GPU makes its first pipelines
// beside an idle page instead of inside the composite that would wait for
// them. 1 when drawn (or when there is no fence to wait for).
EM_JS(void, kelbo_page_fence_drawing, (), {
  var gl = typeof GLctx !== 'undefined' ? GLctx : null;
  Module.kelboDrawn = gl && typeof gl.fenceSync === 'function' ? gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0) : null;
  if (Module.kelboDrawn) gl.flush();
});
EM_JS(int, kelbo_page_drawing_done, (), {
  var gl = GLctx, fence = Module.kelboDrawn;
  if (!fence) return 1;
  if (gl.getSyncParameter(fence, gl.SYNC_STATUS) !== gl.SIGNALED && !gl.isContextLost()) return 0;
  gl.deleteSync(fence);
  Module.kelboDrawn = null;
  return 1;
});
// While SDL's renderer starts it compiles every shader it has, most of them
// for video formats the game never draws, and asks after each one whether it
// compiled: each question waits for the GPU. Here the answer is yes at once;
// a shader that did not compile fails its program's link, which SDL still
// checks when a picture first needs that program.
EM_JS(void, kelbo_page_quick_compiles, (int on), {
  var gl = Module.kelboGl;
  if (!gl) return;
  if (!on) { delete gl.getShaderParameter; return; }
  var ask = Object.getPrototypeOf(gl).getShaderParameter;
  gl.getShaderParameter = function(shader, what) {
    return what === gl.COMPILE_STATUS || ask.call(gl, shader, what);
  };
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
  bool driven = false;
  bool stopped = false;  // another tab took over, maybe before the loop began
  double insets[4] = {0, 0, 0, 0};
  std::vector<std::string> toPrepare;  // the first scene's pictures, at the start
  int waitedForGpu = 0;                // looks at the first picture's fence
  double displayFrame = 1.0 / 60;      // the screen's frame time, in seconds
  double lastFrame = 0;                // when the last display frame came
  bool leftOut = false;                // the last display frame was left out
};

WebLoop& Loop() {
  static WebLoop loop;
  return loop;
}

void FollowSafeArea(WebLoop& l) {
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    double v = kelbo_page_safe_inset(i);
    if (v != l.insets[i]) changed = true;
    l.insets[i] = v;
  }
  if (changed)
    Engine::Get().SetSafeInsets(static_cast<float>(l.insets[0]), static_cast<float>(l.insets[1]),
                                static_cast<float>(l.insets[2]), static_cast<float>(l.insets[3]));
}

void FollowPageSize(WebLoop& l) {
  int w = kelbo_page_width(), h = kelbo_page_height();
  if (w <= 0 || h <= 0 || (w == l.pageW && h == l.pageH)) return;
  l.pageW = w;
  l.pageH = h;
  l.backend->SetWindowSize(w, h);
  FollowSafeArea(l);  // a turned phone moves its notch
}

// One page frame: the engine's run loop steps the logic at the fixed rate
// (a hidden tab comes back without racing) and draws only when something
// drawn changed; a frame with nothing to do costs next to nothing.
//
// The page's composite waits, on its main thread, for the GPU to finish the
// picture drawn just before it. A GPU slower than the screen (a phone under
// load) makes every display frame late and every composite wait for a whole
// picture; a late display frame is therefore left out, so that the picture
// drawn at the next one has a whole display frame to be drawn in. The logic
// catches up at that next one: its pace does not change, only the pictures
// a slow GPU could not have shown anyway are not drawn.
void Tick(WebLoop& l) {
  FollowPageSize(l);
  double now = emscripten_get_now() / 1000.0;
  double elapsed = now - l.last;
  // The screen's frame time: the shortest time between two display frames
  // lately (it creeps up, to follow a screen that slows down).
  l.displayFrame = std::min(std::max(now - l.lastFrame, 0.004), l.displayFrame * 1.02);
  l.lastFrame = now;
  if (elapsed > 1.6 * l.displayFrame && !l.leftOut) {
    l.leftOut = true;
    return;
  }
  l.leftOut = false;
  l.last = now;
  l.run->Tick(elapsed);
}

void Frame(void*) { kelbo_page_post_tick(); }

}  // namespace
}  // namespace kelbo

extern "C" {

// One turn of the loop, posted by the display frame (kelbo_page_post_tick).
EMSCRIPTEN_KEEPALIVE void kelbo_web_tick() {
  if (!kelbo::Loop().stopped) kelbo::Tick(kelbo::Loop());
}

// The end of a copy to IndexedDB: 1 landed, 0 failed.
EMSCRIPTEN_KEEPALIVE void kelbo_web_copy_ended(int landed) {
  if (landed) kelbo::DataBank::Open().CopyLanded();
  else kelbo::DataBank::Open().CopyFailed("IndexedDB did not take the files");
}

// A save owed after a failure is written now (the page is being hidden or closed).
EMSCRIPTEN_KEEPALIVE void kelbo_web_catch_up() { kelbo::OwedSave::CatchUp(); }

// Another tab took over: no more frames here.
EMSCRIPTEN_KEEPALIVE void kelbo_web_stop() {
  kelbo::Loop().stopped = true;
  if (!kelbo::Loop().driven) emscripten_cancel_main_loop();
}
EMSCRIPTEN_KEEPALIVE void kelbo_web_finger_gone(double id) { kelbo::SdlEvents::PushFingerGone(static_cast<int64_t>(id)); }
EMSCRIPTEN_KEEPALIVE void kelbo_web_back() { kelbo::SdlEvents::PushBack(); }
EMSCRIPTEN_KEEPALIVE void kelbo_web_gesture() {
  if (kelbo::Loop().backend) kelbo::Loop().backend->StartSound();
}

// The start runs as short browser tasks, not one long one, so the page stays
// responsive while it loads: SDL, the font, the canvas, SDL's renderer,
// the game, its first scene, that scene's pictures one by one, its first
// frame on the hidden canvas and the wait for the GPU to draw it, then the
// frame loop.
// A slow phone would otherwise block input for the whole start.
static void StartLoop(void*) {
  using namespace kelbo;
  WebLoop& l = Loop();
  // Until the player chooses, fewer motions when the browser asks for them.
  Options::SetReduceMotionDefault(kelbo_page_reduced_motion() != 0);
  FollowSafeArea(l);
  if (!l.run) l.run = std::make_unique<RunLoop>(Engine::Get());
  l.last = l.lastFrame = emscripten_get_now() / 1000.0;
  kelbo_watch_input();
  if (!l.driven && !l.stopped) emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
  kelbo_page_ready();
}

// Waits, a short task at a time, for the GPU to draw the first picture; a
// GPU that takes longer than about two seconds is not waited for.
static void WaitForFirstPicture(void*) {
  using namespace kelbo;
  WebLoop& l = Loop();
  if (kelbo_page_drawing_done() || ++l.waitedForGpu > 500 || l.stopped) {
    emscripten_async_call(StartLoop, nullptr, 0);
    return;
  }
  emscripten_async_call(WaitForFirstPicture, nullptr, 4);
}

// The first scene's pictures, a part of one a task (decoding, uploading),
// before its first frame would make them all at once; then that frame, drawn
// on the hidden canvas.
static void PreparePictures(void*) {
  using namespace kelbo;
  WebLoop& l = Loop();
  if (l.toPrepare.empty()) {
    if (l.driven || l.stopped) {
      emscripten_async_call(StartLoop, nullptr, 0);
      return;
    }
    // Drawn as the loop draws: its first display frame has nothing new to draw.
    Redraw::Present(Engine::Get());
    kelbo_page_fence_drawing();
    emscripten_async_call(WaitForFirstPicture, nullptr, 0);
    return;
  }
  if (l.backend->PreparePicture(l.toPrepare.back())) l.toPrepare.pop_back();
  emscripten_async_call(PreparePictures, nullptr, 0);
}

// The first step loads the first scene: its pictures are then known.
static void LoadFirstScene(void*) {
  using namespace kelbo;
  WebLoop& l = Loop();
  l.run = std::make_unique<RunLoop>(Engine::Get());
  l.run->FirstStep();
  const std::set<std::string> shown = Engine::Get().ImagesInUse();
  l.toPrepare.assign(shown.begin(), shown.end());
  emscripten_async_call(PreparePictures, nullptr, 0);
}

static void StartScenes(void* backend) {
  using namespace kelbo;
  std::unique_ptr<SdlBackend> sdl(static_cast<SdlBackend*>(backend));
  int seed = kelbo_page_param_int("seed", -1);
  StartSettings start;
  if (seed >= 0) start.seed = static_cast<uint32_t>(seed);
  StartGame(std::move(sdl), start);
  WebLoop& l = Loop();
  l.driven = kelbo_page_param_int("driven", 0) != 0;
  emscripten_async_call(l.driven ? PreparePictures : LoadFirstScene, nullptr, 0);
}

// SDL's renderer, in a task of its own: the window's task lays the page out
// (SDL measures the canvas), and a long task that does counts against how
// soon the page looks ready.
static void OpenRenderer(void* backend) {
  using namespace kelbo;
  std::unique_ptr<SdlBackend> sdl(static_cast<SdlBackend*>(backend));
  WebLoop& l = Loop();
  std::string why;
  kelbo_page_quick_compiles(1);
  const bool opened = sdl->OpenDrawing(&why);
  kelbo_page_quick_compiles(0);
  if (!opened) {
    Log::Error("cannot open the canvas: " + why);
    return;
  }
  l.backend = sdl.get();
  const std::string renderer = sdl->RendererName();
  Log::Info("drawing with SDL's " + renderer + " renderer");
  kelbo_page_renderer(renderer.c_str());
  Storage::SetSavedHook(kelbo_copy_saves);
  kelbo_page_sound_at_gesture();
  emscripten_async_call(StartScenes, sdl.release(), 0);
}

static void OpenCanvas(void* backend) {
  using namespace kelbo;
  std::unique_ptr<SdlBackend> sdl(static_cast<SdlBackend*>(backend));
  WebLoop& l = Loop();
  WindowOptions options;
  options.width = l.pageW > 0 ? l.pageW : 540;
  options.height = l.pageH > 0 ? l.pageH : 810;
  std::string why;
  if (!sdl->OpenBareWindow(options, &why)) {
    Log::Error("cannot open the canvas: " + why);
    return;
  }
  emscripten_async_call(OpenRenderer, sdl.release(), 0);
}

static void CheckFont(void* backend) {
  using namespace kelbo;
  std::unique_ptr<SdlBackend> sdl(static_cast<SdlBackend*>(backend));
  std::string why;
  if (!sdl->CheckFont(&why)) {
    Log::Error("cannot open the canvas: " + why);
    return;
  }
  emscripten_async_call(OpenCanvas, sdl.release(), 0);
}

// Starts the game once the saves are readable. ?seed=N fixes the random
// seed and ?driven leaves the pace to the scripted commands alone.
EMSCRIPTEN_KEEPALIVE void kelbo_web_start() {
  using namespace kelbo;
  WebLoop& l = Loop();
  // The development log reaches the console only when asked for (?dev=1).
  Log::SetEcho(kelbo_page_param_int("dev", 0) != 0);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  l.pageW = kelbo_page_width();
  l.pageH = kelbo_page_height();
  if (!sdl->StartVideo(&why)) {
    Log::Error("cannot open the canvas: " + why);
    return;
  }
  emscripten_async_call(CheckFont, sdl.release(), 0);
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

// For the benchmark: draws the current frame once more and answers with what
// it drew, [{"kind": "I"|"T"|"F", "file", "x", "y", "w", "h", "a"}], so that a
// canvas-2D page can draw the same sprites beside it.
EMSCRIPTEN_KEEPALIVE const char* kelbo_web_draw_list() {
  using namespace kelbo;
  static std::string answer;
  std::vector<SdlDrawing::DrawCall> calls;
  Loop().backend->RecordDraws(&calls);
  Loop().backend->Render(Engine::Get());
  Loop().backend->RecordDraws(nullptr);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& c : calls)
    list.push_back({{"kind", std::string(1, c.kind)}, {"file", c.file}, {"x", c.x}, {"y", c.y}, {"w", c.w},
                    {"h", c.h}, {"a", c.a}});
  answer = list.dump();
  return answer.c_str();
}

// For the benchmark: one more drawing of the current frame, nothing stepped.
EMSCRIPTEN_KEEPALIVE void kelbo_web_draw() { kelbo::Loop().backend->Render(kelbo::Engine::Get()); }

}  // extern "C"

int main() {
  kelbo_watch_page();
  kelbo_claim_play();
  return 0;
}

#endif  // __EMSCRIPTEN__
