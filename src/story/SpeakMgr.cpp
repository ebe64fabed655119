/*
 * Registers the behaviour SpeakMgr, which adds nothing to its base.
 */
#include "story/SpeakMgr.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(SpeakMgr);

}  // namespace kelbo
