/*
 * Registers the story table's loader as a behaviour; its logic is inherited.
 */
#include "story/CSVLoaderStory.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStory);

}  // namespace kelbo
