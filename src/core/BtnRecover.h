#pragma once
// The title's way on from a save that cannot be read: go on from the newest
// backup that loads, or (after a confirmation) start again. Either way the
// damaged file is moved aside under a new name, never deleted or overwritten.
#include "core/BtnLoadData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class BtnRecover : public Behaviour {
 public:
  void Configure(const LayoutValues&) override;

  void OnClickRestore();
  void OnClickNewGame();        // asks for confirmation
  void OnClickNewGameOk();      // moves the damaged file aside, then a new game
  void OnClickNewGameCancel();  // back to the two choices

 private:
  // The start button shows the title's trouble and starts the game.
  BtnLoadData& Start() const;
  BehaviourRef<BtnLoadData> start_;
  ObjectRef newGameConfirm_, buttonNewGame_, buttonRestore_;
};

}  // namespace kelbo
