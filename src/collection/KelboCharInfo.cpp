/*
 * Shows one character with its ten hand pictures and plays the hand effects when a button reports
 * a tap. Configure declares the scene objects by name, Awake fetches the hand scripts, and Start
 * hides the extra hands and shows the character chosen on the list. The current id, tap counts and
 * thresholds are kept in KelboInfoMgr's class-wide state; its Awake must have set MaxCharNum
 * before Start here, since ids are wrapped by it.
 */
#include "collection/KelboCharInfo.h"

#include <stdexcept>

#include "collection/KelboInfoMgr.h"
#include "core/App.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "engine/Scene.h"
#include "raising/HandTap.h"
#include "raising/TweenAnimZoomHand.h"
#include "raising/Word.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboCharInfo);

namespace {

TweenAnimZoomHand* HandScript(GameObject& hand) {
  auto* s = hand.Get<TweenAnimZoomHand>();
  if (!s) throw std::runtime_error("KelboCharInfo: no TweenAnimZoomHand on " + hand.name());
  return s;
}

// Left and right alternate: 0 gives HandL1, 1 gives HandR1, 9 gives HandR5. The tables in
// Configure and Awake must keep this order, or pictures and scripts land on the wrong hands.
std::string HandName(int i) { return std::string("Hand") + (i % 2 == 0 ? "L" : "R") + std::to_string(i / 2 + 1); }

// Tap counts from which hands 2 to 5 are used, read afresh at each tap from KelboInfoMgr's
// changeable state.
std::array<int, 4> Thresholds() {
  return {KelboInfoMgr::UseHand2Count, KelboInfoMgr::UseHand3Count, KelboInfoMgr::UseHand4Count,
          KelboInfoMgr::UseHand5Count};
}

// An empty reference is passed over; an object without a sprite is given one first.
void SetPicture(const ObjectRef& o, const std::string& path) {
  GameObject* g = o.get();
  if (!g) return;
  if (!g->sprite) g->sprite.emplace();
  g->sprite->SetImage(path);
}

}  // namespace

void KelboCharInfo::Configure(const LayoutValues&) {
  DeclareRef(manager_, "GameObjectMgr");
  ObjectRef* slots[10] = {&HandImgL1, &HandImgR1, &HandImgL2, &HandImgR2, &HandImgL3,
                          &HandImgR3, &HandImgL4, &HandImgR4, &HandImgL5, &HandImgR5};
  // From index 2 on these name the same objects as slots: one reference is for the picture, the
  // other for showing and hiding the hand. The first pair has no entry because it is not hidden in
  // Start.
  ObjectRef* extras[10] = {nullptr, nullptr, &HandL2, &HandR2, &HandL3, &HandR3, &HandL4, &HandR4, &HandL5, &HandR5};
  for (int i = 0; i < 10; ++i) {
    DeclareRef(*slots[i], HandName(i));
    if (extras[i]) DeclareRef(*extras[i], HandName(i));
  }
  DeclareRef(particleL1, "Eff_Hand_L1");
  DeclareRef(particleR1, "Eff_Hand_R1");
  DeclareRef(particleL2, "Eff_Hand_L2");
  DeclareRef(particleR2, "Eff_Hand_R2");
  DeclareRef(KelboCharObj, "KelboChar");
  DeclareRef(textGetNum_, "TextCharGetNum");
}

void KelboCharInfo::Awake() {
  KelboMgrScr = manager_.get();
  TweenAnimZoomHand** scripts[10] = {&ScriptL1, &ScriptR1, &ScriptL2, &ScriptR2, &ScriptL3,
                                     &ScriptR3, &ScriptL4, &ScriptR4, &ScriptL5, &ScriptR5};
  ObjectRef* slots[10] = {&HandImgL1, &HandImgR1, &HandImgL2, &HandImgR2, &HandImgL3,
                          &HandImgR3, &HandImgL4, &HandImgR4, &HandImgL5, &HandImgR5};
  // A hand without its script stops the screen here with an exception naming the hand, so the taps
  // can pass these pointers on unchecked.
  for (int i = 0; i < 10; ++i) *scripts[i] = HandScript(**slots[i]);
}

