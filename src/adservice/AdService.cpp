#include "adservice/AdService.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"

namespace kelbo {

KELBO_BEHAVIOUR(AdPanelButton);
KELBO_HANDLER(AdPanelButton, OnClick);
KELBO_BEHAVIOUR(AdRewardedVideo);
KELBO_BEHAVIOUR(AdInterstitial);
KELBO_BEHAVIOUR(AdBanner);

namespace {

const double kTimeSlack = 1e-6;

// The scene drawn last, so a panel put there covers everything else and its
// buttons are hit first.
Scene* TopScene() { return Engine::Get().scenes().TopScene(); }

// The current full scene: the banner belongs to the screen, not to an overlay
// that happens to be open when it refreshes.
Scene* ScreenScene() {
  Scene* s = Engine::Get().scenes().CurrentScreen();
  return s ? s : TopScene();
}

GameObject* AddRoot(Scene* scene, const nlohmann::json& layout) {
  if (!scene) return nullptr;
  return scene->AddRoot(SceneLoader::BuildObject(layout, Engine::Get().devMode));
}

void DestroyRef(ObjectRef& ref) {
  if (GameObject* o = ref.get()) {
    o->SetActive(false);  // gone from the screen and from presses at once
    Engine::Get().Destroy(o);
  }
  ref = ObjectRef();
}

template <class T>
T* FindOrMake(const std::string& name) {
  if (!AdServiceSettings::installed) return nullptr;
  Engine& e = Engine::Get();
  for (auto* o : e.AllObjects())
    if (o->name() == name)
      if (T* t = o->Get<T>()) return t;
  GameObject* host = e.CreatePersistentObject(name);
  return static_cast<T*>(host->AddBehaviour(Registry::Get().Create(name)));
}

}  // namespace

// ---------------------------------------------------------------- listeners

template <class H>
void AdListeners<H>::Add(Behaviour* owner, H handlers) {
  Entry e;
  if (owner && owner->gameObject()) {
    e.life = owner->gameObject()->LifeToken();
  } else {
    e.keep = std::make_shared<int>(0);  // no owner to outlive: kept until Clear
    e.life = e.keep;
  }
  e.handlers = std::move(handlers);
  entries_.push_back(std::move(e));
}

template <class H>
void AdListeners<H>::Each(const std::string& what, const std::function<void(const H&)>& fn) {
  std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
  // A handler may register more listeners or destroy its owner: work on a copy
  // and look at each owner again right before calling it.
  auto copy = entries_;
  for (auto& e : copy) {
    if (e.life.expired()) continue;
    Engine::SafeCall(what, [&] { fn(e.handlers); });
  }
}

template <class H>
size_t AdListeners<H>::LiveCount() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e.life.expired()) ++n;
  return n;
}

template class AdListeners<AdVideoHandlers>;
template class AdListeners<AdBannerHandlers>;

void AdPanelButton::OnClick() {
  if (onPress) onPress();
}

// ---------------------------------------------------------------- full-screen adverts

void AdFullScreen::Load() {
  if (state_ == State::Loading) return;  // the answer to the first request is on its way
  if (state_ == State::Starting || state_ == State::Playing || state_ == State::Closable) {
    Log::Info(std::string(KindName()) + ": load ignored while an advert is showing");
    return;
  }
  state_ = State::Loading;
  askedFrame_ = Engine::Get().FrameCount();
  ++loads_;
}

void AdFullScreen::Play() {
  if (state_ == State::Starting || state_ == State::Playing || state_ == State::Closable) return;
  // Playing with nothing prepared fails like a broken video does.
  playWillFail_ = state_ != State::Prepared || AdServiceSettings::mode == AdMode::PlayFail;
  state_ = State::Starting;
  askedFrame_ = Engine::Get().FrameCount();
}

