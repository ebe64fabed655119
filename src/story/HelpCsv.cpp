/*
 * Registers the help table's loader and its class-wide reset.
 */
#include "story/HelpCsv.h"

#include "platform/ClassState.h"
#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(HelpCsv);
KELBO_CLASS_RESET(HelpCsv, HelpCsv::ResetTable);

}  // namespace kelbo
