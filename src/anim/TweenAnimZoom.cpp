/*
 * Registers the behaviour; the wait and the pop come from ZoomEntrance.
 */
#include "anim/TweenAnimZoom.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoom);

}  // namespace kelbo
