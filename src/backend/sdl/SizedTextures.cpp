#include "backend/sdl/SizedTextures.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace kelbo {
namespace {
// Sizes not drawn this frame are kept a while, up to a small budget per
// picture: a tween that is played again (a hand popping in on every tap)
// passes through the same sizes each time.
constexpr int64_t kKeepSizeFrames = 90;
constexpr size_t kSpareBytesPerPicture = 128 * 1024;
// A small decoded picture nobody rescaled for this many frames (a burst's
// life) goes; a large one never outlives the frame that used it, unless it
// is drawn in an endless loop of sizes (an idle breathing): an animation
// that ends is drawn from its size at rest.
constexpr int64_t kKeepSourceFrames = 15;
constexpr size_t kKeepSourceBytes = 128 * 1024;

size_t Bytes(const SDL_Surface* s) { return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h); }

bool AllOpaqueWhite(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != 0xFFFFFFFFu) return false;
  }
  return true;
}

// The rows [top, bottom) of the band in which every pixel is opaque: the
// longest run of such rows.
void OpaqueRows(const void* pixels, int pitch, int w, int h, int* top, int* bottom) {
  *top = *bottom = 0;
  int runStart = 0;
  for (int y = 0; y <= h; ++y) {
    bool opaque = y < h;
    if (opaque) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
      for (int x = 0; x < w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    if (!opaque) {
      if (y - runStart > *bottom - *top) *top = runStart, *bottom = y;
      runStart = y + 1;
    }
  }
}

void Mirror(SDL_Surface* s, int flip) {
  auto row = [s](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
  if (flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
  if (flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
}
bool SwapsRedAndBlue(Uint32 a, Uint32 b) {
  return (a == SDL_PIXELFORMAT_ABGR8888 && b == SDL_PIXELFORMAT_ARGB8888) ||
         (a == SDL_PIXELFORMAT_ARGB8888 && b == SDL_PIXELFORMAT_ABGR8888);
}
}  // namespace

void SizedTextures::FreeSource(Entry& e) {
  if (e.source) SDL_FreeSurface(e.source);
  if (e.pixels) SDL_FreeSurface(e.pixels);
  e.source = e.pixels = nullptr;
}

SizedTextures::SizedTextures(SDL_Renderer* renderer, Uint32 format) : renderer_(renderer), format_(format) {
  SDL_RendererInfo info;
  gpuScales_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

bool SizedTextures::Decode(const std::string& image, Entry& e) {
  std::string file = Resources::Resolve(image, Resources::Kind::Image);
  if (file.empty()) return false;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) {
    Log::Error("cannot decode image " + file + ": " + IMG_GetError());
    return false;
  }
  const Uint32 from = raw->format->format;
  if (from == format_) {
    e.source = raw;
  } else if (!SDL_MUSTLOCK(raw) && SwapsRedAndBlue(from, format_) &&
             (e.source = SDL_CreateRGBSurfaceWithFormatFrom(raw->pixels, raw->w, raw->h, 32, raw->pitch, format_))) {
    // A PNG's order of colours is the window's with red and blue swapped:
    // turned round where it lies, so that a large picture never needs
    // twice its size while it is decoded.
    for (int y = 0; y < raw->h; ++y) {
      auto* p = static_cast<Uint8*>(raw->pixels) + y * raw->pitch;
      for (int x = 0; x < raw->w; ++x, p += 4) std::swap(p[0], p[2]);
    }
    e.pixels = raw;
  } else {
    e.source = SDL_ConvertSurfaceFormat(raw, format_, 0);
    SDL_FreeSurface(raw);
  }
  if (!e.source) return false;
  e.picture = {e.source->w, e.source->h, AllOpaqueWhite(e.source)};
  if (e.picture.plain && !gpuScales_) {  // drawn as a fill: its facts are all that is needed
    FreeSource(e);
  }
  return true;
}

SizedTextures::Entry* SizedTextures::Locate(const std::string& image, int64_t frame) {
  auto it = entries_.find(image);
  if (it == entries_.end()) {
    it = entries_.emplace(image, Entry{}).first;
    Decode(image, it->second);
    it->second.lastScaled = frame;
  }
  it->second.lastFrame = frame;
  return it->second.picture.width > 0 ? &it->second : nullptr;
}

const SizedTextures::Picture* SizedTextures::Find(const std::string& image, int64_t frame) {
  Entry* e = Locate(image, frame);
  return e ? &e->picture : nullptr;
}

SizedTextures::Made SizedTextures::Make(const std::string& image, int w, int h, int flip, int64_t frame,
                                         Keep keep) {
  if (w <= 0 || h <= 0) return {};
  Entry* found = Locate(image, frame);
  if (!found) return {};
  Entry& e = *found;
  for (Sized& s : e.sizes)
    if (s.w == w && s.h == h && s.flip == flip) {
      s.lastFrame = frame;
      return s.made;
    }
  const bool whole = gpuScales_;
  if (whole) {
    for (Sized& s : e.sizes)
      if (s.whole && s.flip == flip) {
        s.lastFrame = frame;
        return s.made;
      }
    w = e.picture.width;
    h = e.picture.height;
  }
  if (!e.source && !Decode(image, e)) return {};
  e.lastScaled = frame;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!tex) return {};
  Made made{tex};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
    // Scale straight into the texture's own pixels.
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format_);
    if (dst) {
      if (w == e.source->w && h == e.source->h) SDL_ConvertPixels(w, h, e.source->format->format, e.source->pixels,
                                                                  e.source->pitch, dst->format->format, pixels, pitch);
      else SDL_SoftStretchLinear(e.source, nullptr, dst, nullptr);
      Mirror(dst, flip);
      OpaqueRows(pixels, pitch, w, h, &made.opaqueTop, &made.opaqueBottom);
      SDL_FreeSurface(dst);
    }
    SDL_UnlockTexture(tex);
    ++uploads_;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  made.scaled = whole;
  made.rows = h;
  e.sizes.push_back({w, h, flip, made, frame, whole});
  e.looping = keep == Keep::WhileResized;
  if (++e.scalings == 1 || keep == Keep::None || (keep == Keep::Small && Bytes(e.source) > kKeepSourceBytes)) {
    // Most pictures are drawn at one size: a screen full of them need not
    // hold every decoded file at once. An animated one is drawn from its
    // size at rest.
    FreeSource(e);
  }
  return made;
}

SizedTextures::Made SizedTextures::Scaled(const std::string& image, int w, int h, int flip, int64_t frame) {
  Made made = Make(image, w, h, flip, frame, Keep::None);
  made.scaled = made.tex != nullptr;  // rows are the texture's own
  return made;
}

bool SizedTextures::Holds(const std::string& image, int w, int h, int flip) const {
  auto it = entries_.find(image);
  return it != entries_.end() && Matching(it->second, w, h, flip);
}

const SizedTextures::Made* SizedTextures::Held(const std::string& image, int w, int h, int flip, int64_t frame) {
  if (w <= 0 || h <= 0) return nullptr;
  auto it = entries_.find(image);
  if (it == entries_.end() || it->second.picture.width <= 0) return nullptr;
  Sized* s = Matching(it->second, w, h, flip);
  if (!s) return nullptr;
  it->second.lastFrame = s->lastFrame = frame;
  return &s->made;
}

bool SizedTextures::Prepare(const std::string& image, int64_t frame) {
  if (!Holds(image)) {
    Locate(image, frame);
    return !gpuScales_;
  }
  Get(image, 1, 1, SDL_FLIP_NONE, frame);  // any size: the file's is made
  return true;
}

void SizedTextures::Trim(int64_t frame) {
  for (auto& [name, e] : entries_) {
    size_t spare = 0;
    for (const Sized& s : e.sizes)
      if (s.lastFrame < frame) spare += static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 4;
    while (spare > kSpareBytesPerPicture) {  // the least recently drawn go first
      auto oldest = std::min_element(e.sizes.begin(), e.sizes.end(),
                                     [](const Sized& a, const Sized& b) { return a.lastFrame < b.lastFrame; });
      spare -= static_cast<size_t>(oldest->w) * static_cast<size_t>(oldest->h) * 4;
      SDL_DestroyTexture(oldest->made.tex);
      e.sizes.erase(oldest);
    }
    std::erase_if(e.sizes, [frame](const Sized& s) {
      if (frame - s.lastFrame <= kKeepSizeFrames) return false;
      SDL_DestroyTexture(s.made.tex);
      return true;
    });
    if (e.source &&
        (frame - e.lastScaled > kKeepSourceFrames || (!e.looping && Bytes(e.source) > kKeepSourceBytes))) {
      FreeSource(e);
    }
  }
}

void SizedTextures::Free(Entry& e) {
  for (Sized& s : e.sizes) SDL_DestroyTexture(s.made.tex);
  e.sizes.clear();
  FreeSource(e);
}

void SizedTextures::Release(const std::set<std::string>& used) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (used.count(it->first)) {
      ++it;
    } else {
      Free(it->second);
      it = entries_.erase(it);
    }
  }
}

void SizedTextures::Clear() {
  for (auto& [name, e] : entries_) Free(e);
  entries_.clear();
}

}  // namespace kelbo
