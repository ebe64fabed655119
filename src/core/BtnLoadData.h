#pragma once
// The title's start button: its loading step reads the player record of the
// save slot, or makes and saves a new one on the first launch.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/PlayerData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class SaveBatch;

class BtnLoadData : public Behaviour {
 public:
  // The record made by the last new game (shared with the save bank), or none.
  std::shared_ptr<PlayerData> playerData;

  // True when a saved record was read and is now the current one; false when a
  // new one was made and written (inside a save batch: made, and written by
  // the batch). A damaged save file throws and nothing is made or overwritten.
  bool loadData();
  // A record with the new-game values, kept in playerData.
  std::shared_ptr<PlayerData> createNewData();

  void Configure(const LayoutValues&) override;

  // The start button: load or create the record, then the raising screen.
  // It asks no gate; while its own scene change runs a further tap does nothing.
  void OnClick();

  // ---- shared with the title's recovery buttons ----
  // A new game with the egg in the book, written once. False when the write
  // failed: nothing stays in memory and the title says so.
  bool StartNewGame();
  // The raising screen, with the opening story after a new game.
  void GoToRaising(bool newGame);
  // What the title tells the player when the start failed. CannotRead and
  // Missing offer the recovery choices; RecoveryFailed says a choice could
  // not be written and keeps them.
  enum class Trouble { None, CannotRead, Missing, CannotWrite, RecoveryFailed };
  void ShowTrouble(Trouble t);
  // The recovery choices shown last (CannotRead or Missing).
  Trouble RecoveryTrouble() const { return recovery_; }
  // loadData found no file where backups (or a damaged file moved aside) say
  // a game was.
  struct MissingSave : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static constexpr const char* TEXT_CANNOT_READ = "セーブデータが こわれていて よみこめませんでした。";
  static constexpr const char* TEXT_MISSING = "セーブデータが みつかりませんでした。";
  static constexpr const char* TEXT_CANNOT_WRITE =
      "セーブデータを かきこめませんでした。\nほぞんさきの フォルダを たしかめてください。";

 private:
  bool CommitNewGame(SaveBatch& batch, Trouble onFailure);
  Trouble recovery_ = Trouble::CannotRead;
  // The title's message and recovery choices, shown as the trouble asks.
  ObjectRef textLoadError_, textLoadErrorMes_, buttonRestore_, buttonNewGame_, newGameConfirm_, textTapStart_;
};

}  // namespace kelbo
