#include "backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
// The desktop loads the distribution's SDL_mixer when the sound device opens,
// after the first picture: with the codec libraries it links to, it took
// about 4 ms and 3 MB before the first frame, and a muted game never needs
// it. The builds that link their own copy (browser, Windows, a desktop build
// with KELBO_OWN_LIBS) call it directly.
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(KELBO_MIXER_LINKED)
#define KELBO_MIXER_LOADED 1
#include <dlfcn.h>
#endif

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

Mix_Chunk* DecodeSound(const std::string& file) {
  Mix_Chunk* c = Mix().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (!c) Log::Error("cannot decode sound " + file + ": " + Mix_GetError());
  return c;
}
void FreeSound(Mix_Chunk* c) { Mix().FreeChunk(c); }
Mix_Music* OpenMusic(const std::string& file) {
  Mix_Music* m = Mix().LoadMUS(file.c_str());
  if (!m) Log::Error("cannot open music " + file + ": " + Mix_GetError());
  return m;
}
void FreeMusic(Mix_Music* m) { Mix().FreeMusic(m); }  // halts it first if it plays

// What the mixer makes of a sound file, made on first use: at once when the
// device is open, or once it opens when it waits for the player's gesture.
template <class T, T* (*Make)(const std::string&), void (*Free)(T*)>
class MixMade : public AudioClip {
 public:
  explicit MixMade(std::string file) : file_(std::move(file)) {}
  ~MixMade() override {
    if (made_) Free(made_);
  }
  T* get() {
    if (!tried_) {
      tried_ = true;
      made_ = Make(file_);
    }
    return made_;
  }

 private:
  std::string file_;
  T* made_ = nullptr;
  bool tried_ = false;
};

// A clip decoded whole.
using MixClip = MixMade<Mix_Chunk, DecodeSound, FreeSound>;
// Music streams from its file: the mixer has one music stream beside the
// channels, so a player that plays music takes it over.
using MixMusic = MixMade<Mix_Music, OpenMusic, FreeMusic>;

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
    Mix().HaltChannel(channel_);
    if (g_musicOwner == this) {
      Mix().HaltMusic();
      g_musicOwner = nullptr;
    }
  }
  void PlayOneShot(std::shared_ptr<AudioClip> clip) override {
    ++plays_;
    if (!shared_->open) return;
    if (auto* c = dynamic_cast<MixClip*>(clip.get()); c && c->get()) {
      oneShots_.push_back(clip);  // keep the chunk alive while it plays
      if (oneShots_.size() > 16) oneShots_.erase(oneShots_.begin());
      Mix().PlayChannelTimed(-1, c->get(), 0, -1);
    }
  }
  bool IsPlaying() const override {
    if (!shared_->open) return shared_->waiting && dueAtOpen_;  // none once the device could not open
    return Mix().Playing(channel_) != 0 || (g_musicOwner == this && Mix().PlayingMusic() != 0);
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
      if (c->get()) Mix().PlayChannelTimed(channel_, c->get(), loop_ ? -1 : 0, -1);
    } else if (auto* m = dynamic_cast<MixMusic*>(clip_.get())) {
      if (m->get() && Mix().PlayMusic(m->get(), loop_ ? -1 : 0) == 0) g_musicOwner = this;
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
  const Mixer* mix = LoadMixer();
  if (!mix) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    shared_->open = true;
    Mix().AllocateChannels(kChannels);
    Mix().ReserveChannels(kReserved);
    const std::vector<MixPlayer*> players = shared_->players;
    for (MixPlayer* p : players) p->Opened();
  } else {
    Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
  }
}

void SdlAudio::Close() {
  shared_->waiting = false;
  if (!shared_->open) return;
  Mix().HaltMusic();
  Mix().CloseAudio();
  shared_->open = false;
}

void SdlAudio::Pause(bool paused) {
  if (!shared_->open) return;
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
  if (!shared_->open && !shared_->waiting) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath = file;
    return clip;
  }
  auto clip = std::make_shared<MixClip>(file);
  if (shared_->open && !clip->get()) return nullptr;
  clip->resourcePath = file;
  return clip;
}

std::shared_ptr<AudioClip> SdlAudio::LoadMusic(const std::string& file) {
  if (file.empty()) return nullptr;
  if (!shared_->open && !shared_->waiting) return LoadClip(file);
  auto clip = std::make_shared<MixMusic>(file);
  if (shared_->open && !clip->get()) return nullptr;
  clip->resourcePath = file;
  return clip;
}

std::unique_ptr<AudioPlayer> SdlAudio::CreatePlayer() { return std::make_unique<MixPlayer>(shared_); }

}  // namespace kelbo
