#include "story/StoryDirector.h"

#include "anim/Motion.h"
#include "engine/Tween.h"

namespace kelbo {

void StoryDirector::TakeStage() {
  GameObject* self = gameObject();
  CentarX = self->Position().x;
  CentarY = self->Position().y;
  if (GameObject* w = mesWindow.get()) {
    WindowX = w->Position().x;
    WindowY = w->Position().y;
  }
  charObj = self;
  if (!self->sprite) self->sprite.emplace();
  // Points into self->sprite, so that sprite must not be reset while the director is in use.
  StoryCharImg = &*self->sprite;
}

void StoryDirector::ShowCharImage(const std::string& folderPrefix, const std::string& charId) {
  if (!StoryCharImg) return;
  if (charId.empty()) StoryCharImg->image.clear();
  else StoryCharImg->SetImage(folderPrefix + charId);
}

void StoryDirector::ShowMesWindow() {
  GameObject* w = mesWindow.get();
  if (!w) return;
  // Opening shown at once, so the frame that opens the overlay does not flash
  // the window in its open state. With fewer motions it only fades in.
  Tween::Sequence(gameObject())
      .ApplyOpeningNow()
      .Append(Tween::ScaleYTo(w, Motion::Swell(0.75f) * BaseWindowScale, 0.f))
      .Join(Tween::FadeTo(w, 0.f, 0.f))
      .Append(Tween::MoveTo(w, {WindowX, WindowY}, 0.f))
      .Append(Tween::ScaleYTo(w, BaseWindowScale, 0.5f).SetEase(Ease::InOutQuint))
      .Join(Tween::FadeTo(w, 1.f, 0.5f));
}

void StoryDirector::HideMesWindow() {
  GameObject* w = mesWindow.get();
  if (!w) return;
  // The move to OutViewX is appended after the 0.1 s fade, so the window is not seen jumping away.
  // ShowMesWindow brings it home again.
  Tween::Sequence(gameObject())
      .Append(Tween::ScaleYTo(w, 0.75f * BaseWindowScale, 0.f))
      .Join(Tween::FadeTo(w, 0.f, 0.1f))
      .Append(Tween::MoveTo(w, {static_cast<float>(OutViewX), WindowY}, 0.f));
}

void StoryDirector::FadeOut() {
  GameObject* c = gameObject();
  // A slide still running would carry the character off the centre again.
  if (auto slide = slide_.lock()) slide->Kill();
  Tween::Sequence(c)
      .Append(Tween::MoveTo(c, {CentarX, CentarY}, 0.f))
      .Append(Tween::FadeTo(c, 0.f, 0.1f).SetEase(Ease::InOutQuint))
      .OnComplete([this] { EndStoryAnim(); });
}

// Both timelines run side by side and take 0.1 s each.
void StoryDirector::EndMes() {
  HideMesWindow();
  FadeOut();
}

void StoryDirector::SlideIn(float fromX) {
  GameObject* c = gameObject();
  // As for the window: start the slide in this frame already, invisible.
  // A slide started over another one replaces it.
  if (auto previous = slide_.lock()) previous->Kill();
  slide_ = Tween::Sequence(c)
               .ApplyOpeningNow()
               .Append(Tween::ScaleTo(c, Both(BaseCharScale), 0.f))
               .Append(Tween::FadeTo(c, 0.f, 0.f))
               .Append(Tween::MoveTo(c, {fromX, CentarY}, 0.f))
               .Join(Tween::FadeTo(c, 1.f, 0.2f))
               .Join(Tween::MoveTo(c, {CentarX, CentarY}, 1.f).SetEase(Ease::OutCubic))
               .Handle();
}

void StoryDirector::LeftIn() { SlideIn(static_cast<float>(LeftX)); }
void StoryDirector::RightIn() { SlideIn(static_cast<float>(RightX)); }

Timeline& StoryDirector::JumpTimeline(bool opaqueFirst) {
  GameObject* c = gameObject();
  Timeline& t = Tween::Sequence(c);
  if (opaqueFirst) t.Append(Tween::FadeTo(c, 1.f, 0.f));
  // With fewer motions the hop is a held pose of the same length.
  return t.Append(Tween::MoveYTo(c, Motion::Travel(CentarY + 20.f, CentarY), 0.2f))
      .Append(Tween::MoveYTo(c, CentarY, 0.2f).SetEase(Ease::OutCubic));
}

Timeline& StoryDirector::ZoomTimeline() {
  GameObject* c = gameObject();
  return Tween::Sequence(c)
      .Append(Tween::ScaleTo(c, Both(Motion::Swell(1.4f) * BaseCharScale), 0.4f))
      .Join(Tween::MoveYTo(c, Motion::Travel(CentarY - 10.f, CentarY), 0.4f))
      .Append(Tween::MoveYTo(c, Motion::Travel(CentarY - 10.f, CentarY), 0.4f))
      .Append(Tween::ScaleTo(c, Both(BaseCharScale), 0.4f))
      .Join(Tween::MoveYTo(c, CentarY, 0.4f))
      .SetEase(Ease::OutCubic);
}

Timeline& StoryDirector::ShakeTimeline() {
  GameObject* c = gameObject();
  return Tween::Sequence(c).Append(Tween::Shake(c, 0.6f, Motion::Shake(24.f), 10.f, 0.f));
}

}  // namespace kelbo
