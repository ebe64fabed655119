// What the window shows: pictures reach the screen at the size and
// orientation the layout asks for, also after the size changes; plain
// pictures fill what they cover; a label shows its current text. Runs under
// SDL's dummy video driver, reading the drawn frame back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Anchors.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "backend/sdl/SdlBackend.h"
#include "support/AllocationCount.h"
#include "support/WindowWorld.h"
#include "support/World.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = test::NewWindowWorld();  // 540 x 810: 1.125 pixels per stage unit
    ASSERT_NE(backend_, nullptr);
    root_ = test::FreshDir("draw");
    // Left half red, right half blue; and a plain white picture.
    Picture("Images/t/redblue", 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
    Picture("Images/t/white", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    // Opaque green but for a see-through top row, as a backdrop's scaled edge.
    Picture("Images/t/greenedge", 8, 12, [](int, int y) { return y == 0 ? 0x0000FF00u : 0xFF00FF00u; });
    auto roots = Resources::Roots();
    roots.insert(roots.begin(), root_);
    Resources::SetRoots(roots);
  }
  void TearDown() override {
    Engine::Reset(std::make_unique<HeadlessBackend>());
    Resources::Reset();
    fs::remove_all(root_);
  }

  template <class F>
  void Picture(const std::string& rel, int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
    fs::create_directories(fs::path(root_) / rel / "..");
    ASSERT_EQ(IMG_SavePNG(s, (root_ + "/" + rel + ".png").c_str()), 0);
    SDL_FreeSurface(s);
  }

  GameObject* SpriteAt(float x, float y, const std::string& image, float w, float h) {
    GameObject* o = Engine::Get().CreatePersistentObject("Thing");
    o->localPosition = {x, y};
    o->sprite = Sprite{};
    o->sprite->image = image;
    o->sprite->width = w;
    o->sprite->height = h;
    return o;
  }

  // Draws a frame and reads the given window pixels.
  void Draw() {
    Engine& e = Engine::Get();
    e.Step();
    backend_->Render(e);
    std::string file = root_ + "/frame.png";
    ASSERT_TRUE(backend_->SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
  }
  Rgb At(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  ~DrawTest() override {
    if (frame_) SDL_FreeSurface(frame_);
  }

  SdlBackend* backend_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  std::string root_;
};

#define EXPECT_RGB(got, R, G, B)          \
  do {                                    \
    Rgb g_ = (got);                       \
    EXPECT_NEAR(g_.r, R, 4) << "red";     \
    EXPECT_NEAR(g_.g, G, 4) << "green";   \
    EXPECT_NEAR(g_.b, B, 4) << "blue";    \
  } while (0)

constexpr int kBgR = 0x3A, kBgG = 0x26, kBgB = 0x1E;  // the letterbox behind everything

TEST_F(DrawTest, APictureIsDrawnAtItsSizeMirroredAsAskedAndFollowsASizeChange) {
  // 160 x 80 units at the centre: 180 x 90 pixels around (270, 405).
  GameObject* o = SpriteAt(240, 360, "Images/t/redblue", 160, 80);
  Draw();
  EXPECT_RGB(At(270 - 80, 405), 255, 0, 0);
  EXPECT_RGB(At(270 + 80, 405), 0, 0, 255);
  EXPECT_RGB(At(270 - 95, 405), kBgR, kBgG, kBgB);  // just past its left edge

  o->sprite->flipX = true;
  Draw();
  EXPECT_RGB(At(270 - 80, 405), 0, 0, 255);
  EXPECT_RGB(At(270 + 80, 405), 255, 0, 0);

  // Twice as wide, and upside down through a negative scale: a new size, not the old one.
  o->sprite->flipX = false;
  o->sprite->width = 320;
  o->localScale = {1.f, -1.f};
  Draw();
  EXPECT_RGB(At(270 - 170, 405), 255, 0, 0);
  EXPECT_RGB(At(270 + 170, 405), 0, 0, 255);
  EXPECT_RGB(At(270 - 185, 405), kBgR, kBgG, kBgB);
}

TEST_F(DrawTest, APlainPictureFarLargerThanTheScreenTintsAllOfItOnce) {
  SpriteAt(240, 360, "Images/t/redblue", 480, 720);
  GameObject* veil = SpriteAt(240, 360, "Images/t/white", 1600, 2400);
  veil->sprite->color = {1.f, 1.f, 1.f, 0.5f};
  Draw();
  // Half white over red and blue, in every corner.
  EXPECT_RGB(At(2, 2), 255, 128, 128);
  EXPECT_RGB(At(2, 807), 255, 128, 128);
  EXPECT_RGB(At(537, 2), 128, 128, 255);
  EXPECT_RGB(At(537, 807), 128, 128, 255);
}

TEST_F(DrawTest, ALabelShowsItsNewTextAfterAChange) {
  GameObject* o = Engine::Get().CreatePersistentObject("Text");
  o->localPosition = {240, 360};
  o->SetText("あ");
  o->label->color = {1.f, 1.f, 1.f, 1.f};
  o->label->size = 40;
  auto inkWidth = [&] {
    int left = 540, right = -1;
    for (int y = 380; y < 430; ++y)
      for (int x = 0; x < 540; ++x)
        if (At(x, y).r > 200) left = std::min(left, x), right = std::max(right, x);
    return right - left;
  };
  Draw();
  int one = inkWidth();
  Draw();
  EXPECT_EQ(inkWidth(), one) << "the same text draws the same";
  o->SetText("あいうえお");
  Draw();
  EXPECT_GT(inkWidth(), 3 * one);
}

TEST_F(DrawTest, TheLetterboxShowsWhereNoOpaquePictureCoversItThisFrame) {
  // The whole window: 480 x 720 units. Its top rows are see-through.
  GameObject* back = SpriteAt(240, 360, "Images/t/greenedge", 480, 720);
  Draw();
  EXPECT_RGB(At(270, 0), kBgR, kBgG, kBgB);
  EXPECT_RGB(At(270, 405), 0, 255, 0);
  EXPECT_RGB(At(0, 809), 0, 255, 0);

  back->sprite->color = {1.f, 1.f, 1.f, 0.5f};  // see-through now: the letterbox under all of it
  Draw();
  EXPECT_RGB(At(270, 405), kBgR / 2, (kBgG + 255) / 2, kBgB / 2);

  back->SetActive(false);
  Draw();
  EXPECT_RGB(At(270, 405), kBgR, kBgG, kBgB);
}

TEST_F(DrawTest, ABleedShowsItsOwnPartOfThePictureInEachBandBesideTheDesignArea) {
  // Wider than the design shape: 700 x 810 shows bands of 80 columns left and
  // right of the design area's 540. The bleed, 640 x 720 units (720 columns
  // from -10), is red in its left half and blue in its right one; nothing
  // covers the design area, so the letterbox shows there.
  backend_->SetWindowSize(700, 810);
  GameObject* bleed = SpriteAt(240, 360, "Images/t/redblue", 640, 720);
  bleed->anchor = Anchor{};
  bleed->anchor->bleed = true;
  Draw();
  EXPECT_RGB(At(2, 400), 255, 0, 0);
  EXPECT_RGB(At(78, 5), 255, 0, 0);
  EXPECT_RGB(At(350, 400), kBgR, kBgG, kBgB);  // no bleed inside the design area
  EXPECT_RGB(At(623, 805), 0, 0, 255);        // the right band: the picture's own right part
  EXPECT_RGB(At(697, 400), 0, 0, 255);
}

TEST_F(DrawTest, TheBleedShowsThroughTheBackdropsSeeThroughEdgeWhereTheLetterboxDidNot) {
  // Taller than the design shape: 540 x 1000 has bands of 95 rows above and
  // below it. The backdrop's file has two half see-through rows at its top
  // and bottom, at a file's usual size for the design area: scaled, they
  // span about four window rows. Under them only the red bleed may show, so
  // no pixel anywhere has any of the letterbox's blue.
  backend_->SetWindowSize(540, 1000);
  Engine::Get().camera.orthographicSize *= 1000.f / 810.f;  // the width fitted, as on a phone
  Picture("Images/t/red", 4, 4, [](int, int) { return 0xFFFF0000u; });
  Picture("Images/t/greenedges", 341, 512,
          [](int, int y) { return y < 2 || y >= 510 ? 0x8000FF00u : 0xFF00FF00u; });
  GameObject* bleed = SpriteAt(240, 360, "Images/t/red", 480, 960);
  bleed->anchor = Anchor{};
  bleed->anchor->bleed = true;
  SpriteAt(240, 360, "Images/t/greenedges", 480, 720);
  Draw();
  EXPECT_RGB(At(270, 40), 255, 0, 0);
  EXPECT_RGB(At(270, 500), 0, 255, 0);
  int letterboxed = 0, firstY = -1;
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 540; x += 9)
      if (At(x, y).b != 0 && ++letterboxed == 1) firstY = y;
  EXPECT_EQ(letterboxed, 0) << "the letterbox shows from row " << firstY;
}

TEST_F(DrawTest, ALabelShowsItsNewColourAfterAChange) {
  GameObject* o = Engine::Get().CreatePersistentObject("Text");
  o->localPosition = {240, 360};
  o->SetText("■■■■");
  o->label->size = 60;
  // The most inked pixel of the text's box.
  auto ink = [&] {
    Rgb best{kBgR, kBgG, kBgB};
    int most = -1;
    for (int y = 370; y < 440; ++y)
      for (int x = 100; x < 440; ++x) {
        Rgb p = At(x, y);
        int d = std::abs(p.r - kBgR) + std::abs(p.g - kBgG) + std::abs(p.b - kBgB);
        if (d > most) most = d, best = p;
      }
    return best;
  };
  struct Case {
    Color color;
    Rgb expected;
  };
  const Case cases[] = {
      {{1.f, 1.f, 1.f, 1.f}, {255, 255, 255}},
      {{1.f, 0.f, 0.f, 1.f}, {255, 0, 0}},
      {{0.f, 0.f, 1.f, 0.5f}, {kBgR / 2, kBgG / 2, (kBgB + 255) / 2}},
  };
  for (const Case& c : cases) {
    o->label->color = c.color;
    Draw();
    EXPECT_RGB(ink(), c.expected.r, c.expected.g, c.expected.b);
  }
}

TEST_F(DrawTest, AScaleAnimationIsDrawnAtEachSizeAndEndsAsTheSamePictureNeverAnimated) {
  // Two files with the same shaded pixels, so that filtering shows.
  auto shade = [](int x, int y) { return 0xFF000000u | static_cast<Uint32>(x * 20) << 16 | static_cast<Uint32>(y * 30) << 8; };
  Picture("Images/t/shade_a", 12, 8, shade);
  Picture("Images/t/shade_b", 12, 8, shade);
  // Drawn in a parent that pops: 0.5, past its size to 1.2, back to 1.
  GameObject* parent = Engine::Get().CreatePersistentObject("Pop");
  parent->localPosition = {240, 360};
  GameObject* popping = parent->AddChild(std::make_unique<GameObject>("Popping"));
  popping->sprite = Sprite{};
  popping->sprite->image = "Images/t/shade_a";
  popping->sprite->width = 160;
  popping->sprite->height = 80;
  Tween::Sequence(parent)
      .Append(Tween::ScaleTo(parent, {0.5f, 0.5f}, 0.f))
      .Append(Tween::ScaleTo(parent, {1.2f, 1.2f}, 0.3f))
      .Append(Tween::ScaleTo(parent, {1.f, 1.f}, 0.3f));
  int widest = 0;
  for (int i = 0; i < 20; ++i) {
    Draw();
    // 180 x 90 pixels at rest around (270, 405): find the drawn left edge.
    int x = 270;
    while (x > 0 && !(At(x - 1, 405).r == kBgR && At(x - 1, 405).g == kBgG && At(x - 1, 405).b == kBgB)) --x;
    widest = std::max(widest, 2 * (270 - x));
    if (i == 0) EXPECT_LT(2 * (270 - x), 150) << "from half its size";
  }
  EXPECT_NEAR(widest, 216, 4) << "at 1.2 times its size";
  std::vector<Rgb> popped;
  for (int y = 350; y < 460; ++y)
    for (int x = 170; x < 370; ++x) popped.push_back(At(x, y));
  popping->SetActive(false);
  SpriteAt(240, 360, "Images/t/shade_b", 160, 80);
  Draw();
  size_t k = 0;
  for (int y = 350; y < 460; ++y)
    for (int x = 170; x < 370; ++x, ++k) {
      const Rgb still = At(x, y);
      ASSERT_TRUE(popped[k].r == still.r && popped[k].g == still.g && popped[k].b == still.b) << x << ", " << y;
    }
}

TEST_F(DrawTest, AnUnchangedScreenIsDrawnWithoutAllocating) {
  SpriteAt(240, 360, "Images/t/redblue", 160, 80)->sprite->flipX = true;
  SpriteAt(240, 360, "Images/t/white", 1600, 2400)->sprite->color = {0.f, 0.f, 0.f, 0.4f};
  GameObject* text = SpriteAt(240, 200, "Images/t/redblue", 100, 40);
  text->SetText("こんにちは");
  Engine& e = Engine::Get();
  for (int i = 0; i < 5; ++i) {
    e.Step();
    backend_->Render(e);
  }
  test::AllocationCounter allocations;
  for (int i = 0; i < 30; ++i) {
    e.Step();
    backend_->Render(e);
  }
  EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
}  // namespace kelbo
