// Host clocks that misbehave: a time that is not a number, and a time that jumps backwards. An
// instance must come back to what a well-fed instance shows, not carry the fault for good.
#include <limits>

#include "tests/reliability/fire_host_fixture.h"

namespace reliability {
namespace {

// Wide and low: the analysis fields, whose cost does not shrink with the output, stay small.
constexpr int kWidth = 96, kHeight = 32;
constexpr double kStep = 1.0 / 30.0;

using HostTime = FireHostTest;

// A non-finite time is a clock standing still: the instance that got it must render exactly as
// one that got the previous time again, then and on every later frame.
TEST_F(HostTime, ANonFiniteTimeIsAClockStandingStill) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    FireInstance fed, standing;
    ASSERT_TRUE(fed.instantiate(kWidth, kHeight));
    ASSERT_TRUE(standing.instantiate(kWidth, kHeight));
    FloatTarget fedTarget(kWidth, kHeight), standingTarget(kWidth, kHeight);
    fxhost::InputTexture input;
    double seconds = 0.0;
    for (int frame = 0; frame < 14; ++frame) {
      if (frame != 8) seconds += kStep;
      upload(input, seconds, kWidth, kHeight);
      ASSERT_TRUE(fed.frame(frame == 8 ? bad : seconds, input, fedTarget.framebuffer(), kWidth, kHeight));
      ASSERT_TRUE(standing.frame(seconds, input, standingTarget.framebuffer(), kWidth, kHeight));
      const std::vector<float> got = fedTarget.read();
      ASSERT_EQ(FirstInvalidTexel(got, kWidth), "") << "frame " << frame;
      ASSERT_EQ(MeanDifference(got, standingTarget.read()), 0.0) << "time " << bad << ", frame " << frame;
    }
    EXPECT_EQ(fed.errors(), "");
  }
}

// Share of the performer's pixels (input alpha above one half) that the output covers with
// less than half alpha: the burned body should have no holes.
double holesInTheBody(const std::vector<float>& output, const fxhost::Image& performer) {
  int body = 0, holes = 0;
  for (int y = 0; y < performer.height; ++y)
    for (int x = 0; x < performer.width; ++x) {
      if (performer.pixel(x, y)[3] < 128) continue;
      ++body;
      // The output is bottom-up, the image top-down.
      const size_t texel = static_cast<size_t>(performer.height - 1 - y) * static_cast<size_t>(performer.width) +
                           static_cast<size_t>(x);
      holes += output[texel * 4 + 3] < 0.5f;
    }
  return body ? static_cast<double>(holes) / body : 0.0;
}

// A host that loops or scrubs back: 1..3 s, then back to 0.5 s (before the first time it sent)
// and on. The picture jumps too, so the body's analysis lags for a few frames as after any cut:
// the burned body may have no more holes than with the same pictures and a clock running on.
TEST_F(HostTime, ATimeJumpingBackwardsLeavesNoHolesInTheBody) {
  FireInstance looped, running;
  ASSERT_TRUE(looped.instantiate(kWidth, kHeight));
  ASSERT_TRUE(running.instantiate(kWidth, kHeight));
  FloatTarget loopedTarget(kWidth, kHeight), runningTarget(kWidth, kHeight);
  fxhost::InputTexture input;
  double loopedHoles = 0.0, runningHoles = 0.0;
  for (int frame = 0; frame < 32; ++frame) {
    const double content = frame <= 20 ? 1.0 + 0.1 * frame : 0.5 + 0.1 * (frame - 21);
    upload(input, content, kWidth, kHeight);
    loopedTarget.clear();
    runningTarget.clear();
    ASSERT_TRUE(looped.frame(content, input, loopedTarget.framebuffer(), kWidth, kHeight));
    ASSERT_TRUE(running.frame(1.0 + 0.1 * frame, input, runningTarget.framebuffer(), kWidth, kHeight));
    if (frame <= 20) continue;
    const fxhost::Image performer = fxhost::demoFrame(content, kWidth, kHeight);
    const std::vector<float> output = loopedTarget.read();
    ASSERT_EQ(FirstInvalidTexel(output, kWidth), "");
    const double l = holesInTheBody(output, performer), r = holesInTheBody(runningTarget.read(), performer);
    loopedHoles += l;
    runningHoles += r;
  }
  // Measured over the eleven frames after the jump: 0.68 looped, 0.71 running.
  EXPECT_LT(loopedHoles, runningHoles * 1.1 + 0.01);
  EXPECT_EQ(looped.errors(), "");
}

}  // namespace
}  // namespace reliability
