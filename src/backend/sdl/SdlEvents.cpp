/*
 * Empties SDL's event queue on each Poll and turns mouse, touch, key and controller button events
 * into input for the engine, while window changes, dropped files and controllers coming or going
 * are dealt with on the spot. Pointer places go through WindowToStage, keys and buttons through
 * KeyEvent and PadEvent, and the results end in Engine::QueueInput. The Push functions feed the
 * same SDL queue from outside, so Poll meets their events in order. minimised_ and focused_ carry
 * the window's state from one event to the next and together decide whether sound is paused.
 * Opened controllers belong to pads_ until PadRemoved or ClosePads closes them.
 */
#include "backend/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "backend/sdl/DesktopWindow.h"
#include "engine/Engine.h"
#include "engine/FileDrop.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlDrawing.h"

namespace kelbo {

namespace {
// The mouse as a pointer; finger ids come from the touch device.
constexpr int64_t kMousePointer = -1;
// Our own events in SDL's queue (SDL_USEREVENT's code).
enum PageEvent : Sint32 { kFingerGone = 1, kBack = 2 };

// The value travels in the data1 pointer itself, which points at nothing, so there is no memory to
// free. Poll casts it back the same way.
void PushPageEvent(PageEvent code, int64_t value) {
  SDL_Event ev{};
  ev.type = SDL_USEREVENT;
  ev.user.code = code;
  ev.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(value));
  SDL_PushEvent(&ev);
}
}  // namespace

void SdlEvents::PushFingerGone(int64_t fingerId) { PushPageEvent(kFingerGone, fingerId); }
void SdlEvents::PushBack() { PushPageEvent(kBack, 0); }

Vec2 SdlEvents::WindowToStage(const Engine& e, float wx, float wy) const {
  // Window coordinates are points; the renderer draws in pixels (more of them
  // on a high-density display).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(desktop_.window(), &ww, &wh);
  // In a window 800 points wide drawn 1600 pixels wide, wx = 100 becomes pixel 200, and
  // ScreenToStage takes it from there.
  return e.ScreenToStage(wx * static_cast<float>(drawing_.width()) / ww, wy * static_cast<float>(drawing_.height()) / wh);
}

// A length has no origin, so only the scale matters: 30 points in a window 600 points high, drawn
// 1200 pixels high at a view scale of 3, are 60 pixels or 20 stage units. The sign is kept, and
// the callers turn it round.
float SdlEvents::WindowToStageLength(const Engine& e, float windowLength) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(desktop_.window(), &ww, &wh);
  return windowLength * static_cast<float>(drawing_.height()) / wh / e.ComputeView().scale;
}

// A key with no meaning of its own still goes out, as Other with its sym, so that no press is
// swallowed here.
InputEvent SdlEvents::KeyEvent(int sym, int mod, bool down) {
  InputKey key = InputKey::Other;
  switch (sym) {
    case SDLK_ESCAPE:
    // Android's back button arrives as SDLK_AC_BACK and so does the same as Esc.
    case SDLK_AC_BACK: key = InputKey::Back; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: key = InputKey::Confirm; break;
    case SDLK_UP: key = InputKey::Up; break;
    case SDLK_DOWN: key = InputKey::Down; break;
    case SDLK_LEFT: key = InputKey::Left; break;
    case SDLK_RIGHT: key = InputKey::Right; break;
    case SDLK_TAB: key = (mod & KMOD_SHIFT) ? InputKey::Previous : InputKey::Next; break;
    default: break;
  }
  return InputEvent::KeyPress(key, sym, down);
}

InputEvent SdlEvents::PadEvent(int button, bool down) {
  InputKey key = InputKey::Other;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: key = InputKey::Confirm; break;
    case SDL_CONTROLLER_BUTTON_B: key = InputKey::Back; break;
    case SDL_CONTROLLER_BUTTON_START: key = InputKey::Menu; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: key = InputKey::Up; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = InputKey::Down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = InputKey::Left; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = InputKey::Right; break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: key = InputKey::HandLeft; break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: key = InputKey::HandRight; break;
    default: break;
  }
  return InputEvent::PadPress(key, button, down);
}

int SdlEvents::PadButtonFromName(const std::string& name) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

bool SdlEvents::PushPadButton(int button) {
  for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.cbutton.button = static_cast<Uint8>(button);
    ev.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped it,
    // which counts as a failure here just as an error does.
    if (SDL_PushEvent(&ev) != 1) return false;
  }
  return true;
}

