#pragma once
// Pictures made once at the size they are drawn. The software renderer
// scales a texture on every copy, which costs most of a frame; a copy at the
// texture's own size is a plain blend. Each picture is decoded once and kept
// only while it is small and asked for other sizes (sparks of a burst), and
// each (size, flip) is kept while drawn. An accelerated renderer (the browser's
// WebGL) scales on the GPU for free: there every picture is made once, at
// its file size, and scaled on each copy. Scaling a screen-filling backdrop
// on the processor and uploading it at the screen's size would cost a slow
// phone a long stall on each new screen.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <set>
#include <string>
#include <vector>

namespace kelbo {

class SizedTextures {
 public:
  // format: the renderer's own 32-bit format with alpha, so a copy takes
  // SDL's fast blitter.
  SizedTextures(SDL_Renderer* renderer, Uint32 format);
  ~SizedTextures() { Clear(); }
  SizedTextures(const SizedTextures&) = delete;
  SizedTextures& operator=(const SizedTextures&) = delete;

  struct Picture {
    int width = 0, height = 0;  // file size; 0 when it could not be read
    bool plain = false;         // every pixel opaque white: draw as a filled rectangle
  };
  // The picture's file facts (decoding it on first use); null when unknown.
  const Picture* Find(const std::string& image, int64_t frame);
  // A picture made at one size: its texture and the band of rows whose
  // pixels are all opaque (a copy there need not blend).
  struct Made {
    SDL_Texture* tex = nullptr;
    int opaqueTop = 0, opaqueBottom = 0;  // rows [top, bottom); empty when none
    // At the file's size, scaled on each copy: the rows are the file's, of
    // `rows` in all, not the drawn ones.
    bool scaled = false;
    int rows = 0;
  };
  // The picture at w x h pixels, flipped (SDL_RendererFlip bits).
  // looping: drawn at sizes that keep coming round (an endless loop), so
  // its decoded file is kept while they are made.
  Made Get(const std::string& image, int w, int h, int flip, int64_t frame, bool looping = false) {
    return Make(image, w, h, flip, frame, looping ? Keep::WhileResized : Keep::Small);
  }
  // The picture made at w x h, to be scaled on the copy to another size (a
  // frame of a scale animation, drawn from the size it comes to rest at).
  Made Scaled(const std::string& image, int w, int h, int flip, int64_t frame);
  // Whether the picture is made at w x h (or, where the GPU scales, at all).
  bool Holds(const std::string& image, int w, int h, int flip) const;
  // The picture as Get gives it when it is made already (drawn this frame),
  // in one look-up; null when it is not, or for an empty size.
  const Made* Held(const std::string& image, int w, int h, int flip, int64_t frame);

  // Makes the picture ahead of its first drawing, a part a call: decoded,
  // then, where the GPU scales, its texture (the one every size draws).
  // True once nothing is left to make.
  bool Prepare(const std::string& image, int64_t frame);
  bool Holds(const std::string& image) const { return entries_.find(image) != entries_.end(); }
  // The renderer scales a copy on the GPU (an accelerated one).
  bool GpuScales() const { return gpuScales_; }
  // Pixels sent to the renderer so far (a count of textures filled).
  uint64_t Uploads() const { return uploads_; }
  // Drops sizes not drawn for a while and decoded pictures not rescaled.
  void Trim(int64_t frame);
  // Drops every picture not in use.
  void Release(const std::set<std::string>& used);
  void Clear();

 private:
  struct Sized {
    int w, h, flip;
    Made made;
    int64_t lastFrame;
    bool whole = false;  // the file's own size, scaled on every copy
  };
  struct Entry {
    Picture picture;
    SDL_Surface* source = nullptr;  // decoded in format_, while sizes are being made
    SDL_Surface* pixels = nullptr;  // the decoded surface whose pixels source shows, if not source itself
    int64_t lastScaled = 0;
    bool looping = false;  // last asked for as Keep::WhileResized
    int scalings = 0;
    int64_t lastFrame = 0;
    std::vector<Sized> sizes;
  };
  // What becomes of the decoded file once a size is made: kept while other
  // sizes are asked for, if small; kept so, whatever its size; gone at once.
  enum class Keep { Small, WhileResized, None };
  // The size that draws the picture at w x h, flipped: that size, or where
  // the GPU scales, the file's own; null when none is made.
  template <class E>
  static auto* Matching(E& e, int w, int h, int flip) {
    for (auto& s : e.sizes)
      if (s.flip == flip && (s.whole || (s.w == w && s.h == h))) return &s;
    return static_cast<decltype(&e.sizes.front())>(nullptr);
  }
  Made Make(const std::string& image, int w, int h, int flip, int64_t frame, Keep keep);
  // The picture's entry, made on first use; null when it could not be read.
  Entry* Locate(const std::string& image, int64_t frame);
  bool Decode(const std::string& image, Entry& e);
  static void Free(Entry& e);
  static void FreeSource(Entry& e);

  SDL_Renderer* renderer_;
  Uint32 format_;
  bool gpuScales_ = false;  // an accelerated renderer: scaling a copy costs nothing
  uint64_t uploads_ = 0;
  std::unordered_map<std::string, Entry> entries_;  // looked up several times per drawn picture
};

}  // namespace kelbo
