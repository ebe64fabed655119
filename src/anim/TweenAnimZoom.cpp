/*
 * Registers the entrance pop, whose behaviour is inherited from ZoomEntrance.
 */
#include "anim/TweenAnimZoom.h"

#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoom);

}  // namespace kelbo
