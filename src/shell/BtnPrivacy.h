#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// Opens the privacy-policy page (a build setting) in the system browser.
class BtnPrivacy : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
