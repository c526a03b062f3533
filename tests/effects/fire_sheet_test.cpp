// The contact sheet as a user makes it: ruvofx sheet on the built plugin. The grid must hold the
// input and then the five palettes in option order, each tile in its own colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/image.h"
#include "tools/fxhost/pixels.h"

namespace {

constexpr int kTileW = 160, kTileH = 90, kGap = 4;
const uint8_t kBackground[3] = {20, 20, 22};

struct Mean {
  double r = 0, g = 0, b = 0;
  int n = 0;
};

const uint8_t* tilePixel(const fxhost::Image& sheet, int tile, int x, int y) {
  return sheet.pixel(kGap + (tile % 3) * (kTileW + kGap) + x, kGap + (tile / 3) * (kTileH + kGap) + y);
}

// Mean colour of the tile's pixels that differ from the background.
Mean drawn(const fxhost::Image& sheet, int tile) {
  Mean m;
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const uint8_t* p = tilePixel(sheet, tile, x, y);
      if (std::abs(p[0] - kBackground[0]) + std::abs(p[1] - kBackground[1]) + std::abs(p[2] - kBackground[2]) < 30)
        continue;
      m.r += p[0], m.g += p[1], m.b += p[2], ++m.n;
    }
  if (m.n) m.r /= m.n, m.g /= m.n, m.b /= m.n;
  return m;
}

TEST(FireSheet, ShowsTheInputAndEveryPaletteInOrder) {
  const std::string out = ::testing::TempDir() + "ruvo_fire_sheet.png";
  const std::string command = std::string(RUVOFX_PATH) + " sheet " + RUVOFIRE_PATH + " --out " + out +
                              " --size 160x90 --time 1.5";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  fxhost::Image sheet;
  std::string error;
  ASSERT_TRUE(fxhost::readPng(out, &sheet, &error)) << error;
  ASSERT_EQ(sheet.width, kGap + 3 * (kTileW + kGap));
  ASSERT_EQ(sheet.height, kGap + 2 * (kTileH + kGap));

  // Tile 0 is the demo figure itself, laid over the background.
  fxhost::Image input = fxhost::demoFrame(1.5, kTileW, kTileH);
  fxhost::premultiply(&input);
  int wrong = 0;
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const uint8_t* s = input.pixel(x, y);
      const uint8_t* p = tilePixel(sheet, 0, x, y);
      for (int c = 0; c < 3; ++c) wrong += std::abs(p[c] - (s[c] + kBackground[c] * (255 - s[3]) / 255.0)) > 1.5;
    }
  EXPECT_EQ(wrong, 0) << "input tile channels off";

  // The palettes' hues: Fire red-orange, Blue Flame blue, Toxic green, Plasma purple, White Hot
  // a warm light tan with all three channels high.
  const Mean fire = drawn(sheet, 1), blue = drawn(sheet, 2), toxic = drawn(sheet, 3), plasma = drawn(sheet, 4),
             white = drawn(sheet, 5);
  for (const Mean* m : {&fire, &blue, &toxic, &plasma, &white}) ASSERT_GT(m->n, 500) << "a tile shows little";
  EXPECT_TRUE(fire.r > fire.g && fire.g > fire.b) << fire.r << " " << fire.g << " " << fire.b;
  EXPECT_TRUE(blue.b > blue.g && blue.g > blue.r) << blue.r << " " << blue.g << " " << blue.b;
  EXPECT_TRUE(toxic.g > toxic.r && toxic.r > toxic.b) << toxic.r << " " << toxic.g << " " << toxic.b;
  EXPECT_TRUE(plasma.b > plasma.g && plasma.r > plasma.g) << plasma.r << " " << plasma.g << " " << plasma.b;
  EXPECT_TRUE(white.r > white.g && white.g > white.b && white.b > fire.b + 20) << white.r << " " << white.g << " " << white.b;
}

}  // namespace
