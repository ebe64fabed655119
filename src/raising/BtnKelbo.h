#pragma once
// The raising screen's buttons: the two hands, the food button and its four
// entries, the way to the collection and the play guide, the development
// character switch and the reset through the rewarded advert.
#include "engine/GameObject.h"

namespace kelbo {

class KelboChar;
class FoodItem;

class BtnKelbo : public Behaviour {
 public:
  bool isMenuBtn = false;  // layout value, handed to the input gate
  KelboChar* KelboCharScr = nullptr;
  FoodItem* FoodItemScr = nullptr;
  BehaviourRef<KelboChar> view_;
  BehaviourRef<FoodItem> food_;

  void Configure(const LayoutValues& v) override;
  void Awake() override;

  void OnClickL();
  void OnClickR();
  void OnClickShowFood();
  void OnClickTakeFood1();
  void OnClickTakeFood2();
  void OnClickTakeFood3();
  void OnClickTakeFood4();
  void OnClickGoToCollect();
  void OnClickGoToPlayGuide();
  void OnClickCharChangePrev();
  void OnClickCharChangeNext();
  void OnClickReset();

 private:
  void TakeFood(int _foodId);
  void GoTo(const char* scene);
  KelboChar& View() const;
};

}  // namespace kelbo
