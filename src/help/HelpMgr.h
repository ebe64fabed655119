#pragma once
// The help overlay: picks the entries of the help table whose key is the one
// the open button carried, and hands their count to the overlay's list.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace kelbo {

class HelpMgr : public Behaviour {
 public:
  static inline const char* const LIST_NAME = "Loop Vertical Scroll Rect Help";

  std::string CurrentHelpCategory;
  static std::vector<std::string> helpTitleList;
  static std::vector<std::string> helpMesList;

  void Awake() override;
};

}  // namespace kelbo
