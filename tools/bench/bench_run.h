// A whole ruvo_bench run once its command line is read: the plugin opened, every size measured
// with and without debris, the report printed and the breakdown into stages.
#pragma once

#include <string>

#include "tools/bench/bench_options.h"

namespace bench {

// `self` is this executable, run again for the breakdown into stages. Returns the exit status.
int runBench(const BenchOptions& options, const std::string& self);

}  // namespace bench
