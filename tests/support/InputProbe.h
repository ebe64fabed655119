#pragma once
// Input for in-process tests, through the engine's input queue exactly as the
// window's and the driver's input goes. Each call queues its events and hands
// them over at once (between steps, as the driver's press); a test that needs
// the events to wait for the next step queues them with Engine::QueueInput.
#include <cstdint>
#include <string>

#include "engine/DriverLookup.h"
#include "engine/Engine.h"
#include "engine/InputQueue.h"

namespace kelbo::test {

inline void Send(const InputEvent& ev) {
  Engine::Get().QueueInput(ev);
  Engine::Get().HandOverInput();
}
inline void PointerDown(int64_t pointer, float x, float y) { Send(InputEvent::Pointer(InputEvent::Kind::Down, pointer, {x, y})); }
inline void PointerUp(int64_t pointer, float x, float y) { Send(InputEvent::Pointer(InputEvent::Kind::Up, pointer, {x, y})); }
// scroll: how far the content follows the pointer (stage units, up).
inline void PointerMove(int64_t pointer, float x, float y, float scroll = 0.f) {
  Send(InputEvent::Pointer(InputEvent::Kind::Move, pointer, {x, y}, scroll));
}
inline void PointerCancel(int64_t pointer) { Send(InputEvent::Pointer(InputEvent::Kind::Cancel, pointer, {})); }
inline void CancelAllPointers() { Send(InputEvent::CancelAll()); }
inline void Wheel(float x, float y, float dy) { Send(InputEvent::Pointer(InputEvent::Kind::Scroll, -1, {x, y}, dy)); }
inline void BackKey() { Send(InputEvent::Back()); }
// A whole tap at one point, by a pointer of its own.
inline void TapAt(float x, float y) {
  constexpr int64_t kTap = -2;
  PointerDown(kTap, x, y);
  PointerUp(kTap, x, y);
}
// The driver's press: false, with the reason, when the button would not take it.
inline bool Press(GameObject* obj, std::string* whyNot = nullptr) {
  return DriverLookup::Press(Engine::Get(), obj, whyNot);
}

}  // namespace kelbo::test
