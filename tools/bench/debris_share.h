// The bench's line on what debris adds at one size, as a share of the naive fire's time.
#pragma once

#include <string>

namespace bench {

// `share`: the plugin/naive ratio with debris less the ratio without, each from its own run;
// `naiveMs`: the naive fire's median frame time. A share below 0 cannot be debris's doing: the
// machine was busier during the run without debris, and the line says so.
std::string debrisShareLine(int width, int height, double share, double naiveMs);

}  // namespace bench
