// The frames-a-second figure of ruvofx play: over the last second, from processed frames only.
#include "tools/ruvofx/frame_rate.h"

#include <gtest/gtest.h>

namespace ruvofx {
namespace {

TEST(FrameRate, CountsTheFramesOfTheLastSecond) {
  FrameRate rate;
  EXPECT_EQ(rate.perSecond(), 0);
  // Ten seconds at 20 frames a second, then one second at 4: the figure is the new pace at once.
  double t = 0;
  for (int k = 0; k < 200; ++k, t += 0.05) rate.frameProcessed(t);
  EXPECT_NEAR(rate.perSecond(), 20, 0.01);
  for (int k = 0; k < 4; ++k) rate.frameProcessed(t += 0.25);
  EXPECT_NEAR(rate.perSecond(), 4, 0.01);
}

TEST(FrameRate, SlowFramesStillGiveAFigure) {
  FrameRate rate;
  rate.frameProcessed(0);
  EXPECT_EQ(rate.perSecond(), 0);
  rate.frameProcessed(1.6);
  rate.frameProcessed(3.2);
  EXPECT_NEAR(rate.perSecond(), 1 / 1.6, 1e-9);
}

TEST(FrameRate, ThePauseIsNoFramesTime) {
  FrameRate rate;
  for (int k = 0; k < 10; ++k) rate.frameProcessed(k * 0.25);
  rate.restart();
  // Resumed 30 s later at 4 frames a second.
  for (int k = 0; k < 3; ++k) rate.frameProcessed(32 + k * 0.25);
  EXPECT_NEAR(rate.perSecond(), 4, 0.01);
}

}  // namespace
}  // namespace ruvofx
