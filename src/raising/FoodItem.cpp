#include "raising/FoodItem.h"

#include <stdexcept>
#include <string>

#include "core/App.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "raising/KelboMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(FoodItem);

void FoodItem::Awake() { FoodItemSet = gameObject(); }

void FoodItem::TakeFood(int _foodId) {
  App::isBtnActive = false;
  // The end of the meal is booked first: if the save below fails, the gate
  // still opens again after the meal instead of staying shut for good.
  Invoke("EndAnim", EAT_TIME, [this] { EndAnim(); });
  KelboMgr::HideFoodSet();
  KelboMgr::UpdateFoodRate(_foodId);
  GameObject& shown = *FoodItemSet;
  shown.SetActive(true);
  KelboMgr::SetImagePath(shown, "Images/item/food" + std::to_string(_foodId) + "_1");
}

void FoodItem::EndAnim() {
  FoodItemSet->SetActive(false);
  App::isBtnActive = true;
}

}  // namespace kelbo