void AdFullScreen::Close() {
  if (state_ != State::Closable) return;
  HidePanel();
  state_ = State::Idle;
  const std::string& app = AdServiceSettings::appId;
  const std::string& net = AdServiceSettings::networkKey;
  Emit("closeAd", [&](const AdVideoHandlers& h) {
    if (h.closeAd) h.closeAd(app, net);
  });
}

double AdFullScreen::NextChange() const {
  const bool waiting = state_ == State::Idle || state_ == State::Prepared || (state_ == State::Closable && panel_);
  return waiting ? kOnChange : kEveryStep;
}

void AdFullScreen::Update() {
  Engine& e = Engine::Get();
  const std::string& app = AdServiceSettings::appId;
  const std::string& net = AdServiceSettings::networkKey;
  switch (state_) {
    case State::Idle:
    case State::Prepared:
      break;
    case State::Loading:
      if (e.FrameCount() <= askedFrame_) break;
      if (AdServiceSettings::mode == AdMode::NoFill) {
        state_ = State::Idle;
        Emit("prepareFailure", [&](const AdVideoHandlers& h) {
          if (h.prepareFailure) h.prepareFailure(app, AdServiceSettings::ERROR_NO_FILL);
        });
      } else {
        state_ = State::Prepared;
        Emit("prepareSuccess", [&](const AdVideoHandlers& h) {
          if (h.prepareSuccess) h.prepareSuccess(app);
        });
      }
      break;
    case State::Starting:
      if (e.FrameCount() <= askedFrame_) break;
      if (playWillFail_) {
        state_ = State::Idle;
        Emit("failedPlaying", [&](const AdVideoHandlers& h) {
          if (h.failedPlaying) h.failedPlaying(app, net);
        });
        break;
      }
      ShowPanel();
      state_ = State::Playing;
      playStart_ = e.Time();
      Emit("startPlaying", [&](const AdVideoHandlers& h) {
        if (h.startPlaying) h.startPlaying(app, net);
      });
      break;
    case State::Playing:
    case State::Closable: {
      if (!panel_) {
        // The scene under the panel went away: nobody can press close any
        // more, so the advert ends here rather than leaving the game waiting.
        state_ = State::Closable;
        Close();
        break;
      }
      if (state_ == State::Closable) break;
      const double left = SecondsUntilClose() - (e.Time() - playStart_);
      ShowProgress(static_cast<float>(1.0 - left / SecondsUntilClose()));
      if (left > kTimeSlack) {
        if (GameObject* c = countdown_.get()) c->SetText(CountdownText(static_cast<int>(std::ceil(left - kTimeSlack))));
        break;
      }
      ShowProgress(1.f);
      state_ = State::Closable;
      if (GameObject* c = countdown_.get()) c->SetActive(false);
      if (GameObject* b = closeButton_.get()) b->SetActive(true);
      Emit("finishPlaying", [&](const AdVideoHandlers& h) {
        if (h.finishPlaying) h.finishPlaying(app, net);
      });
      break;
    }
  }
}

void AdFullScreen::OnDestroy() { HidePanel(); }

