// The bench's report of its measured sizes: the table of frame times, heap allocations and GL
// calls, then the lines on input upload, throughput, what debris adds and what the columns mean.
#pragma once

#include <vector>

#include "tools/bench/size_measurement.h"

namespace bench {

// `glCallsCounted`: the GL call counter could be installed on this GL.
void printResults(const std::vector<SizeResult>& results, bool glCallsCounted);

}  // namespace bench
