#pragma once
// The title's way on from a save that cannot be read: go on from the newest
// backup that loads, or (after a confirmation) start again. Either way the
// damaged file is moved aside under a new name, never deleted or overwritten.
#include "platform/Behaviour.h"

namespace kelbo {

class BtnRecover : public Behaviour {
 public:
  void OnClickRestore();
  void OnClickNewGame();        // asks for confirmation
  void OnClickNewGameOk();      // moves the damaged file aside, then a new game
  void OnClickNewGameCancel();  // back to the two choices
};

}  // namespace kelbo
