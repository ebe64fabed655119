/*
 * Registers the behaviour; hiding, StartAnim and replays come from ZoomOnRequest.
 */
#include "anim/TweenAnimZoomInSc.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomInSc);

}  // namespace kelbo