// SDL's added event carries a device index, which can shift as devices come and go; its removed
// event carries an instance id, which stays with the pad while it is connected. Pads are therefore
// compared by instance id.
void SdlEvents::PadAdded(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;  // told twice
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  // A pad that does not open is left out, so pads_ holds no null for the other loops to trip over.
  if (!pad) {
    Log::Info(std::string("pad: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("pad plugged in: ") + (name ? name : "unnamed"));
  pads_.push_back(pad);
}

void SdlEvents::PadRemoved(int32_t instanceId) {
  auto gone = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* p) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == instanceId;
  });
  // A pad that could not be opened, or that ClosePads has already closed, is not in the list.
  if (gone == pads_.end()) return;
  SDL_GameControllerClose(*gone);
  pads_.erase(gone);
  Log::Info("pad unplugged");
}

// Closing at the end is left to the caller, as the class has no destructor for it. The list is
// emptied too, so a second call finds nothing to close.
void SdlEvents::ClosePads() {
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
  pads_.clear();
}

void SdlEvents::QueueKey(Engine& e, const SDL_Event& ev) {
  // A held key repeats its down event; the game gets one press and one release however long it is
  // held.
  if (ev.key.repeat) return;
  e.QueueInput(KeyEvent(ev.key.keysym.sym, ev.key.keysym.mod, ev.type == SDL_KEYDOWN));
}

bool SdlEvents::Poll(Engine& e) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        // Events queued behind the quit stay in SDL's queue unread.
        return false;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The window's own keys (F11) stay here; the rest is the game's.
        if (!desktop_.HandleKey(ev)) QueueKey(e, ev);
        break;
      case SDL_CONTROLLERDEVICEADDED: PadAdded(ev.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(ev.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        e.QueueInput(PadEvent(ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN));
        break;
      case SDL_DROPFILE:
        // SDL allocates the name and leaves it to the receiver to free, so it has to be delivered
        // before SDL_free.
        if (ev.drop.file) {
          FileDrop::Deliver(ev.drop.file);
          SDL_free(ev.drop.file);
        }
        break;
      case SDL_WINDOWEVENT:
        Redraw::Mark();  // shown again, uncovered or resized: the picture is presented anew
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            e.QueueInput(InputEvent::CancelAll());  // no release comes from a hidden page
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            e.QueueInput(InputEvent::CancelAll());  // their releases may never reach us
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          // SDL sends this for every change of size, by the user or by the program. The drawing's
          // size must follow at once, since pointer events later in the same loop are converted
          // with it.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            drawing_.UpdateSize();
            break;
          default: break;
        }
        // Worked out from both flags after every window event: a window restored without focus
        // stays silent until the focus comes too.
        audio_.Pause(minimised_ || !focused_);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A touch also arrives as a synthetic mouse press: count it once.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        e.QueueInput({ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up, kMousePointer,
                      WindowToStage(e, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        // The wheel event is read only for its amount; the place is where SDL last saw the mouse.
        // One step up (wheel.y = 1) scrolls by -48, the same sign as dragging the content down.
        SDL_GetMouseState(&mx, &my);
        e.QueueInput({InputEvent::Kind::Scroll, kMousePointer,
                      WindowToStage(e, static_cast<float>(mx), static_cast<float>(my)), -ev.wheel.y * 48.f});
        break;
      }
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is held, so mere hovering queues nothing.
        if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID)
          e.QueueInput({InputEvent::Kind::Move, kMousePointer,
                        WindowToStage(e, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)),
                        -WindowToStageLength(e, static_cast<float>(ev.motion.yrel))});
        break;
      case SDL_FINGERMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        // Finger places come as fractions of the window.
        int ww = 1, wh = 1;
        // Fractions become window points first, so that a finger takes the same way to the stage
        // as the mouse: x = 0.25 in a window 800 points wide is 200.
        SDL_GetWindowSize(desktop_.window(), &ww, &wh);
        Vec2 at = WindowToStage(e, ev.tfinger.x * static_cast<float>(ww), ev.tfinger.y * static_cast<float>(wh));
        if (ev.type == SDL_FINGERMOTION)
          // Only the primary finger drags; a second one rests.
          e.QueueInput({InputEvent::Kind::Move, ev.tfinger.fingerId, at,
                        -WindowToStageLength(e, ev.tfinger.dy * static_cast<float>(wh)), true});
        else
          e.QueueInput({ev.type == SDL_FINGERDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up,
                        ev.tfinger.fingerId, at});
        break;
      }
      case SDL_USEREVENT:
        // The id must be the one the finger's Down event carried, as it alone says which pointer
        // is cancelled; the place is left empty. Codes other than these two are ignored.
        if (ev.user.code == kFingerGone)
          e.QueueInput(InputEvent::Pointer(InputEvent::Kind::Cancel,
                                           static_cast<int64_t>(reinterpret_cast<intptr_t>(ev.user.data1)), {}));
        else if (ev.user.code == kBack)
          e.QueueInput(InputEvent::Back());
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace kelbo
