#include "story/CSVLoaderStory.h"

#include "engine/ClassState.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStory);
KELBO_CLASS_RESET(CSVLoaderStory, CSVLoaderStory::ResetTable);

}  // namespace kelbo
