#include "backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
// The desktop loads SDL_mixer when the sound device opens, after the first
// picture: with the codec libraries a distribution's build links to it, it
// took about 4 ms and 3 MB before the first frame, and a muted game never
// needs it. The builds that link their own copy (browser, Windows) call it
// directly.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define KELBO_MIXER_LOADED 1
#include <dlfcn.h>
#endif

#include <vector>

#include "engine/Log.h"

namespace kelbo {
namespace {

// The mixer's calls the game makes.
struct Mixer {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
};

#ifdef KELBO_MIXER_LOADED
template <typename F>
bool Find(void* lib, const char* name, F* call) {
  *call = reinterpret_cast<F>(dlsym(lib, name));
  return *call != nullptr;
}
#endif

// The mixer, loaded on first use; null (with the reason logged) when it
// cannot be.
const Mixer* LoadMixer() {
  static const Mixer* loaded = [] () -> const Mixer* {
    static Mixer m;
#ifdef KELBO_MIXER_LOADED
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      Log::Info(std::string("no sound library, playing silently: ") + (why ? why : "not found"));
      return nullptr;
    }
    const bool all = Find(lib, "Mix_OpenAudio", &m.OpenAudio) && Find(lib, "Mix_CloseAudio", &m.CloseAudio) &&
                     Find(lib, "Mix_AllocateChannels", &m.AllocateChannels) &&
                     Find(lib, "Mix_ReserveChannels", &m.ReserveChannels) &&
                     Find(lib, "Mix_LoadWAV_RW", &m.LoadWAV_RW) && Find(lib, "Mix_LoadMUS", &m.LoadMUS) &&
                     Find(lib, "Mix_FreeChunk", &m.FreeChunk) && Find(lib, "Mix_FreeMusic", &m.FreeMusic) &&
                     Find(lib, "Mix_PlayChannelTimed", &m.PlayChannelTimed) &&
                     Find(lib, "Mix_PlayMusic", &m.PlayMusic) && Find(lib, "Mix_HaltChannel", &m.HaltChannel) &&
                     Find(lib, "Mix_HaltMusic", &m.HaltMusic) && Find(lib, "Mix_Playing", &m.Playing) &&
                     Find(lib, "Mix_PlayingMusic", &m.PlayingMusic) && Find(lib, "Mix_Pause", &m.Pause) &&
                     Find(lib, "Mix_PauseMusic", &m.PauseMusic) && Find(lib, "Mix_Resume", &m.Resume) &&
                     Find(lib, "Mix_ResumeMusic", &m.ResumeMusic);
    if (!all) {
      Log::Info("the sound library lacks a call, playing silently");
      return nullptr;  // stays loaded: harmless, and unloading could run its code again
    }
#else
    m = {Mix_OpenAudio, Mix_CloseAudio, Mix_AllocateChannels, Mix_ReserveChannels, Mix_LoadWAV_RW,
         Mix_LoadMUS, Mix_FreeChunk, Mix_FreeMusic, Mix_PlayChannelTimed, Mix_PlayMusic, Mix_HaltChannel,
         Mix_HaltMusic, Mix_Playing, Mix_PlayingMusic, Mix_Pause, Mix_PauseMusic, Mix_Resume, Mix_ResumeMusic};
#endif
    return &m;
  }();
  return loaded;
}

// Only reached once the device is open, so the mixer is there.
const Mixer& Mix() { return *LoadMixer(); }

class MixClip : public AudioClip {
 public:
  explicit MixClip(Mix_Chunk* c) : chunk(c) {}
  ~MixClip() override {
    if (chunk) Mix().FreeChunk(chunk);
  }
  Mix_Chunk* chunk;
};

// Music streams from its file: the mixer has one music stream beside the
// channels, so a player that plays music takes it over.
class MixMusic : public AudioClip {
 public:
  explicit MixMusic(Mix_Music* m) : music(m) {}
  ~MixMusic() override {
    if (music) Mix().FreeMusic(music);  // halts it first if it plays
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
      Mix().PlayChannelTimed(channel_, c->chunk, loop_ ? -1 : 0, -1);
    } else if (auto* m = dynamic_cast<MixMusic*>(clip_.get())) {
      if (Mix().PlayMusic(m->music, loop_ ? -1 : 0) == 0) g_musicOwner = this;
    }
  }
  void Stop() override {
    if (!audio_) return;
    Mix().HaltChannel(channel_);
    if (g_musicOwner == this) {
      Mix().HaltMusic();
      g_musicOwner = nullptr;
    }
  }
  void PlayOneShot(std::shared_ptr<AudioClip> clip) override {
    ++plays_;
    if (!audio_) return;
    if (auto* c = dynamic_cast<MixClip*>(clip.get())) {
      oneShots_.push_back(clip);  // keep the chunk alive while it plays
      if (oneShots_.size() > 16) oneShots_.erase(oneShots_.begin());
      Mix().PlayChannelTimed(-1, c->chunk, 0, -1);
    }
  }
  bool IsPlaying() const override {
    return audio_ && (Mix().Playing(channel_) != 0 || (g_musicOwner == this && Mix().PlayingMusic() != 0));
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
  const Mixer* mix = LoadMixer();
  if (!mix) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    open_ = true;
    mix->AllocateChannels(kChannels);
    mix->ReserveChannels(kReserved);
  } else {
    Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
  }
}

void SdlAudio::Close() {
  if (!open_) return;
  Mix().HaltMusic();
  Mix().CloseAudio();
  open_ = false;
}

void SdlAudio::Pause(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix().Pause(-1);
    Mix().PauseMusic();
  } else {
    Mix().Resume(-1);
    Mix().ResumeMusic();
  }
}

std::shared_ptr<AudioClip> SdlAudio::LoadClip(const std::string& file) {
  if (file.empty()) return nullptr;
  if (!open_) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath = file;
    return clip;
  }
  Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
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
  Mix_Music* music = Mix().LoadMUS(file.c_str());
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
