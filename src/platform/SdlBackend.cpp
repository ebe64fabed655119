/*
 * Runs the engine on SDL: opens the window, turns SDL events into engine input, and draws the
 * engine's objects and overlays with the software renderer. Input goes from window points to
 * renderer pixels to stage units; drawing goes from stage units to pixels with the engine's view.
 * Each Render raises a frame counter that stamps the text slots and is handed to the picture
 * cache, so what has gone undrawn can be dropped. Init must succeed before events are polled or
 * frames drawn.
 */
#include "platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/Engine.h"
#include "platform/FontCheck.h"
#include "platform/LineBreaker.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SdlAudio.h"
#include "platform/SdlFonts.h"

namespace kelbo {

// ---------------------------------------------------------------- set-up

SdlBackend::SdlBackend() = default;

// Tears down in reverse order of dependence: textures belong to the renderer, the renderer to the
// window, and fonts must be closed before TTF_Quit. The renderer and window are tested for null
// because Init can stop before making them.
SdlBackend::~SdlBackend() {
  pictures_.reset();
  for (auto& [k, t] : labelTexts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  for (auto& t : guiTexts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  fonts_.Close();
  audio_.Close();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

std::string SdlBackend::FindFontFile(int* index) { return SdlFonts::FindFontFile(index); }

// Shorthand for callers that care only about the size; the other window options keep their
// defaults.
bool SdlBackend::Init(std::string* why, int width, int height) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  return Init(why, options);
}

// Each stage needs the one before it: video, window, renderer, picture cache, font library, and
// last the font check. On failure it returns false with the reason in *why, which therefore must
// not be null.
bool SdlBackend::Init(std::string* why, const WindowOptions& options) {
  // The font check before the first frame waits for the lookup.
  fonts_.StartLookup();
  // Hints are read when SDL sets up the things they concern, so they have to come before SDL_Init
  // and the renderer. Scale quality 1 asks for linear filtering.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The desktop entry's StartupWMClass, whatever the binary is called.
  setenv("SDL_VIDEO_X11_WMCLASS", "kelbo", 0);
  // The last argument 0 keeps a value the user has already set in the environment.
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
  // The size is asked in pixels, not taken from the options, because on a high-density display the
  // renderer's output is larger than the window's size in points.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  pictures_ = std::make_unique<SizedTextures>(renderer_);
  float ddpi = 0;
  // If the display reports no usable density, dpi_ keeps the value it had.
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

  if (options.mute) Log::Info("muted: no audio device");
  else audio_.Open();
  // A font that cannot draw Japanese would show boxes: refuse to start.
  const auto& [file, index] = fonts_.Found();
  return FontCheck::Check(file, index, why);
}

// ---------------------------------------------------------------- audio



std::shared_ptr<AudioClip> SdlBackend::LoadClip(const std::string& file) { return audio_.LoadClip(file); }
std::shared_ptr<AudioClip> SdlBackend::LoadMusic(const std::string& file) { return audio_.LoadMusic(file); }
std::unique_ptr<AudioPlayer> SdlBackend::CreatePlayer() { return audio_.CreatePlayer(); }

// ---------------------------------------------------------------- events

namespace {
// The mouse as a pointer; finger ids come from the touch device.
constexpr int64_t kMousePointer = -1;
}  // namespace

Vec2 SdlBackend::WindowToStage(const Engine& e, float wx, float wy) const {
  // Window coordinates are points; the renderer draws in pixels (more of them
  // on a high-density display).
  int ww = 1, wh = 1;
  // Starting from 1 keeps the divisions below defined if SDL leaves the values alone. For a window
  // 800 points wide drawn 1600 pixels wide, x = 100 becomes pixel 200 before the engine maps it to
  // the stage.
  SDL_GetWindowSize(window_, &ww, &wh);
  return e.ScreenToStage(wx * static_cast<float>(width_) / ww, wy * static_cast<float>(height_) / wh);
}

// Converts a distance, so the view's origin plays no part. With a window 600 points high, 1200
// pixels of output and a view scale of 1.5, 30 points become 30 * 1200 / 600 / 1.5 = 40 stage
// units.
float SdlBackend::WindowToStageLength(const Engine& e, float windowLength) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return windowLength * static_cast<float>(height_) / wh / e.ComputeView().scale;
}

// Empties SDL's queue once per call. It returns false as soon as a quit request is met, leaving
// later events unread.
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
            e.QueueInput({InputEvent::Kind::Cancel, 0, {}});  // its release may never reach us
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          // The renderer's pixel size is read again because both drawing and the pointer
          // conversion depend on it.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SDL_GetRendererOutputSize(renderer_, &width_, &height_);
            break;
          default: break;
        }
        // Evaluated after every window event from both flags, so regaining focus alone does not
        // resume the sound while the window still counts as minimised.
        audio_.Pause(minimised_ || !focused_);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A touch also arrives as a synthetic mouse press: count it once.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        e.QueueInput({ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up, kMousePointer,
                      WindowToStage(e, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))});
        break;
      case SDL_MOUSEWHEEL: {
        // The pointer's place is asked for separately, as the wheel's x and y are scroll amounts.
        // One notch up (y = 1) gives a scroll of -48.
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        e.QueueInput({InputEvent::Kind::Scroll, kMousePointer,
                      WindowToStage(e, static_cast<float>(mx), static_cast<float>(my)), -ev.wheel.y * 48.f});
        break;
      }
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so plain hovering queues nothing. The
        // vertical step is negated to match the wheel: dragging down and wheeling up both give a
        // negative amount.
        if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID)
          e.QueueInput({InputEvent::Kind::Move, kMousePointer,
                        WindowToStage(e, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)),
                        -WindowToStageLength(e, static_cast<float>(ev.motion.yrel))});
        break;
      case SDL_FINGERMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        // Finger places come as fractions of the window.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        Vec2 at = WindowToStage(e, ev.tfinger.x * static_cast<float>(ww), ev.tfinger.y * static_cast<float>(wh));
        if (ev.type == SDL_FINGERMOTION)
          // Only the primary finger drags; a second one rests.
          e.QueueInput({InputEvent::Kind::Move, ev.tfinger.fingerId, at,
                        -WindowToStageLength(e, ev.tfinger.dy * static_cast<float>(wh)), true});
        else
          e.QueueInput({ev.type == SDL_FINGERDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up,
                        ev.tfinger.fingerId, at});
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
  // Read at once so that drawing right after this call does not have to wait for the size event to
  // be polled.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

