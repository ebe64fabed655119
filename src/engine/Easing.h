#pragma once
// Easing curves: pure functions from progress 0..1 to eased progress.
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so a finished step
// lands on its end value and a warped timeline ends at its full length.
namespace kelbo {

enum class Ease { Linear, OutQuad, OutCubic, InOutQuart, InOutQuint, InExpo };

// Progress outside 0..1 is clamped first.
double EaseValue(Ease ease, double t);

// The curve's name as scene data and log lines write it ("OutQuad").
const char* EaseName(Ease ease);

}  // namespace kelbo
