// A runaway layout is a clear load error, not a stack overflow.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneLoader.h"

namespace kelbo {
namespace {

// Writes layout text as one straight chain of nested objects and loads it at the depth limit, one
// level past it and far past it. Nested(3) gives two wrappers around one leaf, so the depth equals
// the number of objects, which the size check relies on.
std::string Nested(int depth) {
  std::string text = R"({"objects":[)";
  for (int i = 1; i < depth; ++i) text += R"({"name":"o","children":[)";
  text += R"({"name":"o"})";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST(SceneLayoutDepth, NestingUpToTheLimitLoadsAndBeyondItIsALoadError) {
  {
    Scene scene("ok");
    SceneLoader::BuildFromText(Nested(SceneLoader::MAX_DEPTH), scene, false);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.AllObjects().size(), static_cast<size_t>(SceneLoader::MAX_DEPTH));
  }
  for (int depth : {SceneLoader::MAX_DEPTH + 1, 200000}) {
    Scene scene("deep");
    try {
      SceneLoader::BuildFromText(Nested(depth), scene, false);
      ADD_FAILURE() << depth << " levels loaded";
    } catch (const std::runtime_error& e) {
      // The limit is spelled out as 64 here, while the depths tried follow MAX_DEPTH.
      EXPECT_NE(std::string(e.what()).find("deeper than 64"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kelbo
