#pragma once
// The benchmark's one table: each figure beside its floor (measured in the
// same run) and its goal. A new measurement is a function that appends rows;
// list it in the sections of KelboBench.cpp.
#include <cmath>
#include <string>
#include <vector>

namespace kelbo::bench {

struct Row {
  std::string what;
  double value = NAN;
  double floor = NAN;   // NAN: no floor
  std::string unit;     // of value and floor
  double goalRatio = NAN;  // value / floor must not exceed this
  double goalValue = NAN;  // value must not exceed this (when no ratio)
  std::string note;        // shown instead of a goal check
  // Frame rows: the tail of both distributions, and the window pixels a
  // frame writes, in screens' worth (all, and those blended).
  double p90 = NAN, floorP90 = NAN, p99 = NAN, floorP99 = NAN;
  double screensFilled = NAN, screensBlended = NAN;
};

void PrintTable(const std::vector<Row>& rows);

}  // namespace kelbo::bench
