/*
 * Keeps one banner advert loaded, placed and playing while its screen lives. Start takes the
 * banner from the advert service, works out its wanted size, registers the handlers and asks for
 * the first load; after that the handlers drive the cycle. A finished load places and plays the
 * banner and sets the timer for the next load, while a failed one may load again at once. Update
 * places it again when the view changes.
 */
#include "ads/BannerAutoRefreshScene.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsUi.h"
#include "core/App.h"
#include "adservice/AdService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(BannerAutoRefreshScene);

namespace {
const char* kObject = "AdBanner";
}

AdBanner* BannerAutoRefreshScene::banner() const { return banner_.get(); }

void BannerAutoRefreshScene::DropView() {
  if (AdBanner* b = banner()) {
    b->HideBannerView();
    b->DisposeBannerView();
  }
}

void BannerAutoRefreshScene::Start() {
  DropView();
  AdBanner* b = AdService::Banner();
  if (!b) {
    kelbo::Log::Error(std::string(kObject) + " が見つかりません");
    return;
  }
  banner_ = b;
  const float dpi = Engine::Get().backend().Dpi();
  // At 420 dpi this gives 840 x 131, the fraction of 131.25 being cut off. The wanted pair stays
  // as it is while Place overwrites width and height, so repeated fitting never shrinks the banner
  // step by step.
  width = wantedWidth_ = static_cast<float>(static_cast<int>(dpi / 160.f * 320.f));
  height = wantedHeight_ = static_cast<float>(static_cast<int>(dpi / 160.f * 50.f));
  placed_ = false;
#if defined(__ANDROID__)
  // Only the Android service wants the view's size before it loads.
  b->InitBannerView(static_cast<int>(width), static_cast<int>(height));
#endif
  AdBannerHandlers h;
  h.loadFinish = [this](const std::string& a) { HandleLoadFinish(a); };
  h.loadError = [this](const std::string& a, int code) { HandleLoadError(a, code); };
  h.playStart = [this](const std::string& a) { HandlePlayStart(a); };
  h.playFinish = [this](const std::string& a, bool v) { HandlePlayFinish(a, v); };
  h.playError = [this](const std::string& a, const std::string& code) { HandlePlayError(a, code); };
  h.clicked = [this](const std::string& a) { HandleOnClicked(a); };
  b->AddHandlers(this, std::move(h));
  LoadBanner();
  App::initAddBanner = true;
}

void BannerAutoRefreshScene::Configure(const LayoutValues& v) {
  v.Read("maxStageWidth", maxStageWidth);
  v.Read("maxStageHeight", maxStageHeight);
}

void BannerAutoRefreshScene::Update() {
  // A window of a new size (or a new camera fit) moves the stage: follow it.
  if (!placed_ || !banner()) return;
  Engine& e = Engine::Get();
  const Engine::View v = e.ComputeView();
  const PlacedFor now{e.backend().ScreenWidth(), e.backend().ScreenHeight(), v.scale, v.originX, v.originY,
                      e.SafeRect().bottom};
  if (!(now == placedFor_)) Place();
}

void BannerAutoRefreshScene::Place() {
  AdBanner* b = banner();
  if (!b) return;
  Engine& e = Engine::Get();
  const Engine::View v = e.ComputeView();
  placedFor_ = {e.backend().ScreenWidth(), e.backend().ScreenHeight(), v.scale, v.originX, v.originY,
                e.SafeRect().bottom};
  placed_ = true;
  // Scaled down (keeping its shape) until it fits the free strip of the stage.
  float fit = 1.f;
  // With 640 x 100 wanted and a scale of 1.125 the strip is 540 x 76.5 pixels, so the height
  // decides: fit is 0.765 and the result 489 x 76. A wanted size of zero would divide by zero, so
  // fit then stays 1.
  if (wantedWidth_ > 0.f && wantedHeight_ > 0.f && v.scale > 0.f)
    fit = std::min({1.f, maxStageWidth * v.scale / wantedWidth_, maxStageHeight * v.scale / wantedHeight_});
  // Whole pixels; the small allowance keeps an exact fit from rounding down.
  width = std::floor(wantedWidth_ * fit + 1e-3f);
  height = std::floor(wantedHeight_ * fit + 1e-3f);
  // Bottom centre of what the screen shows, above a phone's home indicator,
  // in pixels from the top left of the window (the stage's bottom on the
  // design shape).
  x = v.originX + 240.f * v.scale - width * 0.5f;
  // Pixels count downwards, so the safe area is subtracted: 20 units at scale 1.125 lift an origin
  // of 810 to 788, rounded from 787.5.
  const float bottom = placedFor_.safeBottom == 0.f ? v.originY : std::round(v.originY - placedFor_.safeBottom * v.scale);
  y = bottom - height;
  b->SetBannerRect(x, y, width, height);
}

void BannerAutoRefreshScene::OnDestroy() { DropView(); }

void BannerAutoRefreshScene::Log(const std::string& message) { AdLogPanel::Add(logText, message); }

void BannerAutoRefreshScene::LoadBanner() {
  AdBanner* b = banner();
  if (!b) return;
  Log("読込開始");
  b->LoadBannerView();
}

void BannerAutoRefreshScene::HandleLoadFinish(const std::string& appId) {
  Log(appId + ": 準備完了");
  mLoadRetryCount = 0;
  AdBanner* b = banner();
  if (!b) return;
  // The rect is handed on before playing starts; the first call also sets placed_, which lets
  // Update follow the view.
  Place();
  b->PlayBannerView();
  Invoke("LoadBanner", REFRESH_SECONDS, [this] { LoadBanner(); });
}

void BannerAutoRefreshScene::HandleLoadError(const std::string& appId, int errorCode) {
  Log(appId + ": 準備失敗");
  kelbo::Log::Info(std::string(kObject) + " HandleLoadError appId=" + appId + " errorCode=" + std::to_string(errorCode));
  // The count is tested before it grows: failures one to five find 0 to 4 and load again, the
  // sixth finds 5 and does not. No timer is set here.
  if (mLoadRetryCount <= MAX_RETRY_INDEX) LoadBanner();
  mLoadRetryCount += 1;
}

void BannerAutoRefreshScene::HandlePlayStart(const std::string& appId) { Log(appId + ": 再生開始"); }
void BannerAutoRefreshScene::HandlePlayFinish(const std::string& appId, bool) { Log(appId + ": 再生完了"); }
void BannerAutoRefreshScene::HandlePlayError(const std::string& appId, const std::string&) {
  Log(appId + ": 再生失敗");
}
void BannerAutoRefreshScene::HandleOnClicked(const std::string& appId) { Log(appId + ": 広告クリック"); }

}  // namespace kelbo
