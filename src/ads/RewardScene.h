#pragma once
// The reward overlay's advert flow: watching loads and plays a rewarded video,
// its events move the overlay between offer, loading, playing and reward
// ready, and collecting grants the reward once and returns to "KELBO".
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class AdRewardedVideo;

class RewardScene : public Behaviour {
 public:
  std::string logText;  // the development log panel, newest entry first
  bool isGet = false;   // the reward of this visit has been granted

  void Start() override;
  void Update() override;

  void InitReward();
  void GetRewardHideRewardMove();
  void HideRewardMove();

  void HandlePrepareSuccess(const std::string& appId);
  void HandlePrepareFailure(const std::string& appId, int errorCode);
  void HandleStartPlaying(const std::string& appId, const std::string& adNetworkKey);
  void HandleFinishPlaying(const std::string& appId, const std::string& adNetworkKey);
  void HandleFailedPlaying(const std::string& appId, const std::string& adNetworkKey);
  void HandleCloseAd(const std::string& appId, const std::string& adNetworkKey);

  // The service's rewarded-video object found at start; none when missing.
  AdRewardedVideo* rewardedVideo() const;

 private:
  void Log(const std::string& message);
  BehaviourRef<AdRewardedVideo> ad_;
};

}  // namespace kelbo