void SdlBackend::WaitForNextFrame(double seconds) {
  // Rounds down to whole milliseconds: 0.0167 s asks for 16. The test also keeps zero and negative
  // times away from the unsigned cast.
  if (seconds > 0.0005) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

void SdlBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Info("could not open the browser: " + std::string(SDL_GetError()));
}

// ---------------------------------------------------------------- resources

TTF_Font* SdlBackend::Font(int pixelSize) { return fonts_.At(pixelSize); }


// Supplies the line breaker with a width measure in the font that will draw the text, so the
// breaks fit the pixels actually used.
std::vector<std::string> SdlBackend::WrapText(const std::string& text, int pixelSize, int maxWidth) {
  TTF_Font* f = Font(pixelSize);
  if (!f) return BreakLines(text, 0, nullptr);  // without a font: one line per paragraph
  return BreakLines(text, maxWidth, [f](const std::string& s) {
    // Starting at zero means a string the font library cannot measure counts as having no width.
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  });
}

// Returns the slot's cached texture, or renders it anew when the text or any layout value differs.
// The caller reads the size from slot.w and slot.h, which are valid only when the result is not
// null. The slot owns the texture, so callers must not destroy it.
SDL_Texture* SdlBackend::TextTexture(TextTex& slot, const std::string& text, int pixelSize, int wrapPx,
                                     Label::Align align, float lineSpacing) {
  // Stamped on a cache hit too; otherwise Render's clean-up would drop texts that are still being
  // shown.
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
  // Text is rendered in white because the colour is applied as a texture modulation when drawing.
  // A colour change or a pressed shade therefore needs no new texture.
  SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Surface*> surfaces;
  int maxW = 1;
  // A spacing of 1.15 stands for the font's own line step. With a step of 30 pixels, 1.15 gives 30
  // and 1.38 gives 36.
  int lineH = static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing / 1.15f));
  for (auto& l : lines) {
    // Empty lines get a null surface but keep their place in the list, so a blank line still takes
    // up its height.
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), white);
    surfaces.push_back(s);
    if (s) maxW = std::max(maxW, s->w);
  }
  int totalH = std::max(1, lineH * static_cast<int>(lines.size()));
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, maxW, totalH, 32, SDL_PIXELFORMAT_RGBA32);
  // The background is transparent white rather than black, so glyph edges keep the text colour if
  // the texture is filtered.
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  for (size_t i = 0; i < surfaces.size(); ++i) {
    SDL_Surface* s = surfaces[i];
    if (!s) continue;
    // Without blending, the glyph's pixels and alpha are copied as they are; the blending happens
    // once, when the texture is drawn.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    // Lines are aligned against the widest line, not the wrap width: with maxW 100, a 60 pixel
    // line starts at 0, 40 or 20 for left, right or centre.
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
  pictures_->Release(e.ImagesInUse());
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

// Takes the top left corner and size in pixels. Pictures that are unknown, empty in size or wholly
// off the screen are neither drawn nor recorded.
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
    // Filling only the visible part keeps a veil much larger than the screen from costing more
    // than the screen.
    SDL_RenderFillRect(renderer_, &seen);
    return;
  }
  // Asked for only after the visibility test, so off-screen pictures request no sized copy. The
  // flip is part of the request, which is why the copy below is drawn without one.
  SDL_Texture* tex = pictures_->Get(image, dst.w, dst.h, flip, frame_);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(tex, ToByte(c.a));
  SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

