#include "shell/ScriptDriver.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/DataBank.h"
#include "core/OwedSave.h"
#include "core/SaveFault.h"
#include "core/SaveFile.h"
#include "adservice/AdService.h"
#include "engine/Buttons.h"
#include "engine/Engine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/RunLoop.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include <SDL.h>
#include "engine/Storage.h"
#include "shell/CommandLine.h"
#include "shell/DataFolderLock.h"
#include "shell/KeyControl.h"
#include "shell/StartupCheck.h"
#include "shell/StartupReport.h"
#include "core/PlayerData.h"
#include "sound/Sound.h"
#include "engine/FileDrop.h"
#include "transfer/Clipboard.h"

namespace kelbo {
namespace {

using nlohmann::ordered_json;

// One frame as the player would see it: events, logic, drawing.
bool RunOneFrame() { return RunLoop(Engine::Get()).Frame(); }

ordered_json AppFlags() {
  ordered_json j;
  j["DEBUG_MODE"] = App::DEBUG_MODE;
  j["isBtnActive"] = App::isBtnActive;
  j["isSceneMove"] = App::isSceneMove;
  j["isMenuActive"] = App::isMenuActive;
  j["isHelpActive"] = App::isHelpActive;
  j["isAnimSceneActive"] = App::isAnimSceneActive;
  j["isSpeakActive"] = App::isSpeakActive;
  j["isPopupActive"] = App::isPopupActive;
  j["isActiveBgm"] = App::isActiveBgm;
  j["isActiveSe"] = App::isActiveSe;
  j["initAddBanner"] = App::initAddBanner;
  j["afterEvoScene"] = App::afterEvoScene;
  return j;
}

std::string ShowObject(GameObject* o) {
  ordered_json j;
  j["name"] = o->name();
  j["active"] = o->ActiveInHierarchy();
  j["text"] = o->label ? ordered_json(o->label->text) : ordered_json(nullptr);
  j["image"] = o->sprite ? ordered_json(o->sprite->image) : ordered_json(nullptr);
  if (o->sprite || o->label) {
    Color c = o->GetColor();
    j["color"] = {c.r, c.g, c.b, c.a};
  } else {
    j["color"] = nullptr;
  }
  Vec2 p = o->Position();
  j["x"] = p.x;
  j["y"] = p.y;
  j["sx"] = o->localScale.x;
  j["sy"] = o->localScale.y;
  return j.dump();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream ss(line);
  std::vector<std::string> w;
  std::string s;
  while (ss >> s) w.push_back(s);
  return w;
}

bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty();
}

// "clipboard TEXT": what the next paste reads (the rest of the line, as is);
// "clipboard": what the game copied last, as a JSON line.
void ClipboardCommand(const std::string& line, std::ostream& out) {
  const size_t start = line.find_first_not_of(" \t");
  const size_t after = line.find_first_of(" \t", start);
  const size_t text = after == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", after);
  if (text == std::string::npos) {
    out << ordered_json{{"copied", Clipboard::LastCopied()}}.dump() << std::endl;
    return;
  }
  std::string offered = line.substr(text);
  while (!offered.empty() && (offered.back() == ' ' || offered.back() == '\r')) offered.pop_back();
  Clipboard::Offer(offered);
}

// "drop FILE": the file dropped on the window, as the window reports it.
bool DropCommand(const std::string& file, std::string* why) {
  if (Engine::Get().backend().IsHeadless()) return FileDrop::Deliver(file) || (*why = "nothing takes dropped files", false);
  SDL_Event ev{};
  ev.type = SDL_DROPFILE;
  ev.drop.file = SDL_strdup(file.c_str());
  if (SDL_PushEvent(&ev) == 1) return true;
  SDL_free(ev.drop.file);
  *why = std::string("cannot drop: ") + SDL_GetError();
  return false;
}

}  // namespace

std::string DumpState() {
  Engine& e = Engine::Get();
  ordered_json j;
  j["scene"] = e.ActiveSceneName();
  j["overlays"] = e.OverlayNames();
  j["app"] = AppFlags();
  PlayerData* record = App::getPlayerData();
  // The record exactly as its save form (raw text keeps the float spelling).
  j["record"] = record ? ordered_json::parse(record->ToJson()) : ordered_json(nullptr);
  const auto& bgm = Sound::CurrentBgmKey();
  j["bgm"] = bgm ? ordered_json(*bgm) : ordered_json(nullptr);
  return j.dump();
}

int RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
  Engine& e = Engine::Get();
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    err << "script line " << lineNo << ": " << why << " (" << line << ")" << std::endl;
    return 1;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::string body = line.substr(0, line.find('#'));
    auto w = Words(body);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    double num = 0;
    if (cmd == "wait" || cmd == "frames") {
      if (w.size() != 2 || !ParseNumber(w[1], num) || num < 0) return fail("expects one number");
      int n = cmd == "frames" ? static_cast<int>(num) : static_cast<int>(num * e.TargetFrameRate() + 0.5);
      for (int i = 0; i < n; ++i)
        if (!RunOneFrame()) return 0;
    } else if (cmd == "await") {
      if (w.size() != 3 || !ParseNumber(w[2], num)) return fail("expects a scene and seconds");
      int limit = static_cast<int>(num * e.TargetFrameRate() + 0.5);
      int i = 0;
      while (e.ActiveSceneName() != w[1] || e.HasPendingSceneChange()) {
        if (i++ >= limit) return fail("scene " + w[1] + " not reached, current " + e.ActiveSceneName());
        if (!RunOneFrame()) return 0;
      }
    } else if (cmd == "press") {
      if (w.size() != 2) return fail("expects an object path");
      GameObject* o = e.Find(w[1]);
      if (!o) return fail("no such object " + w[1]);
      // Prefer an active object of that name when several scenes hold one.
      if (!o->ActiveInHierarchy() && w[1].find('/') == std::string::npos)
        if (GameObject* a = e.FindActive(w[1])) o = a;
      std::string why;
      if (!Buttons::Pressable(o, &why)) return fail(why);
      // Through the input queue, handed over at once: where a player's tap
      // between two frames would run.
      e.QueueInput(InputEvent::Press(o));
      e.HandOverInput();
    } else if (cmd == "tap") {
      e.QueueInput({InputEvent::Kind::Tap});
      if (!RunOneFrame()) return 0;
    } else if (cmd == "dump") {
      out << DumpState() << std::endl;
    } else if (cmd == "focus") {
      // The keyboard focus: the button in the ring (null when none) and whether the ring shows.
      GameObject* f = KeyControl::Focused();
      out << ordered_json{{"focus", f ? ordered_json(f->name()) : ordered_json(nullptr)},
                          {"ring", KeyControl::RingShown()}}
                 .dump()
          << std::endl;
    } else if (cmd == "show") {
      if (w.size() != 2) return fail("expects an object path");
      GameObject* o = e.Find(w[1]);
      if (!o) return fail("no such object " + w[1]);
      if (!o->ActiveInHierarchy() && w[1].find('/') == std::string::npos)
        if (GameObject* a = e.FindActive(w[1])) o = a;
      out << ShowObject(o) << std::endl;
    } else if (cmd == "sounds") {
      ordered_json arr = ordered_json::array();
      for (auto& s : e.TakeSoundStarts()) arr.push_back({{"kind", s.kind}, {"key", s.key}, {"channel", s.channel}});
      out << arr.dump() << std::endl;
    } else if (cmd == "shot") {
      if (w.size() != 2) return fail("expects a file name");
      if (e.backend().IsHeadless()) return fail("shot needs the window backend");
      if (!e.backend().SaveScreenshot(w[1])) return fail("could not save " + w[1]);
    } else if (cmd == "key") {
      // As the keyboard would: through the window's event queue when there is one.
      if (w.size() != 2) return fail("expects a key name (Left, Return, Tab, Shift+Tab, Escape, F11)");
      if (e.backend().IsHeadless()) {
        // SDL's key names without a window: the same events the window's keys give.
        const bool shift = w[1].rfind("Shift+", 0) == 0;
        const SDL_Keycode sym = SDL_GetKeyFromName(w[1].substr(shift ? 6 : 0).c_str());
        if (sym == SDLK_UNKNOWN) return fail("unknown key " + w[1]);
        e.QueueInput(SdlEvents::KeyEvent(sym, shift ? KMOD_SHIFT : KMOD_NONE, true));
        e.QueueInput(SdlEvents::KeyEvent(sym, shift ? KMOD_SHIFT : KMOD_NONE, false));
      } else if (!DesktopWindow::PushKey(w[1])) {
        return fail("unknown key " + w[1]);
      }
      if (!RunOneFrame()) return 0;
    } else if (cmd == "window") {
      auto* sdl = dynamic_cast<SdlBackend*>(&e.backend());
      if (!sdl) return fail("window needs the window backend");
      auto st = sdl->desktop().CurrentState();
      out << ordered_json{{"w", st.size.w},        {"h", st.size.h},           {"minW", st.minimum.w},
                          {"minH", st.minimum.h}, {"fullscreen", st.fullscreen}, {"icon", st.icon},
                          {"audio", sdl->audioOpen()},
                          {"x", st.x},
                          {"y", st.y},
                          {"frame", {st.frame.top, st.frame.left, st.frame.bottom, st.frame.right}},
                          {"usable", {st.usable.x, st.usable.y, st.usable.w, st.usable.h}}}
                 .dump()
          << std::endl;
    } else if (cmd == "savefault") {
      // Test-only: the save-fault text from here on ("savefault" alone clears it).
      SaveFault::Set(w.size() > 1 ? w[1] : "");
    } else if (cmd == "clipboard") {
      ClipboardCommand(line, out);
    } else if (cmd == "drop") {
      if (w.size() != 2) return fail("expects a file name");
      std::string why;
      if (!DropCommand(w[1], &why)) return fail(why);
      if (!RunOneFrame()) return 0;
    } else if (cmd == "ads") {
      if (w.size() != 2) return fail("expects ok, no-fill or play-fail");
      if (w[1] == "ok") AdServiceSettings::mode = AdMode::Ok;
      else if (w[1] == "no-fill") AdServiceSettings::mode = AdMode::NoFill;
      else if (w[1] == "play-fail") AdServiceSettings::mode = AdMode::PlayFail;
      else return fail("unknown ads mode " + w[1]);
    } else {
      return fail("unknown command " + cmd);
    }
  }
  return 0;
}

