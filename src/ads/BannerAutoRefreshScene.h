#pragma once
// The banner of a screen: 320 x 50 density-independent pixels at the bottom
// centre, reloaded every 60 s while loads succeed, up to 5 immediate retries
// after failures, gone with its screen.
#include <memory>
#include <string>

#include "platform/Behaviour.h"

namespace kelbo {

class AdBanner;

class BannerAutoRefreshScene : public Behaviour {
 public:
  static constexpr float REFRESH_SECONDS = 60.f;
  static constexpr int MAX_RETRY_INDEX = 4;  // retries while the count is at most this

  float width = 0.f;  // screen pixels, whole numbers
  float height = 0.f;
  float x = 0.f;
  float y = 0.f;
  std::string logText;
  int mLoadRetryCount = 0;  // consecutive failed loads

  void Start() override;
  void OnDestroy() override;

  void HandleLoadFinish(const std::string& appId);
  void HandleLoadError(const std::string& appId, int errorCode);
  void HandlePlayStart(const std::string& appId);
  void HandlePlayFinish(const std::string& appId, bool isVideo);
  void HandlePlayError(const std::string& appId, const std::string& errorCode);
  void HandleOnClicked(const std::string& appId);

  AdBanner* banner() const;

 private:
  void LoadBanner();
  void DropView();
  void Log(const std::string& message);
  AdBanner* banner_ = nullptr;
  std::weak_ptr<int> bannerLife_;
};

}  // namespace kelbo
