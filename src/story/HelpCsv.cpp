/*
 * Registers the help table's behaviour; its lookups sit in the header.
 */
#include "story/HelpCsv.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(HelpCsv);

}  // namespace kelbo
