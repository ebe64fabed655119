#pragma once
// A clean headless world with one sprite object, and frame-by-frame helpers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/LayoutJson.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "support/World.h"

namespace kelbo::test {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    NewHeadlessWorld();
    obj = NewSprite("Obj");
  }

  static GameObject* NewSprite(const std::string& name, Vec2 pos = {}, Vec2 scale = {1.f, 1.f}) {
    GameObject* o = Engine::Get().CreatePersistentObject(name);
    o->sprite.emplace();
    o->sprite->width = o->sprite->height = 10.f;
    o->localPosition = pos;
    o->localScale = scale;
    return o;
  }

  static Behaviour* Attach(GameObject* o, const std::string& type, nlohmann::json values = nlohmann::json::object()) {
    return o->AddBehaviour(Registry::Get().Create(type), LayoutValuesFromJson(std::move(values)));
  }

  // Steps one frame at a time until `done` holds; the frames it took, or -1.
  static int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int k = 1; k <= limit; ++k) {
      Engine::Get().Step();
      if (done()) return k;
    }
    return -1;
  }

  static double Seconds(int frames) { return frames / static_cast<double>(Engine::Get().TargetFrameRate()); }

  GameObject* obj = nullptr;
};

// "About t": the frame a value is first reached lies within one frame after t.
#define EXPECT_ABOUT_SECONDS(frames, t)                                   \
  do {                                                                    \
    int f_ = (frames);                                                    \
    EXPECT_GE(f_, 0) << "never reached";                                  \
    EXPECT_NEAR(::kelbo::test::TweenFixture::Seconds(f_), (t), 1.0 / 30.0 + 1e-9); \
  } while (0)

}  // namespace kelbo::test
