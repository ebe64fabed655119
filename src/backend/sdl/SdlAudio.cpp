#include "backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace kelbo {

class MixPlayer;

struct SdlAudio::Shared {
  bool open = false;
  bool waiting = false;
  std::vector<MixPlayer*> players;  // alive, so that those waiting start at Open
};

namespace {

// A decoded clip; decoded when made, or on first use while the device waits.
class MixClip : public AudioClip {
 public:
  MixClip(std::string file, Mix_Chunk* c) : file_(std::move(file)), chunk_(c), tried_(c != nullptr) {}
  ~MixClip() override {
    if (chunk_) Mix_FreeChunk(chunk_);
  }
  Mix_Chunk* chunk() {
    if (!tried_) {
      tried_ = true;
      chunk_ = Mix_LoadWAV(file_.c_str());
      if (!chunk_) Log::Error("cannot decode sound " + file_ + ": " + Mix_GetError());
    }
    return chunk_;
  }

 private:
  std::string file_;
  Mix_Chunk* chunk_;
  bool tried_;
};

// Music streams from its file: the mixer has one music stream beside the
// channels, so a player that plays music takes it over.
class MixMusic : public AudioClip {
 public:
  MixMusic(std::string file, Mix_Music* m) : file_(std::move(file)), music_(m), tried_(m != nullptr) {}
  ~MixMusic() override {
    if (music_) Mix_FreeMusic(music_);  // halts it first if it plays
  }
  Mix_Music* music() {
    if (!tried_) {
      tried_ = true;
      music_ = Mix_LoadMUS(file_.c_str());
      if (!music_) Log::Error("cannot open music " + file_ + ": " + Mix_GetError());
    }
    return music_;
  }

 private:
  std::string file_;
  Mix_Music* music_;
  bool tried_;
};
const void* g_musicOwner = nullptr;  // the player whose music the stream plays

// Channels 0..kReserved-1 belong to players; one-shots use the rest.
constexpr int kReserved = 8;
constexpr int kChannels = 24;
int g_nextChannel = 0;

}  // namespace

class MixPlayer : public AudioPlayer {
 public:
  explicit MixPlayer(std::shared_ptr<SdlAudio::Shared> shared)
      : shared_(std::move(shared)), channel_(g_nextChannel++ % kReserved) {
    shared_->players.push_back(this);
  }
  ~MixPlayer() override {
    if (g_musicOwner == this) g_musicOwner = nullptr;
    std::erase(shared_->players, this);
  }
  void SetClip(std::shared_ptr<AudioClip> clip) override { clip_ = std::move(clip); }
  std::shared_ptr<AudioClip> clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }
  void Play() override {
    ++plays_;
    Stop();
    if (!shared_->open) {
      // Music and loops start once the device opens; a one-off effect would be late.
      dueAtOpen_ = shared_->waiting && (loop_ || dynamic_cast<MixMusic*>(clip_.get()));
      return;
    }
    Start();
  }
  void Stop() override {
    dueAtOpen_ = false;
    if (!shared_->open) return;
    Mix_HaltChannel(channel_);
    if (g_musicOwner == this) {
      Mix_HaltMusic();
      g_musicOwner = nullptr;
    }
  }
  void PlayOneShot(std::shared_ptr<AudioClip> clip) override {
    ++plays_;
    if (!shared_->open) return;
    if (auto* c = dynamic_cast<MixClip*>(clip.get()); c && c->chunk()) {
      oneShots_.push_back(clip);  // keep the chunk alive while it plays
      if (oneShots_.size() > 16) oneShots_.erase(oneShots_.begin());
      Mix_PlayChannel(-1, c->chunk(), 0);
    }
  }
  bool IsPlaying() const override {
    if (!shared_->open) return shared_->waiting && dueAtOpen_;  // none once the device could not open
    return Mix_Playing(channel_) != 0 || (g_musicOwner == this && Mix_PlayingMusic() != 0);
  }
  int playCount() const override { return plays_; }
  // The device has just opened.
  void Opened() {
    if (dueAtOpen_) Start();
    dueAtOpen_ = false;
  }

 private:
  void Start() {
    if (auto* c = dynamic_cast<MixClip*>(clip_.get())) {
      if (c->chunk()) Mix_PlayChannel(channel_, c->chunk(), loop_ ? -1 : 0);
    } else if (auto* m = dynamic_cast<MixMusic*>(clip_.get())) {
      if (m->music() && Mix_PlayMusic(m->music(), loop_ ? -1 : 0) == 0) g_musicOwner = this;
    }
  }

  std::shared_ptr<SdlAudio::Shared> shared_;
  int channel_;
  std::shared_ptr<AudioClip> clip_;
  std::vector<std::shared_ptr<AudioClip>> oneShots_;
  bool loop_ = false;
  bool dueAtOpen_ = false;  // asked to play while the device waited
  int plays_ = 0;
};

SdlAudio::SdlAudio() : shared_(std::make_shared<Shared>()) {}

bool SdlAudio::open() const { return shared_->open; }
bool SdlAudio::waiting() const { return shared_->waiting; }

void SdlAudio::OpenLater() {
  if (!shared_->open) shared_->waiting = true;
}

void SdlAudio::Open() {
  if (shared_->open) return;
  shared_->waiting = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    shared_->open = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReserved);
    const std::vector<MixPlayer*> players = shared_->players;
    for (MixPlayer* p : players) p->Opened();
  } else {
    Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
  }
}

void SdlAudio::Close() {
  shared_->waiting = false;
  if (!shared_->open) return;
  Mix_HaltMusic();
  Mix_CloseAudio();
  shared_->open = false;
}

void SdlAudio::Pause(bool paused) {
  if (!shared_->open) return;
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
  if (shared_->waiting) {
    auto clip = std::make_shared<MixClip>(file, nullptr);
    clip->resourcePath = file;
    return clip;
  }
  if (!shared_->open) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath = file;
    return clip;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Log::Error("cannot decode sound " + file + ": " + Mix_GetError());
    return nullptr;
  }
  auto clip = std::make_shared<MixClip>(file, chunk);
  clip->resourcePath = file;
  return clip;
}

std::shared_ptr<AudioClip> SdlAudio::LoadMusic(const std::string& file) {
  if (file.empty()) return nullptr;
  if (shared_->waiting) {
    auto clip = std::make_shared<MixMusic>(file, nullptr);
    clip->resourcePath = file;
    return clip;
  }
  if (!shared_->open) return LoadClip(file);
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) {
    Log::Error("cannot open music " + file + ": " + Mix_GetError());
    return nullptr;
  }
  auto clip = std::make_shared<MixMusic>(file, music);
  clip->resourcePath = file;
  return clip;
}

std::unique_ptr<AudioPlayer> SdlAudio::CreatePlayer() { return std::make_unique<MixPlayer>(shared_); }

}  // namespace kelbo
