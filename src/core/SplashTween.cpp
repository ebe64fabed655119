/*
 * Fades its own object in from transparent, then out, then calls FadeTo with TOP, each stage
 * started by the previous one's completion.
 */
#include "core/SplashTween.h"

#include "engine/Registry.h"
#include "engine/Tween.h"
#include "shell/SceneFlow.h"

namespace kelbo {

KELBO_BEHAVIOUR(SplashTween);

// Alpha is zeroed before the tween, whose delay would otherwise leave the image showing.
void SplashTween::Start() {
  fadeImage = gameObject();
  fadeImage->SetAlpha(0.f);
  Tween::Play(Tween::FadeTo(fadeImage, 1.f, 2.f).SetEase(Ease::InOutQuint).SetDelay(0.5f)).OnComplete([this] {
    Callback1();
  });
}

void SplashTween::Callback1() {
  Tween::Play(Tween::FadeTo(fadeImage, 0.f, 1.f).SetDelay(0.2f)).OnComplete([this] { Callback2(); });
}

void SplashTween::Callback2() { FadeTo("TOP"); }

}  // namespace kelbo
