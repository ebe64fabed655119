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

namespace kelbo {

class SdlFonts;

class SdlTextTextures {
 public:
  explicit SdlTextTextures(SdlFonts& fonts) : fonts_(fonts) {}
  ~SdlTextTextures() { Clear(); }
  SdlTextTextures(const SdlTextTextures&) = delete;
  SdlTextTextures& operator=(const SdlTextTextures&) = delete;

  struct Made {
    SDL_Texture* tex = nullptr;  // none for an empty text or without a font
    int w = 0, h = 0;
  };
  // A label's text (kept per label) and an immediate-mode text (kept by its
  // index in the frame's list), white, for colour modulation.
  Made ForLabel(SDL_Renderer* renderer, const Label& label, int pixelSize, int wrapPx, int64_t frame);
  Made ForGui(SDL_Renderer* renderer, size_t index, const std::string& text, int pixelSize, int wrapPx,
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

 private:
  struct Slot {
    std::string text;
    int pixelSize = 0, wrapPx = 0;
    Label::Align align = Label::Align::Center;
    float lineSpacing = 0.f;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    int64_t lastFrame = 0;
  };
  Made Make(SDL_Renderer* renderer, Slot& slot, const std::string& text, int pixelSize, int wrapPx,
            Label::Align align, float lineSpacing, int64_t frame);

  SdlFonts& fonts_;
  std::unordered_map<const Label*, Slot> labels_;
  std::vector<Slot> gui_;
};

}  // namespace kelbo
