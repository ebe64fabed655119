#include "story/TextControllerMonster.h"

#include "engine/Registry.h"

namespace kelbo {

// The whole name cell only, never a part of it and never the message.
std::string TextControllerMonster::ShownName(const std::string& nameCell) const {
  return nameCell == MON_NAME ? MON_NAME_SHOWN : nameCell;
}

KELBO_BEHAVIOUR(TextControllerMonster);

}  // namespace kelbo
