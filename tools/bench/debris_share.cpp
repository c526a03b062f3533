/*
 * Formats the bench's one-line debris result, choosing between a warning to measure again and the
 * added cost as a ratio and in milliseconds.
 */
#include "tools/bench/debris_share.h"

#include <cmath>
#include <cstdio>

namespace bench {

std::string debrisShareLine(int width, int height, double share, double naiveMs) {
  char line[256];
  // Exactly 0 counts as a result; 0.25 with naiveMs 40 prints 10.0 ms.
  if (share < 0)
    std::snprintf(line, sizeof line,
                  "debris at %dx%d: the run with debris came out faster than the run without (%.2f x the naive "
                  "fire's time), so the machine was busy during the run without; measure again",
                  width, height, share);
  else
    std::snprintf(line, sizeof line,
                  "debris at %dx%d adds %.2f x the naive fire's time: %.1f ms, where the naive fire takes %.1f ms",
                  width, height, share, share * naiveMs, naiveMs);
  return line;
}

}  // namespace bench
