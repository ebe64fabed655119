/*
 * Turns the argument list into a Result in one pass from left to right. Each argument is split
 * from its inline value, matched against the known names, and then either sets a flag or stores a
 * checked value in the options. The first mistake ends the pass with Action::Error and a message,
 * and help and version end it too, so Action::Run comes back only when the whole list was read and
 * the headless check passed.
 */
#include "shell/CommandLine.h"

#include <charconv>
#include <limits>

#include "BuildConfig.h"
#include "backend/sdl/DesktopWindow.h"

namespace kelbo {
namespace {

constexpr int kMaxWindowSide = 16384;

std::string SeeHelp() { return "; see kelbo --help"; }

// Digits only: no sign, no spaces, no hex, nothing after the number.
template <class T>
bool WholeNumber(const std::string& s, T& out) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  // The loop above has already ruled out the minus sign that from_chars would take for an int. A
  // number too large for T fails through ec: 4294967296 is refused for a uint32_t, while 007
  // passes as 7.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result r;
  GameOptions& o = r.options;
  // Returns a copy of r, which still holds the options read before the mistake.
  auto error = [&](const std::string& text) {
    r.action = Action::Error;
    r.error = "kelbo: " + text + SeeHelp();
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only long names are split, at the first equals sign: --seed=7 becomes --seed with the value
    // 7, while -h=7 stays whole and is unknown.
    if (name.rfind("--", 0) == 0) {
      size_t eq = name.find('=');
      if (eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    bool takesValue = name == "--data-dir" || name == "--seed" || name == "--script" || name == "--window";
    bool isFlag = name == "--headless" || name == "--dev" || name == "--fullscreen" || name == "--mute" ||
                  name == "--help" || name == "-h" || name == "--version";
    if (!takesValue && !isFlag) {
      if (name.empty() || name[0] != '-' || name == "-") return error("unexpected argument \"" + args[i] + "\"");
      return error("unknown option " + name);
    }
    if (isFlag) {
      // An empty inline value still counts as given, so --mute= is refused as well.
      if (inlineValue) return error(name + " takes no value");
      // Returns at once, so later arguments go unread, but an earlier mistake has already been
      // reported.
      if (name == "--help" || name == "-h") {
        r.action = Action::Help;
        return r;
      }
      if (name == "--version") {
        r.action = Action::Version;
        return r;
      }
      if (name == "--headless") o.headless = true;
      else if (name == "--dev") o.dev = true;
      else if (name == "--fullscreen") o.fullscreen = true;
      else o.mute = true;
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return error(name + " needs a value");
      // The next argument is taken whatever it starts with, so that --script - works; moving i on
      // keeps it from being read as an option itself.
      value = args[++i];
    }
    if (name == "--seed") {
      uint32_t seed = 0;
      if (!WholeNumber(value, seed))
        return error("--seed expects a whole number from 0 to " +
                     std::to_string(std::numeric_limits<uint32_t>::max()) + ", not \"" + value + "\"");
      o.seed = seed;
    } else if (name == "--window") {
      // Splits at the first x: 540x810 gives 540 and 810, while 540x810x2 leaves 810x2, which
      // WholeNumber refuses, as it does the empty side of 540x.
      size_t x = value.find_first_of("xX");
      int w = 0, h = 0;
      if (x == std::string::npos || !WholeNumber(value.substr(0, x), w) || !WholeNumber(value.substr(x + 1), h))
        return error("--window expects WIDTHxHEIGHT in pixels, such as 540x810, not \"" + value + "\"");
      if (w < DesktopWindow::kMinWidth || h < DesktopWindow::kMinHeight || w > kMaxWindowSide || h > kMaxWindowSide)
        return error("--window " + value + " is out of range (at least " + std::to_string(DesktopWindow::kMinWidth) +
                     "x" + std::to_string(DesktopWindow::kMinHeight) + ", at most " + std::to_string(kMaxWindowSide) +
                     " a side)");
      o.windowWidth = w;
      o.windowHeight = h;
    } else {
      // Catches --script= and an empty next argument; an empty script would count as none in the
      // headless check below.
      if (value.empty()) return error(name + " needs a value");
      (name == "--data-dir" ? o.dataDir : o.script) = value;
    }
  }
  // Headless shows nothing and waits for nothing: without a script it would
  // run unseen for ever.
  if (o.headless && o.script.empty()) return error("--headless needs --script FILE (the commands to run)");
  return r;
}

std::string CommandLine::Usage() {
  return R"(Usage: kelbo [OPTION]...
A creature-raising game for a portrait window, played in Japanese.

  --fullscreen     start in fullscreen (F11 switches while playing)
  --window WxH     first window size in pixels, e.g. 540x810 (at least 240x360);
                   without it the window fits the screen, at most 540x810
  --mute           play without sound
  --data-dir DIR   keep the save in DIR/SaveData
                   (default: ~/.local/share/kelbo/kelbo)
  --headless       no window and no sound, for scripts and tests (needs --script)
  --script FILE    run driver commands from FILE (- for standard input), then exit
  --seed N         seed every random draw (a whole number, 0 to 4294967295)
  --dev            development aids, and log lines on standard error
  -h, --help       show this help and exit
  --version        show the version and exit

Keys: click or touch to tap, wheel or drag to scroll, F11 fullscreen,
Esc closes the open panel or goes back.

Environment:
  KELBO_ASSETS     asset folders (':'-separated) to use instead of the installed ones
  KELBO_FONT       font file to draw text with instead of the fontconfig match
  KELBO_LOG        when set, development log lines go to standard error
)";
}

std::string CommandLine::VersionLine() { return std::string("kelbo ") + KELBO_VERSION_TEXT; }

}  // namespace kelbo
