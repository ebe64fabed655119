// With an audio device (SDL's dummy one), music plays streaming from its file
// on the mixer's music stream, beside the effect channels, and keeps the
// sound manager's rules.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "core/App.h"
#include "engine/Engine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Resources.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlBackend.h"
#include "sound/Sound.h"

namespace kelbo {
namespace {

// Runs the sound manager on a real SDL backend with dummy drivers, so the mixer itself can be
// asked whether its music stream is in use.
TEST(MusicStreamTest, MusicStreamsBesideEveryEffectChannelAndKeepsTheRules) {
  // SDL reads the driver names when its subsystems start, so both must be set before Init. The
  // final 1 replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  ASSERT_TRUE(sdl->Init(&why)) << why;
  ASSERT_TRUE(sdl->audioOpen());
  // The engine takes ownership here; sdl is empty after the move.
  Engine::Reset(std::move(sdl));
  Resources::Reset();
  App::ResetState();
  Sound::ResetForTests();
  // Registration loads the clip at once and a sound reset drops all registrations, so these calls
  // have to follow the new engine and the resets.
  Sound::LoadBgm("bgm", "bgm_home");
  Sound::LoadBgm("bgmNone", "bgm_none");
  Sound::LoadSe("hit", "snd_hit1");
  Sound& s = Sound::GetInstance();

  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "music is on the music stream, not a decoded channel";
  // Each effect channel is started first and checked in a second pass. An effect that took over
  // another's channel, or the music's, would then be noticed.
  for (int c = 0; c < Sound::SE_CHANNEL; ++c) EXPECT_TRUE(Sound::PlaySe("hit", c));
  EXPECT_TRUE(s._sourceBgm->IsPlaying());
  for (int c = 0; c < Sound::SE_CHANNEL; ++c) EXPECT_TRUE(s._sourceSeArray[c]->IsPlaying()) << c;

  EXPECT_FALSE(Sound::PlayBgm("bgm")) << "the current music is not restarted";
  // The refused request left the count at 1.
  EXPECT_EQ(s._sourceBgm->playCount(), 1);
  EXPECT_TRUE(Sound::PlayBgm("bgmNone"));
  EXPECT_EQ(s._sourceBgm->clip()->resourcePath.find("bgm_none") != std::string::npos, true);

  Sound::StopBgm();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(s._sourceBgm->IsPlaying());
  EXPECT_TRUE(s._sourceSeArray[0]->IsPlaying()) << "stopping the music leaves the effects";

  // The sound state is dropped while its engine still exists. A headless engine then replaces the
  // SDL one, so that later tests in this process do not inherit it.
  Sound::ResetForTests();
  Engine::Reset(std::make_unique<HeadlessBackend>());
}

// A browser's sound opens at the player's first gesture: what was asked to
// loop before then starts when the device opens, a one-off effect that was
// due is not played late, and a device that never opens stays silent.
TEST(MusicStreamTest, SoundWaitingForItsDeviceStartsTheLoopsAskedForWhenItOpens) {
  // The engine is needed here just for finding the two files. The SdlAudio objects below are built
  // and driven directly, without it.
  Engine::Reset(std::make_unique<HeadlessBackend>());
  Resources::Reset();
  const std::string bgm = Resources::Resolve("Sounds/bgm_home", Resources::Kind::Sound);
  const std::string hit = Resources::Resolve("Sounds/snd_hit1", Resources::Kind::Sound);
  ASSERT_FALSE(bgm.empty());
  ASSERT_FALSE(hit.empty());
  // The first driver name cannot be opened and the second can, so the same steps cover a device
  // that fails and one that starts.
  for (const char* driver : {"no-such-driver", "dummy"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    const bool device = std::string(driver) == "dummy";
    SdlAudio audio;
    // From here until Open the audio waits. Clips can still be loaded and players created, and
    // their requests are remembered or dropped by kind.
    audio.OpenLater();
    auto music = audio.LoadMusic(bgm);
    auto effect = audio.LoadClip(hit);
    ASSERT_TRUE(music && effect);
    auto musicPlayer = audio.CreatePlayer();
    auto effectPlayer = audio.CreatePlayer();
    // This player asks for a loop and withdraws it while waiting, so the opening device must not
    // bring it back.
    auto stoppedLoop = audio.CreatePlayer();
    musicPlayer->SetClip(music);
    musicPlayer->SetLoop(true);
    musicPlayer->Play();
    effectPlayer->SetClip(effect);
    effectPlayer->Play();
    stoppedLoop->SetClip(effect);
    stoppedLoop->SetLoop(true);
    stoppedLoop->Play();
    stoppedLoop->Stop();
    EXPECT_TRUE(audio.waiting());
    EXPECT_TRUE(musicPlayer->IsPlaying()) << "the music is due";
    EXPECT_FALSE(effectPlayer->IsPlaying());

    // Open ends the waiting even when it fails. With the unknown driver, waiting and open are both
    // false, and the music that was due reports that it is not playing.
    audio.Open();
    EXPECT_EQ(audio.open(), device);
    EXPECT_FALSE(audio.waiting());
    EXPECT_EQ(musicPlayer->IsPlaying(), device);
    if (device) EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(effectPlayer->IsPlaying()) << "a one-off effect is not played late";
    EXPECT_FALSE(stoppedLoop->IsPlaying()) << "a loop stopped before the device opened stays stopped";
    effectPlayer->Play();
    EXPECT_EQ(effectPlayer->IsPlaying(), device) << "clips made while waiting decode on their first play";
    // playCount counts calls to Play, not audible starts. The music stays at 1 although the
    // opening device started it, and the effect reaches 2 even where no device opened.
    EXPECT_EQ(musicPlayer->playCount(), 1);
    EXPECT_EQ(effectPlayer->playCount(), 2);
    // Players are released before the clips they use, and both before the device closes, so
    // nothing is freed into a closed mixer.
    musicPlayer.reset();
    effectPlayer.reset();
    stoppedLoop.reset();
    music.reset();
    effect.reset();
    audio.Close();
    // The subsystem must stop completely, or the next pass would keep the current driver and
    // ignore the new name.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace
}  // namespace kelbo
