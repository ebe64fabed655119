/*
 * Registers TweenAnimZoomIn as a behaviour and defines nothing else.
 */
#include "anim/TweenAnimZoomIn.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomIn);

}  // namespace kelbo
