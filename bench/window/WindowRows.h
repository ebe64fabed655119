#pragma once
// The rows measured on a real X display (a private Xvfb) with real input
// (XTest): the window left alone on the raising screen, real clicks to the
// save renamed into place and to the changed picture, and the launch to the
// first picture, each beside a bare program measured in the same run.
// KELBO_BENCH_GAME names another build of the game to measure instead (a
// before-and-after comparison).
#include <vector>

#include "BenchTable.h"

namespace kelbo::bench {

void WindowRows(std::vector<Row>& rows, bool quick);

}  // namespace kelbo::bench
