#pragma once
// The window: SDL2 with the software renderer (no GPU here: it is several
// times cheaper than Mesa's GL rasteriser), SDL2_image, SDL2_ttf with a
// Japanese font found through fontconfig, SDL2_mixer for sound.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kelbo {

struct Label;

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  bool Init(std::string* why, int width = 540, int height = 810);

  bool IsHeadless() const override { return false; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& file) override;
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  bool PollEvents(Engine& e) override;
  void Render(Engine& e) override;
  bool SaveScreenshot(const std::string& file) override;
  void OpenUrl(const std::string& url) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  float Dpi() const override { return dpi_; }
  void ReleaseUnused(Engine& e) override;
  void WaitForNextFrame(double seconds) override;

  bool audioOpen() const { return audioOpen_; }
  void SetWindowSize(int width, int height);
  // The font file in use (fontconfig match or the configured file).
  static std::string FindFontFile(int* index);
  // Splits text into lines that fit maxWidth pixels, keeping closing
  // punctuation off the start of a line.
  std::vector<std::string> WrapText(const std::string& text, int pixelSize, int maxWidth);

 private:
  SDL_Texture* Texture(const std::string& image);
  TTF_Font* Font(int pixelSize);
  SDL_Texture* TextTexture(const Label& label, int pixelSize, int wrapPx, int* w, int* h);
  void DrawScene(Engine& e);
  void DrawGui(Engine& e);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 540;
  int height_ = 810;
  float dpi_ = 160.f;
  bool audioOpen_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  std::string fontFile_;
  int fontIndex_ = 0;
  std::map<int, TTF_Font*> fonts_;
  struct Tex {
    SDL_Texture* tex = nullptr;
    int64_t lastFrame = 0;
  };
  std::map<std::string, Tex> textures_;
  struct TextTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    int64_t lastFrame = 0;
  };
  std::map<std::string, TextTex> texts_;
  int64_t frame_ = 0;
};

}  // namespace kelbo
