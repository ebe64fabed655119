#pragma once
// The window: SDL2 with the software renderer (the same pixels everywhere,
// which the screenshot checks rely on; flat sprites and text need no GPU),
// SDL2_image, SDL2_ttf with a Japanese font found through fontconfig,
// SDL2_mixer for sound.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/DesktopWindow.h"
#include "platform/GameObject.h"
#include "platform/SdlAudio.h"
#include "platform/SdlFonts.h"
#include "platform/SizedTextures.h"
#include "platform/Types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kelbo {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  // A window of exactly this size (tools, benchmarks, tests).
  bool Init(std::string* why, int width = 540, int height = 810);
  // The player's window: fitted to the screen unless a size is given.
  bool Init(std::string* why, const WindowOptions& options);
  DesktopWindow& desktop() { return desktop_; }

  bool IsHeadless() const override { return false; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& file) override;
  std::shared_ptr<AudioClip> LoadMusic(const std::string& file) override;
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  bool PollEvents(Engine& e) override;
  // Whether the picture is held now (drawn and not yet released).
  bool HasTexture(const std::string& image) const { return pictures_ && pictures_->Holds(image); }
  void Render(Engine& e) override;
  bool SaveScreenshot(const std::string& file) override;
  void OpenUrl(const std::string& url) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  float Dpi() const override { return dpi_; }
  void ReleaseUnused(Engine& e) override;
  void WaitForNextFrame(double seconds) override;

  bool audioOpen() const { return audio_.open(); }
  void SetWindowSize(int width, int height);
  SDL_Window* window() const { return window_; }
  // The font file in use (fontconfig match or the configured file).
  static std::string FindFontFile(int* index);
  // Splits text into lines that fit maxWidth pixels, keeping closing
  // punctuation off the start of a line.
  std::vector<std::string> WrapText(const std::string& text, int pixelSize, int maxWidth);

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

 private:
  // A place and a length in window coordinates, in stage units.
  Vec2 WindowToStage(const Engine& e, float wx, float wy) const;
  float WindowToStageLength(const Engine& e, float windowLength) const;
  TTF_Font* Font(int pixelSize);
  // A text's texture, made again only when what it shows changes. Each label
  // (and each immediate-mode text slot) keeps its own.
  struct TextTex {
    std::string text;
    int pixelSize = 0, wrapPx = 0;
    Label::Align align = Label::Align::Center;
    float lineSpacing = 0.f;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    int64_t lastFrame = 0;
  };
  SDL_Texture* TextTexture(TextTex& slot, const std::string& text, int pixelSize, int wrapPx, Label::Align align,
                           float lineSpacing);
  void DrawPicture(const std::string& image, float x, float y, float w, float h, const Color& c, int flip);
  void DrawScene(Engine& e);
  void DrawGui(Engine& e);

  DesktopWindow desktop_;
  SDL_Window* window_ = nullptr;  // made by desktop_, destroyed here
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 540;
  int height_ = 810;
  float dpi_ = 160.f;
  SdlAudio audio_;
  bool minimised_ = false;
  bool focused_ = true;
  SdlFonts fonts_;
  std::unique_ptr<SizedTextures> pictures_;
  std::unordered_map<const Label*, TextTex> labelTexts_;
  std::vector<TextTex> guiTexts_;  // by index in the frame's immediate-mode texts
  std::vector<size_t> guiOrder_;   // reused each frame
  std::vector<GameObject*> objects_;
  int64_t frame_ = 0;
  std::vector<DrawCall>* record_ = nullptr;
  void Note(char kind, const std::string& image, float x, float y, float w, float h, const Color& c, int flip);
};

}  // namespace kelbo
