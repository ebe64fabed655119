#include "story/StoryAnim.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Tween.h"
#include "story/TextController.h"

namespace kelbo {

int StoryAnim::currentScene = 0;
std::function<void()> StoryAnim::CallbackF;
bool StoryAnim::TapActive = true;

namespace {
Vec2 Both(float s) { return {s, s}; }
}  // namespace

void StoryAnim::Awake() {
  TapActive = true;
  UiBottom = FindStoryObject(gameObject(), "UiBottom");
  HeadInfo = FindStoryObject(gameObject(), "HeadInfo");
  mesWindow = FindStoryObject(gameObject(), "mesWindow");
  for (auto [ref, name] : {std::pair{&UiBottom, "UiBottom"}, {&HeadInfo, "HeadInfo"}, {&mesWindow, "mesWindow"}})
    if (!*ref) Log::Error(std::string("story overlay: no object ") + name);
}

void StoryAnim::Start() {
  GameObject* self = gameObject();
  CentarX = self->Position().x;
  CentarY = self->Position().y;
  if (GameObject* w = mesWindow.get()) {
    WindowX = w->Position().x;
    WindowY = w->Position().y;
  }
  charObj = self;
  if (!self->sprite) self->sprite.emplace();
  StoryCharImg = &*self->sprite;
  textController = self->Get<TextController>();
  if (!textController) throw std::runtime_error("StoryAnim: no TextController on " + self->name());
  textController->init(currentScene);

  SetCharImg(textController->getFirstCharId());
  (void)textController->getFirstBgId();  // backgrounds have no effect
  textController->isStory = true;
  textController->SetNextLine(currentScene);
  ShowMesWindow();
}

void StoryAnim::SetCharImg(const std::string& charId) {
  if (!StoryCharImg) return;
  if (charId.empty()) StoryCharImg->image.clear();
  else StoryCharImg->SetImage("Images/kelbo/char" + charId);
}

void StoryAnim::SetHead(const std::string& isHideHead) {
  const Color c = isHideHead == "1" ? Color::Black() : Color::White();
  if (GameObject* h = HeadInfo.get()) h->SetColor(c);
  if (GameObject* b = UiBottom.get()) b->SetColor(c);
}

void StoryAnim::setCharAnim(const std::string& animId) {
  if (animId == "leftIn") LeftIn();
  else if (animId == "rightIn") RightIn();
  else if (animId == "jump") ActiveJump();
  else if (animId == "zoom") ActiveZoom();
  else if (animId == "shake") ActiveShake();
  // "bgTopup", empty and anything else: no staging.
}

void StoryAnim::ShowMesWindow() {
  GameObject* w = mesWindow.get();
  if (!w) return;
  Tween::Sequence(gameObject())
      .Append(Tween::ScaleYTo(w, 0.75f * BaseWindowScale, 0.f))
      .Join(Tween::FadeTo(w, 0.f, 0.f))
      .Append(Tween::MoveTo(w, {WindowX, WindowY}, 0.f))
      .Append(Tween::ScaleYTo(w, BaseWindowScale, 0.5f).SetEase(Ease::InOutQuint))
      .Join(Tween::FadeTo(w, 1.f, 0.5f));
}

void StoryAnim::HideMesWindow() {
  GameObject* w = mesWindow.get();
  if (!w) return;
  Tween::Sequence(gameObject())
      .Append(Tween::ScaleYTo(w, 0.75f * BaseWindowScale, 0.f))
      .Join(Tween::FadeTo(w, 0.f, 0.1f))
      .Append(Tween::MoveTo(w, {static_cast<float>(OutViewX), WindowY}, 0.f));
}

void StoryAnim::FadeOut() {
  GameObject* c = gameObject();
  Tween::Sequence(c)
      .Append(Tween::MoveTo(c, {CentarX, CentarY}, 0.f))
      .Append(Tween::FadeTo(c, 0.f, 0.1f).SetEase(Ease::InOutQuint))
      .OnComplete([this] { EndStoryAnim(); });
}

void StoryAnim::EndStoryAnim() {
  // A copy: the callback may start the next story, which sets a new CallbackF.
  std::function<void()> cb = CallbackF;
  if (cb) cb();
}

void StoryAnim::EndMes() {
  HideMesWindow();
  FadeOut();
}

void StoryAnim::EndAnimCanTap() { TapActive = true; }
void StoryAnim::EndActiveJump() { TapActive = true; }

void StoryAnim::SlideIn(float fromX) {
  GameObject* c = gameObject();
  Tween::Sequence(c)
      .Append(Tween::ScaleTo(c, Both(BaseCharScale), 0.f))
      .Append(Tween::FadeTo(c, 0.f, 0.f))
      .Append(Tween::MoveTo(c, {fromX, CentarY}, 0.f))
      .Join(Tween::FadeTo(c, 1.f, 0.2f))
      .Join(Tween::MoveTo(c, {CentarX, CentarY}, 1.f).SetEase(Ease::OutCubic));
}

void StoryAnim::LeftIn() { SlideIn(static_cast<float>(LeftX)); }
void StoryAnim::RightIn() { SlideIn(static_cast<float>(RightX)); }

void StoryAnim::ActiveJump() {
  TapActive = false;
  GameObject* c = gameObject();
  Tween::Sequence(c)
      .Append(Tween::FadeTo(c, 1.f, 0.f))
      .Append(Tween::MoveYTo(c, CentarY + 20.f, 0.2f))
      .Append(Tween::MoveYTo(c, CentarY, 0.2f).SetEase(Ease::OutCubic))
      .OnComplete([this] { EndActiveJump(); });
}

void StoryAnim::ActiveZoom() {
  TapActive = false;
  GameObject* c = gameObject();
  Tween::Sequence(c)
      .Append(Tween::ScaleTo(c, Both(1.4f * BaseCharScale), 0.4f))
      .Join(Tween::MoveYTo(c, CentarY - 10.f, 0.4f))
      .Append(Tween::MoveYTo(c, CentarY - 10.f, 0.4f))
      .Append(Tween::ScaleTo(c, Both(BaseCharScale), 0.4f))
      .Join(Tween::MoveYTo(c, CentarY, 0.4f))
      .SetEase(Ease::OutCubic)
      .OnComplete([this] { EndAnimCanTap(); });
}

void StoryAnim::ActiveShake() {
  TapActive = false;
  GameObject* c = gameObject();
  Tween::Sequence(c).Append(Tween::Shake(c, 0.6f, 24.f, 10.f, 0.f)).OnComplete([this] { EndAnimCanTap(); });
}

void StoryAnim::ResetForTests() {
  currentScene = 0;
  CallbackF = nullptr;
  TapActive = true;
}

KELBO_BEHAVIOUR(StoryAnim);

}  // namespace kelbo
