#pragma once
// Drawing a frame into the window with the software renderer (the same pixels
// everywhere, which the screenshot checks rely on): the letterbox where no
// opaque picture covers it, the scene's sprites, labels and particle bursts in
// drawing order, then the immediate-mode rectangles and texts, the fader over
// everything. Opaque rows of a picture are copied without blending, and texts
// are made in their colour, so most copies take SDL's fast blitters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "backend/sdl/SdlTextTextures.h"
#include "backend/sdl/SizedTextures.h"
#include "engine/StageView.h"
#include "engine/Types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace kelbo {

class Engine;
class GameObject;
struct Sprite;
class SdlFonts;

class SdlDrawing {
 public:
  explicit SdlDrawing(SdlFonts& fonts) : texts_(fonts) {}
  ~SdlDrawing() { Close(); }
  SdlDrawing(const SdlDrawing&) = delete;
  SdlDrawing& operator=(const SdlDrawing&) = delete;

  bool Open(SDL_Window* window, std::string* why);
  void Close();  // textures, then the renderer
  std::string RendererName() const;  // SDL's name of the renderer in use ("opengles2", "software")

  void Render(Engine& e);
  bool SaveScreenshot(const std::string& file);
  void ReleaseUnused(Engine& e);
  // Makes a picture ahead of the frame that first draws it (decoded, then its
  // texture uploaded where the GPU scales), a part a call, so that frame
  // need not (the browser's start). True once it is ready.
  bool Prepare(const std::string& image);
  bool HasTexture(const std::string& image) const { return pictures_ && pictures_->Holds(image); }
  // Textures filled with pictures or texts so far.
  uint64_t Uploads() const { return pictures_ ? pictures_->Uploads() + texts_.Uploads() : 0; }
  std::vector<std::string> WrapText(const std::string& text, int pixelSize, int maxWidth) {
    return texts_.Wrap(text, pixelSize, maxWidth);
  }
  // A text laid out as a label draws it (lines, widest line, height in pixels).
  SdlTextTextures::Extent MeasureText(const std::string& text, int pixelSize, int wrapPx, float lineSpacing) {
    return texts_.Measure(text, pixelSize, wrapPx, lineSpacing);
  }

  // The renderer's size in pixels (more than the window's points on a
  // high-density display); read again when the window changes size.
  void UpdateSize();
  int width() const { return width_; }
  int height() const { return height_; }

  // One draw of a frame, kept only while recording: the benchmark's bare-SDL
  // floor redraws the same list. kind: 'I' picture (file), 'T' text, 'F' fill.
  struct DrawCall {
    char kind;
    std::string file;
    int x, y, w, h;
    uint8_t r, g, b, a;
    int flip;
  };
  void RecordDraws(std::vector<DrawCall>* into) { record_ = into; }

  // The last frame's work, for the benchmark: window pixels written (clears,
  // fills and copies) and how many of them were blended.
  struct FrameFigures {
    int64_t pixels = 0, blended = 0;
  };
  FrameFigures LastFrame() const { return frameFigures_; }

 private:
  struct SpriteDraw {
    float x, y, w, h;
    Color color;
    int flip;
  };
  // Where and how an object's sprite is drawn; false when it draws none.
  bool SpriteOf(const GameObject& o, const StageView& v, SpriteDraw* out);
  // One live object's drawing this frame, worked out once for the cover
  // search and the drawing both; its picture is looked up when first needed.
  struct Planned {
    bool active = false;
    bool sprite = false;  // SpriteOf gave d
    SpriteDraw d{};
    float cx = 0.f, cy = 0.f;  // the object's point in window pixels
    Vec2 scale{1.f, 1.f};      // its world scale
    bool looked = false;       // pic below is known
    const SizedTextures::Picture* pic = nullptr;
    bool made = false;         // picture below is known
    SizedTextures::Made picture{};
  };
  void Plan(const StageView& v, bool beyond);
  const SizedTextures::Picture* FindPicture(const std::string& image);
  SizedTextures::Made MakePicture(const std::string& image, const SDL_Rect& dst, int flip);
  void SizeAt(const Sprite& s, Vec2 worldScale, const StageView& v, float* w, float* h);
  // The picture for a copy of o's sprite (null: of no object) at dst.
  SizedTextures::Made PictureAt(const std::string& image, const SDL_Rect& dst, int flip, const GameObject* o);
  void DrawPicture(const std::string& image, float x, float y, float w, float h, const Color& c, int flip);
  void DrawScene(Engine& e, const StageView& v, bool beyond);
  void DrawGui(Engine& e);
  void FindCover(const StageView& v, bool beyond);
  void ClearUncovered();
  int BleedBands(const StageView& v, SDL_Rect out[4]) const;
  void DrawBleed(const StageView& v, const std::string& image, float x, float y, float w, float h,
                 const Color& c, int flip);
  void SetClip(const SDL_Rect* r);  // none: the whole window
  void Fill(const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
  void Copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, bool blend);
  void Count(const SDL_Rect& dst, bool blended);
  // Sets the renderer's clip to a list's view (none: the whole window).
  void ClipTo(const struct StageRect* clip, const Engine& e);
  void Note(char kind, const std::string& image, float x, float y, float w, float h, const Color& c, int flip);

  SDL_Renderer* renderer_ = nullptr;
  uint32_t format_ = 0;  // of the textures
  int width_ = 540;
  int height_ = 810;
  std::unique_ptr<SizedTextures> pictures_;
  SdlTextTextures texts_;
  std::vector<size_t> guiOrder_;  // reused each frame
  std::vector<GameObject*> objects_;
  std::vector<Planned> plans_;            // one per object, reused each frame
  const GameObject* drawing_ = nullptr;  // whose sprite DrawPicture draws
  Planned* planned_ = nullptr;            // and its plan
  StageView view_{1.f, 0.f, 0.f};        // this frame's
  int64_t frame_ = 0;
  const StageRect* clip_ = nullptr;
  int clipPx_[4] = {0, 0, 0, 0};  // x, y, w, h of the clip in window pixels
  SDL_Rect clipNow_{0, 0, 540, 810};  // the renderer's clip, or the window
  // While a bleed band is drawn: clipNow_ is the band, and a copy is cut to
  // it rather than clipped by the renderer, so that the bands' copies of
  // one picture stay one draw.
  bool cutToBand_ = false;
  const SDL_Rect* clipSet_ = nullptr;  // what SetClip last gave the renderer
  SDL_Rect clipSetRect_{};
  static constexpr int kMaxCovers = 16;
  SDL_Rect cover_[kMaxCovers];  // opaque parts of this frame
  int covers_ = 0;
  FrameFigures frameFigures_;
  size_t objectsSeen_ = 0;  // a digest of the objects last drawn
  std::vector<DrawCall>* record_ = nullptr;
};

}  // namespace kelbo
