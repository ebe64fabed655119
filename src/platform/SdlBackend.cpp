#include "platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <mutex>
#include <tuple>
#include <cmath>
#include <cstdlib>
#include <set>

#include "BuildConfig.h"
#include "platform/Engine.h"
#include "platform/FontCheck.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace kelbo {
namespace {

// ---------------------------------------------------------------- audio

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

// ---------------------------------------------------------------- text

// Characters that must not begin a line in Japanese text.
const std::set<std::string>& NoLineStart() {
  static const std::set<std::string> s = {"。", "、", "」", "』", "）", ")", "！", "？", "!", "?", "ー", "…",
                                          "ゃ", "ゅ", "ょ", "っ", "ャ", "ュ", "ョ", "ッ", "ぁ", "ぃ", "ぅ", "ぇ",
                                          "ぉ", "ァ", "ィ", "ゥ", "ェ", "ォ", "・", "：", "％", "，", "．", ",", "."};
  return s;
}
// ...and must not end one.
const std::set<std::string>& NoLineEnd() {
  static const std::set<std::string> s = {"「", "『", "（", "("};
  return s;
}
// Where a line of text written with spaces may break: after a space or a mark
// ending a phrase.
const std::set<std::string>& BreakAfter() {
  static const std::set<std::string> s = {" ", "。", "、", "！", "？", "　"};
  return s;
}

std::vector<std::string> Utf8Chars(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- set-up

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
  pictures_.reset();
  for (auto& [k, t] : labelTexts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  for (auto& t : guiTexts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  for (auto& f : fonts_) TTF_CloseFont(f.font);
  if (audioOpen_) {
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

std::string SdlBackend::FindFontFile(int* index) {
  // The window looks the font up on a thread of its own; fontconfig must not
  // be started from two threads at once.
  static std::mutex fontconfig;
  std::lock_guard<std::mutex> hold(fontconfig);
  *index = 0;
  if (const char* env = std::getenv("KELBO_FONT"); env && *env) return env;
  std::string configured = KELBO_FONT_FILE_TEXT;
  if (!configured.empty()) return configured;
  std::string result;
#ifndef __EMSCRIPTEN__
  if (!FcInit()) return result;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic:lang=ja"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  if (match) {
    FcChar8* file = nullptr;
    int idx = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) result = reinterpret_cast<char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  // The one lookup is done: release fontconfig's caches so that leak checks
  // see only our own allocations.
  FcFini();
#endif
  return result;
}

bool SdlBackend::Init(std::string* why, int width, int height) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  return Init(why, options);
}

bool SdlBackend::Init(std::string* why, const WindowOptions& options) {
  // Fontconfig takes longer to start than the window: look the font up
  // meanwhile; the font check before the first frame waits for it.
#ifdef __EMSCRIPTEN__
  // The browser build has no threads; its font is a file of the page's own.
  constexpr auto kLookup = std::launch::deferred;
#else
  constexpr auto kLookup = std::launch::async;
#endif
  fontLookup_ = std::async(kLookup, [] {
    int index = 0;
    std::string file = FindFontFile(&index);
    return std::make_pair(file, index);
  });
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The desktop entry's StartupWMClass, whatever the binary is called.
  setenv("SDL_VIDEO_X11_WMCLASS", "kelbo", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "kelbo", 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Kelbo");  // how the sound server lists us
  DesktopWindow::SkipImpossibleDrivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = std::string("no display to open a window on (") + SDL_GetError() +
           "); run it in a desktop session, or use --headless with --script";
    return false;
  }
  if (!desktop_.Open(options, why)) return false;
  window_ = desktop_.window();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *why = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  pictures_ = std::make_unique<SizedTextures>(renderer_);
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
#ifdef __EMSCRIPTEN__
  // A CSS pixel counts as 1/160 inch, as a phone's baseline density does.
  dpi_ = 160.f * static_cast<float>(emscripten_get_device_pixel_ratio());
#endif
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) {
    *why = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }

  if (options.mute) {
    Log::Info("muted: no audio device");
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    audioOpen_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReserved);
  } else {
    Log::Info(std::string("no audio device, playing silently: ") + Mix_GetError());
  }
  // A font that cannot draw Japanese would show boxes: refuse to start.
  std::tie(fontFile_, fontIndex_) = fontLookup_.get();
  return FontCheck::Check(fontFile_, fontIndex_, why);
}

// ---------------------------------------------------------------- audio

std::shared_ptr<AudioClip> SdlBackend::LoadClip(const std::string& file) {
  if (file.empty()) return nullptr;
  if (!audioOpen_) {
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

std::shared_ptr<AudioClip> SdlBackend::LoadMusic(const std::string& file) {
  if (file.empty()) return nullptr;
  if (!audioOpen_) return LoadClip(file);
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) {
    Log::Error("cannot open music " + file + ": " + Mix_GetError());
    return nullptr;
  }
  auto clip = std::make_shared<MixMusic>(music);
  clip->resourcePath = file;
  return clip;
}

std::unique_ptr<AudioPlayer> SdlBackend::CreatePlayer() { return std::make_unique<MixPlayer>(audioOpen_); }

// ---------------------------------------------------------------- events

namespace {
// The mouse as a pointer; finger ids come from the touch device.
constexpr int64_t kMousePointer = -1;
}  // namespace

bool SdlBackend::PollEvents(Engine& e) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        return false;
      case SDL_KEYDOWN:
        desktop_.HandleKey(ev);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            e.PointerCancel();  // its release may never reach us
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SDL_GetRendererOutputSize(renderer_, &width_, &height_);
            break;
          default: break;
        }
        if (audioOpen_) {
          if (minimised_ || !focused_) {
            Mix_Pause(-1);
            Mix_PauseMusic();
          } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
          }
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A touch also arrives as a synthetic mouse press: count it once.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        {
          int ww = 1, wh = 1;
          SDL_GetWindowSize(window_, &ww, &wh);
          float px = ev.button.x * static_cast<float>(width_) / ww;
          float py = ev.button.y * static_cast<float>(height_) / wh;
          Vec2 s = e.ScreenToStage(px, py);
          if (ev.type == SDL_MOUSEBUTTONDOWN) e.PointerDown(kMousePointer, s.x, s.y);
          else e.PointerUp(kMousePointer, s.x, s.y);
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        Vec2 s = e.ScreenToStage(mx * static_cast<float>(width_) / ww, my * static_cast<float>(height_) / wh);
        e.AddScroll(s.x, s.y, -ev.wheel.y * 48.f);
        break;
      }
      case SDL_MOUSEMOTION:
        if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID) {
          int ww = 1, wh = 1;
          SDL_GetWindowSize(window_, &ww, &wh);
          float scale = e.ComputeView().scale;
          Vec2 s = e.ScreenToStage(ev.motion.x * static_cast<float>(width_) / ww,
                                   ev.motion.y * static_cast<float>(height_) / wh);
          e.PointerMove(kMousePointer, s.x, s.y);
          e.AddScroll(s.x, s.y, -ev.motion.yrel * static_cast<float>(height_) / wh / scale);
        }
        break;
      case SDL_FINGERMOTION: {
        // Only the primary finger drags; a second one rests.
        if (!e.IsPrimaryPointer(ev.tfinger.fingerId)) break;
        Vec2 s = e.ScreenToStage(ev.tfinger.x * width_, ev.tfinger.y * height_);
        e.PointerMove(ev.tfinger.fingerId, s.x, s.y);
        e.AddScroll(s.x, s.y, -ev.tfinger.dy * height_ / e.ComputeView().scale);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        Vec2 s = e.ScreenToStage(ev.tfinger.x * width_, ev.tfinger.y * height_);
        if (ev.type == SDL_FINGERDOWN) e.PointerDown(ev.tfinger.fingerId, s.x, s.y);
        else e.PointerUp(ev.tfinger.fingerId, s.x, s.y);
        break;
      }
      default:
        break;
    }
  }
  return true;
}

