// The reveal field on a real GL context: which changes count, how its history fades and spreads,
// when it is updated at all, and that the main pass shows the effect only where the picture moved.
#include <algorithm>
#include <cmath>

#include "tests/fields/field_pass_harness.h"
#include "tests/framework/effect_host_fixture.h"

namespace {

using fieldtest::FieldPasses;
using fieldtest::Grey;
using fieldtest::HostInput;
using fieldtest::ReadTarget;
using fieldtest::Rgba;
using fieldtest::Texels;

// Full Frame with Edge_Smooth 0: the stabilisation runs only for the reveal and copies the
// (opaque) input unchanged, so the reveal sees the input's changes texel for texel.
class RevealField : public FieldPasses {
 protected:
  pass_core::FrameContext RevealFrame(const HostInput& input) const {
    pass_core::FrameContext frame = Frame(input);
    frame.params[pass_core::FrameworkParam::Scope] = 0.0f;
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = 0.0f;
    frame.params[pass_core::FrameworkParam::MotionMode] = 1.0f;
    return frame;
  }
  Texels Reveal() const { return ReadTarget(stabilisation_.Reveal().Current()); }
};

// Picture of black with grey texels where `lit` says so.
HostInput::Picture Lit(bool (*lit)(int, int), Rgba on = Grey(1.0f), Rgba off = Grey(0.0f)) {
  return [lit, on, off](int x, int y) { return lit(x, y) ? on : off; };
}

bool PixelAndBlock(int x, int y) {
  return (x == 10 && y == 10) || (x >= 39 && x <= 41 && y >= 39 && y <= 41);
}

// An isolated changed texel and a changed 3 × 3 block (texels 39..41). Raw motion (as its byte)
// by how many texels of each 3 × 3 neighbourhood changed: 0 up to two, 1 from five.
TEST_F(RevealField, IgnoresIsolatedTexelsAndFiresInChangedBlocks) {
  HostInput input(64, 64);
  pass_core::FrameContext frame = RevealFrame(input);
  input.Show(Grey(0.0f));
  for (int i = 0; i < 2; ++i) RunFrame(frame);  // warm-up
  input.Show(Lit(PixelAndBlock));
  RunFrame(frame);
  const Texels moved = Reveal();
  const struct {
    const char* name;
    int x, y, rawByte;
  } probes[] = {
      {"the isolated texel (1 changed)", 10, 10, 0}, {"next to it (1 changed)", 11, 10, 0},
      {"block centre (9)", 40, 40, 255},            {"block edge (6)", 39, 40, 255},
      {"block corner (4)", 39, 39, 165},            {"beside the block (3)", 38, 40, 27},
      {"diagonal to the block (1)", 38, 38, 0},     {"two texels off (0)", 37, 40, 0},
  };
  for (const auto& p : probes) {
    EXPECT_EQ(moved.byte(p.x, p.y, 1), p.rawByte) << p.name;
    EXPECT_EQ(moved.byte(p.x, p.y, 0), p.rawByte) << p.name << ": the history starts at the raw motion";
    EXPECT_EQ(moved.byte(p.x, p.y, 2), 0) << p.name;
    EXPECT_EQ(moved.byte(p.x, p.y, 3), 255) << p.name;
  }

  // The next, static frame: half the history stays, an eighth comes from each texel two steps
  // away along an axis, all faded by the decay (0.92), rounded down to the 8-bit step.
  RunFrame(frame);
  const Texels faded = Reveal();
  const auto h = [&moved](int x, int y) { return moved.at(std::clamp(x, 0, 63), std::clamp(y, 0, 63), 0); };
  int wrong = 0;
  for (int y = 30; y <= 50; ++y)
    for (int x = 30; x <= 50; ++x) {
      const double hb = 0.5 * h(x, y) + 0.125 * (h(x + 2, y) + h(x - 2, y) + h(x, y + 2) + h(x, y - 2));
      const int expected = static_cast<int>(std::floor(hb * 0.92 * 255.0 + 1e-4));
      wrong += faded.byte(x, y, 0) != expected || faded.byte(x, y, 1) != 0;
    }
  EXPECT_EQ(wrong, 0) << "e.g. centre " << faded.byte(40, 40, 0) << ", two texels off " << faded.byte(42, 40, 0);
  EXPECT_EQ(faded.byte(40, 40, 0), 129) << "floor((0.5 + 0.125 × 4 × 27/255) × 0.92 × 255)";
}

// A changed 3 × 3 block from `before` to `after`: whether its centre counts as moving. The
// threshold is 0.14 − 0.11 × Motion_Sens on the larger of the luma change and 0.8 × the alpha
// change (8-bit copies: the levels are those of the nearest byte).
TEST_F(RevealField, ThresholdFollowsTheSensitivity) {
  const struct {
    const char* name;
    float sens;
    Rgba before, after;
    bool fires;
  } cases[] = {
      {"0.6: luma 0.071 is below 0.074", 0.6f, Grey(0.0f), Grey(0.07f), false},
      {"0.6: luma 0.078 is above", 0.6f, Grey(0.0f), Grey(0.08f), true},
      {"0.6: darker counts as much", 0.6f, Grey(0.08f), Grey(0.0f), true},
      {"0.6: alpha 1 -> 0.92 is 0.063 after weighting", 0.6f, Grey(0.0f), Grey(0.0f, 0.92f), false},
      {"0.6: alpha 1 -> 0.88 is 0.097 after weighting", 0.6f, Grey(0.0f), Grey(0.0f, 0.88f), true},
      {"1: luma 0.020 is below 0.03", 1.0f, Grey(0.0f), Grey(0.02f), false},
      {"1: luma 0.039 is above", 1.0f, Grey(0.0f), Grey(0.04f), true},
      {"0: luma 0.129 is below 0.14", 0.0f, Grey(0.0f), Grey(0.13f), false},
      {"0: luma 0.149 is above", 0.0f, Grey(0.0f), Grey(0.15f), true},
  };
  HostInput input(64, 64);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stabilisation_.ReleaseTargets();
    pass_core::FrameContext frame = RevealFrame(input);
    frame.params[pass_core::FrameworkParam::MotionSens] = c.sens;
    input.Show(c.before);
    for (int i = 0; i < 2; ++i) RunFrame(frame);
    input.Show([&c](int x, int y) { return x >= 39 && x <= 41 && y >= 39 && y <= 41 ? c.after : c.before; });
    RunFrame(frame);
    EXPECT_EQ(Reveal().byte(40, 40, 1), c.fires ? 255 : 0);
  }
}

