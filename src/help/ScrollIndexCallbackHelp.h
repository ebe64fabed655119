#pragma once
// One entry of the help list: a title and its message.
#include "engine/Behaviour.h"
#include "engine/LoopScrollRect.h"

namespace kelbo {

class ScrollIndexCallbackHelp : public Behaviour, public ScrollCellCallback {
 public:
  void ScrollCellIndex(int index) override;
};

}  // namespace kelbo
