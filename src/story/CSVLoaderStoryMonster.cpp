/*
 * Registers the monster-story loader as a behaviour, with a class-wide reset of its own.
 */
#include "story/CSVLoaderStoryMonster.h"

#include "platform/ClassState.h"
#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStoryMonster);
KELBO_CLASS_RESET(CSVLoaderStoryMonster, CSVLoaderStoryMonster::ResetTable);

}  // namespace kelbo
