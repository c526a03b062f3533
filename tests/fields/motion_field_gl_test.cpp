// The motion field on a real GL context: its thresholds, how its history fades and spreads, and
// its warm-up after new fields. The stabilisation is left out, so the field sees the host input.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tests/fields/field_pass_harness.h"

namespace {

using fieldtest::FieldPasses;
using fieldtest::Grey;
using fieldtest::HostInput;
using fieldtest::ReadTarget;
using fieldtest::Texels;

using MotionField = FieldPasses;

struct Extent {
  float max = 0.0f;
  double sum = 0.0;
};

Extent ChannelExtent(const Texels& texels, int channel) {
  Extent e;
  for (int y = 0; y < texels.height; ++y)
    for (int x = 0; x < texels.width; ++x) {
      e.max = std::max(e.max, texels.at(x, y, channel));
      e.sum += texels.at(x, y, channel);
    }
  return e;
}

TEST_F(MotionField, AStaticPictureHasNoMotionAndItsHistoryOnlyFades) {
  HostInput input(960, 540);
  pass_core::FrameContext frame = Frame(input);
  input.Show(Grey(0.3f));
  for (int i = 0; i < 3; ++i) RunFrame(frame, false);
  // A bright square appears, then nothing moves.
  input.Show([](int x, int y) { return x >= 300 && x < 500 && y >= 200 && y < 300 ? Grey(0.9f) : Grey(0.3f); });
  RunFrame(frame, false);
  Extent history = ChannelExtent(ReadTarget(motion_.Field().Current()), 0);
  ASSERT_NEAR(history.max, 1.0f, 1e-3f);
  for (int i = 1; i <= 12; ++i) {
    RunFrame(frame, false);
    const Texels motion = ReadTarget(motion_.Field().Current());
    EXPECT_EQ(ChannelExtent(motion, 1).max, 0.0f) << "raw motion in static frame " << i;
    const Extent now = ChannelExtent(motion, 0);
    EXPECT_LE(now.max, history.max) << "static frame " << i;
    EXPECT_LT(now.sum, history.sum) << "static frame " << i;
    EXPECT_LE(now.max, std::pow(0.92f, static_cast<float>(i)) + 1e-3f) << "static frame " << i;
    history = now;
  }
}

// The content fills only part of the host's texture; the rest (magenta) never reaches the field,
// not even at the content's border.
TEST_F(MotionField, LumaComesOnlyFromTheContent) {
  HostInput input(100, 60, 128, 128);
  input.Show(Grey(0.4f));
  pass_core::FrameContext frame = Frame(input);
  RunFrame(frame, false);
  const Texels motion = ReadTarget(motion_.Field().Current());
  float worst = 0.0f;
  for (int y = 0; y < motion.height; ++y)
    for (int x = 0; x < motion.width; ++x) worst = std::max(worst, std::fabs(motion.at(x, y, 2) - 0.4f));
  EXPECT_LT(worst, 1e-3f) << "top right: " << motion.at(479, 269, 2);
}

// A uniform grey changes from `from` to `to`; the raw motion of the second frame.
TEST_F(MotionField, RawMotionFollowsTheSensitivity) {
  const struct {
    float sens, from, to, raw;
  } cases[] = {
      {1.0f, 0.25f, 0.262f, 0.0f},  // sensitivity 1: the threshold is 0.012
      {1.0f, 0.25f, 0.281f, 0.5f},  // half way to 0.05
      {1.0f, 0.25f, 0.3f, 1.0f},    // fully reached at 0.05
      {1.0f, 0.25f, 0.2f, 1.0f},    // darker counts as much as brighter
      {0.0f, 0.25f, 0.39f, 0.0f},   // sensitivity 0: the threshold is 0.14
      {0.0f, 0.25f, 0.505f, 0.5f},
      {0.0f, 0.25f, 0.62f, 1.0f},   // fully reached at 0.37
      {0.6f, 0.25f, 0.3f, 0.0f},    // the default 0.6: threshold 0.0632
      {0.6f, 0.25f, 0.45f, 1.0f},
  };
  HostInput input(480, 270);
  pass_core::FrameContext frame = Frame(input);
  input.Show(Grey(0.25f));
  for (int i = 0; i < 2; ++i) RunFrame(frame, false);  // warm-up
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Motion_Sens " << c.sens << ", " << c.from << " -> " << c.to);
    frame.params[pass_core::FrameworkParam::MotionSens] = c.sens;
    input.Show(Grey(c.from));
    RunFrame(frame, false);
    input.Show(Grey(c.to));
    RunFrame(frame, false);
    const Texels motion = ReadTarget(motion_.Field().Current());
    EXPECT_NEAR(motion.at(240, 135, 1), c.raw, 0.01f);
    EXPECT_NEAR(motion.at(240, 135, 2), c.to, 1e-3f) << "the luma kept for the next frame";
    EXPECT_EQ(motion.at(240, 135, 3), 1.0f);
  }
}

