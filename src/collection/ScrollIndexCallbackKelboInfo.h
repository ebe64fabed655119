#pragma once
// One cell of the collection list: a character's number, stage and badge,
// and, once the character has been seen, its name, colours and info button.
#include "engine/Behaviour.h"
#include "engine/LoopScrollRect.h"

namespace kelbo {

class ScrollIndexCallbackKelboInfo : public Behaviour, public ScrollCellCallback {
 public:
  void ScrollCellIndex(int index) override;
  void ChangeChar(int charId);

  static const char* const UNSEEN_NAME;  // "？？？"
};

}  // namespace kelbo
