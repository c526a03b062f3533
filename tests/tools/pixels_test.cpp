#include "tools/fxhost/pixels.h"

#include <gtest/gtest.h>

namespace fxhost {
namespace {

TEST(Premultiply, RoundsToNearest) {
  struct Case {
    uint8_t c, a, premultiplied;
  } cases[] = {
      {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {255, 128, 128}, {128, 128, 64},  // 64.25
      {1, 128, 1},                                                                 // 0.502 rounds up
      {1, 127, 0},                                                                 // 0.498 rounds down
      {200, 1, 1},                                                                 // 0.78
  };
  for (const Case& c : cases)
    EXPECT_EQ(premultiplyChannel(c.c, c.a), c.premultiplied) << int(c.c) << " at alpha " << int(c.a);
}

TEST(Unpremultiply, RoundsClampsAndZeroesUnderZeroAlpha) {
  struct Case {
    uint8_t c, a, straight;
  } cases[] = {
      {0, 0, 0}, {9, 0, 0},  // no alpha: the colour is gone, not garbage
      {128, 128, 255}, {64, 128, 128}, {1, 2, 128},  // 127.5 rounds up
      {200, 100, 255},  // an invalid premultiplied value clamps instead of wrapping
  };
  for (const Case& c : cases)
    EXPECT_EQ(unpremultiplyChannel(c.c, c.a), c.straight) << int(c.c) << " at alpha " << int(c.a);
}

// Renders are compared in premultiplied space after a trip through straight PNGs, so that trip
// must be lossless for every valid premultiplied value.
TEST(Unpremultiply, RoundTripIsExactInPremultipliedSpace) {
  int mismatches = 0;
  for (int a = 0; a < 256; ++a)
    for (int p = 0; p <= a; ++p) {
      auto straight = unpremultiplyChannel(static_cast<uint8_t>(p), static_cast<uint8_t>(a));
      if (premultiplyChannel(straight, static_cast<uint8_t>(a)) != p) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0);
}

TEST(Pixels, ImageFunctionsLeaveAlphaAlone) {
  Image image(2, 1);
  const uint8_t pixels[] = {200, 100, 50, 128, 10, 20, 30, 0};
  image.rgba.assign(pixels, pixels + 8);
  premultiply(&image);
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
  unpremultiply(&image);
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{199, 100, 50, 128, 0, 0, 0, 0}));
}

TEST(Pixels, FlipRowsReversesRowOrder) {
  for (int height : {1, 2, 3}) {
    Image image(2, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 2; ++x) image.pixel(x, y)[0] = static_cast<uint8_t>(10 * y + x);
    flipRows(&image);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(image.pixel(x, y)[0], 10 * (height - 1 - y) + x) << "height " << height;
  }
}

}  // namespace
}  // namespace fxhost
