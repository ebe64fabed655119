/*
 * Exercises the sound manager over a headless engine: one music player, numbered effect channels
 * and a shared player for one-shots. A request passes the on or off flag and the key lookup before
 * it reaches a player. Tests follow it through the return value, the player's clip and play count,
 * and the engine's list of sound starts. Reading that list empties it, so tests also read it
 * merely to discard earlier starts. The manager's state is class-wide and outlives an engine, so
 * it has to be reset after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "sound/Sound.h"
#include "support/World.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// The five keys of the title screen over a throwaway asset folder. The headless
// backend only needs the files to exist.
class SoundTest : public ::testing::Test {
 protected:
  // The order matters: registering a key loads its clip at once, so the files must exist and the
  // roots must point at them first. The start list and the log are emptied last, so a test sees
  // just its own entries.
  void SetUp() override {
    test::NewHeadlessWorld();
    root = test::FreshDir("sound");
    for (const char* name : {"bgm_home", "bgm_none", "snd_hit1", "se_up", "se_other"}) Touch("Sounds/" + std::string(name) + ".wav");
    Touch("Scenes/ROOM.json", R"({"objects":[{"name":"Thing"}]})");
    Resources::SetRoots({root});
    Sound::LoadBgm("bgm", "bgm_home");
    Sound::LoadBgm("bgmNone", "bgm_none");
    Sound::LoadSe("key1", "snd_hit1");
    Sound::LoadSe("hit", "snd_hit1");
    Sound::LoadSe("up", "se_up");
    Engine::Get().TakeSoundStarts();
    Log::Clear();
  }
  // The registrations go before the folder they were loaded from. The error_code form of
  // remove_all reports a failure there instead of throwing, so a leftover folder cannot fail the
  // test.
  void TearDown() override {
    Sound::ResetForTests();
    Resources::Reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void Touch(const std::string& rel, const std::string& text = "RIFF") { test::WriteUnder(root, rel, text); }

  static Sound& S() { return Sound::GetInstance(); }
  // The players are dereferenced unchecked, and registering keys does not create them. Each test
  // therefore makes a successful play request before it looks at a player.
  static AudioPlayer& Music() { return *S()._sourceBgm; }
  static AudioPlayer& Channel(int c) { return *S()._sourceSeArray[static_cast<size_t>(c)]; }
  static AudioPlayer& OneShots() { return *S()._sourceSeDefault; }
  // at throws for an unregistered key. The [] operator would add an empty entry instead and upset
  // the pool size checks.
  static std::shared_ptr<AudioClip> BgmClip(const std::string& key) { return S()._poolBgm.at(key).Clip; }
  static std::shared_ptr<AudioClip> SeClip(const std::string& key) { return S()._poolSe.at(key).Clip; }

  // A comparable copy of one recorded start. The test framework finds PrintTo by the argument's
  // type and uses it to make failed comparisons readable.
  struct Start {
    std::string kind, key;
    int channel;
    bool operator==(const Start&) const = default;
    friend void PrintTo(const Start& s, std::ostream* os) { *os << s.kind << ' ' << s.key << ' ' << s.channel; }
  };
  // Taking the list clears it, so a bare call to Starts() serves to drop what was recorded so far.
  static std::vector<Start> Starts() {
    std::vector<Start> out;
    for (auto& s : Engine::Get().TakeSoundStarts()) out.push_back({s.kind, s.key, s.channel});
    return out;
  }

  std::string root;
};

TEST_F(SoundTest, RegisteringLoadsTheClipFromSoundsAndMakesNoHostYet) {
  const Sound::_Data& bgm = S()._poolBgm.at("bgm");
  EXPECT_EQ(bgm.Key, "bgm");
  EXPECT_EQ(bgm.ResName, "Sounds/bgm_home");
  ASSERT_NE(bgm.Clip, nullptr);
  EXPECT_EQ(fs::path(bgm.Clip->resourcePath).filename(), "bgm_home.wav");
  // The three effect keys of SetUp: "key1", "hit" and "up".
  EXPECT_EQ(S()._poolSe.size(), 3u);
  EXPECT_FALSE(S()._poolBgm.count("hit")) << "effects and music are separate pools";
  EXPECT_EQ(Engine::Get().Find("Sound"), nullptr);

  Sound::LoadSe("up", "se_other");  // registering again reloads
  EXPECT_EQ(fs::path(SeClip("up")->resourcePath).filename(), "se_other.wav");
  // The second registration replaced the entry in place; the pool did not grow.
  EXPECT_EQ(S()._poolSe.size(), 3u);
  Sound::LoadBgm("bgmNone", "se_other");
  EXPECT_EQ(fs::path(BgmClip("bgmNone")->resourcePath).filename(), "se_other.wav");
  EXPECT_EQ(S()._poolBgm.at("bgmNone").ResName, "Sounds/se_other");
  // A key whose file is missing is still registered, with a null clip.
  Sound::LoadSe("gone", "no_such_file");
  EXPECT_EQ(SeClip("gone"), nullptr);
}

TEST_F(SoundTest, MusicStartsOnceAndTheCurrentKeyIsNotRestarted) {
  EXPECT_FALSE(Sound::CurrentBgmKey().has_value());
  EXPECT_TRUE(Sound::PlayBgm("bgm"));
  // Refused because the key is already current: the count stays at 1 and the list below holds a
  // single start.
  EXPECT_FALSE(Sound::PlayBgm("bgm"));
  EXPECT_EQ(Music().playCount(), 1);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_TRUE(Music().loop());
  EXPECT_EQ(Music().clip(), BgmClip("bgm"));
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgm");
  // Music has no effect channel and is recorded with -1.
  EXPECT_EQ(Starts(), (std::vector<Start>{{"bgm", "bgm", -1}}));

  // The first accepted request created this host object. Its pointer is kept to show that the same
  // object, not a new one, is found after the scene change.
  GameObject* host = Engine::Get().Find("Sound");
  ASSERT_NE(host, nullptr);
  Engine::Get().LoadScene("ROOM");
  Engine::Get().Step();
  // Finding the new scene's object proves that the change really took place, without which the
  // host check would mean nothing.
  ASSERT_NE(Engine::Get().Find("Thing"), nullptr);
  EXPECT_EQ(Engine::Get().Find("Sound"), host) << "the host survives scene changes";

  // The silent track and back: "bgm" starts again from its beginning.
  EXPECT_TRUE(Sound::PlayBgm("bgmNone"));
  EXPECT_EQ(Music().clip(), BgmClip("bgmNone"));
  EXPECT_TRUE(Sound::PlayBgm("bgm"));
  EXPECT_EQ(Music().clip(), BgmClip("bgm"));
  // Three accepted starts: "bgm", "bgmNone" and "bgm" again. The refused repeat is not counted.
  EXPECT_EQ(Music().playCount(), 3);
  EXPECT_EQ(Starts(), (std::vector<Start>{{"bgm", "bgmNone", -1}, {"bgm", "bgm", -1}}));
}

TEST_F(SoundTest, SwitchesOffRefuseAndLeaveWhatPlays) {
  ASSERT_TRUE(Sound::PlayBgm("bgmNone"));
  Starts();
  // Lowering the flag stops nothing by itself. It makes the next request fail before the player,
  // the clip or the current key is touched.
  App::isActiveBgm = false;
  EXPECT_FALSE(Sound::PlayBgm("bgm"));
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().clip(), BgmClip("bgmNone"));
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgmNone");

  App::isActiveSe = false;
  EXPECT_FALSE(Sound::PlaySe("hit", 0));
  // One-shots obey the same flag as the numbered channels.
  EXPECT_FALSE(Sound::PlaySe("up", -1));
  EXPECT_EQ(Channel(0).playCount(), 0);
  EXPECT_EQ(OneShots().playCount(), 0);
  EXPECT_TRUE(Starts().empty());

  App::isActiveBgm = true;
  App::isActiveSe = true;
  // A refused request leaves nothing behind, so the same key is accepted as soon as the flag is up
  // again.
  EXPECT_TRUE(Sound::PlayBgm("bgm"));
  EXPECT_TRUE(Sound::PlaySe("hit", 0));
  EXPECT_EQ(Starts(), (std::vector<Start>{{"bgm", "bgm", -1}, {"se", "hit", 0}}));
}

TEST_F(SoundTest, StopKeepsTheKeySoTheSameMusicIsStillRefused) {
  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  // Stopping silences the player but leaves the current key set. The same key is therefore refused
  // even in silence, and a different key is needed to get music again.
  EXPECT_TRUE(Sound::StopBgm());
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgm");
  EXPECT_FALSE(Sound::PlayBgm("bgm"));
  EXPECT_TRUE(Sound::PlayBgm("bgmNone"));
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundTest, AChannelRestartsWhileOtherChannelsPlayAlongside) {
  EXPECT_TRUE(Sound::PlaySe("key1", 0));
  EXPECT_TRUE(Sound::PlaySe("up", 1));
  // Channel 0 is reused while channel 1 keeps its own clip, count and playing state.
  EXPECT_TRUE(Sound::PlaySe("hit", 0));
  EXPECT_EQ(Channel(0).playCount(), 2);  // "hit" cut "key1" off and started over
  EXPECT_EQ(Channel(0).clip(), SeClip("hit"));
  EXPECT_FALSE(Channel(0).loop());
  EXPECT_TRUE(Channel(0).IsPlaying());
  EXPECT_EQ(Channel(1).playCount(), 1);
  EXPECT_EQ(Channel(1).clip(), SeClip("up"));
  EXPECT_TRUE(Channel(1).IsPlaying());

  // "key1" and "hit" are registered from the same file, so this third effect is what shows that a
  // channel really changes its clip.
  EXPECT_TRUE(Sound::PlaySe("up", 0));
  EXPECT_EQ(Channel(0).clip(), SeClip("up"));
  EXPECT_TRUE(Sound::PlaySe("hit", 3));
  EXPECT_EQ(Channel(3).playCount(), 1);
  EXPECT_EQ(Channel(2).playCount(), 0);
  EXPECT_EQ(OneShots().playCount(), 0);
  EXPECT_EQ(Starts(),
            (std::vector<Start>{{"se", "key1", 0}, {"se", "up", 1}, {"se", "hit", 0}, {"se", "up", 0}, {"se", "hit", 3}}));
}

TEST_F(SoundTest, ChannelsOutsideZeroToThreeAreOverlappingOneShots) {
  // 4 lies just past the last channel and -1 just below the first; 99 stands for anything further
  // out.
  for (int channel : {4, -1, 99}) EXPECT_TRUE(Sound::PlaySe("up", channel)) << channel;
  EXPECT_TRUE(Sound::PlaySe("hit", 4));
  // Three plays of "up" and one of "hit" add up on the single shared player.
  EXPECT_EQ(OneShots().playCount(), 4);
  EXPECT_EQ(OneShots().clip(), nullptr) << "one-shots leave the player's own clip alone";
  for (int c = 0; c < Sound::SE_CHANNEL; ++c) EXPECT_EQ(Channel(c).playCount(), 0) << c;
  // Each one-shot is recorded as -1, whichever number was asked for.
  EXPECT_EQ(Starts(), (std::vector<Start>{{"se", "up", -1}, {"se", "up", -1}, {"se", "up", -1}, {"se", "hit", -1}}));
}

TEST_F(SoundTest, RegisteringTheCurrentMusicAgainDoesNotStopIt) {
  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  // The pool entry is reloaded while the player goes on undisturbed. The key stays current, so the
  // request below is still refused.
  Sound::LoadBgm("bgm", "bgm_home");
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().playCount(), 1);
  EXPECT_FALSE(Sound::PlayBgm("bgm"));
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgm");
}

TEST_F(SoundTest, UnknownKeysAreRefusedSilently) {
  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  Starts();
  Log::Clear();
  // An unknown key is turned away before the current music is touched, so key, playing state and
  // counts all stay as they were.
  EXPECT_FALSE(Sound::PlayBgm("bgm_story"));
  EXPECT_FALSE(Sound::PlayBgm("hit"));      // an effect key is not music
  EXPECT_FALSE(Sound::PlaySe("bgm", 0));    // and the other way round
  EXPECT_FALSE(Sound::PlaySe("nothing", -1));
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgm");
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Channel(0).playCount(), 0);
  EXPECT_EQ(OneShots().playCount(), 0);
  EXPECT_TRUE(Starts().empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SoundTest, MissingResourceStillBecomesTheCurrentMusicButIsSilent) {
  Sound::LoadBgm("quiet", "no_such_track");
  Sound::LoadSe("thud", "no_such_effect");
  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  // True means that the request was accepted, not that anything is heard. The key is registered
  // and so becomes current, although its clip is null.
  EXPECT_TRUE(Sound::PlayBgm("quiet"));
  EXPECT_EQ(Sound::CurrentBgmKey(), "quiet");
  EXPECT_FALSE(Music().IsPlaying()) << "the old music stopped and nothing audible took its place";
  // The repeat check goes by key alone, so a silent track is refused a second time like an audible
  // one.
  EXPECT_FALSE(Sound::PlayBgm("quiet"));
  EXPECT_TRUE(Sound::PlaySe("thud", 0));
  EXPECT_FALSE(Channel(0).IsPlaying());
}

TEST_F(SoundTest, LostHostIsRemadeWithFreshPlayers) {
  ASSERT_TRUE(Sound::PlaySe("hit", 0));
  GameObject* host = Engine::Get().Find("Sound");
  ASSERT_NE(host, nullptr);
  // The object is gone after the next Step, which the check below confirms before the manager is
  // used again.
  Engine::Get().Destroy(host);
  Engine::Get().Step();
  ASSERT_EQ(Engine::Get().Find("Sound"), nullptr);

  // This request finds the host missing and builds another. The old players went with the old
  // host, so channel 0 starts again from a count of 0.
  EXPECT_TRUE(Sound::PlaySe("up", 1));
  EXPECT_NE(Engine::Get().Find("Sound"), nullptr);
  EXPECT_EQ(Channel(0).playCount(), 0);
  EXPECT_EQ(Channel(1).playCount(), 1);
}

TEST_F(SoundTest, ANewEngineWithoutAResetStillPlaysOnItsOwnPlayers) {
  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  Engine::Reset(std::make_unique<HeadlessBackend>());  // the class-wide state stays
  // The registrations carry over; the music of the old world does not.
  EXPECT_TRUE(Sound::PlayBgm("bgm"));
  // A count of 1 belongs to a new player; the old one had already played once.
  EXPECT_EQ(Music().playCount(), 1);
  EXPECT_EQ(Music().clip(), BgmClip("bgm"));
  ASSERT_NE(BgmClip("bgm"), nullptr);
  EXPECT_NE(Engine::Get().Find("Sound"), nullptr);
  EXPECT_EQ(Starts(), (std::vector<Start>{{"bgm", "bgm", -1}}));

  Sound::ResetForTests();
  EXPECT_FALSE(Sound::PlayBgm("bgm")) << "a reset drops the registrations";
  EXPECT_FALSE(Sound::CurrentBgmKey().has_value());
}

}  // namespace
}  // namespace kelbo
