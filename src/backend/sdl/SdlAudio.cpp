#include "backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/Log.h"

namespace kelbo {
namespace {

class MixClip : public AudioClip {
 public:
  explicit MixClip(Mix_Chunk* c) : chunk(c) {}
  ~MixClip() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_Chunk* chunk;
};

// Music streams from its file: the mixer has one music stream beside the
// channels, so a player that plays music takes it over.
class MixMusic : public AudioClip {
 public:
  explicit MixMusic(Mix_Music* m) : music(m) {}
  ~MixMusic() override {
    if (music) Mix_FreeMusic(music);  // halts it first if it plays
  }
  Mix_Music* music;
};
const void* g_musicOwner = nullptr;  // the player whose music the stream plays

// Channels 0..kReserved-1 belong to players; one-shots use the rest.
constexpr int kReserved = 8;
constexpr int kChannels = 24;
int g_nextChannel = 0;

class MixPlayer : public AudioPlayer {
 public:
  explicit MixPlayer(bool audio) : audio_(audio), channel_(g_nextChannel++ % kReserved) {}
  void SetClip(std::shared_ptr<AudioClip> clip) override { clip_ = std::move(clip); }
  std::shared_ptr<AudioClip> clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }
  ~MixPlayer() override {
    if (g_musicOwner == this) g_musicOwner = nullptr;
  }
  void Play() override {
    ++plays_;
    if (!audio_) return;
    Stop();
    if (auto* c = dynamic_cast<MixClip*>(clip_.get())) {
      Mix_PlayChannel(channel_, c->chunk, loop_ ? -1 : 0);
    } else if (auto* m = dynamic_cast<MixMusic*>(clip_.get())) {
      if (Mix_PlayMusic(m->music, loop_ ? -1 : 0) == 0) g_musicOwner = this;
    }
  }
  void Stop() override {
    if (!audio_) return;
    Mix_HaltChannel(channel_);
    if (g_musicOwner == this) {
      Mix_HaltMusic();
      g_musicOwner = nullptr;
    }
  }
  void PlayOneShot(std::shared_ptr<AudioClip> clip) override {
    ++plays_;
    if (!audio_) return;
    if (auto* c = dynamic_cast<MixClip*>(clip.get())) {
      oneShots_.push_back(clip);  // keep the chunk alive while it plays
      if (oneShots_.size() > 16) oneShots_.erase(oneShots_.begin());
      Mix_PlayChannel(-1, c->chunk, 0);
    }
  }
  bool IsPlaying() const override {
    return audio_ && (Mix_Playing(channel_) != 0 || (g_musicOwner == this && Mix_PlayingMusic() != 0));
  }
  int playCount() const override { return plays_; }

 private:
  bool audio_;
  int channel_;
  std::shared_ptr<AudioClip> clip_;
  std::vector<std::shared_ptr<AudioClip>> oneShots_;
  bool loop_ = false;
  int plays_ = 0;
};

}  // namespace

void SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReserved);
  } else {
    Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
  }
}

void SdlAudio::Close() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_CloseAudio();
  open_ = false;
}

void SdlAudio::Pause(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

std::shared_ptr<AudioClip> SdlAudio::LoadClip(const std::string& file) {
  if (file.empty()) return nullptr;
  if (!open_) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath = file;
    return clip;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Log::Error("cannot decode sound " + file + ": " + Mix_GetError());
    return nullptr;
  }
  auto clip = std::make_shared<MixClip>(chunk);
  clip->resourcePath = file;
  return clip;
}

std::shared_ptr<AudioClip> SdlAudio::LoadMusic(const std::string& file) {
  if (file.empty()) return nullptr;
  if (!open_) return LoadClip(file);
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) {
    Log::Error("cannot open music " + file + ": " + Mix_GetError());
    return nullptr;
  }
  auto clip = std::make_shared<MixMusic>(music);
  clip->resourcePath = file;
  return clip;
}

std::unique_ptr<AudioPlayer> SdlAudio::CreatePlayer() { return std::make_unique<MixPlayer>(open_); }

}  // namespace kelbo
