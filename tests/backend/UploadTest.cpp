// A frame sends the GPU only what changed: a redraw of the same screen fills
// no texture, however long it goes on (the browser then draws it without a
// flush of its own), and a label's new colour or text fills its one texture
// again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "backend/sdl/SdlBackend.h"
#include "support/WindowWorld.h"

namespace kelbo {
namespace {

TEST(UploadTest, ARedrawFillsNoTextureAndAChangedLabelFillsOne) {
  SdlBackend* window = test::NewWindowWorld(test::FreshDir("uploads"));
  ASSERT_NE(window, nullptr);
  Engine& e = Engine::Get();
  ASSERT_NE(e.LoadSceneNow("TOP", false), nullptr);
  for (int i = 0; i < 120; ++i) {  // the title's opening moves come to rest
    e.Step();
    window->Render(e);
  }
  ASSERT_GT(window->Uploads(), 0u);
  const uint64_t settled = window->Uploads();
  // Also long after: what each frame draws stays kept, past the frames an
  // unused size is kept for.
  for (int i = 0; i < 200; ++i) window->Render(e);
  EXPECT_EQ(window->Uploads(), settled) << "the same frame again";

  GameObject* text = e.Find("TextCopyright");
  ASSERT_NE(text, nullptr);
  text->SetColor({1.f, 1.f, 1.f, 1.f});
  window->Render(e);
  EXPECT_EQ(window->Uploads(), settled + 1) << "a new colour";
  window->Render(e);
  EXPECT_EQ(window->Uploads(), settled + 1);
  text->SetText("KELBO");
  window->Render(e);
  EXPECT_EQ(window->Uploads(), settled + 2) << "a new text";
  Engine::Reset(std::make_unique<HeadlessBackend>());
}

}  // namespace
}  // namespace kelbo