void SdlBackend::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

void SdlBackend::WaitForNextFrame(double seconds) {
  if (seconds > 0.0005) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

void SdlBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Info("could not open the browser: " + std::string(SDL_GetError()));
}

// ---------------------------------------------------------------- resources

TTF_Font* SdlBackend::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 6, 200);
  if (fontLookup_.valid()) {
    std::tie(fontFile_, fontIndex_) = fontLookup_.get();
    if (fontFile_.empty()) Log::Error("no Japanese font found; labels will not show");
  }
  for (auto& f : fonts_)
    if (f.size == pixelSize) {
      f.lastUse = ++fontUses_;
      return f.font;
    }
  if (fontFile_.empty() || fontFailed_) return nullptr;
  // A few faces, one per size: a face per size ever used costs memory, and
  // one face resized for every label throws its glyph cache away each time.
  TTF_Font* font = nullptr;
  if (fonts_.size() >= 4) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const SizedFont& a, const SizedFont& b) { return a.lastUse < b.lastUse; });
    font = oldest->font;
    fonts_.erase(oldest);
    if (TTF_SetFontSize(font, pixelSize) != 0) {
      TTF_CloseFont(font);
      font = nullptr;
    }
  }
  if (!font) font = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, fontIndex_);
  if (!font) {
    fontFailed_ = true;
    Log::Error("cannot open font " + fontFile_ + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_.push_back({pixelSize, font, ++fontUses_});
  return font;
}

std::vector<std::string> SdlBackend::WrapText(const std::string& text, int pixelSize, int maxWidth) {
  std::vector<std::string> lines;
  TTF_Font* f = Font(pixelSize);
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (maxWidth <= 0 || !f) {
      lines.push_back(para);
    } else {
      auto chars = Utf8Chars(para);
      std::string cur;
      // Bytes of cur up to its last break opportunity (after a space or an
      // ending punctuation mark, not at its very start); 0 = none. The one
      // before is kept in case the next character may not start a line.
      size_t afterBreak = 0, beforeThat = 0;
      // Only text written with spaces is broken by phrase; other text fills
      // its lines by character.
      const bool spaced = para.find(' ') != std::string::npos;
      for (size_t i = 0; i < chars.size(); ++i) {
        std::string trial = cur + chars[i];
        int w = 0, h = 0;
        TTF_SizeUTF8(f, trial.c_str(), &w, &h);
        // A mark that may not start a line cannot follow a break either.
        const bool mayStart = !NoLineStart().count(chars[i]);
        const size_t breakAt = afterBreak == cur.size() && !mayStart ? beforeThat : afterBreak;
        if (w > maxWidth && !cur.empty() && chars[i] == " ") {
          // A space where the line is full hangs on it and ends it.
          lines.push_back(trial);
          cur.clear();
          afterBreak = beforeThat = 0;
        } else if (w > maxWidth && breakAt > 0) {
          // Spaced text breaks at its last opportunity that fits (the space
          // or mark stays on the line it ends), so words stay whole; the rest
          // of the line is tried again with this character on the next one.
          lines.push_back(cur.substr(0, breakAt));
          cur.erase(0, breakAt);
          afterBreak = beforeThat = 0;
          --i;
        } else if (w > maxWidth && !cur.empty() && mayStart) {
          // Keep an opening bracket with what follows it.
          auto cc = Utf8Chars(cur);
          std::string carry;
          if (cc.size() > 1 && NoLineEnd().count(cc.back())) {
            carry = cc.back();
            cur.resize(cur.size() - carry.size());
          }
          lines.push_back(cur);
          cur = carry + chars[i];
          afterBreak = beforeThat = 0;
        } else {
          afterBreak = breakAt;
          cur = trial;  // closing punctuation hangs on the line it closes
          if (spaced && cur.size() > chars[i].size() && BreakAfter().count(chars[i])) {
            beforeThat = afterBreak;
            afterBreak = cur.size();
          }
        }
      }
      lines.push_back(cur);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

SDL_Texture* SdlBackend::TextTexture(TextTex& slot, const std::string& text, int pixelSize, int wrapPx,
                                     Label::Align align, float lineSpacing) {
  slot.lastFrame = frame_;
  if (slot.tex && slot.text == text && slot.pixelSize == pixelSize && slot.wrapPx == wrapPx && slot.align == align &&
      slot.lineSpacing == lineSpacing)
    return slot.tex;
  if (slot.tex) SDL_DestroyTexture(slot.tex);
  slot.tex = nullptr;
  slot.text = text;
  slot.pixelSize = pixelSize;
  slot.wrapPx = wrapPx;
  slot.align = align;
  slot.lineSpacing = lineSpacing;
  TTF_Font* f = Font(pixelSize);
  if (!f || text.empty()) return nullptr;
  auto lines = WrapText(text, pixelSize, wrapPx);
  SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Surface*> surfaces;
  int maxW = 1;
  int lineH = static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing / 1.15f));
  for (auto& l : lines) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), white);
    surfaces.push_back(s);
    if (s) maxW = std::max(maxW, s->w);
  }
  int totalH = std::max(1, lineH * static_cast<int>(lines.size()));
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, maxW, totalH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  for (size_t i = 0; i < surfaces.size(); ++i) {
    SDL_Surface* s = surfaces[i];
    if (!s) continue;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    int x = align == Label::Align::Left ? 0 : align == Label::Align::Right ? maxW - s->w : (maxW - s->w) / 2;
    SDL_Rect dst{x, static_cast<int>(i) * lineH, s->w, s->h};
    SDL_BlitSurface(s, nullptr, canvas, &dst);
    SDL_FreeSurface(s);
  }
  slot.tex = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_SetTextureBlendMode(slot.tex, SDL_BLENDMODE_BLEND);
  slot.w = canvas->w;
  slot.h = canvas->h;
  SDL_FreeSurface(canvas);
  return slot.tex;
}

