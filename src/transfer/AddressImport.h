#pragma once
// On the title: a code the page address brought (#import=) opens the import
// confirmation once, and nothing more; the player still has to press OK.
#include <string>

#include "engine/Behaviour.h"

namespace kelbo {

class AddressImport : public Behaviour {
 public:
  void Start() override;
  // The code to offer when the title next shows.
  static void OfferAtTitle(const std::string& code);
};

}  // namespace kelbo
