/*
 * Makes textures out of text and keeps them between frames, so that an unchanged text costs only a
 * comparison and a new colour only a refill. ForLabel and ForGui choose a slot, and Make either
 * reuses it or wraps the text, renders it in white, keeps the alpha as coverage and has Colour
 * fill the texture from that. Measure shares Wrap and LineHeight with Make, so line breaks and
 * heights agree with what is drawn. SetFormat has to come before the first text.
 */
#include "backend/sdl/SdlTextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/LineBreaker.h"
#include "backend/sdl/SdlFonts.h"

namespace kelbo {

namespace {
// A text not drawn for this many frames is let go.
constexpr int64_t kKeepFrames = 90;
// The step from one line to the next; the font's own skip is for 1.15.
int LineHeight(TTF_Font* f, float lineSpacing) {
  // A skip of 23 pixels stays 23 at a spacing of 1.15 and becomes 30 at 1.5.
  return static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing / 1.15f));
}
}  // namespace

SdlTextTextures::Extent SdlTextTextures::Measure(const std::string& text, int pixelSize, int wrapPx,
                                                 float lineSpacing) {
  Extent e;
  TTF_Font* f = fonts_.At(pixelSize);
  if (!f || text.empty()) return e;
  // Wrap asks for the font again, but at the same size, so f is still the same face at that size
  // afterwards.
  e.lines = Wrap(text, pixelSize, wrapPx);
  for (const auto& l : e.lines) {
    // A space that ends a wrapped line shows nothing.
    const std::string seen = l.substr(0, l.find_last_not_of(' ') + 1);
    int w = 0, h = 0;
    // For a line of spaces alone the search gives npos, and npos + 1 is 0: nothing is seen and the
    // width stays 0.
    if (!seen.empty()) TTF_SizeUTF8(f, seen.c_str(), &w, &h);
    e.widest = std::max(e.widest, w);
  }
  e.height = LineHeight(f, lineSpacing) * static_cast<int>(e.lines.size());
  return e;
}

std::vector<std::string> SdlTextTextures::Wrap(const std::string& text, int pixelSize, int maxWidth) {
  TTF_Font* f = fonts_.At(pixelSize);
  if (!f) return BreakLines(text, 0, nullptr);  // without a font: one line per paragraph
  // The measure holds f itself, so no other size may be asked of fonts_ until the lines are
  // broken.
  return BreakLines(text, maxWidth, [f](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  });
}

SdlTextTextures::~SdlTextTextures() {
  // Does nothing if Clear was already called, as it must be when the renderer goes first.
  Clear();
  if (pixelFormat_) SDL_FreeFormat(pixelFormat_);
}

void SdlTextTextures::SetFormat(uint32_t format) {
  // The textures held so far are in the old format, and Colour would write them with the new one's
  // masks.
  Clear();
  if (pixelFormat_) SDL_FreeFormat(pixelFormat_);
  format_ = format;
  pixelFormat_ = SDL_AllocFormat(format);
}

SdlTextTextures::Made SdlTextTextures::ForLabel(SDL_Renderer* renderer, const Label& label, int pixelSize,
                                                int wrapPx, Tint tint, int64_t frame) {
  // The address is only a key and is not followed. A new label at an old address finds the old
  // slot, and Make's comparison remakes whatever differs.
  return Make(renderer, labels_[&label], label.text, pixelSize, wrapPx, label.align, label.lineSpacing, tint, frame);
}

SdlTextTextures::Made SdlTextTextures::ForGui(SDL_Renderer* renderer, size_t index, const std::string& text,
                                              int pixelSize, int wrapPx, Tint tint, int64_t frame) {
  // Growing moves the slots, so no reference to one may be kept between calls. A Slot does not
  // free its texture itself; whoever drops one destroys the texture first.
  if (gui_.size() <= index) gui_.resize(index + 1);
  return Make(renderer, gui_[index], text, pixelSize, wrapPx, Label::Align::Left, 1.15f, tint, frame);
}

