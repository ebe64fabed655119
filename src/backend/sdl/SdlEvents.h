#pragma once
// The window's events become the engine's input: mouse and fingers as
// pointers in stage units, a lost focus as a cancelled press, and sound
// paused while the window is hidden or out of focus. The window's own key
// (full screen) stays with the desktop window; every other key, Esc among
// them, goes to the game through the input queue. Game controllers are
// opened as they are plugged in (those already there count as plugged in at
// start) and closed as they go; their buttons go through the same queue.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/InputQueue.h"
#include "engine/Types.h"

union SDL_Event;
struct _SDL_GameController;

namespace kelbo {

class DesktopWindow;
class Engine;
class SdlAudio;
class SdlDrawing;

class SdlEvents {
 public:
  SdlEvents(DesktopWindow& desktop, SdlAudio& audio, SdlDrawing& drawing)
      : desktop_(desktop), audio_(audio), drawing_(drawing) {}
  // Every waiting event; false once the window is asked to close.
  bool Poll(Engine& e);
  // What the page knows and SDL does not tell (the browser): a finger the
  // page cancelled or whose release it lost, and the back gesture. They go
  // through SDL's own queue, so they stay in order with the touches.
  static void PushFingerGone(int64_t fingerId);
  static void PushBack();
  // An SDL key code (with its modifiers) as the game's key event.
  static InputEvent KeyEvent(int sym, int mod, bool down);
  // A game-controller button (SDL_GameControllerButton) as the game's pad event.
  static InputEvent PadEvent(int button, bool down);
  // SDL's name of a game-controller button ("a", "dpleft", "leftshoulder"), or -1.
  static int PadButtonFromName(const std::string& name);
  // A press and release of that button in SDL's queue, as a pad sends them.
  static bool PushPadButton(int button);
  // The controllers open now.
  size_t PadsOpen() const { return pads_.size(); }
  void ClosePads();

 private:
  void QueueKey(Engine& e, const SDL_Event& ev);
  void PadAdded(int deviceIndex);
  void PadRemoved(int32_t instanceId);
  // A place and a length in window coordinates, in stage units.
  Vec2 WindowToStage(const Engine& e, float wx, float wy) const;
  float WindowToStageLength(const Engine& e, float windowLength) const;

  DesktopWindow& desktop_;
  SdlAudio& audio_;
  SdlDrawing& drawing_;
  bool minimised_ = false;
  bool focused_ = true;
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace kelbo
