#include "backend/sdl/SdlDrawing.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TextLook.h"
#include "engine/Tween.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// clang-format off
// Hands the frame's drawing to the GPU now. WebGL holds a frame's commands
// until the page composites it, and a page without GPU compositing then waits
// for all of that drawing inside its frame; a fence makes the GPU start at
// once, beside the page's own work, so the composite finds the frame drawn.
EM_JS(void, kelbo_page_flush_gpu, (), {
  var gl = GLctx;
  if (!gl || typeof gl.fenceSync !== 'function') return;
  var fence = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
  gl.flush();
  gl.deleteSync(fence);
});
// clang-format on
#endif

namespace kelbo {

#ifdef __EMSCRIPTEN__
namespace {
// SDL's GLES2 renderer, on WebGL 2 where the browser has it (it takes fences),
// else on WebGL 1; null when neither opens.
SDL_Renderer* OpenWebGl(SDL_Window* window) {
  int gles = -1;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == "opengles2") gles = i;
  }
  if (gles < 0) return nullptr;
  // SDL turns batching off for a renderer picked by index; on, a frame's
  // draws reach WebGL as one buffer upload and few draw calls instead of a
  // state setup and upload each. SDL flushes the batch itself before a
  // present, a read of pixels, a target switch or a texture change; our own
  // GL call (the fence) comes only after a present or an explicit flush.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  for (int major : {3, 2}) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_Renderer* r = SDL_CreateRenderer(window, gles, 0)) return r;
  }
  return nullptr;
}
}  // namespace
#endif

bool SdlDrawing::Open(SDL_Window* window, std::string* why) {
#ifdef __GLIBC__
  // Pictures come and go with the screens: a large pixel buffer is mapped on
  // its own, so freeing it gives the memory back instead of leaving a hole
  // in the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
#ifdef __EMSCRIPTEN__
  // The page draws through WebGL, where the browser has it: the software
  // renderer's frame copy costs the main thread more than the frame itself.
  renderer_ = OpenWebGl(window);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
#else
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
#endif
  if (!renderer_) {
    *why = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  UpdateSize();
  // The window's own order of colours, with alpha: a copy from a texture in
  // it is a straight blend (or a plain copy), not a conversion.
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
  format_ = windowFormat == SDL_PIXELFORMAT_BGR888 || windowFormat == SDL_PIXELFORMAT_ABGR8888
                ? SDL_PIXELFORMAT_ABGR8888
                : SDL_PIXELFORMAT_ARGB8888;
  pictures_ = std::make_unique<SizedTextures>(renderer_, format_);
  texts_.SetFormat(format_);
  return true;
}

std::string SdlDrawing::RendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
  return info.name;
}

void SdlDrawing::Close() {
  pictures_.reset();
  texts_.Clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlDrawing::UpdateSize() { SDL_GetRendererOutputSize(renderer_, &width_, &height_); }

void SdlDrawing::ReleaseUnused(Engine& e) { pictures_->Release(e.ImagesInUse()); }

bool SdlDrawing::Prepare(const std::string& image) {
  if (!pictures_->Prepare(image, frame_)) return false;
  // Uploaded now, beside the page's work, rather than inside the first frame.
  // The upload is a GL call of its own, not in SDL's batch: flushing that
  // batch here would only send an empty one.
#ifdef __EMSCRIPTEN__
  kelbo_page_flush_gpu();
#endif
  return true;
}

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
constexpr float kPressedShade = 0.8f;
// Stands for "a band of the screen" while a bleed is drawn piece by piece.
const StageRect kBand{};
constexpr Uint8 kLetterbox[3] = {0x3A, 0x26, 0x1E};  // around the stage

SDL_Rect PixelRect(float x, float y, float w, float h) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
          static_cast<int>(std::lround(h))};
}
// The drawn rows of a copy that show only opaque pixels of the picture.
SDL_Rect OpaqueBand(const SizedTextures::Made& made, const SDL_Rect& dst) {
  if (!made.scaled) return {dst.x, dst.y + made.opaqueTop, dst.w, made.opaqueBottom - made.opaqueTop};
  // A drawn row blends the two file rows around the point it samples: both
  // must lie in the opaque band (a row past the edge repeats the edge). One
  // row more is given up on each inner side for the GPU's rounding.
  const double perRow = static_cast<double>(dst.h) / made.rows;
  int top = dst.y, bottom = dst.y + dst.h;  // [top, bottom)
  if (made.opaqueTop > 0) top = static_cast<int>(std::ceil(dst.y + (made.opaqueTop + 0.5) * perRow - 0.5)) + 1;
  if (made.opaqueBottom < made.rows)
    bottom = static_cast<int>(std::floor(dst.y + (made.opaqueBottom - 0.5) * perRow - 0.5));
  return {dst.x, top, dst.w, bottom - top};
}
bool Untinted(const Color& c) {
  return ToByte(c.r) == 255 && ToByte(c.g) == 255 && ToByte(c.b) == 255 && ToByte(c.a) == 255;
}
}  // namespace

