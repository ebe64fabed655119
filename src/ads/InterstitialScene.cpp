/*
 * Runs one advert from opening to closing, driven by events once the start is made. Start
 * registers the handlers and schedules the load; the service answers from its own per-frame step,
 * and a successful answer leads straight to Play. Three endings hide the overlay: a failed load, a
 * failed start and the closing of the advert panel. Each step adds to the log text, which Update
 * hands to the log panel.
 */
#include "ads/InterstitialScene.h"

#include "ads/AdsUi.h"
#include "core/App.h"
#include "adservice/AdService.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(InterstitialScene);

namespace {
const char* kObject = "AdInterstitial";
}

AdInterstitial* InterstitialScene::interstitial() const { return ad_.get(); }

void InterstitialScene::Start() {
  AdInterstitial* ad = AdService::Interstitial();
  if (!ad) {
    kelbo::Log::Error(std::string(kObject) + " が見つかりません");
    // Nothing would ever close the overlay, and it holds the input gate shut:
    // without a service there is no advert, as after a failed preparation.
    App::HideInterstitialScene();
    return;
  }
  ad_ = ad;
  // Registered before the load is scheduled, so its answer finds a listener. The handlers capture
  // a bare pointer to this object, and the service drops them once the owner is gone.
  ad->AddHandlers(this, AdVideoHandlers::For(this));
  Invoke("InitInterstitial", INIT_DELAY, [this] { InitInterstitial(); });
}

void InterstitialScene::Update() { AdLogPanel::Draw(logText); }

void InterstitialScene::Log(const std::string& message) { AdLogPanel::Add(logText, message); }

void InterstitialScene::InitInterstitial() {
  AdInterstitial* ad = interstitial();
  if (!ad) return;
  Log("読込開始");
  ad->Load();
}

void InterstitialScene::HandlePrepareSuccess(const std::string& appId) {
  Log(appId + ": 準備完了");
  kelbo::Log::Info(std::string(kObject) + " HandlePrepareSuccess appId=" + appId);
  AdInterstitial* ad = interstitial();
  // The service enters its prepared state before it reports success, so the check passes unless
  // another listener has already started the advert.
  if (ad && ad->IsPrepared()) ad->Play();
}

void InterstitialScene::HandlePrepareFailure(const std::string& appId, int errorCode) {
  Log(appId + ": 準備失敗");
  kelbo::Log::Info(std::string(kObject) + " HandlePrepareFailure appId=" + appId +
                   " errorCode=" + std::to_string(errorCode));
  App::HideInterstitialScene();
}

void InterstitialScene::HandleStartPlaying(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 再生開始(" + adNetworkKey + ")");
  kelbo::Log::Info(std::string(kObject) + " HandleStartPlaying appId=" + appId + " adNetworkKey=" + adNetworkKey);
}

// The countdown is over but the panel still waits for its close button, so the overlay stays until
// closeAd.
void InterstitialScene::HandleFinishPlaying(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 再生完了(" + adNetworkKey + ")");
  kelbo::Log::Info(std::string(kObject) + " HandleFinishPlaying appId=" + appId + " adNetworkKey=" + adNetworkKey);
}

void InterstitialScene::HandleFailedPlaying(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 再生失敗(" + adNetworkKey + ")");
  kelbo::Log::Info(std::string(kObject) + " HandleFailedPlaying appId=" + appId + " adNetworkKey=" + adNetworkKey);
  // A failed start puts up no panel, so no closeAd will follow to hide the overlay.
  App::HideInterstitialScene();
}

void InterstitialScene::HandleCloseAd(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 広告終了(" + adNetworkKey + ")");
  kelbo::Log::Info(std::string(kObject) + " HandleCloseAd appId=" + appId + " adNetworkKey=" + adNetworkKey);
  App::HideInterstitialScene();
}

}  // namespace kelbo
