/*
 * Changes 8-bit RGBA pictures in place: colour multiplied by alpha or divided by it again, and
 * rows turned upside down. The picture functions apply the channel functions to red, green and
 * blue and leave alpha as it is.
 */
#include "tools/fxhost/pixels.h"

#include <algorithm>

namespace fxhost {

// Integer rounding keeps both platforms bit-identical; (x + d/2) / d rounds half up.
uint8_t premultiplyChannel(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

// With alpha 128, a colour of 100 is stored as 50 and comes back as (12750 + 64) / 128 = 100. A
// colour above its alpha would pass 255, so it is capped.
uint8_t unpremultiplyChannel(uint8_t c, uint8_t a) {
  if (a == 0) return 0;
  return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

void premultiply(Image* image) {
  for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    uint8_t a = image->rgba[i + 3];
    for (size_t c = 0; c < 3; ++c) image->rgba[i + c] = premultiplyChannel(image->rgba[i + c], a);
  }
}

void unpremultiply(Image* image) {
  for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    uint8_t a = image->rgba[i + 3];
    for (size_t c = 0; c < 3; ++c) image->rgba[i + c] = unpremultiplyChannel(image->rgba[i + c], a);
  }
}

void flipRows(Image* image) {
  const size_t stride = static_cast<size_t>(image->width) * 4;
  // Rows are swapped in pairs from the outside in; with an odd height the middle row stays where
  // it is.
  for (int top = 0, bottom = image->height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image->rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                     image->rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                     image->rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

}  // namespace fxhost
