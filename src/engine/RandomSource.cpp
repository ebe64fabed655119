/*
 * Draws evenly spread whole numbers from the class's own seeded generator.
 */
#include "engine/RandomSource.h"

#include <utility>

namespace kelbo {

int RandomSource::Range(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  std::uniform_int_distribution<int> dist(lo, hi);
  return dist(rng_);
}

}  // namespace kelbo