void SdlDrawing::SetClip(const SDL_Rect* r) {
  SDL_RenderSetClipRect(renderer_, r);
  clipNow_ = r ? *r : SDL_Rect{0, 0, width_, height_};
  if (r) clipSetRect_ = *r;
  clipSet_ = r ? &clipSetRect_ : nullptr;
}

void SdlDrawing::Count(const SDL_Rect& dst, bool blended) {
  SDL_Rect seen;
  if (!SDL_IntersectRect(&dst, &clipNow_, &seen)) return;
  const int64_t n = static_cast<int64_t>(seen.w) * seen.h;
  frameFigures_.pixels += n;
  if (blended) frameFigures_.blended += n;
}

void SdlDrawing::Fill(const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  // An opaque fill is the same pixels without blending.
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
  SDL_RenderFillRect(renderer_, &r);
  Count(r, alpha != 255);
}

void SdlDrawing::Copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, bool blend) {
  SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (cutToBand_) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&dst, &clipNow_, &seen)) return;
    if (from.w == dst.w && from.h == dst.h) {
      // Pixel for pixel: the part in the band is the same part of the picture.
      const SDL_Rect part{from.x + seen.x - dst.x, from.y + seen.y - dst.y, seen.w, seen.h};
      SDL_RenderCopy(renderer_, tex, &part, &seen);
    } else if (pictures_->GpuScales()) {
      // Scaled on the GPU: the band's part of the copy, each corner taking
      // the picture's point that the whole copy has there.
      const float u0 = static_cast<float>(from.x) / tw, u1 = static_cast<float>(from.x + from.w) / tw;
      const float v0 = static_cast<float>(from.y) / th, v1 = static_cast<float>(from.y + from.h) / th;
      auto u = [&](int x) {
        return std::clamp(u0 + (u1 - u0) * static_cast<float>(x - dst.x) / dst.w, 0.f, 1.f);
      };
      auto v = [&](int y) {
        return std::clamp(v0 + (v1 - v0) * static_cast<float>(y - dst.y) / dst.h, 0.f, 1.f);
      };
      const float x0 = static_cast<float>(seen.x), x1 = static_cast<float>(seen.x + seen.w);
      const float y0 = static_cast<float>(seen.y), y1 = static_cast<float>(seen.y + seen.h);
      const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
      const float ua = u(seen.x), ub = u(seen.x + seen.w), va = v(seen.y), vb = v(seen.y + seen.h);
      const float uv[8] = {ua, va, ub, va, ub, vb, ua, vb};
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      SDL_Color tint;
      SDL_GetTextureColorMod(tex, &tint.r, &tint.g, &tint.b);
      SDL_GetTextureAlphaMod(tex, &tint.a);
      SDL_RenderGeometryRaw(renderer_, tex, xy, 2 * sizeof(float), &tint, 0, uv, 2 * sizeof(float), 4, kQuad, 6, 4);
    } else {  // scaled in software: cut by the renderer, then its clip as it was
      SDL_RenderSetClipRect(renderer_, &clipNow_);
      SDL_RenderCopy(renderer_, tex, src, &dst);
      SDL_RenderSetClipRect(renderer_, clipSet_);
    }
    Count(seen, blend);
    return;
  }
  SDL_RenderCopy(renderer_, tex, src, &dst);
  Count(dst, blend);
}

void SdlDrawing::Note(char kind, const std::string& image, float x, float y, float w, float h, const Color& c,
                      int flip) {
  if (!record_) return;
  std::string file = kind == 'I' ? Resources::Resolve(image, Resources::Kind::Image) : std::string();
  record_->push_back({kind, file, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                      static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), ToByte(c.r), ToByte(c.g),
                      ToByte(c.b), ToByte(c.a), flip});
}

const SizedTextures::Picture* SdlDrawing::FindPicture(const std::string& image) {
  if (!planned_) return pictures_->Find(image, frame_);
  if (!planned_->looked) {
    planned_->pic = pictures_->Find(image, frame_);
    planned_->looked = true;
  }
  return planned_->pic;
}

