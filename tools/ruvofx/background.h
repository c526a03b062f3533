// What a render is laid over for formats and viewers without alpha: the input frame itself, a
// colour, or a picture. The result is opaque.
#pragma once

#include <cstdint>
#include <string>

#include "tools/fxhost/image.h"
#include "tools/ruvofx/command_line.h"

namespace ruvofx {

struct Background {
  enum class Kind { kNone, kInput, kColour, kPicture } kind = Kind::kNone;
  uint8_t colour[3] = {0, 0, 0};
  fxhost::Image picture;  // straight alpha, at the render size
};

// The background of a clip without alpha when --over is not given, chosen by the first input
// frame: black for an input with transparency, since a keyed performer would show twice, itself
// untouched beside its burning, displaced double; the input itself for an opaque one, so the fire
// is seen on its own picture.
Background defaultBackground(bool inputHasTransparency);

// "input", "black", "#RRGGBB" or a PNG file, which is scaled to fill `size`.
bool parseBackground(const std::string& text, Size size, Background* out, std::string* error);

// Lays the plugin's premultiplied output over the background, in place. `input` is the frame the
// plugin was given (straight alpha); anything still transparent underneath shows black.
void layOver(const Background& background, const fxhost::Image& input, fxhost::Image* premultiplied);

}  // namespace ruvofx