void AdFullScreen::ShowPanel() {
  HidePanel();
  using nlohmann::json;
  // Full-screen: a dim veil that also swallows presses meant for what lies
  // beneath, the advert picture, a countdown and the hidden close button.
  const Vec2 size = PanelSize();
  json layout = {
      {"name", std::string(KindName()) + "Panel"},
      {"x", 240},
      {"y", 360},
      {"children",
       json::array({
           {{"name", "AdVeil"},
            {"sprite", {{"image", "Images/ui/white"}, {"w", 1600}, {"h", 2400}, {"color", "#1E1410E6"}}},
            {"button", {{"w", 1600}, {"h", 2400}}}},
           {{"name", "AdPicture"}, {"y", 10}, {"sprite", {{"image", PanelImage()}, {"w", size.x}, {"h", size.y}}}},
           // How far the video has played: a bar that fills as it runs.
           {{"name", "AdProgressTrack"},
            {"y", 30.f - size.y * 0.5f},
            {"sprite", {{"image", "Images/ui/white"}, {"w", kProgressWidth}, {"h", 10}, {"color", "#FFFFFF55"}}}},
           {{"name", "AdProgressBar"},
            {"x", -kProgressWidth * 0.5f},
            {"y", 30.f - size.y * 0.5f},
            {"sprite",
             {{"image", "Images/ui/white"}, {"w", 0}, {"h", 10}, {"pivot", {0, 0.5}}, {"color", "#FF8A5B"}}}},
           {{"name", "TextAdCountdown"},
            {"y", -338},
            {"label", {{"text", CountdownText(static_cast<int>(std::ceil(SecondsUntilClose())))},
                       {"size", 20},
                       {"color", "#FFFFFF"}}}},
           {{"name", "ButtonAdClose"},
            {"x", size.x * 0.5f - 34.f},
            {"y", 10.f + size.y * 0.5f - 34.f},
            {"active", false},
            {"sprite", {{"image", "Images/ui/btn_x"}, {"w", 64}, {"h", 64}}},
            {"button", {{"handler", "AdPanelButton.OnClick"}}},
            {"behaviours", {{{"type", "AdPanelButton"}}}}},
       })},
  };
  GameObject* root = AddRoot(TopScene(), layout);
  if (!root) return;
  panel_ = root;
  countdown_ = root->FindInSubtree("TextAdCountdown");
  progress_ = root->FindInSubtree("AdProgressBar");
  GameObject* close = root->FindInSubtree("ButtonAdClose");
  closeButton_ = close;
  if (auto* b = close ? close->Get<AdPanelButton>() : nullptr) {
    b->onPress = [self = BehaviourRef<AdFullScreen>(this)] {
      if (self) self->Close();
    };
  }
}

void AdFullScreen::ShowProgress(float fraction) {
  GameObject* bar = progress_.get();
  if (!bar || !bar->sprite) return;
  const float width = kProgressWidth * std::clamp(fraction, 0.f, 1.f);
  if (bar->sprite->width != width) Redraw::Mark();
  bar->sprite->width = width;
}

void AdFullScreen::HidePanel() {
  DestroyRef(panel_);
  countdown_ = ObjectRef();
  progress_ = ObjectRef();
  closeButton_ = ObjectRef();
}

void AdFullScreen::Emit(const char* event, const std::function<void(const AdVideoHandlers&)>& fn) {
  listeners_.Each(std::string(KindName()) + "." + event, fn);
}

std::string AdRewardedVideo::CountdownText(int secondsLeft) const {
  return "あと " + std::to_string(secondsLeft) + " びょう";
}

std::string AdInterstitial::CountdownText(int secondsLeft) const {
  return std::to_string(secondsLeft) + " びょうで とじられるよ";
}

// ---------------------------------------------------------------- banner

void AdBanner::InitBannerView(int widthPx, int heightPx) {
  initialised_ = true;
  rect_.w = static_cast<float>(widthPx);
  rect_.h = static_cast<float>(heightPx);
}

void AdBanner::LoadBannerView() {
  if (loading_) return;  // one request at a time; its answer comes next frame
  loading_ = true;
  askedFrame_ = Engine::Get().FrameCount();
  ++loads_;
}

void AdBanner::SetBannerRect(float x, float y, float w, float h) {
  rect_ = {x, y, w, h};
  PlaceView();
}

void AdBanner::PlayBannerView() {
  if (!shown_) startReported_ = false;
  shown_ = true;
  MakeView();
}

void AdBanner::HideBannerView() {
  shown_ = false;
  startReported_ = true;
  DropView();
}

void AdBanner::DisposeBannerView() {
  HideBannerView();
  loading_ = false;  // an answer still on its way is dropped with the view
  initialised_ = false;
  message_ = 0;
  rect_ = Rect();
}