SizedTextures::Made SdlDrawing::MakePicture(const std::string& image, const SDL_Rect& dst, int flip) {
  // A sprite's copies in one frame (its cover, its bleed's bands) share one
  // destination, so one picture.
  if (!planned_) return PictureAt(image, dst, flip, drawing_);
  if (!planned_->made) {
    planned_->picture = PictureAt(image, dst, flip, drawing_);
    planned_->made = true;
  }
  return planned_->picture;
}

void SdlDrawing::DrawPicture(const std::string& image, float x, float y, float w, float h, const Color& c,
                              int flip) {
  const SizedTextures::Picture* pic = FindPicture(image);
  if (!pic) return;
  SDL_Rect dst = PixelRect(x, y, w, h);
  SDL_Rect seen;
  if (!SDL_IntersectRect(&dst, &clipNow_, &seen)) return;
  Note('I', image, x, y, w, h, c, flip);
  if (pic->plain) {
    // A plain picture (veils, bands) is a fill of what shows on the screen.
    Fill(seen, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return;
  }
  const SizedTextures::Made made = MakePicture(image, dst, flip);
  if (!made.tex) return;
  SDL_SetTextureColorMod(made.tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(made.tex, ToByte(c.a));
  if (!Untinted(c) || made.opaqueBottom <= made.opaqueTop) {
    Copy(made.tex, nullptr, dst, true);
    return;
  }
  if (made.scaled) {  // one scaled copy; only a wholly opaque picture needs no blending
    Copy(made.tex, nullptr, dst, made.opaqueTop > 0 || made.opaqueBottom < made.rows);
    return;
  }
  // The opaque band is copied, only the rows around it are blended. The
  // bands do not overlap, so the two blended ones go last, one after the
  // other: an accelerated renderer draws them as one.
  const SDL_Rect srcs[3] = {{0, made.opaqueTop, dst.w, made.opaqueBottom - made.opaqueTop},
                            {0, 0, dst.w, made.opaqueTop},
                            {0, made.opaqueBottom, dst.w, dst.h - made.opaqueBottom}};
  for (int i = 0; i < 3; ++i) {
    const SDL_Rect& src = srcs[i];
    if (src.h <= 0) continue;
    Copy(made.tex, &src, {dst.x, dst.y + src.y, src.w, src.h}, i != 0);
  }
}

void SdlDrawing::ClipTo(const StageRect* clip, const Engine& e) {
  if (clip == clip_) return;
  clip_ = clip;
  if (!clip) {
    SetClip(nullptr);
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
  SetClip(&r);
}

int SdlDrawing::BleedBands(const StageView& v, SDL_Rect out[4]) const {
  // Only the bands around the design area: the backdrop covers the rest.
  const int dx0 = static_cast<int>(std::lround(v.originX)), dx1 = static_cast<int>(std::lround(v.originX + 480.f * v.scale));
  const int dy0 = static_cast<int>(std::lround(v.originY - 720.f * v.scale)), dy1 = static_cast<int>(std::lround(v.originY));
  // Each band reaches under the backdrop's part see-through edge, so that
  // the bleed shows through it, not the letterbox: the edge of a backdrop's
  // file, scaled and filtered, spans about two design units, and a pixel
  // more is given up to rounding on each side of it.
  const int k = 2 + static_cast<int>(std::ceil(2.f * v.scale));
  const SDL_Rect bands[] = {{0, 0, width_, dy0 > 0 ? dy0 + k : 0},
                            {0, dy1 - k, width_, dy1 < height_ ? height_ - dy1 + k : 0},
                            {0, dy0, dx0 > 0 ? dx0 + k : 0, dy1 - dy0},
                            {dx1 - k, dy0, dx1 < width_ ? width_ - dx1 + k : 0, dy1 - dy0}};
  int n = 0;
  for (const SDL_Rect& b : bands)
    if (b.w > 0 && b.h > 0) out[n++] = b;
  return n;
}

void SdlDrawing::DrawBleed(const StageView& v, const std::string& image, float x, float y, float w, float h,
                           const Color& c, int flip) {
  SDL_Rect bands[4];
  const int n = BleedBands(v, bands);
  const StageRect* outer = clip_;
  if (clipSet_) SetClip(nullptr);  // a band is drawn whole, as if it were the clip
  for (int i = 0; i < n; ++i) {
    const SDL_Rect& b = bands[i];
    clip_ = &kBand;  // the band is the clip for this copy
    clipPx_[0] = b.x;
    clipPx_[1] = b.y;
    clipPx_[2] = b.w;
    clipPx_[3] = b.h;
    clipNow_ = b;
    cutToBand_ = true;
    DrawPicture(image, x, y, w, h, c, flip);
    cutToBand_ = false;
  }
  clip_ = &kBand;
  ClipTo(outer, Engine::Get());
}

void SdlDrawing::SizeAt(const Sprite& s, Vec2 sc, const StageView& v, float* w, float* h) {
  *w = s.width * std::abs(sc.x) * v.scale;
  *h = s.height * std::abs(sc.y) * v.scale;
  if (*w <= 0 || *h <= 0) {
    const SizedTextures::Picture* pic = pictures_->Find(s.image, frame_);
    *w = pic ? pic->width * 0.5f * std::abs(sc.x) * v.scale : 0.f;
    *h = pic ? pic->height * 0.5f * std::abs(sc.y) * v.scale : 0.f;
  }
}

SizedTextures::Made SdlDrawing::PictureAt(const std::string& image, const SDL_Rect& dst, int flip,
                                          const GameObject* o) {
  if (const SizedTextures::Made* held = pictures_->Held(image, dst.w, dst.h, flip, frame_)) return *held;
  if (o && o->sprite && !pictures_->Holds(image, dst.w, dst.h, flip)) {
    // While a scale animation runs on the object or a parent, a size not
    // made yet is drawn from the picture made at the size it comes to rest
    // at, scaled on the copy: the animation makes no picture per frame and
    // holds no decoded file, and the frame at rest is the same as ever.
    // One that loops forever never rests: it keeps its sizes, as they come
    // round again.
    Vec2 sc{1.f, 1.f};
    bool animated = false, forever = false;
    for (const GameObject* p = o; p; p = p->parent()) {
      Vec2 l = p->Scale();
      bool endless = false;
      animated = Tween::RestingScale(p, &l, &endless) || animated;
      forever = forever || endless;
      sc.x *= l.x;
      sc.y *= l.y;
    }
    if (forever) return pictures_->Get(image, dst.w, dst.h, flip, frame_, true);
    float w, h;
    if (animated) SizeAt(*o->sprite, sc, view_, &w, &h);
    const SDL_Rect rest = animated ? PixelRect(0.f, 0.f, w, h) : dst;
    if (rest.w > 0 && rest.h > 0 && (rest.w != dst.w || rest.h != dst.h))
      return pictures_->Scaled(image, rest.w, rest.h, flip, frame_);
  }
  return pictures_->Get(image, dst.w, dst.h, flip, frame_);
}

bool SdlDrawing::SpriteOf(const GameObject& o, const StageView& v, SpriteDraw* out) {
  if (!o.sprite || o.sprite->image.empty() || o.sprite->color.a <= 0.f) return false;
  const Sprite& s = *o.sprite;
  Vec2 p = o.Position();
  Vec2 sc = o.WorldScale();
  float cx = v.originX + p.x * v.scale;
  float cy = v.originY - p.y * v.scale;
  float w, h;
  SizeAt(s, sc, v, &w, &h);
  int flip = SDL_FLIP_NONE;
  if (s.flipX != (sc.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (sc.y < 0) flip |= SDL_FLIP_VERTICAL;
  // A held button (and what it carries) is drawn a little darker.
  const float shade = o.DrawnPressed() ? kPressedShade : 1.f;
  *out = {cx - w * s.pivotX, cy - h * (1.f - s.pivotY), w, h,
          Color{s.color.r * shade, s.color.g * shade, s.color.b * shade, s.color.a}, flip};
  return true;
}

void SdlDrawing::Plan(const StageView& v, bool beyond) {
  plans_.resize(objects_.size());
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = *objects_[i];
    Planned& p = plans_[i];
    p.looked = p.made = p.sprite = false;
    p.active = o.ActiveInHierarchy();
    if (!p.active) continue;
    const Vec2 at = o.Position();
    p.scale = o.WorldScale();
    p.cx = v.originX + at.x * v.scale;
    p.cy = v.originY - at.y * v.scale;
    // A bleed is not drawn inside the design area, nor a list's item while
    // its view is shut: their pictures are not even looked at. An item's
    // sprite is worked out once its view is known.
    p.sprite = !o.ClipRect() && (beyond || !o.anchor || !o.anchor->bleed) && SpriteOf(o, v, &p.d);
  }
}

void SdlDrawing::FindCover(const StageView& v, bool beyond) {
  // Where an opaque picture is copied untinted, the letterbox under it never
  // shows: those rectangles need no clearing.
  covers_ = 0;
  auto add = [&](SDL_Rect r, const SDL_Rect& within) {
    SDL_Rect seen;
    if (covers_ < kMaxCovers && SDL_IntersectRect(&r, &within, &seen)) cover_[covers_++] = seen;
  };
  const SDL_Rect screen{0, 0, width_, height_};
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* o = objects_[i];
    Planned& p = plans_[i];
    if (!p.sprite || o->ClipRect()) continue;
    const bool bleed = o->anchor && o->anchor->bleed;
    if (bleed && !beyond) continue;
    const SpriteDraw& d = p.d;
    if (!Untinted(d.color)) continue;
    drawing_ = o;
    planned_ = &p;
    const SizedTextures::Picture* pic = FindPicture(o->sprite->image);
    const SDL_Rect dst = PixelRect(d.x, d.y, d.w, d.h);
    const SizedTextures::Made made =
        pic && !pic->plain ? MakePicture(o->sprite->image, dst, d.flip) : SizedTextures::Made{};
    drawing_ = nullptr;
    planned_ = nullptr;
    if (!made.tex || made.opaqueBottom <= made.opaqueTop) continue;
    const SDL_Rect band = OpaqueBand(made, dst);
    if (band.h <= 0) continue;
    if (bleed) {
      SDL_Rect bands[4];
      for (int k = 0, n = BleedBands(v, bands); k < n; ++k) add(band, bands[k]);
    } else {
      add(band, screen);
    }
  }
}

void SdlDrawing::ClearUncovered() {
  // Rows the covers span from edge to edge are skipped; the others are
  // cleared whole. Which covers a row meets changes only at a cover's top or
  // bottom edge, so each band between two such edges is judged once, by its
  // first row.
  SetClip(nullptr);
  int edges[2 * kMaxCovers + 2];
  int m = 0;
  edges[m++] = 0;
  edges[m++] = height_;
  for (int i = 0; i < covers_; ++i) {
    edges[m++] = std::clamp(cover_[i].y, 0, height_);
    edges[m++] = std::clamp(cover_[i].y + cover_[i].h, 0, height_);
  }
  std::sort(edges, edges + m);
  m = static_cast<int>(std::unique(edges, edges + m) - edges);
  int from = -1;
  for (int k = 0; k < m; ++k) {
    const int y = edges[k];
    bool covered = true;  // past the last row: the strip open so far is cleared
    if (y < height_) {
      // The covers on this band, by their left edge; covered when they
      // reach the right edge without a gap.
      SDL_Rect spans[kMaxCovers];
      int n = 0;
      for (int i = 0; i < covers_; ++i) {
        if (y < cover_[i].y || y >= cover_[i].y + cover_[i].h) continue;
        int j = n++;
        for (; j > 0 && spans[j - 1].x > cover_[i].x; --j) spans[j] = spans[j - 1];
        spans[j] = cover_[i];
      }
      int reach = 0;
      for (int j = 0; j < n && spans[j].x <= reach; ++j) reach = std::max(reach, spans[j].x + spans[j].w);
      covered = reach >= width_;
    }
    if (!covered && from < 0) from = y;
    if (covered && from >= 0) {
      Fill({0, from, width_, y - from}, kLetterbox[0], kLetterbox[1], kLetterbox[2], 255);
      from = -1;
    }
  }
}

void SdlDrawing::DrawScene(Engine& e, const StageView& v, bool beyond) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i];
    Planned& p = plans_[i];
    if (!p.active) continue;
    if (o->anchor && o->anchor->bleed && !beyond) continue;
    ClipTo(o->ClipRect(), e);
    if (clip_ && (clipPx_[2] == 0 || clipPx_[3] == 0)) continue;
    const Vec2 sc = p.scale;
    const float cx = p.cx, cy = p.cy;
    if (o->ClipRect()) p.sprite = SpriteOf(*o, v, &p.d);
    if (p.sprite) {
      const SpriteDraw& d = p.d;
      drawing_ = o;
      planned_ = &p;
      if (o->anchor && o->anchor->bleed)
        DrawBleed(v, o->sprite->image, d.x, d.y, d.w, d.h, d.color, d.flip);
      else
        DrawPicture(o->sprite->image, d.x, d.y, d.w, d.h, d.color, d.flip);
      drawing_ = nullptr;
      planned_ = nullptr;
    }
    if (o->label && !o->label->text.empty() && o->label->color.a > 0.f) {
      const Label& l = *o->label;
      // The player's type scale; the wrap width stays the layout's.
      int px = TextLook::PixelSize(l.size, l.fixedSize ? 1.f : TextLook::Scale(), sc.y, v.scale);
      int wrap = l.width > 0 ? static_cast<int>(l.width * std::abs(sc.x) * v.scale) : 0;
      const float shade = o->DrawnPressed() ? kPressedShade : 1.f;
      const SdlTextTextures::Tint tint{ToByte(l.color.r * shade), ToByte(l.color.g * shade),
                                       ToByte(l.color.b * shade), ToByte(l.color.a)};
      const SdlTextTextures::Made made = texts_.ForLabel(renderer_, l, px, wrap, tint, frame_);
      if (SDL_Texture* tex = made.tex) {
        int tw = made.w, th = made.h;
        float x = l.align == Label::Align::Left ? cx : l.align == Label::Align::Right ? cx - tw : cx - tw * 0.5f;
        if (wrap > 0 && l.align == Label::Align::Left) x = cx - wrap * 0.5f;
        float y = cy - th * (1.f - l.pivotY);
        Copy(tex, nullptr, {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), tw, th}, true);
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
      const Uint8 alpha = ToByte(r.color.a);
      SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, ToByte(r.color.r), ToByte(r.color.g), ToByte(r.color.b), alpha);
      if (r.fullScreen) {
        SDL_RenderFillRect(renderer_, nullptr);
        Count({0, 0, width_, height_}, alpha != 255);
        Note('F', {}, 0, 0, static_cast<float>(width_), static_cast<float>(height_), r.color, 0);
      } else {
        SDL_FRect rect{r.x, r.y, r.w, r.h};
        SDL_RenderFillRectF(renderer_, &rect);
        Count(PixelRect(r.x, r.y, r.w, r.h), alpha != 255);
        Note('F', {}, r.x, r.y, r.w, r.h, r.color, 0);
      }
    }
  };
  drawRects(false);
  for (size_t i = 0; i < e.guiTexts.size(); ++i) {
    const GuiText& t = e.guiTexts[i];
    const SdlTextTextures::Tint tint{ToByte(t.color.r), ToByte(t.color.g), ToByte(t.color.b), ToByte(t.color.a)};
    const SdlTextTextures::Made slot =
        texts_.ForGui(renderer_, i, t.text, t.size, static_cast<int>(t.w), tint, frame_);
    if (SDL_Texture* tex = slot.tex) {
      SDL_Rect clip{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.w), static_cast<int>(t.h)};
      SetClip(&clip);
      Copy(tex, nullptr, {static_cast<int>(std::lround(t.x)), static_cast<int>(std::lround(t.y)), slot.w, slot.h},
           true);
      SetClip(nullptr);
      Note('T', {}, t.x, t.y, std::min(t.w, static_cast<float>(slot.w)), std::min(t.h, static_cast<float>(slot.h)),
           t.color, 0);
    }
  }
  drawRects(true);  // the fader covers everything
}

