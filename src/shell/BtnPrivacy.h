#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// The menu's privacy button: opens the privacy page when the build names one
// (a packager's setting), otherwise the privacy note that ships with the game,
// over the menu; the note's × closes it.
class BtnPrivacy : public Behaviour {
 public:
  static constexpr const char* NOTE_SCENE = "PRIVACY";

  void OnClick();
  void OnClickClose();
};

}  // namespace kelbo
