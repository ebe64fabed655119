#pragma once
// The fader: one for the whole run, on the first scene, surviving every scene
// change. Every change of full screen fades out, loads, and fades in.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Types.h"

namespace kelbo {

class FadeManager : public Behaviour {
 public:
  // The fader of the run (the engine service "fader"); none, with an error
  // in the log, when there is none.
  static FadeManager* Instance();
  // The same without the error: a world without a fader has no change running.
  static FadeManager* Find();
  static constexpr const char* kService = "fader";

  bool DebugMode = false;
  float fadeAlpha = 0.f;
  bool isFading = false;
  Color fadeColor = Color::Black();

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Update() override;
  // Steps only while fading; the debug strip names the scene, which changes
  // only with a scene change.
  double NextChange() const override { return isFading ? kEveryStep : kOnChange; }

  // Starts a fading change to the full scene. A request while the running
  // change is still fading out is ignored (logged), so a quick second tap
  // cannot start a second change; during the fade-in it takes over.
  void LoadScene(const std::string& scene, float interval);
  void TransScene(const std::string& scene, float interval);

  // True from the request until the new scene has replaced the old one: no
  // other change may start then (the old screen's buttons are still there).
  bool IsChangingScene() const;

  // The running change.
  const std::string& targetScene() const { return scene_; }

 private:
  void StepFade();
  void Draw();
  enum class Phase { Idle, Out, In };
  Phase phase_ = Phase::Idle;
  std::string scene_;
  float interval_ = 0.3f;
  float t_ = 0.f;
  int64_t lastStepFrame_ = -1;
};

}  // namespace kelbo
