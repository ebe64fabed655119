#include "story/StoryAnim.h"

#include "engine/ClassState.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "story/TextController.h"

namespace kelbo {

KELBO_CLASS_STATE(StoryAnim);

void StoryAnim::Configure(const LayoutValues&) {
  DeclareRef(UiBottom, "UiBottom");
  DeclareRef(HeadInfo, "HeadInfo");
  DeclareRef(mesWindow, "mesWindow");
}

// The flag is class-wide and outlives the object: an overlay closed in the middle of a hop would
// otherwise leave taps shut for the next one.
void StoryAnim::Awake() { TapActive = true; }

void StoryAnim::Start() {
  // Must come first: the opening picture needs StoryCharImg, and the window opens at the home
  // position read here.
  TakeStage();
  StartDialogue(textController, currentScene, "StoryAnim: no TextController");
}

void StoryAnim::SetCharImg(const std::string& charId) { ShowCharImage("Images/kelbo/char", charId); }

void StoryAnim::SetHead(const std::string& isHideHead) {
  const Color c = isHideHead == "1" ? Color::Black() : Color::White();
  if (GameObject* h = HeadInfo.get()) h->SetColor(c);
  if (GameObject* b = UiBottom.get()) {
    b->SetColor(c);
    // The hint stays readable on the bar: light on the darkened bar, dark
    // text on the light one.
    if (GameObject* hint = b->FindInSubtree("TextTapHint"); hint && hint->label) {
      hint->label->color = isHideHead == "1" ? Color::White() : ParseColor("#4A2F25");
      Redraw::Mark();
    }
  }
}

void StoryAnim::setCharAnim(const std::string& animId) {
  if (animId == "leftIn") LeftIn();
  else if (animId == "rightIn") RightIn();
  else if (animId == "jump") ActiveJump();
  else if (animId == "zoom") ActiveZoom();
  else if (animId == "shake") ActiveShake();
  // "bgTopup", empty and anything else: no staging.
}

void StoryAnim::EndStoryAnim() { RunCallback(CallbackF); }

void StoryAnim::EndAnimCanTap() { TapActive = true; }
void StoryAnim::EndActiveJump() { TapActive = true; }

// The story's hop, swell and shake hold the dialogue until they end; its hop
// also makes the character opaque first.
void StoryAnim::ActiveJump() {
  TapActive = false;
  JumpTimeline(/*opaqueFirst=*/true).OnComplete([this] { EndActiveJump(); });
}

void StoryAnim::ActiveZoom() {
  TapActive = false;
  ZoomTimeline().OnComplete([this] { EndAnimCanTap(); });
}

void StoryAnim::ActiveShake() {
  TapActive = false;
  ShakeTimeline().OnComplete([this] { EndAnimCanTap(); });
}

void StoryAnim::ResetForTests() { ClassState::Reset("StoryAnim"); }

KELBO_BEHAVIOUR(StoryAnim);

}  // namespace kelbo
