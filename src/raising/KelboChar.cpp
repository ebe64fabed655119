/*
 * Shows the creature and its ten hands, plays the tap effects and runs the timed picture changes
 * of an evolution. Tap and character counters live in KelboMgr's shared fields, so this view and
 * the manager must be called in step: the buttons raise the combo, the view counts the tap, then
 * the manager saves it. During an evolution the manager starts PlayEvoAnim and gets control back
 * through EndEvoAnim.
 */
#include "raising/KelboChar.h"

#include <stdexcept>

#include "anim/Motion.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "engine/Tween.h"
#include "raising/KelboMgr.h"
#include "raising/KelboUpdataTextCountAnim.h"
#include "raising/KelboUpdataTextCountAnimL.h"
#include "raising/KelboUpdataTextCountAnimR.h"
#include "raising/TweenAnimZoomHand.h"
#include "raising/Word.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboChar);

namespace {
// Waits of the extra hands 2..5 after a tap. The sides differ, so a combo on
// both hands does not pop in lockstep.
constexpr std::array<float, 4> kLeftDelays{0.05f, 0.1f, 0.2f, 0.15f};
constexpr std::array<float, 4> kRightDelays{0.1f, 0.2f, 0.15f, 0.05f};
std::array<int, 4> Thresholds() {
  return {KelboMgr::UseHand2Count, KelboMgr::UseHand3Count, KelboMgr::UseHand4Count, KelboMgr::UseHand5Count};
}

// Throws while the screen is being created and names the hand, so a layout gap shows up before the
// first tap. The stored script pointers are then used without null checks.
TweenAnimZoomHand* HandScript(GameObject& hand) {
  auto* s = hand.Get<TweenAnimZoomHand>();
  if (!s) throw std::runtime_error("raising screen: " + hand.name() + " has no TweenAnimZoomHand");
  return s;
}

}  // namespace

void KelboChar::Configure(const LayoutValues&) {
  DeclareRef(manager_, "GameObjectMgr");
  for (int i = 0; i < 5; ++i) {
    DeclareRef(HandL[i], "HandL" + std::to_string(i + 1));
    DeclareRef(HandR[i], "HandR" + std::to_string(i + 1));
  }
  DeclareRef(particleL1, "Eff_Hand_L1");
  DeclareRef(particleR1, "Eff_Hand_R1");
  DeclareRef(particleL2, "Eff_Hand_L2");
  DeclareRef(particleR2, "Eff_Hand_R2");
  DeclareRef(KelboCharObj, "KelboChar");
  DeclareRef(EvoNextObj, "KelboCharEvoNext");
}

void KelboChar::Awake() {
  KelboMgrScr = manager_.get();
  if (!KelboMgrScr) throw std::runtime_error("raising screen: no KelboMgr on GameObjectMgr");
  for (int i = 0; i < 5; ++i) {
    ScriptL[i] = HandScript(*HandL[i]);
    ScriptR[i] = HandScript(*HandR[i]);
  }
}

void KelboChar::Start() {
  // Hand 1 on each side stays visible; the extra hands wait for a combo.
  for (int i = 1; i < 5; ++i) HandL[i]->SetActive(false);
  for (int i = 1; i < 5; ++i) HandR[i]->SetActive(false);

  GameObject& body = *KelboCharObj;
  // The image slot must exist before the next line takes the address of its content.
  if (!body.sprite) body.sprite.emplace();
  KelboCharImg = &*body.sprite;

  EvoNextObj->SetActive(false);
  ChangeChar(KelboMgr::CharId);
  SetHandImg(KelboMgr::CharId);
  // Read once from the recorded character. ChangeChar leaves it alone, so switching the picture
  // does not change the level of the hand effects.
  effNum = Word::charEffList[KelboMgr::CharId];
}

// ---------------------------------------------------------------- taps

HandTapSide KelboChar::Side(std::array<ObjectRef, 5>& hands, std::array<TweenAnimZoomHand*, 5>& scripts,
                              ObjectRef& burst1, ObjectRef& burst2, const std::array<float, 4>& delays) {
  // Hand 1 is passed only as a script; the objects in the second list are hands 2 to 5.
  return {scripts, {hands[1].get(), hands[2].get(), hands[3].get(), hands[4].get()}, burst1.get(), burst2.get(), delays};
}

void KelboChar::KelboAnimL() {
  // Counts the taps since KelboMgr::Awake set the field to 0. The combo count is not touched here;
  // the caller has already raised it.
  KelboMgr::TapCountL = SaturatingAdd(KelboMgr::TapCountL, 1);
  PlayHandTap(Side(HandL, ScriptL, particleL1, particleL2, kLeftDelays), effNum, KelboMgr::TappingCountL, Thresholds(),
              "raising screen");
  // The counter scripts are optional and skipped when absent. The middle one gets the sum of both
  // sides: 12 left and 8 right taps give 20.
  if (auto* a = KelboMgr::TextCountNumScrL.get()) a->UpdateTapCount(KelboMgr::TapCountL);
  if (auto* a = KelboMgr::TextCountNumScr.get()) a->UpdateTapCount(SaturatingAdd(KelboMgr::TapCountL, KelboMgr::TapCountR));
}

