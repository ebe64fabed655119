#pragma once
// The game's one seeded generator: every random draw comes from here, so a
// seed replays a run exactly.
#include <cstdint>
#include <random>

namespace kelbo {

class RandomSource {
 public:
  void Seed(uint32_t seed) { rng_.seed(seed); }
  // A whole number from lo to hi, both included (swapped when given reversed).
  int Range(int lo, int hi);

 private:
  std::mt19937 rng_{12345u};
};

}  // namespace kelbo