void SdlBackend::ReleaseUnused(Engine& e) {
  std::set<std::string> used;
  for (auto* o : e.AllObjects()) {
    if (o->sprite && !o->sprite->image.empty()) used.insert(o->sprite->image);
    if (o->particles && !o->particles->image.empty()) used.insert(o->particles->image);
  }
  pictures_->Release(used);
}

// ---------------------------------------------------------------- drawing

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
constexpr float kPressedShade = 0.8f;
}  // namespace

void SdlBackend::Note(char kind, const std::string& image, float x, float y, float w, float h, const Color& c,
                      int flip) {
  if (!record_) return;
  std::string file = kind == 'I' ? Resources::Resolve(image, Resources::Kind::Image) : std::string();
  record_->push_back({kind, file, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                      static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), ToByte(c.r), ToByte(c.g),
                      ToByte(c.b), ToByte(c.a), flip});
}

void SdlBackend::DrawPicture(const std::string& image, float x, float y, float w, float h, const Color& c,
                              int flip) {
  const SizedTextures::Picture* pic = pictures_->Find(image, frame_);
  if (!pic) return;
  SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
               static_cast<int>(std::lround(h))};
  SDL_Rect screen{0, 0, width_, height_}, seen;
  if (!SDL_IntersectRect(&dst, &screen, &seen)) return;
  Note('I', image, x, y, w, h, c, flip);
  if (pic->plain) {
    // A plain picture (veils, bands) is a fill of what shows on the screen.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRect(renderer_, &seen);
    return;
  }
  SDL_Texture* tex = pictures_->Get(image, dst.w, dst.h, flip, frame_);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(tex, ToByte(c.a));
  SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

