// Bringing an input picture to the render size: stretched, fitted inside (aspect kept, the rest
// transparent) or filling the frame (aspect kept, the overhang cut off).
#pragma once

#include "tools/fxhost/image.h"
#include "tools/ruvofx/command_line.h"

namespace ruvofx {

// Straight-alpha in and out. Colours are weighted by alpha while filtering, so transparent pixels
// (whose colour means nothing) do not bleed dark fringes into the picture. A picture already of
// the size comes back unchanged.
fxhost::Image fitImage(const fxhost::Image& picture, Size size, FitMode mode);

}  // namespace ruvofx
