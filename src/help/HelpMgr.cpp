#include "help/HelpMgr.h"

#include <stdexcept>

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/LoopScrollRect.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "story/HelpCsv.h"

namespace kelbo {

KELBO_BEHAVIOUR(HelpMgr);

KELBO_CLASS_STATE(HelpMgr);

void HelpMgr::Awake() {
  helpTitleList = {};
  helpMesList = {};
  // Row 0 is the table's header. No key yet (help never opened) matches nothing.
  for (int r = 1; r < HelpCsv::getLength(); ++r) {
    if (App::helpScene && HelpCsv::getCsvData(r, HelpCsv::sceneIndex) == *App::helpScene) {
      helpTitleList.push_back(HelpCsv::getCsvData(r, HelpCsv::titleIndex));
      helpMesList.push_back(HelpCsv::getCsvData(r, HelpCsv::textIndex));
    }
  }
  // Creation steps all run before any start, so the list starts with this count.
  Require<LoopScrollRect>(LIST_NAME).SetTotalCount(static_cast<int>(helpTitleList.size()));
}

}  // namespace kelbo