void SdlBackend::DrawScene(Engine& e) {
  Engine::View v = e.ComputeView();
  e.CollectObjects(objects_);
  for (auto* o : objects_) {
    if (!o->ActiveInHierarchy()) continue;
    Vec2 p = o->Position();
    Vec2 sc = o->WorldScale();
    float cx = v.originX + p.x * v.scale;
    float cy = v.originY - p.y * v.scale;
    if (o->sprite && !o->sprite->image.empty() && o->sprite->color.a > 0.f) {
      const Sprite& s = *o->sprite;
      float w = s.width * std::abs(sc.x) * v.scale;
      float h = s.height * std::abs(sc.y) * v.scale;
      if (w <= 0 || h <= 0) {
        const SizedTextures::Picture* pic = pictures_->Find(s.image, frame_);
        w = pic ? pic->width * 0.5f * std::abs(sc.x) * v.scale : 0.f;
        h = pic ? pic->height * 0.5f * std::abs(sc.y) * v.scale : 0.f;
      }
      int flip = SDL_FLIP_NONE;
      if (s.flipX != (sc.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
      if (sc.y < 0) flip |= SDL_FLIP_VERTICAL;
      // A held button (and what it carries) is drawn a little darker.
      const float shade = o->DrawnPressed() ? kPressedShade : 1.f;
      const Color c{s.color.r * shade, s.color.g * shade, s.color.b * shade, s.color.a};
      DrawPicture(s.image, cx - w * s.pivotX, cy - h * (1.f - s.pivotY), w, h, c, flip);
    }
    if (o->label && !o->label->text.empty() && o->label->color.a > 0.f) {
      const Label& l = *o->label;
      int px = static_cast<int>(std::lround(l.size * std::abs(sc.y) * v.scale));
      int wrap = l.width > 0 ? static_cast<int>(l.width * std::abs(sc.x) * v.scale) : 0;
      TextTex& slot = labelTexts_[&l];
      if (SDL_Texture* tex = TextTexture(slot, l.text, px, wrap, l.align, l.lineSpacing)) {
        int tw = slot.w, th = slot.h;
        float x = l.align == Label::Align::Left ? cx : l.align == Label::Align::Right ? cx - tw : cx - tw * 0.5f;
        if (wrap > 0 && l.align == Label::Align::Left) x = cx - wrap * 0.5f;
        float y = cy - th * (1.f - l.pivotY);
        SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), tw, th};
        const float shade = o->DrawnPressed() ? kPressedShade : 1.f;
        SDL_SetTextureColorMod(tex, ToByte(l.color.r * shade), ToByte(l.color.g * shade), ToByte(l.color.b * shade));
        SDL_SetTextureAlphaMod(tex, ToByte(l.color.a));
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
        Note('T', {}, x, y, static_cast<float>(tw), static_cast<float>(th), l.color, 0);
      }
    }
    if (o->particles && o->particles->plays > 0) {
      const ParticleBurst& pb = *o->particles;
      double age = e.Time() - pb.lastPlayTime;
      if (age >= 0 && age < pb.lifetime && !pb.image.empty()) {
        float k = static_cast<float>(age / pb.lifetime);
        float dist = pb.speed * static_cast<float>(age) * v.scale;
        float size = pb.size * v.scale * (1.f - 0.4f * k);
        Color c{pb.color.r, pb.color.g, pb.color.b, 1.f - k};
        for (int i = 0; i < pb.count; ++i) {
          float ang = static_cast<float>(i) / pb.count * 6.2831853f + pb.plays * 0.7f;
          float d = dist * (0.7f + 0.3f * ((i * 37 + pb.plays * 11) % 10) / 10.f);
          DrawPicture(pb.image, cx + std::cos(ang) * d - size / 2, cy - std::sin(ang) * d - size / 2, size, size, c,
                      SDL_FLIP_NONE);
        }
      }
    }
  }
}

