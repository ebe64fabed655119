#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// Fills the privacy note's "where" line with the folder this run saves in
// (the per-user folder, or the one given with --data-dir).
class PrivacyNote : public Behaviour {
 public:
  void Awake() override;
};

}  // namespace kelbo
