#pragma once
// No window and no audio device. Resource paths resolve exactly as in the
// window, so a missing file is the same error; nothing is decoded.
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace kelbo {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width = 1080, int height = 1620, float dpi = 480.f)
      : width_(width), height_(height), dpi_(dpi) {}
  bool IsHeadless() const override { return true; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& file) override;
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  float Dpi() const override { return dpi_; }
  void ReleaseUnused(Engine&) override { ++releaseCount; }
  void SetScreen(int w, int h) {
    width_ = w;
    height_ = h;
  }

  std::vector<std::string> openedUrls;
  int releaseCount = 0;

 private:
  int width_;
  int height_;
  float dpi_;
};

}  // namespace kelbo
