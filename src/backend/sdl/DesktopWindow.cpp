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

DesktopWindow::Size DesktopWindow::FirstSize(int usableW, int usableH) {
  int h = std::min({kMaxHeight, usableH - kDecorationHeight, (usableW - kDecorationWidth) * 3 / 2});
  h -= h % 3;  // an exact 2:3
  if (h < 3) h = 3;
  return {h / 3 * 2, h};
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

bool DesktopWindow::Open(const WindowOptions& options, std::string* why) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || !IsRealDisplay(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
    *why = std::string("no display to open a window on (SDL fell back to its ") + (driver ? driver : "none") +
           " driver); run it in a desktop session, or use --headless with --script";
    return false;
  }
  SDL_Rect usable{0, 0, kMaxWidth + kDecorationWidth, kMaxHeight + kDecorationHeight};  // when unknown
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  Size size{options.width, options.height};
  if (size.w <= 0 || size.h <= 0) size = FirstSize(usable.w, usable.h);
  // Centred in the part of the screen that panels leave free, title bar included.
  int x = usable.x + std::max(0, (usable.w - size.w) / 2);
  int y = usable.y + kDecorationHeight + std::max(0, (usable.h - kDecorationHeight - size.h) / 2);
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas; the window is given in device pixels so that
  // the software frame is as sharp as the screen (SDL's high-DPI mode only
  // scales GL drawing there).
  Uint32 flags = 0;
#else
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("ケルボ", x, y, size.w, size.h, flags);
  if (!window_) {
    *why = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, std::min(kMinWidth, size.w), std::min(kMinHeight, size.h));
  SetIcon();
  return true;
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
  s.fullscreen = IsFullscreen();
  s.icon = hasIcon_;
  return s;
}

void DesktopWindow::ToggleFullscreen() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Info(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

bool DesktopWindow::HandleKey(const SDL_Event& ev) {
  if (ev.key.keysym.sym != SDLK_F11) return false;
  if (ev.type == SDL_KEYDOWN && !ev.key.repeat) ToggleFullscreen();
  return true;
}

bool DesktopWindow::PushKey(const std::string& name) {
  SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
  if (sym == SDLK_UNKNOWN) return false;
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return SDL_PushEvent(&ev) == 1;
}

}  // namespace kelbo
