#pragma once
#include "raising/KelboUpdataTextCountAnim.h"

namespace kelbo {

// The left-hand tap count label.
class KelboUpdataTextCountAnimL : public TextCountAnimCore {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace kelbo
