/*
 * Maps progress to eased progress, with both ends settled before any curve is computed.
 */
#include "engine/Easing.h"

#include <cmath>

namespace kelbo {

double EaseValue(Ease ease, double t) {
  if (!(t > 0.0)) return 0.0;  // also catches NaN
  if (t >= 1.0) return 1.0;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0 - t);
    case Ease::OutCubic: {
      double u = 1.0 - t;
      return 1.0 - u * u * u;
    }
    // Both halves meet at 0.5: 8 x 0.0625 = 0.5 from either side.
    case Ease::InOutQuart: {
      if (t < 0.5) return 8.0 * t * t * t * t;
      double u = 1.0 - t;
      return 1.0 - 8.0 * u * u * u * u;
    }
    // The halves meet here too: 16 x 0.03125 = 0.5.
    case Ease::InOutQuint: {
      if (t < 0.5) return 16.0 * t * t * t * t * t;
      double u = 1.0 - t;
      return 1.0 - 16.0 * u * u * u * u * u;
    }
    // Near 0 this gives about 0.001 (2 to the power -10), so the exact 0 comes from the check at
    // the top.
    case Ease::InExpo:
      return std::pow(2.0, 10.0 * (t - 1.0));
  }
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::OutQuad: return "OutQuad";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
  }
  return "?";
}

}  // namespace kelbo
