#pragma once
// A save owed after a failed write is not left to the next game event: an
// idle player's play is offered to the file every few seconds, and once more
// when the game ends (window closed, SIGTERM, the page hidden).
#include "engine/Behaviour.h"

namespace kelbo {

class OwedSave : public Behaviour {
 public:
  static constexpr float RETRY_SECONDS = 3.0f;

  void Update() override;
  // Counts only while a save is owed.
  double NextChange() const override;

  // Writes the record now if a save is owed and no game event holds saves
  // back; true when nothing is owed any more.
  static bool CatchUp();

 private:
  float waited_ = 0.0f;
};

}  // namespace kelbo
