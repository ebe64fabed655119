#pragma once
// One page of the play guide: picture index + 1.
#include "engine/Behaviour.h"
#include "engine/LoopScrollRect.h"

namespace kelbo {

class ScrollIndexCallbackPlayGuide : public Behaviour, public ScrollCellCallback {
 public:
  void ScrollCellIndex(int index) override;
};

}  // namespace kelbo
