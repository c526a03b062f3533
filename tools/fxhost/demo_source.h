// The built-in input for renders without --input: a dancing figure on a transparent background,
// with soft edges and a few distinct colours, so an effect has outlines and hues to work on.
#pragma once

#include "tools/fxhost/image.h"

namespace fxhost {

// kDancing swings both arms up and down in turn; kReaching holds one arm straight up and the
// other out sideways, the two shapes a limb gives flames to rise from: along it and off its end.
enum class DemoPose { kDancing, kReaching };

// Straight-alpha RGBA8, top-down. A pure function of its arguments: the same arguments give the
// same pixels on every run.
Image demoFrame(double seconds, int width, int height, DemoPose kind = DemoPose::kDancing);

}  // namespace fxhost
