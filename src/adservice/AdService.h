#pragma once
// The advertising service of this build: adverts of our own, shown by the
// engine, that report the same events in the same order as an advertising SDK
// would. Everything runs on the main thread, timed by frames; nothing here
// knows about the game.
//
// The game reaches each advert kind through one service object with a fixed
// name, made on first use as an object that survives scene changes:
//   AdService::RewardedVideo()  "AdRewardedVideo"  5 s video, then a close button
//   AdService::Interstitial()   "AdInterstitial"   close button after 2 s
//   AdService::Banner()         "AdBanner"         a strip placed in screen pixels
// Events arrive from the service object's per-frame step, one frame after the
// call that causes them at the earliest. Handlers are tied to the behaviour
// that registered them and are dropped when it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

// How the service answers (set by the driver's "ads").
enum class AdMode { Ok, NoFill, PlayFail };

// AdServiceSettings' class-wide state with its start values (a reset puts them back).
struct AdServiceSettingsState {
  AdMode mode = AdMode::Ok;
  bool installed = true;
};

class AdServiceSettings {
 public:
  using State = AdServiceSettingsState;
  static inline State state;
  static inline AdMode& mode = state.mode;
  // False: the service objects are never made, as in a build without adverts.
  static inline bool& installed = state.installed;
  static inline const std::string appId = "kelbo-app";
  static inline const std::string networkKey = "kelbo-house";
  // Error code of a load that found no advert.
  static constexpr int ERROR_NO_FILL = 3;
};

// ---------------------------------------------------------------- handlers

struct AdVideoHandlers {
  std::function<void(const std::string& appId)> prepareSuccess;
  std::function<void(const std::string& appId, int errorCode)> prepareFailure;
  std::function<void(const std::string& appId, const std::string& networkKey)> startPlaying;
  std::function<void(const std::string& appId, const std::string& networkKey)> finishPlaying;
  std::function<void(const std::string& appId, const std::string& networkKey)> failedPlaying;
  std::function<void(const std::string& appId, const std::string& networkKey)> closeAd;

  // The six events bound to a listener's Handle... methods of the same names.
  template <class Listener>
  static AdVideoHandlers For(Listener* l) {
    AdVideoHandlers h;
    h.prepareSuccess = [l](const std::string& a) { l->HandlePrepareSuccess(a); };
    h.prepareFailure = [l](const std::string& a, int code) { l->HandlePrepareFailure(a, code); };
    h.startPlaying = [l](const std::string& a, const std::string& n) { l->HandleStartPlaying(a, n); };
    h.finishPlaying = [l](const std::string& a, const std::string& n) { l->HandleFinishPlaying(a, n); };
    h.failedPlaying = [l](const std::string& a, const std::string& n) { l->HandleFailedPlaying(a, n); };
    h.closeAd = [l](const std::string& a, const std::string& n) { l->HandleCloseAd(a, n); };
    return h;
  }
};

struct AdBannerHandlers {
  std::function<void(const std::string& appId)> loadFinish;
  std::function<void(const std::string& appId, int errorCode)> loadError;
  std::function<void(const std::string& appId)> playStart;
  std::function<void(const std::string& appId, bool isVideo)> playFinish;
  std::function<void(const std::string& appId, const std::string& errorCode)> playError;
  std::function<void(const std::string& appId)> clicked;
};

// Handlers of several behaviours, each kept only while its owner lives.
template <class H>
class AdListeners {
 public:
  void Add(Behaviour* owner, H handlers);
  // Calls fn(handlers) for every live owner, each call on its own so that a
  // failing handler does not keep the others from hearing the event.
  void Each(const std::string& what, const std::function<void(const H&)>& fn);
  size_t LiveCount() const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<int> life;
    std::shared_ptr<int> keep;  // for handlers registered without an owner
    H handlers;
  };
  std::vector<Entry> entries_;
};

// A button of a service panel: runs what the service set for it.
class AdPanelButton : public Behaviour {
 public:
  std::function<void()> onPress;
  void OnClick();
};

// ---------------------------------------------------------------- full-screen adverts

class AdFullScreen : public Behaviour {
 public:
  enum class State {
    Idle,        // nothing loaded
    Loading,     // answer next frame
    Prepared,    // may be played
    Starting,    // play asked; starts (or fails) next frame
    Playing,     // panel up, close button hidden
    Closable,    // panel up, close button shown
  };

  void AddHandlers(Behaviour* owner, AdVideoHandlers handlers) { listeners_.Add(owner, std::move(handlers)); }
  void Load();
  bool IsPrepared() const { return state_ == State::Prepared; }
  void Play();
  // The panel's close button.
  void Close();

