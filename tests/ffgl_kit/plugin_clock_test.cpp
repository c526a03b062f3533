// The clock that follows the host's set-time: a time that is not a number must not reach the
// programs' `time` and `deltaTime`.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "ffgl_kit/plugin_clock.h"

namespace {

TEST(PluginClock, ANonFiniteHostTimeStandsTheClockStill) {
  setenv("FX_HOST_CLOCK", "1", 1);
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double time : bad) {
    ffgl_kit::PluginClock clock;
    ASSERT_TRUE(clock.FollowsHost());
    clock.OnHostTime(10.0);
    clock.Advance();
    clock.OnHostTime(10.5);
    clock.Advance();
    clock.OnHostTime(time);
    clock.Advance();
    EXPECT_FLOAT_EQ(clock.Time(), 0.5f) << time;
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f) << time;
    clock.OnHostTime(11.0);
    clock.Advance();
    EXPECT_FLOAT_EQ(clock.Time(), 1.0f) << time;
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f) << time;
  }
  // A first time that is not a number does not become the clock's origin either.
  ffgl_kit::PluginClock clock;
  clock.OnHostTime(std::numeric_limits<double>::quiet_NaN());
  clock.OnHostTime(3.0);
  clock.Advance();
  clock.OnHostTime(3.25);
  clock.Advance();
  EXPECT_FLOAT_EQ(clock.Time(), 0.25f);
  unsetenv("FX_HOST_CLOCK");
}

}  // namespace
