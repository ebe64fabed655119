#pragma once
// The banner of a screen: 320 x 50 density-independent pixels at the bottom
// centre of the stage, reloaded every 60 s while loads succeed, up to 5
// immediate retries after failures, gone with its screen. It is placed in
// stage units: scaled down to fit the strip the screen keeps free under its
// buttons, and placed again whenever the window changes size.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class AdBanner;

class BannerAutoRefreshScene : public Behaviour {
 public:
  static constexpr float REFRESH_SECONDS = 60.f;
  static constexpr int MAX_RETRY_INDEX = 4;  // retries while the count is at most this

  float width = 0.f;  // screen pixels, whole numbers (as placed)
  float height = 0.f;
  float x = 0.f;
  float y = 0.f;
  // The free strip at the bottom of the stage, in stage units (layout values):
  // the banner never grows beyond it, so it never covers a button.
  float maxStageWidth = 480.f;
  float maxStageHeight = 68.f;
  std::string logText;
  int mLoadRetryCount = 0;  // consecutive failed loads

  void Configure(const LayoutValues& v) override;
  void Start() override;
  void Update() override;
  // Follows the screen, whose changes are steps of their own.
  double NextChange() const override { return kOnChange; }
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
  void Place();  // computes the rect for the window as it is now and hands it on
  void DropView();
  void Log(const std::string& message);
  BehaviourRef<AdBanner> banner_;
  float wantedWidth_ = 0.f;  // the 320 x 50 dp size in pixels
  float wantedHeight_ = 0.f;
  bool placed_ = false;
  struct PlacedFor {
    int screenW = 0, screenH = 0;
    float scale = 0.f, originX = 0.f, originY = 0.f;
    float safeBottom = 0.f;  // stage units: the bottom of the safe area
    bool operator==(const PlacedFor&) const = default;
  } placedFor_;
};

}  // namespace kelbo
