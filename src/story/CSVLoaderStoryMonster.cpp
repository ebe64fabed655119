#include "story/CSVLoaderStoryMonster.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStoryMonster);

}  // namespace kelbo