int RunGame(int argc, char** argv) {
  auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case CommandLine::Action::Help: std::cout << CommandLine::Usage(); return 0;
    case CommandLine::Action::Version: std::cout << CommandLine::VersionLine() << std::endl; return 0;
    case CommandLine::Action::Error: std::cerr << parsed.error << std::endl; return 2;
    case CommandLine::Action::Run: break;
  }
  const GameOptions& opt = parsed.options;
  const bool headless = opt.headless, dev = opt.dev;
  // Every problem that stops the start: one line on standard error (and a
  // message box from a desktop entry), exit code 1.
  using Kind = StartupProblem::Kind;
  auto fatal = [window = !headless](Kind kind, const std::string& why) {
    return StartupReport::Fail({kind, why}, window);
  };
  if (!opt.dataDir.empty()) Storage::SetPersistentDataPath(opt.dataDir);
  Log::SetEcho(dev || std::getenv("KELBO_LOG") != nullptr);
  std::string why;
  if (!StartupCheck::Assets(&why)) return fatal(Kind::Assets, why);
  std::ifstream scriptFile;
  if (!opt.script.empty() && opt.script != "-") {
    scriptFile.open(opt.script);
    if (!scriptFile) return fatal(Kind::Other, "cannot read the script " + opt.script);
  }

  // Display and font first: a run that cannot show itself leaves no trace
  // (no data folder, no lock).
  std::unique_ptr<SdlBackend> sdl;
  if (!headless) {
    sdl = std::make_unique<SdlBackend>();
    if (!sdl->StartVideo(&why)) return fatal(Kind::NoDisplay, why);
    if (!sdl->CheckFont(&why)) return fatal(Kind::Font, why);
  }
  std::string saveFolder;
  if (!StartupCheck::DataFolder(Storage::PersistentDataPath(), DataBank::path, &saveFolder, &why))
    return fatal(Kind::DataFolder, why);
  Storage::SetResolvedFolder(DataBank::path, saveFolder);
  DataFolderLock lock;
  StartupProblem problem;
  if (!lock.Take(saveFolder, &problem)) return StartupReport::Fail(problem, !headless);

  std::unique_ptr<Backend> backend;
  if (sdl) {
    WindowOptions window;
    window.width = opt.windowWidth;
    window.height = opt.windowHeight;
    window.fullscreen = opt.fullscreen;
    window.mute = opt.mute;
    if (!sdl->OpenWindow(window, &why)) return fatal(Kind::Other, why);
    backend = std::move(sdl);
  } else {
    backend = std::make_unique<HeadlessBackend>();
  }
  Engine::Reset(std::move(backend));
  Engine& e = Engine::Get();
  e.devMode = dev;
  App::DEBUG_MODE = dev;
  e.Seed(opt.seed ? *opt.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  e.LoadScene("LOGO");

  int code = 0;
  if (!opt.script.empty()) {
    code = RunScript(opt.script == "-" ? std::cin : scriptFile, std::cout, std::cerr);
  } else {
    RunLoop(e).Run();
  }
  // The window closed (SIGTERM closes it too) or the script ended.
  OwedSave::CatchUp();
  Engine::Reset(std::make_unique<HeadlessBackend>());
  return code;
}

}  // namespace kelbo
