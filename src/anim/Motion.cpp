/*
 * Each helper asks the options afresh, so nothing is cached and a changed choice counts from the
 * next call.
 */
#include "anim/Motion.h"

#include "shell/Options.h"

namespace kelbo {

bool Motion::Reduced() { return Options::Get().reduceMotion; }
float Motion::Shake(float strength) { return Reduced() ? 0.f : strength; }
float Motion::Swell(float factor) { return Reduced() ? 1.f : factor; }
float Motion::Travel(float to, float rest) { return Reduced() ? rest : to; }

}  // namespace kelbo
