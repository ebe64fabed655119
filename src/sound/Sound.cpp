#include "sound/Sound.h"

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace kelbo {

Sound::_Data::_Data(std::string key, const std::string& resName, bool music)
    : Key(std::move(key)), ResName("Sounds/" + resName), Music(music) {
  LoadClip();
}

void Sound::_Data::LoadClip() {
  const std::string file = Resources::Resolve(ResName, Resources::Kind::Sound);
  Backend& backend = Engine::Get().backend();
  Clip = file.empty() ? nullptr : Music ? backend.LoadMusic(file) : backend.LoadClip(file);
}

// ---------------------------------------------------------------- class-wide

Sound& Sound::GetInstance() {
  if (!_singleton) _singleton.reset(new Sound());
  _singleton->FollowEngine();
  return *_singleton;
}

void Sound::ResetForTests() { _singleton.reset(); }
KELBO_CLASS_RESET(Sound, Sound::ResetForTests);

void Sound::LoadBgm(const std::string& key, const std::string& resName) { GetInstance()._LoadBgm(key, resName); }
void Sound::LoadSe(const std::string& key, const std::string& resName) { GetInstance()._LoadSe(key, resName); }
bool Sound::PlayBgm(const std::string& key) { return GetInstance()._PlayBgm(key); }
bool Sound::StopBgm() { return GetInstance()._StopBgm(); }
bool Sound::PlaySe(const std::string& key, int channel) { return GetInstance()._PlaySe(key, channel); }
const std::optional<std::string>& Sound::CurrentBgmKey() { return GetInstance().currentBgmKey; }

// ---------------------------------------------------------------- instance

void Sound::FollowEngine() {
  const Engine* engine = &Engine::Get();
  const Backend* backend = &Engine::Get().backend();
  if (engine == engine_ && backend == backend_) return;
  const bool wasBound = engine_ != nullptr;
  engine_ = engine;
  backend_ = backend;
  if (!wasBound) return;
  // The old backend is gone: drop its players without touching them, reload
  // the clips here, and forget the music key (nothing plays in the new world).
  _object = ObjectRef();
  _sourceBgm.reset();
  _sourceSeDefault.reset();
  for (auto& p : _sourceSeArray) p.reset();
  currentBgmKey.reset();
  for (auto& [key, data] : _poolBgm) data.LoadClip();
  for (auto& [key, data] : _poolSe) data.LoadClip();
}

void Sound::_LoadBgm(const std::string& key, const std::string& resName) {
  // Registering again reloads; a player still holding the old clip keeps it.
  _poolBgm.erase(key);
  _poolBgm.emplace(key, _Data(key, resName, true));
}

void Sound::_LoadSe(const std::string& key, const std::string& resName) {
  _poolSe.erase(key);
  _poolSe.emplace(key, _Data(key, resName));
}

AudioPlayer& Sound::_GetAudioSource(eType type, int channel) {
  if (!_object) {
    // Still on the same backend: silence the players of the lost host before
    // replacing them, or their channels would play on unowned.
    if (_sourceBgm) _sourceBgm->Stop();
    if (_sourceSeDefault) _sourceSeDefault->Stop();
    for (auto& p : _sourceSeArray)
      if (p) p->Stop();
    Engine& engine = Engine::Get();
    _object = engine.CreatePersistentObject("Sound");
    Backend& backend = engine.backend();
    _sourceBgm = backend.CreatePlayer();
    _sourceSeDefault = backend.CreatePlayer();
    for (auto& p : _sourceSeArray) p = backend.CreatePlayer();
  }
  if (type == eType::Bgm) return *_sourceBgm;
  if (channel >= 0 && channel < SE_CHANNEL) return *_sourceSeArray[static_cast<size_t>(channel)];
  return *_sourceSeDefault;
}

bool Sound::_PlayBgm(const std::string& key) {
  // Only refuses: switching music off must first switch to the silent track.
  if (!App::isActiveBgm) return false;
  auto it = _poolBgm.find(key);
  if (it == _poolBgm.end()) return false;
  if (currentBgmKey == key) return false;  // already current: not restarted
  _StopBgm();
  AudioPlayer& player = _GetAudioSource(eType::Bgm, 0);
  player.SetLoop(true);
  player.SetClip(it->second.Clip);
  player.Play();
  // Current even without a clip, so the same key is not retried.
  currentBgmKey = key;
  Engine::Get().RecordSound("bgm", key, -1);
  return true;
}

bool Sound::_StopBgm() {
  _GetAudioSource(eType::Bgm, 0).Stop();
  return true;
}

bool Sound::_PlaySe(const std::string& key, int channel) {
  if (!App::isActiveSe) return false;
  auto it = _poolSe.find(key);
  if (it == _poolSe.end()) return false;
  AudioPlayer& player = _GetAudioSource(eType::Se, channel);
  if (channel >= 0 && channel < SE_CHANNEL) {
    player.SetClip(it->second.Clip);
    player.Play();  // cuts off whatever the channel played
    Engine::Get().RecordSound("se", key, channel);
  } else {
    player.PlayOneShot(it->second.Clip);
    Engine::Get().RecordSound("se", key, -1);
  }
  return true;
}

}  // namespace kelbo
