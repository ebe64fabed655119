/*
 * Registers the monster-story table's loader as a behaviour; its logic is inherited.
 */
#include "story/CSVLoaderStoryMonster.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStoryMonster);

}  // namespace kelbo
