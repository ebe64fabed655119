#pragma once
// One page of the play guide: picture index + 1.
#include "platform/Behaviour.h"
#include "platform/LoopScrollRect.h"

namespace kelbo {

class ScrollIndexCallbackPlayGuide : public Behaviour, public ScrollCellCallback {
 public:
  void ScrollCellIndex(int index) override;
};

}  // namespace kelbo
