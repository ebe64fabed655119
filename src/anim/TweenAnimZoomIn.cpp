/*
 * Registers the behaviour; ZoomEntrance does the waiting and the zoom.
 */
#include "anim/TweenAnimZoomIn.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomIn);

}  // namespace kelbo
