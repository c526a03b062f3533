/*
 * Formats the frame times at one size as a line of megapixels per second.
 */
#include "tools/bench/throughput.h"

#include <cstdio>

namespace bench {
namespace {

std::string megapixelsPerSecond(int width, int height, double ms) {
  if (ms <= 0) return "n/a";
  char text[32];
  // Pixels / (ms * 1000) equals megapixels a second: 1920x1080 in 4 ms is 2073600 / 4000 = 518.40.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(width) * height / (ms * 1000.0));
  return text;
}

}  // namespace

std::string throughputLine(int width, int height, double pluginMs, double naiveMs) {
  char line[160];
  std::snprintf(line, sizeof line, "%dx%d: megapixels a second, plugin %s, naive fire %s", width, height,
                megapixelsPerSecond(width, height, pluginMs).c_str(), megapixelsPerSecond(width, height, naiveMs).c_str());
  return line;
}

}  // namespace bench
