/*
 * Registers the story table's loader together with its class-wide reset.
 */
#include "story/CSVLoaderStory.h"

#include "platform/ClassState.h"
#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStory);
KELBO_CLASS_RESET(CSVLoaderStory, CSVLoaderStory::ResetTable);

}  // namespace kelbo
