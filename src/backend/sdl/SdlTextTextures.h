#pragma once
// Texts drawn as textures: each label (and each immediate-mode text slot)
// keeps its own, made again only when what it shows changes, and let go a
// while after it was last drawn. Lines are broken to fit with the font's own
// measure, keeping closing punctuation off the start of a line.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_PixelFormat;

namespace kelbo {

class SdlFonts;

class SdlTextTextures {
 public:
  explicit SdlTextTextures(SdlFonts& fonts) : fonts_(fonts) {}
  ~SdlTextTextures();
  SdlTextTextures(const SdlTextTextures&) = delete;
  SdlTextTextures& operator=(const SdlTextTextures&) = delete;

  struct Made {
    SDL_Texture* tex = nullptr;  // none for an empty text or without a font
    int w = 0, h = 0;
  };
  // The colour a text is made in (0-255 each): the texture carries it, so a
  // copy needs no colour or alpha modulation, which SDL's fast blitter lacks.
  struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Tint&) const = default;
  };
  // The textures' pixel format (the renderer's own, with alpha); before the first text.
  void SetFormat(uint32_t format);
  // A label's text (kept per label) and an immediate-mode text (kept by its
  // index in the frame's list), in the given colour.
  Made ForLabel(SDL_Renderer* renderer, const Label& label, int pixelSize, int wrapPx, Tint tint, int64_t frame);
  Made ForGui(SDL_Renderer* renderer, size_t index, const std::string& text, int pixelSize, int wrapPx, Tint tint,
              int64_t frame);
  // Lets go of texts not drawn for a while (checked every so many frames).
  void Trim(int64_t frame);
  void Clear();  // before the renderer goes

  // Splits text into lines that fit maxWidth pixels.
  std::vector<std::string> Wrap(const std::string& text, int pixelSize, int maxWidth);
  // A text laid out as it is drawn: its lines, the widest line's width (what
  // shows of it: a space ending a line is left out) and the height of all
  // lines, in pixels (no lines without a font).
  struct Extent {
    std::vector<std::string> lines;
    int widest = 0, height = 0;
  };
  Extent Measure(const std::string& text, int pixelSize, int wrapPx, float lineSpacing);
  // Texts sent to the renderer so far (a count of textures filled).
  uint64_t Uploads() const { return uploads_; }

 private:
  struct Slot {
    std::string text;
    int pixelSize = 0, wrapPx = 0;
    Label::Align align = Label::Align::Center;
    float lineSpacing = 0.f;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;  // the glyphs' alpha, w x h, to colour the texture again
    Tint tint;
    int64_t lastFrame = 0;
  };
  Made Make(SDL_Renderer* renderer, Slot& slot, const std::string& text, int pixelSize, int wrapPx,
            Label::Align align, float lineSpacing, Tint tint, int64_t frame);
  void Colour(Slot& slot, Tint tint);

  SdlFonts& fonts_;
  uint32_t format_ = 0;
  SDL_PixelFormat* pixelFormat_ = nullptr;
  std::unordered_map<const Label*, Slot> labels_;
  std::vector<Slot> gui_;
  uint64_t uploads_ = 0;
};

}  // namespace kelbo
