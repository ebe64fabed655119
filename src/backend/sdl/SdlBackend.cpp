#include "backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <cmath>
#include <cstdlib>

#include "backend/sdl/FontCheck.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/QuietStderr.h"

#ifdef __EMSCRIPTEN__
// clang-format off
// The page's live region (web/site/announce.js), when the page has one.
EM_JS(void, kelbo_page_announce, (const char* text), {
  if (typeof globalThis.kelboAnnounce === 'function') globalThis.kelboAnnounce(UTF8ToString(text));
});
// clang-format on
#endif

namespace kelbo {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
  QuietStderr quiet;  // sound servers say goodbye
  events_.ClosePads();
  drawing_.Close();
  fonts_.Close();
  audio_.Close();
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

std::string SdlBackend::FindFontFile(int* index) { return SdlFonts::FindFontFile(index); }

bool SdlBackend::Init(std::string* why, int width, int height) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  return Init(why, options);
}

bool SdlBackend::Init(std::string* why, const WindowOptions& options) {
  if (!StartVideo(why) || !CheckFont(why) || !OpenWindow(options, why)) return false;
  StartDevices();
  return true;
}

bool SdlBackend::StartVideo(std::string* why) {
  // The desktop entry's StartupWMClass, whatever the binary is called. Set
  // before the font lookup's thread starts: fontconfig reads the environment
  // there, and a setenv beside a getenv can move the table under it.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "kelbo", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "kelbo", 0);
  // The font check before the first frame waits for the lookup.
  fonts_.StartLookup();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Kelbo");  // how the sound server lists us
  DesktopWindow::SkipImpossibleDrivers();
  // SDL's own messages belong to the development log, not the player's terminal.
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority priority, const char* message) {
        const std::string line = std::string("SDL: ") + message;
        priority >= SDL_LOG_PRIORITY_ERROR ? Log::Error(line) : Log::Info(line);
      },
      nullptr);
  QuietStderr quiet;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Info(std::string("SDL video: ") + SDL_GetError());
    *why = DesktopWindow::NoDisplayText();
    return false;
  }
  if (!DesktopWindow::CheckDisplay(why)) return false;
  // X11 itself keeps a held button's release for the window it was pressed
  // in; SDL's own grab on top of that costs round trips before each click
  // reaches the game.
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  return true;
}

bool SdlBackend::CheckFont(std::string* why) {
  if (TTF_Init() != 0) {
    *why = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  // A font that cannot draw Japanese would show boxes: refuse to start.
  const auto& [file, index] = fonts_.Found();
  return FontCheck::Check(file, index, why);
}

bool SdlBackend::OpenWindow(const WindowOptions& options, std::string* why) {
  return OpenBareWindow(options, why) && OpenDrawing(why);
}

bool SdlBackend::OpenBareWindow(const WindowOptions& options, std::string* why) {
  if (!desktop_.Open(options, why)) return false;
  window_ = desktop_.window();
  mute_ = options.mute;
  return true;
}

bool SdlBackend::OpenDrawing(std::string* why) {
  if (!drawing_.Open(window_, why)) return false;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
#ifdef __EMSCRIPTEN__
  // A CSS pixel counts as 1/160 inch, as a phone's baseline density does.
  dpi_ = 160.f * static_cast<float>(emscripten_get_device_pixel_ratio());
#endif
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  devicesPending_ = true;
#ifdef __EMSCRIPTEN__
  // The browser's sound opens at the player's first gesture (StartSound),
  // which may come before the first frame.
  if (!mute_) audio_.OpenLater();
#endif
  return true;
}

void SdlBackend::StartDevices() {
  devicesPending_ = false;
  // Pads are optional: without them the keyboard, mouse and touch still play.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info(std::string("SDL pads: ") + SDL_GetError());
  if (mute_) {
    Log::Info("muted: no audio device");
  } else if (!audio_.waiting()) {
    QuietStderr quiet;  // ALSA without a sound card
    audio_.Open();
  }
}

void SdlBackend::Render(Engine& e) {
  drawing_.Render(e);
  // Scanning for pads and reaching the sound server took several
  // milliseconds before the first picture; the logo plays no sound, and the
  // first sounds are loaded with the title.
  if (devicesPending_) StartDevices();
}

void SdlBackend::StartSound() {
  if (!audio_.waiting()) return;
  QuietStderr quiet;
  audio_.Open();
}

std::shared_ptr<AudioClip> SdlBackend::LoadClip(const std::string& file) { return audio_.LoadClip(file); }
std::shared_ptr<AudioClip> SdlBackend::LoadMusic(const std::string& file) { return audio_.LoadMusic(file); }
std::unique_ptr<AudioPlayer> SdlBackend::CreatePlayer() { return audio_.CreatePlayer(); }

bool SdlBackend::PollEvents(Engine& e) {
  const bool more = events_.Poll(e);
  desktop_.Settle();
  return more;
}

void SdlBackend::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  drawing_.UpdateSize();
}

void SdlBackend::Announce(const std::string& text) {
#ifdef __EMSCRIPTEN__
  kelbo_page_announce(text.c_str());
#else
  // No screen reader listens on the desktop; the development log shows what one would hear.
  if (Engine::Get().devMode) Log::Info("said: " + text);
#endif
}

void SdlBackend::WaitForNextFrame(double seconds) {
  // Woken by the first event (a click is stepped as it arrives), which stays
  // in the queue for the next poll.
  if (seconds > 0.0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

void SdlBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Info("could not open the browser: " + std::string(SDL_GetError()));
}

}  // namespace kelbo
