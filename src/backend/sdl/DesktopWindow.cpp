#include "backend/sdl/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace kelbo {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsSet(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

}  // namespace

void DesktopWindow::SkipImpossibleDrivers() {
#ifdef __EMSCRIPTEN__
  return;  // the page's canvas is the one display there
#endif
  if (IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY")) return;
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (IsSet("XDG_RUNTIME_DIR") || IsSet("WAYLAND_SOCKET") || (wayland && wayland[0] == '/')) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
}

DesktopWindow::Size DesktopWindow::FirstSize(int usableW, int usableH, const Frame& frame) {
  int h = std::min({kMaxHeight, usableH - frame.top - frame.bottom, (usableW - frame.left - frame.right) * 3 / 2});
  h -= h % 3;  // an exact 2:3
  if (h < 3) h = 3;
  return {h / 3 * 2, h};
}

DesktopWindow::Rect DesktopWindow::Place(const Rect& usable, const Frame& frame, Size asked) {
  Size size = asked.w > 0 && asked.h > 0 ? asked : FirstSize(usable.w, usable.h, frame);
  const int outerW = size.w + frame.left + frame.right, outerH = size.h + frame.top + frame.bottom;
  // Centred with its frame; a window larger than the area keeps its title bar on screen.
  const int x = usable.x + std::max(0, (usable.w - outerW) / 2) + frame.left;
  const int y = usable.y + std::max(0, (usable.h - outerH) / 2) + frame.top;
  return {x, y, size.w, size.h};
}

bool DesktopWindow::IsRealDisplay(const std::string& driver, const char* requested) {
  std::string d = Lower(driver);
  if (d != "offscreen" && d != "dummy") return true;
  if (!requested) return false;
  std::stringstream ss(Lower(requested));
  std::string item;
  while (std::getline(ss, item, ','))
    if (item == d) return true;
  return false;
}

std::string DesktopWindow::NoDisplayText() {
  return "no display to open a window on; run it in a desktop session, or use --headless with --script";
}

bool DesktopWindow::CheckDisplay(std::string* why) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && IsRealDisplay(driver, SDL_getenv("SDL_VIDEODRIVER"))) return true;
  // SDL's own words name its drivers, which tell a player nothing.
  Log::Info(std::string("video driver: ") + (driver ? driver : "none"));
  *why = NoDisplayText();
  return false;
}

bool DesktopWindow::Open(const WindowOptions& options, std::string* why) {
  asked_ = {options.width, options.height};
  const Rect place = Place(UsableArea(), kAssumedFrame, asked_);
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas; the window is given in device pixels so that
  // the software frame is as sharp as the screen (SDL's high-DPI mode only
  // scales GL drawing there). A GL window from the start: the renderer then
  // takes the context version asked for (SdlDrawing) instead of making the
  // window anew.
  Uint32 flags = SDL_WINDOW_OPENGL;
#else
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("ケルボ", place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    *why = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, std::min(kMinWidth, place.w), std::min(kMinHeight, place.h));
  SetIcon();
  if (!options.fullscreen) {
    FitToFrame();
    settlePolls_ = kSettlePolls;
  }
  return true;
}

void DesktopWindow::Settle() {
  if (settlePolls_ <= 0 || !window_) return;
  --settlePolls_;
  Frame f;
  if (IsFullscreen() || SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) {
    settlePolls_ = 0;  // nothing to wait for
    return;
  }
  if (f.top == 0 && f.left == 0 && f.bottom == 0 && f.right == 0) return;  // not told yet
  settlePolls_ = 0;
  FitToFrame();
}

DesktopWindow::Rect DesktopWindow::UsableArea() const {
  // When unknown: room for the design size with the assumed frame.
  SDL_Rect usable{0, 0, kMaxWidth + kAssumedFrame.left + kAssumedFrame.right,
                  kMaxHeight + kAssumedFrame.top + kAssumedFrame.bottom};
  const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  return {usable.x, usable.y, usable.w, usable.h};
}

void DesktopWindow::FitToFrame() {
  Frame f;
  // Known once the window is shown, from window managers that tell it.
  if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) return;
  const Rect place = Place(UsableArea(), f, asked_);
  SDL_SetWindowSize(window_, place.w, place.h);
  SDL_SetWindowPosition(window_, place.x, place.y);
}

void DesktopWindow::SetIcon() {
  std::string file = Resources::Resolve("Icons/kelbo", Resources::Kind::Image);
  SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
  if (!icon) {
    Log::Error("no window icon (Icons/kelbo)");
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  hasIcon_ = true;
}

bool DesktopWindow::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

DesktopWindow::State DesktopWindow::CurrentState() const {
  State s;
  if (!window_) return s;
  SDL_GetWindowSize(window_, &s.size.w, &s.size.h);
  SDL_GetWindowMinimumSize(window_, &s.minimum.w, &s.minimum.h);
  SDL_GetWindowPosition(window_, &s.x, &s.y);
  if (SDL_GetWindowBordersSize(window_, &s.frame.top, &s.frame.left, &s.frame.bottom, &s.frame.right) != 0)
    s.frame = {};
  s.usable = UsableArea();
  s.fullscreen = IsFullscreen();
  s.icon = hasIcon_;
  return s;
}

void DesktopWindow::ToggleFullscreen() {
  if (!window_) return;
  const bool leaving = IsFullscreen();
  if (!leaving) {
    Rect& r = beforeFullscreen_;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
  }
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Info(std::string("cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  if (!leaving) return;
  // Back where it was, whatever the window manager remembered; a window
  // that started fullscreen gets the first window's place.
  const Rect& r = beforeFullscreen_;
  if (r.w <= 0) {
    FitToFrame();
    settlePolls_ = kSettlePolls;  // the frame comes back a little later
    return;
  }
  SDL_SetWindowSize(window_, r.w, r.h);
  SDL_SetWindowPosition(window_, r.x, r.y);
}

bool DesktopWindow::HandleKey(const SDL_Event& ev) {
  if (ev.key.keysym.sym != SDLK_F11) return false;
  if (ev.type == SDL_KEYDOWN && !ev.key.repeat) ToggleFullscreen();
  return true;
}

bool DesktopWindow::PushKey(const std::string& name) {
  const bool shift = name.rfind("Shift+", 0) == 0;
  SDL_Keycode sym = SDL_GetKeyFromName(name.substr(shift ? 6 : 0).c_str());
  if (sym == SDLK_UNKNOWN) return false;
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.keysym.sym = sym;
  ev.key.keysym.mod = shift ? KMOD_SHIFT : KMOD_NONE;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return SDL_PushEvent(&ev) == 1;
}

}  // namespace kelbo