void KelboChar::KelboAnimR() {
  KelboMgr::TapCountR = SaturatingAdd(KelboMgr::TapCountR, 1);
  PlayHandTap(Side(HandR, ScriptR, particleR1, particleR2, kRightDelays), effNum, KelboMgr::TappingCountR, Thresholds(),
              "raising screen");
  if (auto* a = KelboMgr::TextCountNumScrR.get()) a->UpdateTapCount(KelboMgr::TapCountR);
  if (auto* a = KelboMgr::TextCountNumScr.get()) a->UpdateTapCount(SaturatingAdd(KelboMgr::TapCountL, KelboMgr::TapCountR));
}

// ---------------------------------------------------------------- pictures

void KelboChar::ChangeChar(int _charId) {
  // Ids form a ring: 0 or less becomes MaxCharNum, and anything above MaxCharNum becomes 1.
  int c = _charId;
  if (c <= 0)
    c = KelboMgr::MaxCharNum;
  else if (c > KelboMgr::MaxCharNum)
    c = 1;
  // KelboMgr looks up food preferences and the evolution's starting character by this id, so it
  // must match the picture shown.
  KelboMgr::CurrentCharId = c;
  KelboMgr::SetImagePath(*KelboCharObj, BodyImage(c));
  SetHandImg(c);
}

void KelboChar::SetHandImg(int _charId) {
  const std::string img = HandImage(_charId);
  for (int i = 0; i < 5; ++i) KelboMgr::SetImagePath(*HandR[i], img);
  for (int i = 0; i < 5; ++i) KelboMgr::SetImagePath(*HandL[i], img);
}

// Changes pictures only. CurrentCharId keeps the old character during the flicker, and the extra
// hands keep their old image.
void KelboChar::ChangeCharEvo(int _charId) {
  charSprite = BodyImage(_charId);
  KelboMgr::SetImagePath(*KelboCharObj, charSprite);
  const std::string hand = HandImage(_charId);
  KelboMgr::SetImagePath(*HandR[0], hand);
  KelboMgr::SetImagePath(*HandL[0], hand);
}

// ---------------------------------------------------------------- evolution

void KelboChar::PlayEvoAnim(int _beforCharId, int _afterCharId) {
  // Kept in members because the delayed steps read the ids when they fire, not when they are
  // booked.
  beforCharId = _beforCharId;
  afterCharId = _afterCharId;
  if (Motion::Reduced()) {
    // No flicker: the new look fades in over the old once; the evolution
    // still ends at 2.8 s.
    Invoke("CrossFadeEvo", 1.0f, [this] { CrossFadeEvo(); });
    // The fade is over at about 1.3 s and has already set these pictures; setting them again makes
    // the final look independent of the tween finishing.
    Invoke("SetAfterChar", 2.5f, [this] { SetAfterChar(); });
    Invoke("EndEvoAnim", 2.8f, [this] { EndEvoAnim(); });
    return;
  }
  // The new look shows from 0.5 to 1.0 s, 1.2 to 1.3 s, 1.4 to 1.8 s and from 2.5 s on, the old
  // one in between. The last change must be to the new character, since the screen is left after
  // EndEvoAnim.
  Invoke("SetAfterChar", 0.5f, [this] { SetAfterChar(); });
  Invoke("SetBeforChar", 1.0f, [this] { SetBeforChar(); });
  Invoke("SetAfterChar", 1.2f, [this] { SetAfterChar(); });
  Invoke("SetBeforChar", 1.3f, [this] { SetBeforChar(); });
  Invoke("SetAfterChar", 1.4f, [this] { SetAfterChar(); });
  Invoke("SetBeforChar", 1.8f, [this] { SetBeforChar(); });
  Invoke("SetAfterChar", 2.5f, [this] { SetAfterChar(); });
  Invoke("EndEvoAnim", 2.8f, [this] { EndEvoAnim(); });
}

void KelboChar::SetAfterChar() { ChangeCharEvo(afterCharId); }
void KelboChar::SetBeforChar() { ChangeCharEvo(beforCharId); }

void KelboChar::CrossFadeEvo() {
  GameObject& next = *EvoNextObj;
  KelboMgr::SetImagePath(next, BodyImage(afterCharId));
  // Made transparent before it is activated, so the new body cannot flash up at full strength.
  next.SetAlpha(0.f);
  next.SetActive(true);
  // The old body stays opaque beneath, so nothing shows through midway.
  Tween::Sequence(gameObject()).Append(Tween::FadeTo(&next, 1.f, 0.3f)).OnComplete([this] {
    // The body takes the new picture before the overlay is hidden; the other way round would
    // uncover the old character.
    SetAfterChar();
    if (GameObject* n = EvoNextObj.get()) n->SetActive(false);
  });
}

// Passes control back to the manager, which reopens the button gate that its EvoAnim closed and
// leaves the scene.
void KelboChar::EndEvoAnim() {
  if (!KelboMgrScr) throw std::runtime_error("raising screen: no KelboMgr");
  KelboMgrScr->EndEvoAnim();
}

void KelboChar::KelboHappayAnim() {
  ScriptR[0]->KelboAnimHappay();
  ScriptL[0]->KelboAnimHappay();
}

}  // namespace kelbo
