#pragma once
// The desktop window around the stage: which video drivers count as a real
// display, the first size, the minimum size, the icon, fullscreen and its
// key (F11). Esc is the game's: it goes through the input queue.
#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace kelbo {

struct WindowOptions {
  int width = 0;  // 0 x 0: fit the usable display area
  int height = 0;
  bool fullscreen = false;
  bool mute = false;  // no audio device at all
};

class DesktopWindow {
 public:
  struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
  };
  static constexpr int kMaxWidth = 540;  // logical size the art is made for
  static constexpr int kMaxHeight = 810;
  static constexpr int kMinWidth = 240;
  static constexpr int kMinHeight = 360;
  // Room kept for the window manager's title bar and frame.
  static constexpr int kDecorationHeight = 48;
  static constexpr int kDecorationWidth = 16;

  // The largest 2:3 portrait size that fits the usable area with its
  // decorations, capped at the design size.
  static Size FirstSize(int usableW, int usableH);
  // SDL falls back to drivers that draw nowhere; only a request may pick them.
  // `requested` is SDL_VIDEODRIVER (may be a comma list, or null).
  static bool IsRealDisplay(const std::string& driver, const char* requested);

  // Before SDL's video starts: with no X display and no way to reach a
  // Wayland compositor, skip straight to the console driver, as SDL would
  // after libwayland had printed its own complaint.
  static void SkipImpossibleDrivers();
  // Opens the window after SDL's video is up; false with a reason.
  bool Open(const WindowOptions& options, std::string* why);
  SDL_Window* window() const { return window_; }
  // A key from the event queue; true when it was the window's own (F11).
  bool HandleKey(const SDL_Event& ev);
  void ToggleFullscreen();
  bool IsFullscreen() const;
  struct State {
    Size size, minimum;  // window coordinates
    bool fullscreen = false;
    bool icon = false;
  };
  State CurrentState() const;
  // Queues a key press as the keyboard would (the script driver's "key").
  static bool PushKey(const std::string& name);

 private:
  void SetIcon();
  SDL_Window* window_ = nullptr;
  bool hasIcon_ = false;
};

}  // namespace kelbo
