/*
 * Drives the engine from a text stream, one command to a line, and prints what the queries find,
 * mostly as JSON. RunScript cuts off comments, splits the line into words and picks the command by
 * the first one. The tap, key, pad and drop commands hand over their input and then run one frame,
 * so the next line sees its effect. The first failing command ends the script with 1; the end of
 * the input, or a frame that returns false, ends it with 0.
 */
#include "shell/ScriptDriver.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/SaveFault.h"
#include "adservice/AdService.h"
#include "engine/Announcer.h"
#include "engine/DriverLookup.h"
#include "engine/Engine.h"
#include "engine/RunLoop.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include <SDL.h>
#include "shell/KeyControl.h"
#include "core/PlayerData.h"
#include "sound/Sound.h"
#include "engine/FileDrop.h"
#include "transfer/Clipboard.h"

namespace kelbo {
namespace {

// The text after a line's first word, without the spaces around it.
std::string RestAfterWord(const std::string& body) {
  // Steps to the first word, past it, then to the next text: for "show Big Button" a goes 0, 4, 5
  // and the result is "Big Button". With a single word a ends as npos and the result is empty. The
  // body must hold at least one word.
  size_t a = body.find_first_not_of(" \t");
  a = body.find_first_of(" \t", a);
  a = body.find_first_not_of(" \t", a);
  size_t b = body.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : body.substr(a, b - a + 1);
}

using nlohmann::ordered_json;

// One frame as the player would see it: events, logic, drawing.
bool RunOneFrame() { return RunLoop(Engine::Get()).Frame(); }

// The ordered JSON type keeps the keys in the order they are added here, so dumps can be compared
// as text.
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

// Splits on any whitespace, which includes the '\r' left by Windows line ends.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream ss(line);
  std::vector<std::string> w;
  std::string s;
  while (ss >> s) w.push_back(s);
  return w;
}

// The whole word must be a number: "0.5" passes, but "3s" does not, because strtod stops at the
// "s" and *end is not the terminator.
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty();
}

// "clipboard TEXT": what the next paste reads (the rest of the line, as is);
// "clipboard": what the game copied last, as a JSON line.
void ClipboardCommand(const std::string& line, std::ostream& out) {
  // For "clipboard a b" start is 0, after is 9 and text is 10, so "a b" is offered. With no text
  // behind the word, text is npos and the command becomes a query.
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
  // Without a window there is no event queue to go through, so the file is delivered directly; the
  // comma expression sets the reason and yields false.
  if (Engine::Get().backend().IsHeadless()) return FileDrop::Deliver(file) || (*why = "nothing takes dropped files", false);
  SDL_Event ev{};
  ev.type = SDL_DROPFILE;
  // The receiver of a drop event releases the name with SDL_free, so it must be allocated by SDL.
  // It is freed here only when the push did not succeed and nobody else will get it.
  ev.drop.file = SDL_strdup(file.c_str());
  if (SDL_PushEvent(&ev) == 1) return true;
  SDL_free(ev.drop.file);
  *why = std::string("cannot drop: ") + SDL_GetError();
  return false;
}

}  // namespace