void SdlDrawing::Render(Engine& e) {
  ++frame_;
  const uint64_t uploads = Uploads();
  frameFigures_ = {};
  const Engine::View v = e.ComputeView();
  view_ = v;
  e.CollectObjects(objects_);
  // When objects come or go (a screen changes), the pictures no live object
  // shows go at once rather than a while later, so that two screens' worth
  // are never held together.
  size_t objectsSeen = objects_.size();
  for (const GameObject* o : objects_) objectsSeen = objectsSeen * 31 + reinterpret_cast<uintptr_t>(o);
  if (objectsSeen != objectsSeen_) {
    objectsSeen_ = objectsSeen;
    pictures_->Release(e.ImagesInUse());
  }
  // A backdrop's bleed only shows where the screen reaches past the design area.
  const bool beyond = Anchors::ShowsBeyondDesign(e.VisibleRect());
  Plan(v, beyond);
  FindCover(v, beyond);
  ClearUncovered();
  DrawScene(e, v, beyond);
  DrawGui(e);
  SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
  // A frame that sent pictures or texts hands them to the GPU at once: their
  // upload is the long part of the GPU's work that the page's composite
  // would otherwise wait for. A frame of pictures already there is handed
  // over by the page itself, as a canvas is, without a flush of its own.
  if (Uploads() != uploads) kelbo_page_flush_gpu();
#else
  (void)uploads;
#endif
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
