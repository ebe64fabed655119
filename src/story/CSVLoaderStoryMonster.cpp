#include "story/CSVLoaderStoryMonster.h"

#include "engine/ClassState.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CSVLoaderStoryMonster);
KELBO_CLASS_RESET(CSVLoaderStoryMonster, CSVLoaderStoryMonster::ResetTable);

}  // namespace kelbo