// After a full-strength change (history 1) one static frame with the row's Motion_Decay and the
// previous frame's time step: the history left.
TEST_F(MotionField, HistoryFadesByTheDecayPerSixtiethOfASecond) {
  const struct {
    float decay, dtPrevious, history;
  } cases[] = {
      {0.0f, 1.0f / 60, 0.0f},       // only this frame's raw motion remains
      {0.92f, 1.0f / 60, 0.92f},     // the default, at 60 fps
      {0.92f, 1.0f / 30, 0.8464f},   // at 30 fps the same fade per second
      {0.99f, 1.0f / 60, 0.99f},     // the parameter's maximum
      {0.99f, 1.0f / 240, 0.9975f},  // fast frames fade less per frame
      {1.0f, 1.0f / 60, 0.999f},     // clamped: a trail always ends
  };
  HostInput input(480, 270);
  pass_core::FrameContext frame = Frame(input);
  input.Show(Grey(0.2f));
  for (int i = 0; i < 2; ++i) RunFrame(frame, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Motion_Decay " << c.decay << ", dt " << c.dtPrevious);
    frame.params[pass_core::FrameworkParam::MotionDecay] = c.decay;
    frame.dtPrevious = c.dtPrevious;
    input.Show(Grey(0.2f));
    RunFrame(frame, false);
    input.Show(Grey(0.8f));
    RunFrame(frame, false);
    ASSERT_NEAR(ReadTarget(motion_.Field().Current()).at(240, 135, 0), 1.0f, 1e-3f);
    RunFrame(frame, false);
    const Texels motion = ReadTarget(motion_.Field().Current());
    EXPECT_NEAR(motion.at(240, 135, 0), c.history, 6e-4f);
    EXPECT_EQ(motion.at(240, 135, 1), 0.0f);
  }
}

// One field texel changes. Its four input taps sit inside it, so no neighbour sees raw motion;
// in the next frame half of its history stays and a quarter of the other half goes to each of
// its four axis neighbours, all faded by the decay (0.92).
TEST_F(MotionField, TrailsSpreadIntoTheAxisNeighbours) {
  HostInput input(960, 540);
  pass_core::FrameContext frame = Frame(input);
  input.Show(Grey(0.3f));
  for (int i = 0; i < 3; ++i) RunFrame(frame, false);
  input.Show([](int x, int y) { return x >= 480 && x < 482 && y >= 270 && y < 272 ? Grey(0.9f) : Grey(0.3f); });
  RunFrame(frame, false);
  const Texels moved = ReadTarget(motion_.Field().Current());
  EXPECT_NEAR(moved.at(240, 135, 1), 1.0f, 1e-3f);
  for (const auto& [x, y] : {std::pair{239, 135}, {241, 135}, {240, 134}, {240, 136}, {241, 136}})
    EXPECT_EQ(moved.at(x, y, 1), 0.0f) << x << ", " << y;

  RunFrame(frame, false);
  const Texels after = ReadTarget(motion_.Field().Current());
  EXPECT_NEAR(after.at(240, 135, 0), 0.46f, 1e-3f);
  for (const auto& [x, y] : {std::pair{239, 135}, {241, 135}, {240, 134}, {240, 136}})
    EXPECT_NEAR(after.at(x, y, 0), 0.115f, 1e-3f) << x << ", " << y;
  // Nothing, give or take the rasteriser's bilinear weights.
  EXPECT_LT(after.at(241, 136, 0), 1e-4f) << "a diagonal neighbour";
  EXPECT_LT(after.at(242, 135, 0), 1e-4f) << "two texels away";
}

// New fields start without history: for two frames no raw motion, whatever the input does, but
// the luma is stored, so the third frame compares against the second.
TEST_F(MotionField, NewFieldsWarmUpForTwoFramesButKeepTheLuma) {
  HostInput input(480, 270);
  pass_core::FrameContext frame = Frame(input, 270);
  for (float level : {0.2f, 0.2f, 0.2f, 0.8f}) {
    input.Show(Grey(level));
    RunFrame(frame, false);
  }
  ASSERT_NEAR(ChannelExtent(ReadTarget(motion_.Field().Current()), 0).max, 1.0f, 1e-3f);

  frame = Frame(input, 300);
  const struct {
    float level, raw;
  } frames[] = {{0.2f, 0.0f}, {0.8f, 0.0f}, {0.8f, 0.0f}, {0.2f, 1.0f}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i + 1 << " after the resize");
    input.Show(Grey(frames[i].level));
    RunFrame(frame, false);
    const Texels motion = ReadTarget(motion_.Field().Current());
    ASSERT_EQ(motion.height, 300);
    EXPECT_NEAR(ChannelExtent(motion, 1).max, frames[i].raw, 1e-3f);
    EXPECT_NEAR(ChannelExtent(motion, 0).max, frames[i].raw, 1e-3f) << "no history carried over";
    EXPECT_NEAR(motion.at(240, 150, 2), frames[i].level, 1e-3f);
  }
}

}  // namespace
