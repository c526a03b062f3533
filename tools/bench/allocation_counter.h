// Counts heap allocations made through C++ operator new while the plugin is running. The
// executable replaces the global operator new family, and the plugin and the GL driver resolve
// operator new to the executable's definition when they share its C++ runtime, so their
// allocations pass through here too.
#pragma once

#include <cstdint>

#include "kit/ffgl_types.h"

namespace bench {

struct AllocationTotals {
  uint64_t calls = 0;
  uint64_t bytes = 0;
};

// Running totals of every allocation made since the program started while inside the plugin.
// Frame figures are differences of two readings.
AllocationTotals allocationTotals();

// Stands in for the plugin's entry point: counts allocations for the duration of each call,
// whichever thread makes them (a driver thread allocating for the plugin's draw counts too), and
// nothing outside the calls, so the host's own bookkeeping stays out of the figures.
ffgl::PlugMainFn countingPlugMain(ffgl::PlugMainFn real);

}  // namespace bench
