#pragma once
// The window backend: SDL2 (software renderer, SDL2_image, SDL2_ttf with a
// Japanese font found through fontconfig, SDL2_mixer). It starts SDL and
// opens the window, and owns the parts that do the work: the desktop window,
// events (SdlEvents), drawing (SdlDrawing, with its picture and text
// textures), sound (SdlAudio) and fonts (SdlFonts).
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "backend/sdl/DesktopWindow.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlDrawing.h"
#include "backend/sdl/SdlEvents.h"
#include "backend/sdl/SdlFonts.h"

struct SDL_Window;

namespace kelbo {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  // A window of exactly this size (tools, benchmarks, tests).
  bool Init(std::string* why, int width = 540, int height = 810);
  // The player's window: fitted to the screen unless a size is given.
  // The three steps in order; each answers false with a reason.
  bool Init(std::string* why, const WindowOptions& options);
  bool StartVideo(std::string* why);  // SDL's video on a real display, no window yet
  bool CheckFont(std::string* why);   // a font that can draw Japanese
  // The window and its drawing. Pads and sound start after the first frame
  // is shown (the logo needs neither), or at once through Init.
  bool OpenWindow(const WindowOptions& options, std::string* why);
  // OpenWindow's two halves, for a start that runs them as separate tasks.
  bool OpenBareWindow(const WindowOptions& options, std::string* why);
  bool OpenDrawing(std::string* why);
  DesktopWindow& desktop() { return desktop_; }

  bool IsHeadless() const override { return false; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& file) override;
  std::shared_ptr<AudioClip> LoadMusic(const std::string& file) override;
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  bool PollEvents(Engine& e) override;
  // Whether the picture is held now (drawn and not yet released).
  bool HasTexture(const std::string& image) const { return drawing_.HasTexture(image); }
  uint64_t Uploads() const { return drawing_.Uploads(); }
  void Render(Engine& e) override;
  bool SaveScreenshot(const std::string& file) override { return drawing_.SaveScreenshot(file); }
  std::string RendererName() const { return drawing_.RendererName(); }
  void OpenUrl(const std::string& url) override;
  int ScreenWidth() const override { return drawing_.width(); }
  int ScreenHeight() const override { return drawing_.height(); }
  float Dpi() const override { return dpi_; }
  void ReleaseUnused(Engine& e) override { drawing_.ReleaseUnused(e); }
  bool PreparePicture(const std::string& image) { return drawing_.Prepare(image); }
  void WaitForNextFrame(double seconds) override;
  void Announce(const std::string& text) override;
  SdlEvents& events() { return events_; }

  bool audioOpen() const { return audio_.open(); }
  // Opens the sound device that waits for the player's first gesture (the
  // browser's rule, SdlAudio); nothing when it is open or muted.
  void StartSound();
  void SetWindowSize(int width, int height);
  SDL_Window* window() const { return window_; }
  // The font file in use (fontconfig match or the configured file).
  static std::string FindFontFile(int* index);
  // Splits text into lines that fit maxWidth pixels, keeping closing
  // punctuation off the start of a line.
  std::vector<std::string> WrapText(const std::string& text, int pixelSize, int maxWidth) {
    return drawing_.WrapText(text, pixelSize, maxWidth);
  }
  // A text laid out as a label draws it (lines, widest line, height in pixels).
  SdlTextTextures::Extent MeasureText(const std::string& text, int pixelSize, int wrapPx, float lineSpacing) {
    return drawing_.MeasureText(text, pixelSize, wrapPx, lineSpacing);
  }

  using DrawCall = SdlDrawing::DrawCall;
  void RecordDraws(std::vector<DrawCall>* into) { drawing_.RecordDraws(into); }
  SdlDrawing::FrameFigures LastFrameFigures() const { return drawing_.LastFrame(); }

 private:
  DesktopWindow desktop_;
  SDL_Window* window_ = nullptr;  // made by desktop_, destroyed here
  void StartDevices();  // pads and, unless muted, the sound device

  float dpi_ = 160.f;
  bool devicesPending_ = false, mute_ = false;
  SdlAudio audio_;
  SdlFonts fonts_;
  SdlDrawing drawing_{fonts_};
  SdlEvents events_{desktop_, audio_, drawing_};
};

}  // namespace kelbo