  State state() const { return state_; }
  GameObject* panel() const { return panel_.get(); }
  int loadsStarted() const { return loads_; }
  size_t listenerCount() const { return listeners_.LiveCount(); }

  void Update() override;
  // Waits while nothing is loading, starting or counting down.
  double NextChange() const override;
  void OnDestroy() override;

 protected:
  virtual const char* KindName() const = 0;
  virtual const char* PanelImage() const = 0;
  virtual Vec2 PanelSize() const = 0;  // stage units
  virtual float SecondsUntilClose() const = 0;
  virtual std::string CountdownText(int secondsLeft) const = 0;

 private:
  void ShowPanel();
  void HidePanel();
  void Emit(const char* event, const std::function<void(const AdVideoHandlers&)>& fn);

  State state_ = State::Idle;
  int64_t askedFrame_ = 0;
  bool playWillFail_ = false;
  double playStart_ = 0.0;
  int loads_ = 0;
  ObjectRef panel_;
  ObjectRef countdown_;
  ObjectRef progress_;
  static constexpr float kProgressWidth = 300.f;  // stage units
  void ShowProgress(float fraction);
  ObjectRef closeButton_;
  AdListeners<AdVideoHandlers> listeners_;
};

class AdRewardedVideo : public AdFullScreen {
 public:
  static constexpr float VIDEO_SECONDS = 5.f;

 protected:
  const char* KindName() const override { return "AdRewardedVideo"; }
  const char* PanelImage() const override { return "Images/ads/ad_video"; }
  Vec2 PanelSize() const override { return {400.f, 600.f}; }
  float SecondsUntilClose() const override { return VIDEO_SECONDS; }
  std::string CountdownText(int secondsLeft) const override;
};

class AdInterstitial : public AdFullScreen {
 public:
  static constexpr float CLOSE_AFTER_SECONDS = 2.f;

 protected:
  const char* KindName() const override { return "AdInterstitial"; }
  const char* PanelImage() const override { return "Images/ads/ad_interstitial"; }
  Vec2 PanelSize() const override { return {440.f, 660.f}; }
  float SecondsUntilClose() const override { return CLOSE_AFTER_SECONDS; }
  std::string CountdownText(int secondsLeft) const override;
};

// ---------------------------------------------------------------- banner

class AdBanner : public Behaviour {
 public:
  static constexpr int MESSAGE_COUNT = 3;  // Images/ads/banner1 .. banner3

  void AddHandlers(Behaviour* owner, AdBannerHandlers handlers) { listeners_.Add(owner, std::move(handlers)); }
  void InitBannerView(int widthPx, int heightPx);
  void LoadBannerView();
  // Screen pixels from the top left.
  void SetBannerRect(float x, float y, float w, float h);
  void PlayBannerView();
  void HideBannerView();
  void DisposeBannerView();

  struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
  };
  Rect rect() const { return rect_; }
  bool initialised() const { return initialised_; }
  bool loading() const { return loading_; }
  bool shown() const { return shown_; }
  int loadsStarted() const { return loads_; }
  int message() const { return message_; }  // 1..3 of the last successful load; 0 before
  GameObject* view() const { return view_.get(); }
  size_t listenerCount() const { return listeners_.LiveCount(); }

  void Update() override;
  // Waits while no answer is due and the view is made and reported; the
  // view follows the screen, whose changes are steps of their own.
  double NextChange() const override;
  void OnDestroy() override;

 private:
  void MakeView();
  void DropView();
  void PlaceView();
  void Emit(const char* event, const std::function<void(const AdBannerHandlers&)>& fn);

  bool initialised_ = false;
  bool loading_ = false;
  int64_t askedFrame_ = 0;
  bool shown_ = false;
  bool startReported_ = true;
  int loads_ = 0;
  int successes_ = 0;
  int message_ = 0;
  Rect rect_;
  ObjectRef view_;
  AdListeners<AdBannerHandlers> listeners_;
};

// ---------------------------------------------------------------- finding

class AdService {
 public:
  static inline const std::string REWARDED_VIDEO_OBJECT = "AdRewardedVideo";
  static inline const std::string INTERSTITIAL_OBJECT = "AdInterstitial";
  static inline const std::string BANNER_OBJECT = "AdBanner";

  // The service object of each kind, made on first use in the current engine;
  // none when the service is not installed.
  static AdRewardedVideo* RewardedVideo();
  static AdInterstitial* Interstitial();
  static AdBanner* Banner();
};

}  // namespace kelbo