// A game with no record or no music gives null for that key instead of leaving it out, so a reader
// finds the same top-level keys in each dump.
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
  // Holds line and lineNo by reference, so the message names the line being run. It returns 1 so
  // that a command can report and leave in one statement.
  auto fail = [&](const std::string& why) {
    err << "script line " << lineNo << ": " << why << " (" << line << ")" << std::endl;
    return 1;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // A '#' starts a comment anywhere, even inside a word. Without one, find gives npos and substr
    // keeps the whole line.
    std::string body = line.substr(0, line.find('#'));
    auto w = Words(body);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    double num = 0;
    if (cmd == "wait" || cmd == "frames") {
      if (w.size() != 2 || !ParseNumber(w[1], num) || num < 0) return fail("expects one number");
      // Seconds are rounded to the nearest frame: at a target of 60 a second, "wait 0.52" is 31.2
      // + 0.5, cut to 31 frames. A frame count is just cut to a whole number.
      int n = cmd == "frames" ? static_cast<int>(num) : static_cast<int>(num * e.TargetFrameRate() + 0.5);
      for (int i = 0; i < n; ++i)
        if (!RunOneFrame()) return 0;
    } else if (cmd == "await") {
      if (w.size() != 3 || !ParseNumber(w[2], num)) return fail("expects a scene and seconds");
      int limit = static_cast<int>(num * e.TargetFrameRate() + 0.5);
      int i = 0;
      // The name alone is not enough: a change still pending could replace the scene right after
      // the script moves on. The test comes before the frame, so a scene already reached costs
      // none, and a limit of 120 allows 120 frames before the failure.
      while (e.ActiveSceneName() != w[1] || e.HasPendingSceneChange()) {
        if (i++ >= limit) return fail("scene " + w[1] + " not reached, current " + e.ActiveSceneName());
        if (!RunOneFrame()) return 0;
      }
    } else if (cmd == "press") {
      if (w.size() != 2) return fail("expects an object path");
      GameObject* o = DriverLookup::Find(e, w[1]);
      if (!o) return fail("no such object " + w[1]);
      std::string why;
      if (!DriverLookup::Press(e, o, &why)) return fail(why);
    } else if (cmd == "tap") {
      // Queued before the frame runs, so that this frame can take it.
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
      // Only a minimum is checked, since a path with spaces splits into several words.
      if (w.size() < 2) return fail("expects an object path");
      // The rest of the line: some objects' names have spaces in them.
      const std::string path = RestAfterWord(body);
      GameObject* o = DriverLookup::Find(e, path);
      if (!o) return fail("no such object " + path);
      out << DriverLookup::Show(*o) << std::endl;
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
        // "Shift+" is six characters, so "Shift+Tab" looks up "Tab" and carries the shift as a
        // modifier on both events.
        const SDL_Keycode sym = SDL_GetKeyFromName(w[1].substr(shift ? 6 : 0).c_str());
        if (sym == SDLK_UNKNOWN) return fail("unknown key " + w[1]);
        e.QueueInput(SdlEvents::KeyEvent(sym, shift ? KMOD_SHIFT : KMOD_NONE, true));
        // The release follows in the same frame, so the key is not left held down for later
        // commands.
        e.QueueInput(SdlEvents::KeyEvent(sym, shift ? KMOD_SHIFT : KMOD_NONE, false));
      } else if (!DesktopWindow::PushKey(w[1])) {
        return fail("unknown key " + w[1]);
      }
      if (!RunOneFrame()) return 0;
    } else if (cmd == "pad") {
      // As a game controller would: through the window's event queue when there is one.
      if (w.size() != 2) return fail("expects a pad button (a, b, start, dpleft, dpright, dpup, dpdown, leftshoulder)");
      // Looked up before the two ways part, so an unknown name fails alike with and without a
      // window.
      const int button = SdlEvents::PadButtonFromName(w[1]);
      if (button < 0) return fail("unknown pad button " + w[1]);
      if (e.backend().IsHeadless()) {
        e.QueueInput(SdlEvents::PadEvent(button, true));
        e.QueueInput(SdlEvents::PadEvent(button, false));
      } else if (!SdlEvents::PushPadButton(button)) {
        return fail(std::string("cannot press the pad: ") + SDL_GetError());
      }
      if (!RunOneFrame()) return 0;
    } else if (cmd == "said") {
      // What a screen reader was given since the last "said", oldest first.
      out << ordered_json{{"said", Announcer::Take()}}.dump() << std::endl;
    } else if (cmd == "window") {
      // The cast is also the test: it gives null for any backend that is not an SdlBackend.
      auto* sdl = dynamic_cast<SdlBackend*>(&e.backend());
      if (!sdl) return fail("window needs the window backend");
      auto st = sdl->desktop().CurrentState();
      // The frame array lists border sizes as top, left, bottom, right, while usable is a
      // rectangle of x, y, width and height.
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
      // Gets the raw line, not the body, so that a '#' in the text is kept.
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
      // An unknown command stops the script, so a misspelt one cannot pass unnoticed.
      return fail("unknown command " + cmd);
    }
  }
  return 0;
}

}  // namespace kelbo
