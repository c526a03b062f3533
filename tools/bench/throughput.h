// The bench's line on how many pixels a second the plugin and the naive fire get through at one
// size, so the cost per pixel can be read across sizes without dividing.
#pragma once

#include <string>

namespace bench {

// `pluginMs`, `naiveMs`: median frame times; a time of 0 (not measured) reads "n/a".
std::string throughputLine(int width, int height, double pluginMs, double naiveMs);

}  // namespace bench
