#include "story/CSVLoaderStory.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStory);

}  // namespace kelbo
