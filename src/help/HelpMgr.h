#pragma once
// The help overlay: picks the entries of the help table whose key is the one
// the open button carried, and hands their count to the overlay's list.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace kelbo {

// HelpMgr's class-wide state with its start values (a reset puts them back).
struct HelpMgrState {
  std::vector<std::string> helpTitleList;
  std::vector<std::string> helpMesList;
};

class HelpMgr : public Behaviour {
 public:
  static inline const char* const LIST_NAME = "Loop Vertical Scroll Rect Help";

  std::string CurrentHelpCategory;
  using State = HelpMgrState;
  static inline State state;
  static inline std::vector<std::string>& helpTitleList = state.helpTitleList;
  static inline std::vector<std::string>& helpMesList = state.helpMesList;

  void Awake() override;
};

}  // namespace kelbo
