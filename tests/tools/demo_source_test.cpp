/*
 * Renders single frames of the demo figure at 320 x 180 and judges them by their pixels alone.
 * Alpha separates the ground, the feathered edge and the solid body, and the rows and columns
 * where opaque pixels begin give away the pose. No test depends on another, as each draws its own
 * frames.
 */
#include "tools/fxhost/demo_source.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace fxhost {
namespace {

constexpr int kW = 320, kH = 180;

// The fourth byte of a pixel is its alpha; y counts down from the top row.
int alphaAt(const Image& image, int x, int y) { return image.pixel(x, y)[3]; }

TEST(DemoSource, IsAPureFunctionOfTimeAndSize) {
  EXPECT_EQ(demoFrame(0.7, kW, kH).rgba, demoFrame(0.7, kW, kH).rgba);
  EXPECT_NE(demoFrame(0.0, kW, kH).rgba, demoFrame(1.0, kW, kH).rgba);
}

TEST(DemoSource, FigureOnTransparentGroundWithSoftEdges) {
  for (double t : {0.0, 1.3, 4.0}) {
    SCOPED_TRACE(t);
    const Image image = demoFrame(t, kW, kH);
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
      EXPECT_EQ(alphaAt(image, x, y), 0) << "corner " << x << "," << y;

    // The extents start crossed over, so a picture with no figure gives a height of -1 - 180 and
    // fails the check below.
    int soft = 0, opaque = 0, top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int a = alphaAt(image, x, y);
        soft += a > 0 && a < 255;
        opaque += a == 255;
        if (a > 0) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    EXPECT_GT(soft, 100) << "edges should be feathered, not hard";
    EXPECT_GT(opaque, soft) << "the body itself is solid";
    // About 70% of the frame height, with room for the arms raised.
    EXPECT_GT(bottom - top, 0.6 * kH);
    // At 180 rows the figure must span more than 108 and fewer than 153.
    EXPECT_LT(bottom - top, 0.85 * kH);
  }
}

TEST(DemoSource, HasSeveralColoursAndNoColourUnderZeroAlpha) {
  const Image image = demoFrame(0.5, kW, kH);
  std::set<std::tuple<int, int, int>> opaqueColours;
  bool colourUnderZeroAlpha = false;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const uint8_t* p = &image.rgba[i];
    if (p[3] == 255) opaqueColours.insert({p[0], p[1], p[2]});
    // Colour hidden under zero alpha would bleed into the edges as soon as a filter averages
    // neighbouring pixels.
    if (p[3] == 0 && (p[0] || p[1] || p[2])) colourUnderZeroAlpha = true;
  }
  EXPECT_GE(opaqueColours.size(), 4u) << "skin, hair, shirt, trousers at least";
  EXPECT_FALSE(colourUnderZeroAlpha);
}

TEST(DemoSource, ReachingPoseHoldsOneArmUpAndTheOtherOut) {
  // At t = 0 the figure stands upright in the middle; figure units are 0.7 frame heights from
  // the feet at 0.85 of the frame down.
  const Image image = demoFrame(0.0, kW, kH, DemoPose::kReaching);
  // The scan stops after the first row that holds a fully opaque pixel; topX ends as the last such
  // column in that row.
  int top = kH, topX = 0;
  for (int y = 0; y < kH && top == kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (alphaAt(image, x, y) == 255) top = y, topX = x;
  // With 180 rows this is 153 - 124.74, about row 28, so the hand must reach above row 23.
  const double headTop = 0.85 * kH - 0.99 * 0.7 * kH;
  EXPECT_LT(top, headTop - 5) << "a hand raised above the head";
  EXPECT_LT(topX, kW / 2) << "the raised arm is on our left";
  // The outstretched forearm at shoulder height, well clear of the torso.
  EXPECT_EQ(alphaAt(image, static_cast<int>(kW / 2 + 0.38 * 0.7 * kH), static_cast<int>(0.85 * kH - 0.765 * 0.7 * kH)), 255);
  EXPECT_NE(image.rgba, demoFrame(0.0, kW, kH).rgba) << "not the dancing pose";
}

}  // namespace
}  // namespace fxhost