// Stored in 8 bits, a history faded and rounded to the nearest step would stop fading wherever
// the fade is less than half a step (at Motion_Decay 0.99: 50/255 and below). A picture that
// moved everywhere once must still fade to nothing.
TEST_F(RevealField, EveryTrailFadesToNothing) {
  HostInput input(64, 64);
  pass_core::FrameContext frame = RevealFrame(input);
  frame.params[pass_core::FrameworkParam::MotionDecay] = 0.99f;
  input.Show(Grey(0.0f));
  for (int i = 0; i < 2; ++i) RunFrame(frame);
  input.Show(Grey(1.0f));
  RunFrame(frame);
  ASSERT_EQ(Reveal().byte(32, 32, 0), 255);
  int previous = 255, frames = 0;
  while (previous > 0 && frames < 400) {
    RunFrame(frame);
    ++frames;
    const int now = Reveal().byte(32, 32, 0);
    ASSERT_LT(now, previous) << "frame " << frames;
    previous = now;
  }
  EXPECT_EQ(previous, 0);
  EXPECT_GT(frames, 150) << "at 0.99 the trail lasts seconds";
  int left = 0;
  const Texels last = Reveal();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) left += last.byte(x, y, 0) != 0;
  EXPECT_EQ(left, 0);
}

bool BlockAt20(int x, int y) { return x >= 18 && x <= 22 && y >= 18 && y <= 22; }
bool BlockAt40(int x, int y) { return x >= 38 && x <= 42 && y >= 38 && y <= 42; }

