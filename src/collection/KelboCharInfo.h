#pragma once
// The information screen's large character with its ten hands. Taps play the
// same hand effects as on the raising screen, but only for show.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class KelboInfoMgr;
class TweenAnimZoomHand;

class KelboCharInfo : public Behaviour {
 public:
  KelboInfoMgr* KelboMgrScr = nullptr;
  BehaviourRef<KelboInfoMgr> manager_;
  ObjectRef textGetNum_;
  ObjectRef KelboCharObj;
  std::string charSprite;  // the character picture now shown
  ObjectRef KelboCharImg;  // the picture slot of "KelboChar"
  ObjectRef HandL2, HandR2, HandL3, HandR3, HandL4, HandR4, HandL5, HandR5;
  TweenAnimZoomHand* ScriptL1 = nullptr;
  TweenAnimZoomHand* ScriptR1 = nullptr;
  TweenAnimZoomHand* ScriptL2 = nullptr;
  TweenAnimZoomHand* ScriptR2 = nullptr;
  TweenAnimZoomHand* ScriptL3 = nullptr;
  TweenAnimZoomHand* ScriptR3 = nullptr;
  TweenAnimZoomHand* ScriptL4 = nullptr;
  TweenAnimZoomHand* ScriptR4 = nullptr;
  TweenAnimZoomHand* ScriptL5 = nullptr;
  TweenAnimZoomHand* ScriptR5 = nullptr;
  ObjectRef HandImgL1, HandImgL2, HandImgL3, HandImgL4, HandImgL5;
  ObjectRef HandImgR1, HandImgR2, HandImgR3, HandImgR4, HandImgR5;
  ObjectRef particleL1, particleR1, particleL2, particleR2;
  ObjectRef particleL3, particleR3;  // no third burst on this screen
  int effNum = 0;  // hand-effect level of the character shown

  // Per-side delays of extra hands 2..5, in seconds.
  static constexpr float DELAY_L[4] = {0.05f, 0.1f, 0.2f, 0.15f};
  static constexpr float DELAY_R[4] = {0.1f, 0.2f, 0.15f, 0.05f};

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;

  // Wraps the number into 1..MaxCharNum and shows that character's pictures.
  void ChangeChar(int charId);
  // Shows the character and its found count, and takes its hand level.
  void ShowChar(int charId);
  // The next (+1) or previous (-1) character the player has found, wrapping;
  // unseen ones are skipped so the screen spoils nothing the book hides.
  void StepSeen(int direction);
  void SetHandImg(int charId);
  void KelboAnimL();
  void KelboAnimR();
  void HitImg() {}
};

}  // namespace kelbo
