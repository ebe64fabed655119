/*
 * Checks the orthographic size the scaler gives the engine's camera for different screen shapes,
 * and when it leaves that size alone. Each world is built new and given its screen size before
 * UpdateOrthographicSize is called by hand.
 */
#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "shell/CanvasScalerMy.h"
#include "support/World.h"

namespace kelbo {
namespace {

struct Case {
  int w, h;
  CanvasScalerMy::BaseType type;
  float size;
};

TEST(CanvasScalerMyTest, FitsTheDesignAreaForEachScreenShape) {
  using T = CanvasScalerMy::BaseType;
  // The expected sizes fit 6.4 * height / width for Width, a constant 9.6 for Height and the
  // larger of the two for Both. 1080x2340 gives 6.4 * 2340 / 1080 = 13.867; 1536x2048 gives 8.533,
  // so Both stays at 9.6 there.
  const Case cases[] = {
      {1080, 1620, T::Both, 9.6f},    {1080, 1620, T::Width, 9.6f},  {1080, 1620, T::Height, 9.6f},
      {1080, 2340, T::Both, 13.867f}, {1080, 2340, T::Height, 9.6f}, {1536, 2048, T::Both, 9.6f},
      {1536, 2048, T::Width, 8.533f},
  };
  for (const auto& c : cases) {
    auto& backend = test::NewHeadlessWorld();
    backend.SetScreen(c.w, c.h);
    CanvasScalerMy scaler;
    scaler._baseType = c.type;
    scaler.UpdateOrthographicSize();
    EXPECT_NEAR(Engine::Get().camera.orthographicSize, c.size, 0.001f) << c.w << "x" << c.h;
  }
}

TEST(CanvasScalerMyTest, SetsTheCameraOnlyWhenTheShapeChanges) {
  auto& backend = test::NewHeadlessWorld();
  backend.SetScreen(1080, 2340);
  Camera& camera = Engine::Get().camera;
  CanvasScalerMy scaler;
  scaler.UpdateOrthographicSize();
  EXPECT_NEAR(camera.orthographicSize, 13.867f, 0.001f);
  // A size set from elsewhere stays while the shape is the same.
  camera.orthographicSize = 1.f;
  scaler.UpdateOrthographicSize();
  EXPECT_EQ(camera.orthographicSize, 1.f);
  backend.SetScreen(2340, 1080);  // turned, but not always-update: nothing until recreated
  EXPECT_EQ(camera.orthographicSize, 1.f);
  scaler.UpdateOrthographicSize();
  EXPECT_NEAR(camera.orthographicSize, 9.6f, 1e-4f);
}

}  // namespace
}  // namespace kelbo
