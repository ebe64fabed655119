/*
 * Fills a list cell from the two lists HelpMgr builds in its Awake, so that must have run first.
 * at() throws for an index outside them, and a cell lacking either text object throws too.
 */
#include "help/ScrollIndexCallbackHelp.h"

#include <stdexcept>
#include <string>

#include "help/HelpMgr.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(ScrollIndexCallbackHelp);

void ScrollIndexCallbackHelp::ScrollCellIndex(int index) {
  gameObject()->SetName("HelpDetailDox" + std::to_string(index));
  GameObject* title = gameObject()->FindInSubtree("TextHelpTitle");
  GameObject* mes = gameObject()->FindInSubtree("TextHelpMes");
  if (!title || !mes) throw std::runtime_error("help cell: no TextHelpTitle or TextHelpMes");
  title->SetText(HelpMgr::helpTitleList.at(static_cast<size_t>(index)));
  mes->SetText(HelpMgr::helpMesList.at(static_cast<size_t>(index)));
}

}  // namespace kelbo
