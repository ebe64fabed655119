/*
 * Registers the SpeakMgr behaviour class through the KELBO_BEHAVIOUR macro.
 */
#include "story/SpeakMgr.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(SpeakMgr);

}  // namespace kelbo
