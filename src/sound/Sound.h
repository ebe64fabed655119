#pragma once
// The game's one sound manager. Sounds are registered under short keys in a
// music pool and an effect pool; music loops on one player, effects play on
// one of four channels (a new effect on a channel cuts off the old one) or,
// outside 0..3, as overlapping one-shots. App::isActiveBgm / App::isActiveSe
// gate every start.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Backend.h"
#include "engine/GameObject.h"

namespace kelbo {

class Engine;

class Sound {
 public:
  static constexpr int SE_CHANNEL = 4;

  enum class eType { Bgm = 0, Se = 1 };

  // One registered sound. The clip is loaded when the key is registered and is
  // none when no audio resource has that path.
  struct _Data {
    std::string Key;
    std::string ResName;  // "Sounds/" + the resource name given at registration
    std::shared_ptr<AudioClip> Clip;
    bool Music = false;  // streamed from its file rather than held decoded

    _Data(std::string key, const std::string& resName, bool music = false);
    void LoadClip();
  };

  // ---- the game's operations ----
  static void LoadBgm(const std::string& key, const std::string& resName);
  static void LoadSe(const std::string& key, const std::string& resName);
  // True when the music was started. Refused while music is switched off, for
  // an unknown key, and for the key that is already current.
  static bool PlayBgm(const std::string& key);
  // Stops the music player; keeps the current key. Always true.
  static bool StopBgm();
  // True when the effect was played. Channels 0..3 restart; others are one-shots.
  static bool PlaySe(const std::string& key, int channel);
  static const std::optional<std::string>& CurrentBgmKey();

  static Sound& GetInstance();
  // Drops the instance with its pools and players (each test starts clean).
  static void ResetForTests();

  // ---- instance forms ----
  void _LoadBgm(const std::string& key, const std::string& resName);
  void _LoadSe(const std::string& key, const std::string& resName);
  bool _PlayBgm(const std::string& key);
  bool _StopBgm();
  bool _PlaySe(const std::string& key, int channel);
  // The player for a kind and channel; makes the host object "Sound" and its
  // players first when they do not exist (or the host has gone).
  AudioPlayer& _GetAudioSource(eType type, int channel);

  // ---- state (public so tests and the driver can look at what plays) ----
  std::optional<std::string> currentBgmKey;
  ObjectRef _object;
  std::unique_ptr<AudioPlayer> _sourceBgm;
  std::unique_ptr<AudioPlayer> _sourceSeDefault;
  std::array<std::unique_ptr<AudioPlayer>, SE_CHANNEL> _sourceSeArray;
  std::map<std::string, _Data> _poolBgm;
  std::map<std::string, _Data> _poolSe;

 private:
  Sound() = default;
  // A new engine brings a new backend: the old players and clips belong to the
  // old one. Start over on the new one, keeping the registrations.
  void FollowEngine();

  static inline std::unique_ptr<Sound> _singleton;
  const Engine* engine_ = nullptr;
  const Backend* backend_ = nullptr;
};

}  // namespace kelbo
