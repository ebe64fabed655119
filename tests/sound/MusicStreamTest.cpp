// With an audio device (SDL's dummy one), music plays streaming from its file
// on the mixer's music stream, beside the effect channels, and keeps the
// sound manager's rules.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "core/App.h"
#include "engine/Engine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Resources.h"
#include "backend/sdl/SdlBackend.h"
#include "sound/Sound.h"

namespace kelbo {
namespace {

TEST(MusicStreamTest, MusicStreamsBesideEveryEffectChannelAndKeepsTheRules) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  ASSERT_TRUE(sdl->Init(&why)) << why;
  ASSERT_TRUE(sdl->audioOpen());
  Engine::Reset(std::move(sdl));
  Resources::Reset();
  App::ResetState();
  Sound::ResetForTests();
  Sound::LoadBgm("bgm", "bgm_home");
  Sound::LoadBgm("bgmNone", "bgm_none");
  Sound::LoadSe("hit", "snd_hit1");
  Sound& s = Sound::GetInstance();

  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "music is on the music stream, not a decoded channel";
  for (int c = 0; c < Sound::SE_CHANNEL; ++c) EXPECT_TRUE(Sound::PlaySe("hit", c));
  EXPECT_TRUE(s._sourceBgm->IsPlaying());
  for (int c = 0; c < Sound::SE_CHANNEL; ++c) EXPECT_TRUE(s._sourceSeArray[c]->IsPlaying()) << c;

  EXPECT_FALSE(Sound::PlayBgm("bgm")) << "the current music is not restarted";
  EXPECT_EQ(s._sourceBgm->playCount(), 1);
  EXPECT_TRUE(Sound::PlayBgm("bgmNone"));
  EXPECT_EQ(s._sourceBgm->clip()->resourcePath.find("bgm_none") != std::string::npos, true);

  Sound::StopBgm();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(s._sourceBgm->IsPlaying());
  EXPECT_TRUE(s._sourceSeArray[0]->IsPlaying()) << "stopping the music leaves the effects";

  Sound::ResetForTests();
  Engine::Reset(std::make_unique<HeadlessBackend>());
}

}  // namespace
}  // namespace kelbo
