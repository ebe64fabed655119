#pragma once
// The title's start button: its loading step reads the player record of the
// save slot, or makes and saves a new one on the first launch.
#include <memory>

#include "core/PlayerData.h"
#include "platform/Behaviour.h"

namespace kelbo {

class BtnLoadData : public Behaviour {
 public:
  // The record made by the last new game (shared with the save bank), or none.
  std::shared_ptr<PlayerData> playerData;

  // True when a saved record was read and is now the current one; false when a
  // new one was made and written. A damaged save file throws and nothing is
  // made or overwritten.
  bool loadData();
  // A record with the new-game values, kept in playerData.
  std::shared_ptr<PlayerData> createNewData();

  // The start button: load or create the record, then the raising screen.
  // It asks no gate; while its own scene change runs a further tap does nothing.
  void OnClick();
};

}  // namespace kelbo
