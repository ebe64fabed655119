/*
 * Applies the engine's class-state macro to AdServiceSettings and has no logic of its own.
 */
#include "adservice/AdService.h"
#include "engine/ClassState.h"

namespace kelbo {
KELBO_CLASS_STATE(AdServiceSettings);
}  // namespace kelbo
