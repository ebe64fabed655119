#include "backend/sdl/SdlDrawing.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TextLook.h"

namespace kelbo {

bool SdlDrawing::Open(SDL_Window* window, std::string* why) {
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *why = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  UpdateSize();
  pictures_ = std::make_unique<SizedTextures>(renderer_);
  return true;
}

void SdlDrawing::Close() {
  pictures_.reset();
  texts_.Clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlDrawing::UpdateSize() { SDL_GetRendererOutputSize(renderer_, &width_, &height_); }

void SdlDrawing::ReleaseUnused(Engine& e) { pictures_->Release(e.ImagesInUse()); }

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
constexpr float kPressedShade = 0.8f;
// Stands for "a band of the screen" while a bleed is drawn piece by piece.
const StageRect kBand{};
}  // namespace

void SdlDrawing::Note(char kind, const std::string& image, float x, float y, float w, float h, const Color& c,
                      int flip) {
  if (!record_) return;
  std::string file = kind == 'I' ? Resources::Resolve(image, Resources::Kind::Image) : std::string();
  record_->push_back({kind, file, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                      static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), ToByte(c.r), ToByte(c.g),
                      ToByte(c.b), ToByte(c.a), flip});
}

void SdlDrawing::DrawPicture(const std::string& image, float x, float y, float w, float h, const Color& c,
                              int flip) {
  const SizedTextures::Picture* pic = pictures_->Find(image, frame_);
  if (!pic) return;
  SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
               static_cast<int>(std::lround(h))};
  SDL_Rect screen{0, 0, width_, height_}, seen;
  if (clip_) screen = {clipPx_[0], clipPx_[1], clipPx_[2], clipPx_[3]};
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

void SdlDrawing::ClipTo(const StageRect* clip, const Engine& e) {
  if (clip == clip_) return;
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Engine::View v = e.ComputeView();
  const int x0 = static_cast<int>(std::lround(v.originX + clip->left * v.scale));
  const int x1 = static_cast<int>(std::lround(v.originX + clip->right * v.scale));
  const int y0 = static_cast<int>(std::lround(v.originY - clip->top * v.scale));
  const int y1 = static_cast<int>(std::lround(v.originY - clip->bottom * v.scale));
  clipPx_[0] = x0;
  clipPx_[1] = y0;
  clipPx_[2] = std::max(0, x1 - x0);
  clipPx_[3] = std::max(0, y1 - y0);
  SDL_Rect r{clipPx_[0], clipPx_[1], clipPx_[2], clipPx_[3]};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDrawing::DrawBleed(const StageView& v, const std::string& image, float x, float y, float w, float h,
                           const Color& c, int flip) {
  // Only the bands around the design area: the backdrop covers the rest.
  const int dx0 = static_cast<int>(std::lround(v.originX)), dx1 = static_cast<int>(std::lround(v.originX + 480.f * v.scale));
  const int dy0 = static_cast<int>(std::lround(v.originY - 720.f * v.scale)), dy1 = static_cast<int>(std::lround(v.originY));
  // Each band reaches a little under the backdrop, whose scaled edge pixels
  // are part see-through.
  constexpr int k = 2;
  const SDL_Rect bands[] = {{0, 0, width_, dy0 > 0 ? dy0 + k : 0},
                            {0, dy1 - k, width_, dy1 < height_ ? height_ - dy1 + k : 0},
                            {0, dy0, dx0 > 0 ? dx0 + k : 0, dy1 - dy0},
                            {dx1 - k, dy0, dx1 < width_ ? width_ - dx1 + k : 0, dy1 - dy0}};
  const StageRect* outer = clip_;
  for (const SDL_Rect& b : bands) {
    if (b.w <= 0 || b.h <= 0) continue;
    clip_ = &kBand;  // the band is the clip for this copy
    clipPx_[0] = b.x;
    clipPx_[1] = b.y;
    clipPx_[2] = b.w;
    clipPx_[3] = b.h;
    SDL_RenderSetClipRect(renderer_, &b);
    DrawPicture(image, x, y, w, h, c, flip);
  }
  clip_ = &kBand;
  ClipTo(outer, Engine::Get());
}

void SdlDrawing::DrawScene(Engine& e) {
  Engine::View v = e.ComputeView();
  e.CollectObjects(objects_);
  // A backdrop's bleed only shows where the screen reaches past the design area.
  const bool beyond = Anchors::ShowsBeyondDesign(e.VisibleRect());
  for (auto* o : objects_) {
    if (!o->ActiveInHierarchy()) continue;
    if (o->anchor && o->anchor->bleed && !beyond) continue;
    ClipTo(o->ClipRect(), e);
    if (clip_ && (clipPx_[2] == 0 || clipPx_[3] == 0)) continue;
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
      if (o->anchor && o->anchor->bleed)
        DrawBleed(v, s.image, cx - w * s.pivotX, cy - h * (1.f - s.pivotY), w, h, c, flip);
      else
        DrawPicture(s.image, cx - w * s.pivotX, cy - h * (1.f - s.pivotY), w, h, c, flip);
    }
    if (o->label && !o->label->text.empty() && o->label->color.a > 0.f) {
      const Label& l = *o->label;
      // The player's type scale; the wrap width stays the layout's.
      int px = TextLook::PixelSize(l.size, l.fixedSize ? 1.f : TextLook::Scale(), sc.y, v.scale);
      int wrap = l.width > 0 ? static_cast<int>(l.width * std::abs(sc.x) * v.scale) : 0;
      const SdlTextTextures::Made made = texts_.ForLabel(renderer_, l, px, wrap, frame_);
      if (SDL_Texture* tex = made.tex) {
        int tw = made.w, th = made.h;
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
  ClipTo(nullptr, e);
}

void SdlDrawing::DrawGui(Engine& e) {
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
  for (size_t i = 0; i < e.guiTexts.size(); ++i) {
    const GuiText& t = e.guiTexts[i];
    const SdlTextTextures::Made slot = texts_.ForGui(renderer_, i, t.text, t.size, static_cast<int>(t.w), frame_);
    if (SDL_Texture* tex = slot.tex) {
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

void SdlDrawing::Render(Engine& e) {
  ++frame_;
  SDL_SetRenderDrawColor(renderer_, 0x3A, 0x26, 0x1E, 255);  // letterbox around the stage
  SDL_RenderClear(renderer_);
  DrawScene(e);
  DrawGui(e);
  SDL_RenderPresent(renderer_);
  pictures_->Trim(frame_);
  texts_.Trim(frame_);
}

bool SdlDrawing::SaveScreenshot(const std::string& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // The software renderer keeps the presented frame; redraw is not needed.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace kelbo