void KelboCharInfo::Start() {
  for (ObjectRef* h : {&HandL2, &HandL3, &HandL4, &HandL5, &HandR2, &HandR3, &HandR4, &HandR5})
    if (GameObject* g = h->get()) g->SetActive(false);
  KelboCharImg = KelboCharObj;
  ShowChar(KelboInfoMgr::CharId);
}

// ChangeChar may wrap the number, so the level and found count are looked up by the CurrentCharId
// it stored, not by the argument.
void KelboCharInfo::ShowChar(int charId) {
  ChangeChar(charId);
  const int id = KelboInfoMgr::CurrentCharId;
  effNum = Word::charEffList.at(id);
  textGetNum_->SetText("発見数：" + std::to_string(App::GetCharCnt(id)));
}

// Tries at most MaxCharNum ids, the last being the starting one, so the loop ends even if nothing
// else is found. With 18 characters, +1 from 18 gives 19, which wraps to 1; -1 from 1 gives 0,
// which wraps to 18.
void KelboCharInfo::StepSeen(int direction) {
  const int max = KelboInfoMgr::MaxCharNum;
  int id = KelboInfoMgr::CurrentCharId;
  for (int i = 0; i < max; ++i) {
    id = id + direction;
    if (id <= 0) id = max;
    else if (id > max) id = 1;
    if (App::CheckBookOpenType(id) == 1) {
      ShowChar(id);
      return;
    }
  }
  // Nothing else found: the character shown stays.
}

// Wraps to the far end, not by remainder: with 18 characters both 0 and -3 give 18, and both 19
// and 25 give 1.
void KelboCharInfo::ChangeChar(int charId) {
  if (charId <= 0) charId = KelboInfoMgr::MaxCharNum;
  else if (charId > KelboInfoMgr::MaxCharNum) charId = 1;
  KelboInfoMgr::CurrentCharId = charId;
  charSprite = "Images/kelbo/char" + std::to_string(charId);
  SetPicture(KelboCharImg, charSprite);
  SetHandImg(charId);
}

void KelboCharInfo::SetHandImg(int charId) {
  const std::string hand = "Images/kelbo/hand" + std::to_string(charId);
  for (ObjectRef* s : {&HandImgR1, &HandImgR2, &HandImgR3, &HandImgR4, &HandImgR5, &HandImgL1, &HandImgL2,
                       &HandImgL3, &HandImgL4, &HandImgL5})
    SetPicture(*s, hand);
}

// Hand L1 has a script but no entry among the extra hands. Which hands play is settled in
// PlayHandTap from the character's level, the running combo count and the thresholds.
void KelboCharInfo::KelboAnimL() {
  KelboInfoMgr::TapCountL += 1;
  PlayHandTap({{ScriptL1, ScriptL2, ScriptL3, ScriptL4, ScriptL5},
               {HandL2.get(), HandL3.get(), HandL4.get(), HandL5.get()},
               particleL1.get(),
               particleL2.get(),
               {DELAY_L[0], DELAY_L[1], DELAY_L[2], DELAY_L[3]}},
              effNum, KelboInfoMgr::TappingCountL, Thresholds(), "information screen");
}

void KelboCharInfo::KelboAnimR() {
  KelboInfoMgr::TapCountR += 1;
  PlayHandTap({{ScriptR1, ScriptR2, ScriptR3, ScriptR4, ScriptR5},
               {HandR2.get(), HandR3.get(), HandR4.get(), HandR5.get()},
               particleR1.get(),
               particleR2.get(),
               {DELAY_R[0], DELAY_R[1], DELAY_R[2], DELAY_R[3]}},
              effNum, KelboInfoMgr::TappingCountR, Thresholds(), "information screen");
}

}  // namespace kelbo
