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
  // The window manager's title bar and borders around the game's area.
  struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
  };
  // Assumed until the window manager tells the real one.
  static constexpr Frame kAssumedFrame{40, 8, 8, 8};
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
  };

  // The largest 2:3 portrait size that fits the usable area with the frame,
  // capped at the design size.
  static Size FirstSize(int usableW, int usableH, const Frame& frame = kAssumedFrame);
  // Where the game's area goes: `asked` (or the first size when 0 x 0),
  // centred in the usable area with its frame, the frame kept inside it.
  static Rect Place(const Rect& usable, const Frame& frame, Size asked);
  // SDL falls back to drivers that draw nowhere; only a request may pick them.
  // `requested` is SDL_VIDEODRIVER (may be a comma list, or null).
  static bool IsRealDisplay(const std::string& driver, const char* requested);

  // Before SDL's video starts: with no X display and no way to reach a
  // Wayland compositor, skip straight to the console driver, as SDL would
  // after libwayland had printed its own complaint.
  static void SkipImpossibleDrivers();
  // After SDL's video is up: whether it reached a real display; false with
  // the player's reason.
  static bool CheckDisplay(std::string* why);
  static std::string NoDisplayText();
  // Opens the window after CheckDisplay; false with a reason.
  bool Open(const WindowOptions& options, std::string* why);
  SDL_Window* window() const { return window_; }
  // After each event poll: window managers tell the frame only once the
  // window is on screen, so the first place is made again when it arrives.
  void Settle();
  // A key from the event queue; true when it was the window's own (F11).
  bool HandleKey(const SDL_Event& ev);
  void ToggleFullscreen();
  bool IsFullscreen() const;
  struct State {
    Size size, minimum;  // window coordinates
    int x = 0, y = 0;    // the game's area on the desktop
    Frame frame;         // as the window manager reports it (0s when it does not)
    Rect usable;         // the display's work area
    bool fullscreen = false;
    bool icon = false;
  };
  State CurrentState() const;
  // Queues a key press as the keyboard would (the script driver's "key").
  static bool PushKey(const std::string& name);

 private:
  void SetIcon();
  Rect UsableArea() const;
  // Once the window is shown the real frame is known: size and place again.
  void FitToFrame();
  SDL_Window* window_ = nullptr;
  Size asked_;          // --window, or 0 x 0 to fit the display
  Rect beforeFullscreen_;  // where the window was; w 0 when it started fullscreen
  static constexpr int kSettlePolls = 90;  // about three seconds of frames
  int settlePolls_ = 0;    // polls left to wait for the frame
  bool hasIcon_ = false;
};

}  // namespace kelbo
