#pragma once
#include "raising/KelboUpdataTextCountAnim.h"

namespace kelbo {

// The right-hand tap count label.
class KelboUpdataTextCountAnimR : public TextCountAnimCore {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace kelbo
