/*
 * Plays the staging of the monster story: the dialogue passes each line's picture id and staging
 * word, and the word picks a timeline on the character's object. Show, hide, out and upperShow
 * first shut the class-wide TapActive and leave it to an End method, run on completion, to open it
 * again; the other stagings do not shut it. The magic effect is chained in the same way, one End
 * method starting the next part. Start must have recorded the resting place before any staging
 * runs, since the timelines bring the character back there.
 */
#include "story/StoryAnimMonster.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "anim/Motion.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "story/TextControllerMonster.h"

namespace kelbo {

KELBO_CLASS_STATE(StoryAnimMonster);

namespace {

// Shows an effect object at a starting scale.
void ShowAt(GameObject* o, Vec2 scale) {
  // The scale is set before the object becomes active, so it does not appear at a size left by an
  // earlier run. Position and alpha are not touched here.
  o->SetScale(scale);
  o->SetActive(true);
}
}  // namespace

void StoryAnimMonster::Configure(const LayoutValues&) {
  std::pair<ObjectRef*, const char*> wanted[] = {
      {&mesWindow, "mesWindow"}, {&effUzu, "effUzu"},       {&effOut, "EffOut"},
      {&effOut2, "EffOut2"},     {&effSlash, "EffSlash"},   {&effMagic, "EffMagic"},
      {&effMagic2, "EffMagic2"}, {&effShow1, "EffShow1"},
  };
  for (auto& [ref, name] : wanted) DeclareRef(*ref, name);
}

// TapActive is shared by the whole class, so an overlay removed in mid-effect could otherwise
// leave it shut for the next one.
void StoryAnimMonster::Awake() { TapActive = true; }

void StoryAnimMonster::Start() {
  // Comes first: it stores the centre and the sprite that the timelines and SetCharImg use, so
  // both are there before the dialogue begins.
  TakeStage();
  for (ObjectRef* e : {&effUzu, &effOut, &effOut2, &effSlash, &effMagic, &effMagic2, &effShow1})
    if (GameObject* o = e->get()) o->SetActive(false);
  StartDialogue(textController, currentScene, "StoryAnimMonster: no TextControllerMonster");
}

void StoryAnimMonster::SetCharImg(const std::string& charId) { ShowCharImage("Images/enemy/mon", charId); }

// Words must match exactly; an empty or unknown one starts nothing and leaves TapActive as it was.
// After hide or out the monster stays at alpha 0, and jump, zoom, shake, slash and magic do not
// bring it back; show, upperShow and the two slides do.
void StoryAnimMonster::setCharAnim(const std::string& animId) {
  if (animId == "upperShow") ActiveUpperShow();
  else if (animId == "show") ActiveShow();
  else if (animId == "hide") ActiveHide();
  else if (animId == "out") ActiveOut();
  else if (animId == "slash") ActiveSlash();
  else if (animId == "magic") ActiveMagic();
  else if (animId == "leftIn") LeftIn();
  else if (animId == "rightIn") RightIn();
  else if (animId == "jump") ActiveJump();
  else if (animId == "zoom") ActiveZoom();
  else if (animId == "shake") ActiveShake();
}

void StoryAnimMonster::EndStoryAnim() { RunCallback(CallbackF); }

// ---------------------------------------------------------------- plain staging

// The monster's hop, swell and shake leave the taps open, and its hop has no
// alpha step.
void StoryAnimMonster::ActiveJump() { JumpTimeline(/*opaqueFirst=*/false); }
void StoryAnimMonster::ActiveZoom() { ZoomTimeline(); }
void StoryAnimMonster::ActiveShake() { ShakeTimeline(); }

// ---------------------------------------------------------------- effects

void StoryAnimMonster::ActiveUpperShow() {
  // The joined steps start with the 0 s fade, so the monster shrinks for 0.4 s while it drops for
  // 0.5 s, and the taps open again after 0.5 s.
  TapActive = false;
  GameObject* c = gameObject();
  // Drawn high and large from this frame on; with fewer motions it simply
  // appears in its place, for the drop's time.
  Tween::Sequence(c)
      .ApplyOpeningNow()
      .Append(Tween::ScaleTo(c, Both(Motion::Swell(1.6f) * BaseCharScale), 0.f))
      .Append(Tween::MoveTo(c, {CentarX, Motion::Travel(static_cast<float>(UpperY), CentarY)}, 0.f))
      .Append(Tween::FadeTo(c, 1.f, 0.f))
      .Join(Tween::ScaleTo(c, Both(BaseCharScale), 0.4f))
      .Join(Tween::MoveTo(c, {CentarX, CentarY}, 0.5f).SetEase(Ease::OutCubic))
      .SetEase(Ease::OutCubic)
      .OnComplete([this] { EndUpperShow(); });
  // Runs beside the sequence, so the burst begins 0.1 s into the 0.5 s drop.
  Invoke("EndEffShow1", 0.1f, [this] { EndEffShow1(); });
}

// The window shakes once the monster has landed, with the taps already open.
void StoryAnimMonster::EndUpperShow() {
  TapActive = true;
  if (GameObject* w = mesWindow.get())
    Tween::Sequence(gameObject()).Append(Tween::Shake(w, 0.6f, Motion::Shake(24.f), 10.f, 0.f));
}

void StoryAnimMonster::EndEffShow1() {
  GameObject* c = gameObject();
  if (GameObject* e = effShow1.get()) {
    // Opaque at its start size from this frame on (the 0 s steps land next frame).
    ShowAt(e, Both(0.8f));
    // Left at alpha 0 afterwards, not hidden.
    if (Motion::Reduced()) {
      // No burst: a soft glow in and out at its start size, in the same time.
      e->SetAlpha(0.f);
      Tween::Sequence(c)
          .Append(Tween::ScaleTo(e, Both(0.8f), 0.f))
          .Append(Tween::FadeTo(e, 0.6f, 0.25f))
          .Append(Tween::FadeTo(e, 0.f, 0.25f));
    } else {
      e->SetAlpha(1.f);
      Tween::Sequence(c)
          .Append(Tween::FadeTo(e, 1.f, 0.f))
          .Append(Tween::ScaleTo(e, Both(0.8f), 0.f))
          .Append(Tween::ScaleTo(e, {2.6f, 2.4f}, 0.3f))
          .Append(Tween::FadeTo(e, 0.f, 0.2f))
          .SetEase(Ease::OutCubic);
    }
  }
  // A small shake riding on the drop that still runs.
  Tween::Sequence(c).Append(Tween::Shake(c, 0.6f, Motion::Shake(4.f), 10.f, 0.f).SetRelative());
}

// Grows, holds and closes the swirl in 0.4 + 0.8 + 0.4 + 0.1 = 1.7 s, then calls onEnd, which must
// not be null. The step from 1.8 to 1.8 is the hold. With fewer motions lastScale has no effect.
void StoryAnimMonster::UzuTimeline(float lastScale, void (StoryAnimMonster::*onEnd)()) {
  GameObject* u = effUzu.get();
  if (!u) {
    (this->*onEnd)();  // without the effect the taps must not stay shut
    return;
  }
  // With fewer motions the swirl holds its full size for the same time.
  auto size = [](float s) { return Both(Motion::Reduced() ? 1.8f : s); };
  ShowAt(u, size(0.2f));
  Tween::Sequence(gameObject())
      .Append(Tween::MoveTo(u, {CentarX, CentarY}, 0.f))
      .Append(Tween::ScaleTo(u, size(1.2f), 0.4f))
      .Append(Tween::ScaleTo(u, size(1.8f), 0.8f))
      .Append(Tween::ScaleTo(u, size(1.8f), 0.4f))
      .Append(Tween::ScaleTo(u, size(lastScale), 0.1f))
      .SetEase(Ease::OutCubic)
      .OnComplete([this, onEnd] { (this->*onEnd)(); });
}

void StoryAnimMonster::ActiveShow() {
  // Must come before UzuTimeline, which calls EndActiveShow at once when there is no swirl object;
  // in the other order the taps would stay shut.
  TapActive = false;
  UzuTimeline(0.2f, &StoryAnimMonster::EndActiveShow);
  // The 1.1 s fade from 0 to 0 is a wait: the monster appears between 1.1 s and 1.6 s, just before
  // the swirl ends at 1.7 s.
  GameObject* c = gameObject();
  // Hidden from this frame on, until it comes out of the swirl.
  Tween::Sequence(c)
      .ApplyOpeningNow()
      .Append(Tween::MoveTo(c, {CentarX, CentarY}, 0.f))
      .Append(Tween::ScaleTo(c, Both(Motion::Reduced() ? BaseCharScale : 0.5f), 0.f))
      .Join(Tween::FadeTo(c, 0.f, 0.f))
      .Append(Tween::FadeTo(c, 0.f, 1.1f))
      .Append(Tween::ScaleTo(c, Both(BaseCharScale), 0.5f))
      .Join(Tween::FadeTo(c, 1.f, 0.5f).SetEase(Ease::InOutQuint))
      .SetEase(Ease::OutCubic);
}

void StoryAnimMonster::EndActiveShow() {
  TapActive = true;
  if (GameObject* u = effUzu.get()) u->SetActive(false);
}

void StoryAnimMonster::ActiveHide() {
  TapActive = false;
  UzuTimeline(0.01f, &StoryAnimMonster::EndActiveHide);
  GameObject* c = gameObject();
  // The move from centre to centre is a 1.2 s wait, until the swirl has grown to 1.8. The monster
  // then fades for 0.5 s, so both end at 1.7 s.
  Tween::Sequence(c)
      .Append(Tween::MoveTo(c, {CentarX, CentarY}, 0.f))
      .Append(Tween::MoveTo(c, {CentarX, CentarY}, 1.2f))
      .Append(Tween::ScaleTo(c, Both(Motion::Reduced() ? BaseCharScale : 0.5f), 0.5f))
      .Join(Tween::FadeTo(c, 0.f, 0.5f).SetEase(Ease::InOutQuint))
      .SetEase(Ease::OutCubic);
}

void StoryAnimMonster::EndActiveHide() {
  TapActive = true;
  if (GameObject* u = effUzu.get()) u->SetActive(false);
}

void StoryAnimMonster::ActiveOut() {
  TapActive = false;
  GameObject* c = gameObject();
  // The fade is over after 1 s, but the shake runs for 1.4 s and decides when the taps open.
  Tween::Sequence(c)
      .Append(Tween::MoveTo(c, {CentarX, CentarY}, 0.f))
      .Append(Tween::Shake(c, 1.4f, Motion::Shake(24.f), 10.f, 0.f))
      .Join(Tween::FadeTo(c, 0.f, 1.f).SetEase(Ease::InOutQuint))
      .OnComplete([this] { EndActiveOut(); });
}

// Shared end of out and slash: out needs the taps opened, slash needs effOut hidden.
void StoryAnimMonster::EndActiveOut() {
  TapActive = true;
  if (GameObject* o = effOut.get()) o->SetActive(false);
}

// The cut, the flash and the monster's shake are separate sequences that start together, so a
// missing effect object does not stop the others.
void StoryAnimMonster::ActiveSlash() {
  GameObject* c = gameObject();
  if (GameObject* s = effSlash.get()) {
    // Fixed stage points: the cut crosses the whole stage, not the monster.
    ShowAt(s, {2.38f, 1.74f});
    Tween::Sequence(c)
        .Append(Tween::MoveTo(s, {612.f, 826.f}, 0.f))
        .Append(Tween::MoveTo(s, {-130.f, 238.f}, 0.5f));
  }
  if (GameObject* o = effOut.get()) {
    ShowAt(o, {2.38f, 1.74f});
    // The fade to 1 matters from the second slash on, as the first leaves effOut at alpha 0. The
    // closing 0.8 s fade outlasts the 0.1 s scaling it is joined to, so the flash takes 0.6 + 0.8
    // = 1.4 s.
    Tween::Sequence(c)
        .Append(Tween::MoveTo(o, {CentarX, CentarY}, 0.f))
        .Join(Tween::FadeTo(o, 1.f, 0.f))
        .Append(Tween::ScaleTo(o, Motion::Reduced() ? Vec2{2.38f, 1.74f} : Both(1.8f), 0.6f))
        .Append(Tween::ScaleTo(o, Motion::Reduced() ? Vec2{2.38f, 1.74f} : Both(2.0f), 0.1f))
        .Join(Tween::FadeTo(o, 0.f, 0.8f))
        .SetEase(Ease::OutCubic)
        .OnComplete([this] { EndActiveOut(); });
  } else {
    // Without the flash, EndActiveOut still comes after the same 1.4 s.
    Tween::Sequence(c).SetDelay(1.4f).OnComplete([this] { EndActiveOut(); });
  }
  Tween::Sequence(c).Append(Tween::Shake(c, 0.6f, Motion::Shake(24.f), 10.f, 0.f));
}

void StoryAnimMonster::ActiveMagic() {
  GameObject* m = effMagic.get();
  // The second burst and the shake hang on this sequence's completion, so without effMagic no part
  // of the magic plays.
  if (!m) return;
  ShowAt(m, Both(Motion::Reduced() ? 3.f : 5.f));  // fewer motions: appears at its size
  // The joined fade to 1 undoes the alpha 0 that EndMagic1 leaves behind.
  Tween::Sequence(gameObject())
      .Append(Tween::ScaleTo(m, Both(3.f), 0.3f))
      .Join(Tween::FadeTo(m, 1.f, 0.f))
      .SetEase(Ease::OutCubic)
      .OnComplete([this] { EndMagic1(); });
}

// The first burst fades for 0.5 s while the second grows for 0.6 s and then fades for 0.5 s, so
// EndMagic2 hides both after 1.1 s. Without effMagic2 that call is not made, and effMagic stays
// active at alpha 0.
void StoryAnimMonster::EndMagic1() {
  GameObject* c = gameObject();
  if (GameObject* m = effMagic.get()) Tween::Sequence(c).Append(Tween::FadeTo(m, 0.f, 0.5f));
  if (GameObject* m2 = effMagic2.get()) {
    ShowAt(m2, Both(Motion::Reduced() ? 3.f : 1.f));
    Tween::Sequence(c)
        .Append(Tween::ScaleTo(m2, Both(3.f), 0.6f))
        .Join(Tween::FadeTo(m2, 1.f, 0.f))
        .Append(Tween::FadeTo(m2, 0.f, 0.5f))
        .SetEase(Ease::OutCubic)
        .OnComplete([this] { EndMagic2(); });
  }
  Tween::Sequence(c).Append(Tween::Shake(c, 0.6f, Motion::Shake(24.f), 10.f, 0.f));
}

void StoryAnimMonster::EndMagic2() {
  if (GameObject* m = effMagic.get()) m->SetActive(false);
  if (GameObject* m2 = effMagic2.get()) m2->SetActive(false);
}

KELBO_BEHAVIOUR(StoryAnimMonster);

}  // namespace kelbo
