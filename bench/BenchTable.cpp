/*
 * Turns rows of measurements into a Markdown table on standard output. NAN is the mark for an
 * absent figure throughout, and each formatting step turns it into a dash or leaves the check out.
 * The flush at the end pushes the table out of stdio's buffer.
 */
#include "BenchTable.h"

#include <cstdio>

namespace kelbo::bench {
namespace {
std::string Num(double v) {
  if (std::isnan(v)) return "—";
  char buf[32];
  // The size is tested before rounding: 123.4 gives "123", 12.34 gives "12.3", 0.5 gives "0.50"
  // and 0.0123 gives "0.0123".
  if (std::abs(v) >= 100) std::snprintf(buf, sizeof buf, "%.0f", v);
  else if (std::abs(v) >= 10) std::snprintf(buf, sizeof buf, "%.1f", v);
  else if (std::abs(v) >= 0.1 || v == 0) std::snprintf(buf, sizeof buf, "%.2f", v);
  else std::snprintf(buf, sizeof buf, "%.4f", v);  // a browser frame's few µs
  return buf;
}

// "game / floor unit", or "—".
std::string Pair(double game, double floor, const std::string& unit) {
  if (std::isnan(game)) return "—";
  return Num(game) + " / " + Num(floor) + " " + unit;
}
}  // namespace

void PrintTable(const std::vector<Row>& rows) {
  std::printf(
      "| Measure | Kelbo | Floor | Ratio | Goal | Met | p90 Kelbo / floor | p99 Kelbo / floor | Screens filled "
      "(blended) |\n|---|---|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows) {
    // A zero or negative floor gives no ratio, so the cell shows a dash, not infinity.
    double ratio = std::isnan(r.floor) || r.floor <= 0 ? NAN : r.value / r.floor;
    std::string goal = r.note, met = "";
    // A ratio goal wins over a value goal; with neither, the note stays and Met is empty.
    if (!std::isnan(r.goalRatio)) {
      goal = "≤ " + Num(r.goalRatio) + " ×";
      // The unrounded ratio is compared, so 1.504 against 1.5 prints "1.50 ×" and still says NO.
      met = std::isnan(ratio) ? "?" : ratio <= r.goalRatio ? "yes" : "NO";
    } else if (!std::isnan(r.goalValue)) {
      goal = "≤ " + Num(r.goalValue) + " " + r.unit;
      met = r.value <= r.goalValue ? "yes" : "NO";
    }
    const std::string filled =
        std::isnan(r.screensFilled) ? "—" : Num(r.screensFilled) + " (" + Num(r.screensBlended) + ")";
    std::printf("| %s | %s %s | %s | %s | %s | %s | %s | %s | %s |\n", r.what.c_str(), Num(r.value).c_str(),
                r.unit.c_str(), std::isnan(r.floor) ? "—" : (Num(r.floor) + " " + r.unit).c_str(),
                std::isnan(ratio) ? "—" : (Num(ratio) + " ×").c_str(), goal.c_str(), met.c_str(),
                Pair(r.p90, r.floorP90, r.unit).c_str(), Pair(r.p99, r.floorP99, r.unit).c_str(), filled.c_str());
  }
  std::fflush(stdout);
}

}  // namespace kelbo::bench
