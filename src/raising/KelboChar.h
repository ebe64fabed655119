#pragma once
// The creature view: body and hand pictures, the tap effects of each side, and
// the flicker between the old and the new character during an evolution (with
// fewer motions, one soft cross-fade from the old to the new).
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "raising/HandTap.h"

namespace kelbo {

class KelboMgr;
class TweenAnimZoomHand;

class KelboChar : public Behaviour {
 public:
  KelboMgr* KelboMgrScr = nullptr;
  BehaviourRef<KelboMgr> manager_;
  ObjectRef KelboCharObj;
  Sprite* KelboCharImg = nullptr;  // the body's image slot
  std::string charSprite;          // body image shown by the evolution flicker

  int effNum = 1;

  // Index 0 is hand 1 (the creature's own), 1..4 the extra hands 2..5.
  std::array<ObjectRef, 5> HandL;
  std::array<ObjectRef, 5> HandR;
  std::array<TweenAnimZoomHand*, 5> ScriptL{};
  std::array<TweenAnimZoomHand*, 5> ScriptR{};
  ObjectRef particleL1, particleR1, particleL2, particleR2;
  ObjectRef EvoNextObj;  // the new body fading in over the old one

  int beforCharId = 0;
  int afterCharId = 0;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;

  void KelboAnimL();
  void KelboAnimR();

  void ChangeChar(int _charId);
  void SetHandImg(int _charId);
  void ChangeCharEvo(int _charId);
  void PlayEvoAnim(int _beforCharId, int _afterCharId);
  void SetAfterChar();
  void SetBeforChar();
  void CrossFadeEvo();
  void EndEvoAnim();
  void KelboHappayAnim();

  static std::string BodyImage(int _charId) { return "Images/kelbo/char" + std::to_string(_charId); }
  static std::string HandImage(int _charId) { return "Images/kelbo/hand" + std::to_string(_charId); }

 private:
  static HandTapSide Side(std::array<ObjectRef, 5>& hands, std::array<TweenAnimZoomHand*, 5>& scripts,
                          ObjectRef& burst1, ObjectRef& burst2, const std::array<float, 4>& delays);
};

}  // namespace kelbo
