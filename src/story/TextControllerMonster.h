#pragma once
// Dialogue of the monster story overlay "SPEAK_MON": the shared dialogue on
// the monster-story table with StoryAnimMonster as director. It has no head
// plate, and a speaker "_MON_NAME_" is shown as "モンスター".
#include <string>

#include "story/CSVLoaderStoryMonster.h"
#include "story/DialogueController.h"
#include "story/StoryAnimMonster.h"

namespace kelbo {

class TextControllerMonster : public DialogueController<CSVLoaderStoryMonster, StoryAnimMonster> {
 public:
  static inline const std::string MON_NAME = "_MON_NAME_";
  static inline const std::string MON_NAME_SHOWN = "モンスター";

  StoryAnimMonster* StoryAnimMonsterScript = nullptr;

 protected:
  StoryAnimMonster*& director() override { return StoryAnimMonsterScript; }
  std::string ShownName(const std::string& nameCell) const override;
};

}  // namespace kelbo