double AdBanner::NextChange() const {
  const bool due = loading_ || (shown_ && !view_ && message_ != 0) || (shown_ && view_ && !startReported_);
  return due ? kEveryStep : kOnChange;
}

void AdBanner::Update() {
  const std::string& app = AdServiceSettings::appId;
  if (loading_ && Engine::Get().FrameCount() > askedFrame_) {
    loading_ = false;
    if (AdServiceSettings::mode == AdMode::NoFill) {
      Emit("loadError", [&](const AdBannerHandlers& h) {
        if (h.loadError) h.loadError(app, AdServiceSettings::ERROR_NO_FILL);
      });
    } else {
      // Each refresh brings the next of our own messages.
      message_ = successes_ % MESSAGE_COUNT + 1;
      ++successes_;
      if (GameObject* v = view_.get()) v->sprite->SetImage("Images/ads/banner" + std::to_string(message_));
      Emit("loadFinish", [&](const AdBannerHandlers& h) {
        if (h.loadFinish) h.loadFinish(app);
      });
    }
  }
  // A screen change takes the view with its scene; the next screen's banner
  // places it again, but a banner still shown follows the screen.
  if (shown_ && !view_) MakeView();
  PlaceView();
  if (shown_ && view_ && !startReported_) {
    startReported_ = true;
    Emit("playStart", [&](const AdBannerHandlers& h) {
      if (h.playStart) h.playStart(app);
    });
  }
}

void AdBanner::OnDestroy() { DropView(); }

void AdBanner::MakeView() {
  if (view_ || !shown_ || message_ == 0) return;
  nlohmann::json layout = {
      {"name", "AdBannerView"},
      {"sprite", {{"image", "Images/ads/banner" + std::to_string(message_)}}},
      {"button", {{"handler", "AdPanelButton.OnClick"}}},
      {"behaviours", {{{"type", "AdPanelButton"}}}},
  };
  GameObject* v = AddRoot(ScreenScene(), layout);
  if (!v) return;
  view_ = v;
  if (auto* b = v->Get<AdPanelButton>()) {
    b->onPress = [self = BehaviourRef<AdBanner>(this)] {
      if (!self) return;
      const std::string& app = AdServiceSettings::appId;
      self->Emit("clicked", [&](const AdBannerHandlers& h) {
        if (h.clicked) h.clicked(app);
      });
    };
  }
  PlaceView();
}

void AdBanner::DropView() { DestroyRef(view_); }

void AdBanner::PlaceView() {
  GameObject* v = view_.get();
  if (!v) return;
  // The rect is in screen pixels from the top left; the stage follows the
  // camera, so the view is placed again whenever the screen is fitted anew.
  Engine& e = Engine::Get();
  const float scale = e.ComputeView().scale;
  v->SetPosition(e.ScreenToStage(rect_.x + rect_.w * 0.5f, rect_.y + rect_.h * 0.5f));
  if (v->sprite->width != rect_.w / scale || v->sprite->height != rect_.h / scale) Redraw::Mark();
  v->sprite->width = rect_.w / scale;
  v->sprite->height = rect_.h / scale;
  v->button->width = v->sprite->width;
  v->button->height = v->sprite->height;
}

void AdBanner::Emit(const char* event, const std::function<void(const AdBannerHandlers&)>& fn) {
  listeners_.Each(std::string("AdBanner.") + event, fn);
}

// ---------------------------------------------------------------- finding

AdRewardedVideo* AdService::RewardedVideo() { return FindOrMake<AdRewardedVideo>(REWARDED_VIDEO_OBJECT); }
AdInterstitial* AdService::Interstitial() { return FindOrMake<AdInterstitial>(INTERSTITIAL_OBJECT); }
AdBanner* AdService::Banner() { return FindOrMake<AdBanner>(BANNER_OBJECT); }

}  // namespace kelbo
