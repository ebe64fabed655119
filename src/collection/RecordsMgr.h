#pragma once
// The records screen "RECORDS": what the player record says about the whole
// game so far. It only reads the record; nothing here is ever saved.
#include <set>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

struct PlayerData;

class RecordsMgr : public Behaviour {
 public:
  void Configure(const LayoutValues&) override;
  void Start() override;

  // Story ids the game has (the scene column of Csv/story).
  static std::set<int> GameStories();
  // The id of the book entry met most often (the first of equals), or 0.
  static int MostFound(const PlayerData& rec);

 private:
  void Show(const PlayerData& rec);
  ObjectRef totalTaps_, lifeTaps_, leftTaps_, rightTaps_, generation_, found_, stories_;
  ObjectRef mostPicture_, mostName_, mostCount_;
};

}  // namespace kelbo
