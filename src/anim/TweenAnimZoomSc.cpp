/*
 * Registers this behaviour; ZoomOnRequest does the hiding, waiting and popping.
 */
#include "anim/TweenAnimZoomSc.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomSc);

}  // namespace kelbo
