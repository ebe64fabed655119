// Game controllers through SDL's own game-controller layer: a virtual pad
// plugged in while the game runs is opened, its buttons arrive on the input
// queue as the game's keys, and unplugging it closes it. Runs under SDL's
// dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "support/WindowWorld.h"

namespace kelbo {
namespace {

class PadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver's window never has the keyboard focus, which SDL
    // otherwise asks of pad events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    backend_ = test::NewWindowWorld();
    ASSERT_NE(backend_, nullptr);
    keep_ = Registry::Get().keyHandler();
    Registry::Get().SetKeyHandler([this](const InputEvent& ev) { got_.push_back(ev); });
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    Registry::Get().SetKeyHandler(keep_);
    Engine::Reset(std::make_unique<HeadlessBackend>());
  }
  // A pad with every button and axis SDL's controller layer knows.
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device_));
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }
  void Unplug() {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
    device_ = -1;
  }
  // One poll of the window and one step, as a frame of the game.
  void Frame() {
    backend_->PollEvents(Engine::Get());
    Engine::Get().Step();
  }
  void Set(SDL_GameControllerButton b, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0), 0) << SDL_GetError();
    Frame();
  }

  SdlBackend* backend_ = nullptr;
  Registry::KeyHandler keep_;
  std::vector<InputEvent> got_;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(PadTest, APadPluggedInWhilePlayingSendsItsButtonsAsTheGamesKeysUntilItIsUnplugged) {
  Frame();
  ASSERT_EQ(backend_->events().PadsOpen(), 0u);
  PlugIn();
  Frame();
  ASSERT_EQ(backend_->events().PadsOpen(), 1u);

  struct Case {
    SDL_GameControllerButton button;
    InputKey key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, InputKey::Confirm},
      {SDL_CONTROLLER_BUTTON_B, InputKey::Back},
      {SDL_CONTROLLER_BUTTON_START, InputKey::Menu},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, InputKey::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputKey::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputKey::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputKey::Right},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputKey::HandLeft},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputKey::HandRight},
      {SDL_CONTROLLER_BUTTON_Y, InputKey::Other},  // no meaning, but still the game's to ignore
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    got_.clear();
    Set(c.button, true);
    Set(c.button, false);
    ASSERT_EQ(got_.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(got_[i].kind, InputEvent::Kind::Pad);
      EXPECT_EQ(got_[i].key, c.key);
      EXPECT_EQ(got_[i].code, c.button);
      EXPECT_EQ(got_[i].down, i == 0);
    }
  }

  Unplug();
  Frame();
  EXPECT_EQ(backend_->events().PadsOpen(), 0u);
  // Plugged in again: a new device, opened as the first was.
  PlugIn();
  Frame();
  EXPECT_EQ(backend_->events().PadsOpen(), 1u);
  got_.clear();
  Set(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_EQ(got_[0].key, InputKey::Confirm);
}

}  // namespace
}  // namespace kelbo