// With Motion_Mode "No Motion" the stabilisation still runs (edge smoothing) and the motion field
// still follows the picture, but the reveal field is left as it was. Switched on again it adds no
// new motion for two frames while its old history fades.
TEST_F(RevealField, NoMotionModeLeavesTheRevealFieldAlone) {
  HostInput input(64, 64);
  pass_core::FrameContext frame = Frame(input);  // Person, Edge_Smooth 0.8
  frame.params[pass_core::FrameworkParam::MotionMode] = 1.0f;
  input.Show(Grey(0.0f));
  for (int i = 0; i < 2; ++i) RunFrame(frame);
  input.Show(Lit(BlockAt20));
  RunFrame(frame);
  ASSERT_EQ(Reveal().byte(20, 20, 0), 255);

  const Texels before[2] = {ReadTarget(stabilisation_.Reveal().targets[0]),
                            ReadTarget(stabilisation_.Reveal().targets[1])};
  const int index = stabilisation_.Reveal().index;
  frame.params[pass_core::FrameworkParam::MotionMode] = 0.0f;
  for (bool (*picture)(int, int) : {BlockAt40, BlockAt20, BlockAt40}) {
    input.Show(Lit(picture));
    RunFrame(frame);
    EXPECT_NE(frame.fields[pass_core::kFrameInput], input.handle()) << "the stabilisation still runs";
    // The block at 40, 40 of 64 is the field texel 300, 168 of 480 × 270.
    EXPECT_NEAR(ReadTarget(motion_.Field().Current()).at(300, 168, 1), 1.0f, 1e-3f) << "the motion field moves on";
  }
  EXPECT_EQ(stabilisation_.Reveal().index, index);
  EXPECT_EQ(ReadTarget(stabilisation_.Reveal().targets[0]).rgba, before[0].rgba);
  EXPECT_EQ(ReadTarget(stabilisation_.Reveal().targets[1]).rgba, before[1].rgba);

  frame.params[pass_core::FrameworkParam::MotionMode] = 1.0f;
  int history = Reveal().byte(20, 20, 0);
  for (bool (*picture)(int, int) : {BlockAt20, BlockAt40}) {
    input.Show(Lit(picture));
    RunFrame(frame);
    const Texels warming = Reveal();
    EXPECT_EQ(warming.byte(40, 40, 1), 0) << "no new motion while warming up";
    EXPECT_LT(warming.byte(20, 20, 0), history) << "the old history fades";
    history = warming.byte(20, 20, 0);
  }
  input.Show(Lit(BlockAt20));
  RunFrame(frame);
  EXPECT_EQ(Reveal().byte(20, 20, 1), 255) << "warm again";
}

// Through the host: an effect that paints everything green, with Motion_Mode "Motion" and
// Motion 1, shows green only where the picture moved and the input elsewhere.
class GreenEffect : public framework::FXBase {
 public:
  GreenEffect() { SetupFX("void main() { fragColor = vec4( 0.0, 1.0, 0.0, 1.0 ); }\n", false, 0, 0); }
};

using RevealThroughHost = EffectHostTest<GreenEffect>;

TEST_F(RevealThroughHost, TheEffectShowsWhereThePictureMoved) {
  ASSERT_TRUE(host_.instantiate(64, 64));
  ASSERT_TRUE(setParameter("Motion_Mode", 1.0f));
  fxhost::OutputTarget output(64, 64);
  fxhost::InputTexture input;
  fxhost::Image picture(64, 64);
  auto show = [&](bool block) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inBlock = block && x >= 24 && x < 40 && y >= 24 && y < 40;
        uint8_t* p = picture.pixel(x, y);
        p[0] = p[1] = p[2] = inBlock ? 128 : 40;
        p[3] = 255;
      }
    input.upload(picture);
    output.clear();
    ASSERT_TRUE(process(input, output, 64, 64));
  };
  for (int i = 0; i < 3; ++i) show(false);
  const fxhost::Image still = output.read();
  EXPECT_EQ(still.pixel(32, 32)[1], 40) << "nothing moved yet: the input";
  show(true);
  const fxhost::Image moved = output.read();
  EXPECT_EQ(moved.pixel(32, 32)[0], 0) << "the block appeared: the effect";
  EXPECT_EQ(moved.pixel(32, 32)[1], 255);
  EXPECT_EQ(moved.pixel(4, 4)[1], 40) << "far from the block: the input";
}

}  // namespace
