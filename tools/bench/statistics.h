// Order statistics of a run's frame times.
#pragma once

#include <vector>

namespace bench {

// The p-quantile (0 <= p <= 1) of `values`, interpolating linearly between the two nearest ranks,
// so the 0.5 quantile of an even count is the mean of the middle two. 0 for no values.
double quantile(std::vector<double> values, double p);

}  // namespace bench
