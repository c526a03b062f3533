// Conversions between the straight alpha of PNG files and the premultiplied alpha that FFGL
// textures carry, and between PNG's top-down and GL's bottom-up row order.
#pragma once

#include <cstdint>

#include "tools/fxhost/image.h"

namespace fxhost {

// c' = round(c * a / 255).
uint8_t premultiplyChannel(uint8_t c, uint8_t a);
// c = min(255, round(c' * 255 / a)), and 0 where a = 0 (the colour is lost there anyway).
uint8_t unpremultiplyChannel(uint8_t c, uint8_t a);

void premultiply(Image* image);
void unpremultiply(Image* image);
void flipRows(Image* image);

}  // namespace fxhost
