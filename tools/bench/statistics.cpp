/*
 * Sorts its own copy of the samples, so the caller's frame order survives.
 */
#include "tools/bench/statistics.h"

#include <algorithm>
#include <cmath>

namespace bench {

double quantile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto below = static_cast<size_t>(std::floor(rank));
  // At p = 1 `below` is already the last index, so `above` is held there.
  const size_t above = std::min(below + 1, values.size() - 1);
  const double fraction = rank - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * fraction;
}

}  // namespace bench
