/*
 * Turns the answers of the rewarded-video service into the state of the overlay's close button and
 * panels. InitReward locks the button through BtnAddMove::isActive and asks for a load; success
 * leads to Play, while a failure, the video's end or the closing of the advert unlocks it again.
 * The end of the video also makes RewardSceneMgr swap its panels. GetRewardHideRewardMove then
 * grants the reward through RewardSceneMgr and starts the fade.
 */
#include "ads/RewardScene.h"

#include "ads/AdsUi.h"
#include "ads/BtnAddMove.h"
#include "ads/RewardSceneMgr.h"
#include "core/App.h"
#include "adservice/AdService.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "shell/SceneFlow.h"

namespace kelbo {

KELBO_BEHAVIOUR(RewardScene);
KELBO_HANDLER(RewardScene, InitReward);
KELBO_HANDLER(RewardScene, GetRewardHideRewardMove);
KELBO_HANDLER(RewardScene, HideRewardMove);

namespace {
const char* kObject = "AdRewardedVideo";
}

AdRewardedVideo* RewardScene::rewardedVideo() const { return ad_.get(); }

void RewardScene::Start() {
  isGet = false;
  AdRewardedVideo* ad = AdService::RewardedVideo();
  if (!ad) {
    kelbo::Log::Error(std::string(kObject) + " が見つかりません");
    return;
  }
  ad_ = ad;
  ad->AddHandlers(this, AdVideoHandlers::For(this));
}

void RewardScene::Update() { AdLogPanel::Draw(logText); }

void RewardScene::Log(const std::string& message) { AdLogPanel::Add(logText, message); }

void RewardScene::InitReward() {
  AdRewardedVideo* ad = rewardedVideo();
  // Without a service the button must stay unlocked: no event would arrive to release it.
  if (!ad) return;
  BtnAddMove::isActive = false;
  Log("読込開始");
  ad->Load();
}

void RewardScene::GetRewardHideRewardMove() {
  // A second press during the fade finds isGet set: the reward is added once, while the scene
  // change is asked for again.
  if (!isGet) {
    isGet = true;
    RewardSceneMgr::AddGetReward();
  }
  App::isAnimSceneActive = false;
  App::isSceneMove = true;
  FadeTo("KELBO");
}

void RewardScene::HideRewardMove() { App::HideRewardScene(); }

void RewardScene::HandlePrepareSuccess(const std::string& appId) {
  Log(appId + ": 準備完了");
  kelbo::Log::Info(std::string(kObject) + " HandlePrepareSuccess appId=" + appId);
  AdRewardedVideo* ad = rewardedVideo();
  if (ad && ad->IsPrepared()) ad->Play();
}

void RewardScene::HandlePrepareFailure(const std::string& appId, int errorCode) {
  Log(appId + ": 準備失敗");
  // The overlay stays open here and the service is idle again, so another InitReward can start a
  // new load.
  BtnAddMove::isActive = true;
  kelbo::Log::Info(std::string(kObject) + " HandlePrepareFailure appId=" + appId +
                   " errorCode=" + std::to_string(errorCode));
}

void RewardScene::HandleStartPlaying(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 再生開始(" + adNetworkKey + ")");
  kelbo::Log::Info(std::string(kObject) + " HandleStartPlaying appId=" + appId + " adNetworkKey=" + adNetworkKey);
}

void RewardScene::HandleFinishPlaying(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 再生完了(" + adNetworkKey + ")");
  BtnAddMove::isActive = true;
  kelbo::Log::Info(std::string(kObject) + " HandleFinishPlaying appId=" + appId + " adNetworkKey=" + adNetworkKey);
  // Last, so that a layout without the panels still unlocks the close button.
  RewardSceneMgr::EndUI();
}

void RewardScene::HandleFailedPlaying(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 再生失敗(" + adNetworkKey + ")");
  BtnAddMove::isActive = true;
  kelbo::Log::Info(std::string(kObject) + " HandleFailedPlaying appId=" + appId + " adNetworkKey=" + adNetworkKey);
}

void RewardScene::HandleCloseAd(const std::string& appId, const std::string& adNetworkKey) {
  Log(appId + ": 広告終了(" + adNetworkKey + ")");
  // After a full video this is already true. If the panel disappears mid-video, closeAd comes
  // without finishPlaying, and this line alone releases the button.
  BtnAddMove::isActive = true;
  kelbo::Log::Info(std::string(kObject) + " HandleCloseAd appId=" + appId + " adNetworkKey=" + adNetworkKey);
}

}  // namespace kelbo
