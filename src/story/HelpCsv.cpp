#include "story/HelpCsv.h"

#include "engine/ClassState.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(HelpCsv);
KELBO_CLASS_RESET(HelpCsv, HelpCsv::ResetTable);

}  // namespace kelbo
