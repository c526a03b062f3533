// Counts heap allocations made through C++ operator new while counting is on. Linking this
// replaces the global operator new family of the executable, so it belongs in a binary of its own
// (the benchmark, a steady-frame test). A plugin and the GL driver resolve operator new to the
// executable's definition when they share its C++ runtime, so their allocations count too.
#pragma once

#include <cstdint>

#include "ffgl_kit/ffgl_types.h"

namespace allocations {

struct Totals {
  uint64_t calls = 0;
  uint64_t bytes = 0;
};

// Counting is off until switched on; it counts whichever thread allocates.
void SetCounting(bool on);

// Running totals of every allocation counted since the program started; figures for a stretch of
// work are differences of two readings.
Totals Read();

// Stands in for a plugin's entry point: counts allocations for the duration of each call and
// nothing outside the calls, so the host's own bookkeeping stays out of the figures.
ffgl_kit::PlugMainFn CountingPlugMain(ffgl_kit::PlugMainFn real);

}  // namespace allocations
