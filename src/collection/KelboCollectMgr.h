#pragma once
// The collection screen: how much of the book is filled, as a percentage.
#include <string>

#include "engine/Behaviour.h"

namespace kelbo {

class KelboCollectMgr : public Behaviour {
 public:
  void Start() override;

  // The label text for k entries in the book: ceil(k / 18 * 100) and "%".
  static std::string PercentText(int bookEntries);
};

}  // namespace kelbo
