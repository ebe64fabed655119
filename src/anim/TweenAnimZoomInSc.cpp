/*
 * Registers this behaviour; hiding, waiting and popping all come from ZoomOnRequest.
 */
#include "anim/TweenAnimZoomInSc.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomInSc);

}  // namespace kelbo
