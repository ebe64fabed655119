#include "shell/FadeManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace kelbo {
KELBO_BEHAVIOUR(FadeManager);

FadeManager* FadeManager::Instance() {
  FadeManager* f = Find();
  if (!f) Log::Error("FadeManageris nothing");
  return f;
}

FadeManager* FadeManager::Find() { return Engine::Get().services().Find<FadeManager>(kService); }

void FadeManager::Configure(const LayoutValues& v) {
  v.Read("DebugMode", DebugMode);
  std::string colour;
  v.Read("fadeColor", colour);
  if (!colour.empty()) fadeColor = ParseColor(colour);
  // The first fader holds the name from its creation for the whole run.
  Engine::Get().services().Provide(kService, this);
}

void FadeManager::Awake() {
  // The debug panel is a development aid only.
  DebugMode = DebugMode && Engine::Get().devMode;
  // A later one (the first scene loaded again) goes.
  if (Find() != this) {
    Engine::Get().Destroy(gameObject());
    return;
  }
  Engine::Get().DontDestroyOnLoad(gameObject());
}

void FadeManager::LoadScene(const std::string& scene, float interval) {
  // Before the target is loaded, a second request is dropped: the target's
  // start will open the gate again. Once it is loaded (fading in), the screen
  // takes taps, so a new change takes over from the alpha it stands at;
  // dropping it would leave the gate shut with no screen to open it.
  if (IsChangingScene()) {
    Log::Info("scene change to " + scene + " ignored: the change to " + scene_ + " is still running");
    return;
  }
  float from = isFading ? fadeAlpha : 0.f;
  TransScene(scene, interval);
  if (from > 0.f) {
    t_ = from * interval;
    fadeAlpha = from;
  }
}

bool FadeManager::IsChangingScene() const {
  // The frame that asks for the load already fades in, but until the load is
  // carried out the old screen is still up: that still counts as fading out.
  return isFading && (phase_ == Phase::Out || Engine::Get().HasPendingFullSceneLoad());
}

void FadeManager::TransScene(const std::string& scene, float interval) {
  scene_ = scene;
  interval_ = interval;
  isFading = true;
  t_ = 0.f;
  phase_ = Phase::Out;
  lastStepFrame_ = Engine::Get().FrameCount();
  StepFade();  // the first step runs in the call, like the start of a coroutine
}

void FadeManager::StepFade() {
  float dt = Engine::Get().DeltaTime();
  if (phase_ == Phase::Out) {
    if (t_ <= interval_) {
      fadeAlpha = std::clamp(t_ / interval_, 0.f, 1.f);
      t_ += dt;
      return;
    }
    Engine::Get().LoadScene(scene_);
    t_ = 0.f;
    phase_ = Phase::In;
  }
  if (phase_ == Phase::In) {
    if (t_ <= interval_) {
      fadeAlpha = std::clamp(1.f - t_ / interval_, 0.f, 1.f);
      t_ += dt;
      return;
    }
    isFading = false;
    phase_ = Phase::Idle;
  }
}

void FadeManager::Update() {
  // One step per frame; the frame of the call already had its step.
  if (isFading && lastStepFrame_ != Engine::Get().FrameCount()) {
    lastStepFrame_ = Engine::Get().FrameCount();
    StepFade();
  }
  Draw();
}

void FadeManager::Draw() {
  Engine& e = Engine::Get();
  if (isFading) {
    GuiRect r;
    r.fullScreen = true;
    r.color = fadeColor;
    r.color.a = fadeAlpha;
    r.layer = 1000;
    e.guiRects.push_back(r);
  } else if (DebugMode) {
    float w = static_cast<float>(e.backend().ScreenWidth());
    // A thin strip along the top edge, so it hides as little of a screen as it can.
    GuiRect box{0, 0, w, 34, Color{0.f, 0.f, 0.f, 0.45f}, false, 50};
    e.guiRects.push_back(box);
    e.guiTexts.push_back({6, 2, w - 12, 16, "Fade Manager(Debug Mode)", Color::White(), 12});
    e.guiTexts.push_back(
        {6, 17, w - 12, 16, "Current Scene : " + e.ActiveSceneName() + "    [Load Level] SampleScene", Color::White(), 12});
  }
}

}  // namespace kelbo
