// The window backend's pointer input as a phone delivers it: SDL sends a touch
// both as finger events and as a synthetic mouse press, and a hand may rest a
// second finger on the glass; and a hidden window is silent. Runs under SDL's
// dummy drivers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/LayoutJson.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Registry.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlEvents.h"
#include "support/WindowWorld.h"

namespace kelbo {
namespace {

int g_presses = 0;

struct PressCounter : Behaviour {
  void Press() { ++g_presses; }
};
KELBO_BEHAVIOUR(PressCounter);
KELBO_HANDLER(PressCounter, Press);

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = test::NewWindowWorld();
    ASSERT_NE(backend_, nullptr);
    g_presses = 0;
    GameObject* o = Engine::Get().CreatePersistentObject("Hand");
    o->localPosition = {240, 360};
    o->button = Button{"PressCounter.Press", 120, 120};
    o->AddBehaviour(Registry::Get().Create("PressCounter"), LayoutValuesFromJson(nlohmann::json::object()));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { Engine::Reset(std::make_unique<HeadlessBackend>()); }

  // Where the button's centre is, as SDL reports fingers (0..1 of the window).
  SDL_Event Finger(Uint32 type, SDL_FingerID id) const {
    Engine::View v = Engine::Get().ComputeView();
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = (v.originX + 240 * v.scale) / static_cast<float>(backend_->ScreenWidth());
    ev.tfinger.y = (v.originY - 360 * v.scale) / static_cast<float>(backend_->ScreenHeight());
    return ev;
  }
  SDL_Event Mouse(Uint32 type, Uint32 which) const {
    Engine::View v = Engine::Get().ComputeView();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(backend_->window(), &ww, &wh);
    SDL_Event ev{};
    ev.type = type;
    ev.button.which = which;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = static_cast<int>((v.originX + 240 * v.scale) * ww / backend_->ScreenWidth());
    ev.button.y = static_cast<int>((v.originY - 360 * v.scale) * wh / backend_->ScreenHeight());
    return ev;
  }
  // The events as one poll of the window gets them; the next logic step
  // hands them to the game.
  void Deliver(std::vector<SDL_Event> events) {
    for (auto& ev : events) SDL_PushEvent(&ev);
    backend_->PollEvents(Engine::Get());
    Engine::Get().Step();
  }
  SDL_Event WindowEvent(Uint8 what) const {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    ev.window.windowID = SDL_GetWindowID(backend_->window());
    return ev;
  }
  static void Push(SDL_Event ev) { SDL_PushEvent(&ev); }
  SdlBackend* backend_ = nullptr;
};

TEST_F(TouchTest, EachTouchPressesOnceWhateverElseSdlReportsForIt) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    int presses;
  };
  const Uint32 kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP;
  const Case cases[] = {
      {"a mouse click", {Mouse(kDown, 0), Mouse(kUp, 0)}, 1},
      // SDL queues the synthetic mouse event ahead of each finger event.
      {"a touch with its synthetic mouse press",
       {Mouse(kDown, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 1), Mouse(kUp, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 1)},
       1},
      {"a second finger while the first rests",
       {Finger(SDL_FINGERDOWN, 1), Finger(SDL_FINGERDOWN, 2), Finger(SDL_FINGERUP, 2), Finger(SDL_FINGERUP, 1)}, 1},
      {"two taps one after the other",
       {Finger(SDL_FINGERDOWN, 1), Finger(SDL_FINGERUP, 1), Finger(SDL_FINGERDOWN, 1), Finger(SDL_FINGERUP, 1)}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_presses = 0;
    Deliver(c.events);
    EXPECT_EQ(g_presses, c.presses);
  }
}

// A finger whose release the window will not deliver (hidden, out of focus,
// or taken over by the page) is gone: its late release fires nothing.
TEST_F(TouchTest, AFingerTheWindowLosesFiresNothingOnItsLateRelease) {
  const struct {
    const char* what;
    std::function<void()> lose;
  } cases[] = {
      {"window hidden", [this] { Push(WindowEvent(SDL_WINDOWEVENT_HIDDEN)); }},
      {"focus lost", [this] { Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); }},
      {"cancelled by the page", [] { SdlEvents::PushFingerGone(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_presses = 0;
    Push(Finger(SDL_FINGERDOWN, 1));
    c.lose();
    Push(Finger(SDL_FINGERUP, 1));
    backend_->PollEvents(Engine::Get());
    Engine::Get().Step();
    EXPECT_EQ(g_presses, 0);
    Deliver({Finger(SDL_FINGERDOWN, 2), Finger(SDL_FINGERUP, 2)});  // the next finger presses as usual
    EXPECT_EQ(g_presses, 1);
  }
}

TEST_F(TouchTest, AHiddenWindowPausesTheSoundAndShowingItResumes) {
  if (!backend_->audioOpen()) GTEST_SKIP() << "no audio device";
  // A looping sound, as the music is.
  std::vector<Uint8> silence(4096, 0);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  ASSERT_NE(chunk, nullptr);
  const int channel = Mix_PlayChannel(-1, chunk, -1);
  ASSERT_GE(channel, 0);
  Deliver({WindowEvent(SDL_WINDOWEVENT_HIDDEN)});
  EXPECT_EQ(Mix_Paused(channel), 1);
  Deliver({WindowEvent(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_EQ(Mix_Paused(channel), 0);
  Mix_HaltChannel(channel);
  Mix_FreeChunk(chunk);
}

}  // namespace
}  // namespace kelbo