void SdlBackend::DrawGui(Engine& e) {
  // Layer order, keeping the order of calls within a layer (no allocation).
  const auto& rects = e.guiRects;
  guiOrder_.clear();
  for (size_t i = 0; i < rects.size(); ++i) guiOrder_.push_back(i);
  std::sort(guiOrder_.begin(), guiOrder_.end(), [&](size_t a, size_t b) {
    return rects[a].layer != rects[b].layer ? rects[a].layer < rects[b].layer : a < b;
  });
  auto drawRects = [&](bool top) {
    for (size_t i : guiOrder_) {
      const GuiRect& r = rects[i];
      if ((r.layer >= 100) != top) continue;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, ToByte(r.color.r), ToByte(r.color.g), ToByte(r.color.b), ToByte(r.color.a));
      if (r.fullScreen) {
        SDL_RenderFillRect(renderer_, nullptr);
        Note('F', {}, 0, 0, static_cast<float>(width_), static_cast<float>(height_), r.color, 0);
      } else {
        SDL_FRect rect{r.x, r.y, r.w, r.h};
        SDL_RenderFillRectF(renderer_, &rect);
        Note('F', {}, r.x, r.y, r.w, r.h, r.color, 0);
      }
    }
  };
  drawRects(false);
  if (guiTexts_.size() < e.guiTexts.size()) guiTexts_.resize(e.guiTexts.size());
  for (size_t i = 0; i < e.guiTexts.size(); ++i) {
    const GuiText& t = e.guiTexts[i];
    TextTex& slot = guiTexts_[i];
    if (SDL_Texture* tex = TextTexture(slot, t.text, t.size, static_cast<int>(t.w), Label::Align::Left, 1.15f)) {
      SDL_Rect clip{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.w), static_cast<int>(t.h)};
      SDL_RenderSetClipRect(renderer_, &clip);
      SDL_Rect dst{static_cast<int>(std::lround(t.x)), static_cast<int>(std::lround(t.y)), slot.w, slot.h};
      SDL_SetTextureColorMod(tex, ToByte(t.color.r), ToByte(t.color.g), ToByte(t.color.b));
      SDL_SetTextureAlphaMod(tex, ToByte(t.color.a));
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
      SDL_RenderSetClipRect(renderer_, nullptr);
      Note('T', {}, t.x, t.y, std::min(t.w, static_cast<float>(slot.w)), std::min(t.h, static_cast<float>(slot.h)),
           t.color, 0);
    }
  }
  drawRects(true);  // the fader covers everything
}

void SdlBackend::Render(Engine& e) {
  ++frame_;
  SDL_SetRenderDrawColor(renderer_, 0x3A, 0x26, 0x1E, 255);  // letterbox around the stage
  SDL_RenderClear(renderer_);
  DrawScene(e);
  DrawGui(e);
  SDL_RenderPresent(renderer_);
  pictures_->Trim(frame_);
  // Texts of labels that changed or went are not needed for long.
  if (frame_ % 90 == 0) {
    for (auto it = labelTexts_.begin(); it != labelTexts_.end();) {
      if (frame_ - it->second.lastFrame > 90) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = labelTexts_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& t : guiTexts_)
      if (t.tex && frame_ - t.lastFrame > 90) {
        SDL_DestroyTexture(t.tex);
        t = TextTex{};
      }
  }
}

bool SdlBackend::SaveScreenshot(const std::string& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // The software renderer keeps the presented frame; redraw is not needed.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace kelbo