void SdlTextTextures::Colour(Slot& slot, Tint tint) {
  slot.tint = tint;
  void* pixels = nullptr;
  int pitch = 0;
  if (!pixelFormat_ || SDL_LockTexture(slot.tex, nullptr, &pixels, &pitch) != 0) return;
  // Only the colour bits are kept here; each pixel's alpha is put in below. Coverage 128 under a
  // tint alpha of 128 gives 128 * 128 / 255 = 64.
  const Uint32 rgb = SDL_MapRGBA(pixelFormat_, tint.r, tint.g, tint.b, 0) & ~pixelFormat_->Amask;
  const int shift = pixelFormat_->Ashift;
  const uint8_t* cov = slot.coverage.data();
  for (int y = 0; y < slot.h; ++y) {
    // The pitch is in bytes and may be wider than the row, while coverage is packed w after w.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    // The same alpha as modulating a white text by the colour's alpha.
    for (int x = 0; x < slot.w; ++x) row[x] = rgb | static_cast<Uint32>(*cov++ * tint.a / 255) << shift;
  }
  SDL_UnlockTexture(slot.tex);
  ++uploads_;
}

SdlTextTextures::Made SdlTextTextures::Make(SDL_Renderer* renderer, Slot& slot, const std::string& text,
                                            int pixelSize, int wrapPx, Label::Align align, float lineSpacing,
                                            Tint tint, int64_t frame) {
  slot.lastFrame = frame;
  if (slot.tex && slot.text == text && slot.pixelSize == pixelSize && slot.wrapPx == wrapPx && slot.align == align &&
      slot.lineSpacing == lineSpacing) {
    if (!(slot.tint == tint)) Colour(slot, tint);  // a fade or a press: the glyphs stay
    return {slot.tex, slot.w, slot.h};
  }
  if (slot.tex) SDL_DestroyTexture(slot.tex);
  slot.tex = nullptr;
  slot.text = text;
  slot.pixelSize = pixelSize;
  slot.wrapPx = wrapPx;
  slot.align = align;
  slot.lineSpacing = lineSpacing;
  TTF_Font* f = fonts_.At(pixelSize);
  // The slot is left without a texture, so the next call comes through here again.
  if (!f || text.empty()) return {};
  auto lines = Wrap(text, pixelSize, wrapPx);
  SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Surface*> surfaces;
  // At least one pixel each way, so that a text of blank lines still gets a valid texture.
  int maxW = 1;
  int lineH = LineHeight(f, lineSpacing);
  for (auto& l : lines) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), white);
    // An empty line keeps its place as a null, since the index sets the line's height on the
    // canvas.
    surfaces.push_back(s);
    if (s) maxW = std::max(maxW, s->w);
  }
  int totalH = std::max(1, lineH * static_cast<int>(lines.size()));
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, maxW, totalH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  for (size_t i = 0; i < surfaces.size(); ++i) {
    SDL_Surface* s = surfaces[i];
    if (!s) continue;
    // Without blending the glyphs' alpha is copied as it is, and the alpha is what is read out
    // below.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    int x = align == Label::Align::Left ? 0 : align == Label::Align::Right ? maxW - s->w : (maxW - s->w) / 2;
    SDL_Rect dst{x, static_cast<int>(i) * lineH, s->w, s->h};
    SDL_BlitSurface(s, nullptr, canvas, &dst);
    SDL_FreeSurface(s);
  }
  slot.w = canvas->w;
  slot.h = canvas->h;
  slot.coverage.resize(static_cast<size_t>(slot.w) * static_cast<size_t>(slot.h));
  for (int y = 0; y < slot.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) + y * canvas->pitch);
    for (int x = 0; x < slot.w; ++x)
      slot.coverage[static_cast<size_t>(y) * slot.w + x] = static_cast<uint8_t>(row[x] >> canvas->format->Ashift);
  }
  SDL_FreeSurface(canvas);
  // Streaming, so that Colour can lock it again for each new tint.
  slot.tex = SDL_CreateTexture(renderer, format_, SDL_TEXTUREACCESS_STREAMING, slot.w, slot.h);
  if (!slot.tex) return {};
  SDL_SetTextureBlendMode(slot.tex, SDL_BLENDMODE_BLEND);
  Colour(slot, tint);
  return {slot.tex, slot.w, slot.h};
}

void SdlTextTextures::Trim(int64_t frame) {
  // Texts of labels that changed or went are not needed for long.
  if (frame % kKeepFrames != 0) return;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // With a check every 90 frames, a text last drawn in frame 100 is 80 frames old at 180 and
    // stays, then goes at 270.
    if (frame - it->second.lastFrame > kKeepFrames) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
  // These are emptied in place, because erasing one would shift the index of those after it.
  for (auto& t : gui_)
    if (t.tex && frame - t.lastFrame > kKeepFrames) {
      SDL_DestroyTexture(t.tex);
      t = Slot{};
    }
}

void SdlTextTextures::Clear() {
  for (auto& [k, t] : labels_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  labels_.clear();
  for (auto& t : gui_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  gui_.clear();
}

}  // namespace kelbo
