#pragma once
// The interstitial overlay: loads and plays one interstitial on its own and
// closes itself when the advert ends or fails. No retry.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class AdInterstitial;

class InterstitialScene : public Behaviour {
 public:
  static constexpr float INIT_DELAY = 0.1f;
  std::string logText;

  void Start() override;
  void Update() override;

  void InitInterstitial();

  void HandlePrepareSuccess(const std::string& appId);
  void HandlePrepareFailure(const std::string& appId, int errorCode);
  void HandleStartPlaying(const std::string& appId, const std::string& adNetworkKey);
  void HandleFinishPlaying(const std::string& appId, const std::string& adNetworkKey);
  void HandleFailedPlaying(const std::string& appId, const std::string& adNetworkKey);
  void HandleCloseAd(const std::string& appId, const std::string& adNetworkKey);

  AdInterstitial* interstitial() const;

 private:
  void Log(const std::string& message);
  BehaviourRef<AdInterstitial> ad_;
};

}  // namespace kelbo
