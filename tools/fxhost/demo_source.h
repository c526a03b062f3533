// The built-in input for renders without --input: a dancing figure on a transparent background,
// with soft edges and a few distinct colours, so an effect has outlines and hues to work on.
#pragma once

#include "tools/fxhost/image.h"

namespace fxhost {

// Straight-alpha RGBA8, top-down. A pure function of (t, width, height): the same arguments give
// the same pixels on every run.
Image demoFrame(double seconds, int width, int height);

}  // namespace fxhost
