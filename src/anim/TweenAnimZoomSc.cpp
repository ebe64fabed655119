/*
 * Registers the behaviour; ZoomOnRequest hides the object and plays the pop.
 */
#include "anim/TweenAnimZoomSc.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomSc);

}  // namespace kelbo