// Draws objects in the order CollectObjects gives, later ones on top; within an object the picture
// comes first, then the label, then the particles.
void SdlBackend::DrawScene(Engine& e) {
  Engine::View v = e.ComputeView();
  e.CollectObjects(objects_);
  for (auto* o : objects_) {
    if (!o->ActiveInHierarchy()) continue;
    Vec2 p = o->Position();
    Vec2 sc = o->WorldScale();
    float cx = v.originX + p.x * v.scale;
    // Stage y grows upwards and screen y downwards, hence the minus: with originY 400 and scale 2,
    // y = 50 lands at 300.
    float cy = v.originY - p.y * v.scale;
    if (o->sprite && !o->sprite->image.empty() && o->sprite->color.a > 0.f) {
      const Sprite& s = *o->sprite;
      float w = s.width * std::abs(sc.x) * v.scale;
      float h = s.height * std::abs(sc.y) * v.scale;
      // If either size is missing, both come from the picture at half its pixel size: a 200 by 100
      // picture counts as 100 by 50 stage units. An unknown picture gets size zero and is not
      // drawn.
      if (w <= 0 || h <= 0) {
        const SizedTextures::Picture* pic = pictures_->Find(s.image, frame_);
        w = pic ? pic->width * 0.5f * std::abs(sc.x) * v.scale : 0.f;
        h = pic ? pic->height * 0.5f * std::abs(sc.y) * v.scale : 0.f;
      }
      int flip = SDL_FLIP_NONE;
      // A mirrored sprite under a negative x scale is mirrored twice, which cancels out, so only a
      // difference between the two flips it.
      if (s.flipX != (sc.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
      if (sc.y < 0) flip |= SDL_FLIP_VERTICAL;
      // A held button (and what it carries) is drawn a little darker.
      const float shade = o->DrawnPressed() ? kPressedShade : 1.f;
      const Color c{s.color.r * shade, s.color.g * shade, s.color.b * shade, s.color.a};
      // pivotY counts from the bottom edge: 0 puts the picture's bottom on the object's position,
      // 1 its top. pivotX counts from the left edge.
      DrawPicture(s.image, cx - w * s.pivotX, cy - h * (1.f - s.pivotY), w, h, c, flip);
    }
    if (o->label && !o->label->text.empty() && o->label->color.a > 0.f) {
      const Label& l = *o->label;
      int px = static_cast<int>(std::lround(l.size * std::abs(sc.y) * v.scale));
      int wrap = l.width > 0 ? static_cast<int>(l.width * std::abs(sc.x) * v.scale) : 0;
      // Slots are keyed by the label's address. A new label at a reused address is still drawn
      // correctly, since TextTexture compares the stored text and layout before reusing the
      // texture.
      TextTex& slot = labelTexts_[&l];
      if (SDL_Texture* tex = TextTexture(slot, l.text, px, wrap, l.align, l.lineSpacing)) {
        int tw = slot.w, th = slot.h;
        float x = l.align == Label::Align::Left ? cx : l.align == Label::Align::Right ? cx - tw : cx - tw * 0.5f;
        // A wrapped left-aligned label treats its box as centred on the object: with cx 300 and
        // wrap 200 the text starts at 200, however short its lines are.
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
      // Particles are not simulated: each frame works out their places from the time since the
      // last play, so nothing needs storing and a skipped frame changes nothing.
      double age = e.Time() - pb.lastPlayTime;
      if (age >= 0 && age < pb.lifetime && !pb.image.empty()) {
        float k = static_cast<float>(age / pb.lifetime);
        float dist = pb.speed * static_cast<float>(age) * v.scale;
        // Particles shrink to 60% of their size while fading out: halfway through, k is 0.5, the
        // size factor 0.8 and the alpha 0.5.
        float size = pb.size * v.scale * (1.f - 0.4f * k);
        Color c{pb.color.r, pb.color.g, pb.color.b, 1.f - k};
        for (int i = 0; i < pb.count; ++i) {
          // Spreads the particles evenly round a circle (6.2831853 is a full turn); the play count
          // turns the whole ring, so repeated bursts look different.
          float ang = static_cast<float>(i) / pb.count * 6.2831853f + pb.plays * 0.7f;
          // Varies the reach between 0.7 and 0.97 of the distance without random numbers, so a
          // particle keeps its factor for the whole burst. On the first play, particle 0 gets 0.73
          // and particle 1 gets 0.94.
          float d = dist * (0.7f + 0.3f * ((i * 37 + pb.plays * 11) % 10) / 10.f);
          DrawPicture(pb.image, cx + std::cos(ang) * d - size / 2, cy - std::sin(ang) * d - size / 2, size, size, c,
                      SDL_FLIP_NONE);
        }
      }
    }
  }
}

// Draws the engine's overlay in three passes: rectangles below layer 100, then all texts, then
// rectangles from layer 100 up. Places and sizes are already in pixels, so the view is not
// applied.
void SdlBackend::DrawGui(Engine& e) {
  // Layer order, keeping the order of calls within a layer (no allocation).
  const auto& rects = e.guiRects;
  guiOrder_.clear();
  for (size_t i = 0; i < rects.size(); ++i) guiOrder_.push_back(i);
  std::sort(guiOrder_.begin(), guiOrder_.end(), [&](size_t a, size_t b) {
    // The index breaks ties because std::sort may reorder equal elements, and std::stable_sort may
    // allocate a buffer.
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
  // Texts are matched to slots by position, so a steady list reuses its textures. The slots only
  // grow; spare ones stay until Render empties them.
  if (guiTexts_.size() < e.guiTexts.size()) guiTexts_.resize(e.guiTexts.size());
  for (size_t i = 0; i < e.guiTexts.size(); ++i) {
    const GuiText& t = e.guiTexts[i];
    TextTex& slot = guiTexts_[i];
    if (SDL_Texture* tex = TextTexture(slot, t.text, t.size, static_cast<int>(t.w), Label::Align::Left, 1.15f)) {
      SDL_Rect clip{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.w), static_cast<int>(t.h)};
      // Cuts off text that runs past its box. The clip must be lifted again after the copy, or it
      // would also cut the rectangles drawn afterwards.
      SDL_RenderSetClipRect(renderer_, &clip);
      SDL_Rect dst{static_cast<int>(std::lround(t.x)), static_cast<int>(std::lround(t.y)), slot.w, slot.h};
      SDL_SetTextureColorMod(tex, ToByte(t.color.r), ToByte(t.color.g), ToByte(t.color.b));
      SDL_SetTextureAlphaMod(tex, ToByte(t.color.a));
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
      SDL_RenderSetClipRect(renderer_, nullptr);
      // Records the part that can be seen: a text 300 high in a box 200 high is noted as 200.
      Note('T', {}, t.x, t.y, std::min(t.w, static_cast<float>(slot.w)), std::min(t.h, static_cast<float>(slot.h)),
           t.color, 0);
    }
  }
  drawRects(true);  // the fader covers everything
}

void SdlBackend::Render(Engine& e) {
  // Raised before drawing, so everything used in this frame carries the new number when the caches
  // are trimmed below.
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
      // A text last drawn in frame 90 survives the sweep at 180 (difference 90) and goes at 270,
      // so unused textures last from 91 to 180 frames.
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
        // The slot is emptied but not removed, because its position ties it to a text; clearing it
        // also drops the pointer to the destroyed texture.
        t = TextTex{};
      }
  }
}

// Writes the last presented frame as a PNG at the renderer's pixel size. Returns false if the
// surface, the read-back or the writing fails.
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
