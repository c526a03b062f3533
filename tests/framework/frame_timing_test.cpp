// The frame time step and the beat clock, frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/frame_timing.h"

namespace {

// Only the step left after the third time is checked. The 2 s jump is held to 1/15 and a 0.001 s
// step is raised to 1/240, while a step of zero or less gives 1/60 instead of the lower limit.
TEST(FrameTimeStep, FollowsTheHostClockWithinLimits) {
  const struct {
    const char* what;
    double times[3];
    float dt;
  } cases[] = {
      {"60 fps", {0.0, 1.0 / 60, 2.0 / 60}, 1.0f / 60},
      {"30 fps", {0.0, 1.0 / 30, 2.0 / 30}, 1.0f / 30},
      {"host time standing still", {5.0, 5.0, 5.0}, 1.0f / 60},
      {"host time running backwards", {5.0, 4.0, 3.0}, 1.0f / 60},
      {"a 2 s jump", {0.0, 0.0 + 1.0 / 60, 2.0 + 1.0 / 60}, 1.0f / 15},
      {"faster than 240 fps", {0.0, 0.001, 0.002}, 1.0f / 240},
      // A time that is not a number stands the clock still: the next good time steps from the
      // last good one.
      {"NaN host time", {0.0, 1.0 / 60, std::nan("")}, 1.0f / 60},
      {"infinite host time", {0.0, 1.0 / 60, HUGE_VAL}, 1.0f / 60},
      {"NaN, then 30 fps again", {0.0, std::nan(""), 1.0 / 30}, 1.0f / 30},
  };
  // A fresh object for each row, since a time kept from the row before would change the first
  // step.
  for (const auto& c : cases) {
    framework::FrameTimeStep step;
    for (double t : c.times) step.Update(t);
    EXPECT_FLOAT_EQ(step.Dt(), c.dt) << c.what;
  }
}

// 10.05 after 10.0 steps by 0.05, inside the limits. Restart drops the 10.05, so 10.1 counts as a
// first frame and gives 1/60, not another 0.05.
TEST(FrameTimeStep, FirstFrameAndRestartUseASixtieth) {
  framework::FrameTimeStep step;
  step.Update(10.0);
  EXPECT_FLOAT_EQ(step.Dt(), 1.0f / 60);
  step.Update(10.05);
  EXPECT_NEAR(step.Dt(), 0.05f, 1e-6f);
  step.Restart();
  step.Update(10.1);
  EXPECT_FLOAT_EQ(step.Dt(), 1.0f / 60);
}

// Advance stores the phase and returns bars plus phase; Peek adds the bars counted so far and
// stores nothing. From 0.98 to 0.02 the fall is 0.96, a new bar; from 0.9 to 0.5 it is 0.4, none.
TEST(BeatClock, CountsABarWhenThePhaseFallsByMoreThanHalf) {
  framework::BeatClock clock;
  EXPECT_FLOAT_EQ(clock.Advance(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(clock.Advance(0.98f), 0.98f);
  EXPECT_FLOAT_EQ(clock.Peek(0.02f), 0.02f) << "earlier passes do not see the new bar";
  EXPECT_FLOAT_EQ(clock.Advance(0.02f), 1.02f) << "0.98 -> 0.02 adds a bar";
  EXPECT_FLOAT_EQ(clock.Advance(0.9f), 1.9f);
  EXPECT_FLOAT_EQ(clock.Advance(0.5f), 1.5f) << "0.9 -> 0.5 adds nothing";
  EXPECT_FLOAT_EQ(clock.Peek(0.25f), 1.25f);
}

}  // namespace
