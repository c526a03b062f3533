// The mask field on a real GL context: what each mask mode makes of the input (through the host
// entry point, with the parameters as a host sets them), the two blurs, and the Edge_Smooth
// temporal filter with its warm-up.
#include <algorithm>
#include <cmath>

#include "fields/mask_field.h"
#include "tests/fields/field_pass_harness.h"
#include "tests/framework/effect_host_fixture.h"

namespace {

using fieldtest::FieldPasses;
using fieldtest::Grey;
using fieldtest::HostInput;
using fieldtest::ReadTarget;
using fieldtest::Rgba;
using fieldtest::Texels;

fxhost::Image Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  fxhost::Image image(width, height);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = a;
  }
  return image;
}

// Largest difference between any texel's channel and the expected value.
float MaxDeviation(const Texels& texels, int channel, float expected) {
  float worst = 0.0f;
  for (int y = 0; y < texels.height; ++y)
    for (int x = 0; x < texels.width; ++x) worst = std::max(worst, std::fabs(texels.at(x, y, channel) - expected));
  return worst;
}

enum Scope { kFullFrame = 0, kPerson = 1 };
enum MaskSource { kAlpha = 0, kLumaKey = 1 };

using MaskThroughHost = EffectHostTest<PassThroughEffect>;

// Uniform inputs, so the blurred channels equal the mask everywhere, the borders included (a
// blur that did not repeat the edge texel would darken them).
TEST_F(MaskThroughHost, EachModeTurnsTheInputIntoMaskAndLuma) {
  const struct {
    const char* name;
    Scope scope;
    MaskSource source;
    float lumaKey;
    uint8_t r, g, b, a;  // premultiplied
    float mask, luma;
  } cases[] = {
      {"full frame, opaque colour", kFullFrame, kAlpha, 0.12f, 51, 102, 153, 255, 1.0f, 0.363f},
      {"full frame, transparent", kFullFrame, kAlpha, 0.12f, 0, 0, 0, 0, 1.0f, 0.0f},
      {"full frame ignores the luma key", kFullFrame, kLumaKey, 0.12f, 5, 5, 5, 255, 1.0f, 5 / 255.0f},
      {"alpha, transparent", kPerson, kAlpha, 0.12f, 0, 0, 0, 0, 0.0f, 0.0f},
      {"alpha, half covered grey", kPerson, kAlpha, 0.12f, 64, 64, 64, 128, 128 / 255.0f, 64 / 255.0f},
      {"luma key 0.12, luma 0.078", kPerson, kLumaKey, 0.12f, 20, 20, 20, 255, 0.0f, 20 / 255.0f},
      {"luma key 0.12, luma 0.161", kPerson, kLumaKey, 0.12f, 41, 41, 41, 255, 1.0f, 41 / 255.0f},
      {"luma key 0.12, luma 0.118", kPerson, kLumaKey, 0.12f, 30, 30, 30, 255, 0.4559f, 30 / 255.0f},
      // With the key at 0 even black sits on the soft ramp; only a transparent pixel is no body.
      {"luma key 0, opaque black", kPerson, kLumaKey, 0.0f, 0, 0, 0, 255, 0.5f, 0.0f},
      {"luma key 0, transparent", kPerson, kLumaKey, 0.0f, 0, 0, 0, 0, 0.0f, 0.0f},
  };
  ASSERT_TRUE(host_.instantiate(192, 108));
  ASSERT_TRUE(setParameter("Edge_Smooth", 0.0f));  // each frame's field is this frame's raw field
  fxhost::OutputTarget output(192, 108);
  fxhost::InputTexture input;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    input.upload(Solid(192, 108, c.r, c.g, c.b, c.a));
    ASSERT_TRUE(setParameter("Scope", static_cast<float>(c.scope)));
    ASSERT_TRUE(setParameter("Mask_Source", static_cast<float>(c.source)));
    ASSERT_TRUE(setParameter("Luma_Key", c.lumaKey));
    ASSERT_TRUE(process(input, output, 192, 108));
    const Texels field = ReadTarget(effect().FindPass<fields::MaskFieldPass>()->SmoothedField().Current());
    ASSERT_EQ(field.width, 480);
    EXPECT_LT(MaxDeviation(field, 0, c.mask), 2e-3f) << "mask, e.g. " << field.at(10, 10, 0);
    EXPECT_LT(MaxDeviation(field, 1, c.mask), 2e-3f) << "small blur, e.g. " << field.at(0, 0, 1);
    EXPECT_LT(MaxDeviation(field, 2, c.mask), 2e-3f) << "large blur, e.g. " << field.at(0, 0, 2);
    EXPECT_LT(MaxDeviation(field, 3, c.luma), 2e-3f) << "luma, e.g. " << field.at(10, 10, 3);
  }
}

// One axis of the raw mask of a body that covers texels [begin, end) of a row of `size` texels,
// drawn into an input of two pixels a texel: the mask pass weighs the pixels within a texel of the
// centre by a tent, (1, 3, 3, 1) / 8 here, so each edge softens to 7/8 inside and 1/8 outside.
std::vector<float> TentMaskedStep(int size, int begin, int end) {
  std::vector<float> profile(static_cast<size_t>(size), 0.0f);
  for (int x = begin; x < end; ++x) profile[static_cast<size_t>(x)] = 1.0f;
  for (int x : {begin, end - 1}) profile[static_cast<size_t>(x)] = 7.0f / 8.0f;
  for (int x : {begin - 1, end}) profile[static_cast<size_t>(x)] = 1.0f / 8.0f;
  return profile;
}

// A profile blurred by a kernel of weight exp(-i²/divisor) for |i| <= radius, taps `stride`
// texels apart, normalised, with the edge texel repeated beyond the border.
std::vector<float> Blurred(const std::vector<float>& source, int radius, float divisor, int stride) {
  const int size = static_cast<int>(source.size());
  std::vector<float> profile(source.size());
  for (int x = 0; x < size; ++x) {
    double sum = 0.0, weights = 0.0;
    for (int i = -radius; i <= radius; ++i) {
      const double w = std::exp(-static_cast<double>(i * i) / divisor);
      sum += w * source[static_cast<size_t>(std::clamp(x + i * stride, 0, size - 1))];
      weights += w;
    }
    profile[static_cast<size_t>(x)] = static_cast<float>(sum / weights);
  }
  return profile;
}

// A body rectangle in an input twice the field's size: every tap of the mask pass falls on an
// input pixel centre, so the mask is exactly the tent-weighted step and the blurs can be compared
// with the kernels' profiles of it. Tent and blurs are separable, so over a rectangle each channel
// is the product of its two axis profiles; reading r in the vertical pass instead of g (or b)
// would break that product at the corners.
TEST_F(FieldPasses, BlursAreSeparableGaussiansOfTheMask) {
  HostInput input(960, 540);
  input.Show([](int x, int y) { return x >= 200 && x < 760 && y >= 100 && y < 440 ? Grey(0.5f) : Grey(0.0f, 0.0f); });
  pass_core::FrameContext frame = Frame(input);
  frame.params[pass_core::FrameworkParam::EdgeSmooth] = 0.0f;
  RunFrame(frame, false);
  const Texels field = ReadTarget(mask_.SmoothedField().Current());

  const std::vector<float> maskX = TentMaskedStep(480, 100, 380);
  const std::vector<float> maskY = TentMaskedStep(270, 50, 220);
  const std::vector<float> smallX = Blurred(maskX, 4, 8.0f, 1);
  const std::vector<float> smallY = Blurred(maskY, 4, 8.0f, 1);
  const std::vector<float> largeX = Blurred(maskX, 7, 32.0f, 3);
  const std::vector<float> largeY = Blurred(maskY, 7, 32.0f, 3);
  float worst[4] = {0, 0, 0, 0};
  for (int y = 0; y < 270; ++y)
    for (int x = 0; x < 480; ++x) {
      const float mask = maskX[static_cast<size_t>(x)] * maskY[static_cast<size_t>(y)];
      const Rgba expected = {mask, smallX[static_cast<size_t>(x)] * smallY[static_cast<size_t>(y)],
                             largeX[static_cast<size_t>(x)] * largeY[static_cast<size_t>(y)], mask * 0.5f};
      for (int c = 0; c < 4; ++c) worst[c] = std::max(worst[c], std::fabs(field.at(x, y, c) - expected[size_t(c)]));
    }
  // The tolerances allow for half floats and the rasteriser's bilinear weights.
  EXPECT_LT(worst[0], 3e-3f) << "mask";
  EXPECT_LT(worst[1], 3e-3f) << "small blur";
  EXPECT_LT(worst[2], 3e-3f) << "large blur";
  EXPECT_LT(worst[3], 3e-3f) << "luma";
  // Measured at the body's left edge (middle row): the first texel inside and the one outside.
  EXPECT_NEAR(field.at(100, 135, 1), 0.599f, 2e-3f);
  EXPECT_NEAR(field.at(99, 135, 1), 0.401f, 2e-3f);
  EXPECT_NEAR(field.at(100, 135, 2), 0.540f, 2e-3f);
}

// A line one pixel wide must reach the field at the same strength wherever it lies under a
// texel: the texels around it together hold its share of one texel's pixels. At 3840 x 2160 a
// field texel stands for 8 x 8 input pixels, and taps spaced for the four pixels a texel of 1920 x
// 1080 would see only half the columns there and print the field's sampling grid on a thin limb.
// From four pixels a texel the mask pass weighs the prefilter's 2 x 2 blocks; at 2560 x 1440 (5⅓
// pixels a texel) by a tent sampled at the blocks' centres, which leaves a ripple of about 1 %
// where fixed taps left one of more than half the share. At 960 x 540 two taps a side, each split
// between two pixels, must give every pixel its tent weight as one tap a pixel would.
TEST_F(FieldPasses, EveryInputPixelCountsAtEverySize) {
  // The tolerances allow for the half floats' rounding at whole ratios. At 3840 x 2160 some pairs
  // of blocks split 5 : 7, which a filter that rounds its weights to 1/256 (as 8-bit texture
  // filtering does) would miss by 2.4e-4 of the share.
  const struct {
    pass_core::Size size;
    int fieldHeight;
    bool blocks;  // whether the mask pass reads the prefilter's blocks
    float tolerance;
  } cases[] = {
      {{3840, 2160}, 270, true, 2e-4f},
      {{1920, 1080}, 270, true, 4e-4f},
      {{2560, 1440}, 270, true, 2.5e-3f},
      {{2560, 1440}, 200, true, 2.5e-3f},  // unlike ratios on the two axes: no unrolled program fits
      {{960, 540}, 270, false, 2e-3f},
  };
  for (const auto& c : cases) {
    const float pixels = static_cast<float>(c.size.width) / 480.0f;
    SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height << ", " << c.fieldHeight << " rows");
    HostInput input(c.size.width, c.size.height);
    // 16 lines about ten texels apart, each one column further into its texel than the last, so
    // every phase under a texel (at 5⅓ pixels a texel, under three) is seen.
    constexpr int kPhases = 16;
    auto lineColumn = [pixels](int phase) { return static_cast<int>(pixels * 10.0f) * (2 + phase) + phase; };
    input.Show([&](int x, int) {
      for (int phase = 0; phase < kPhases; ++phase)
        if (x == lineColumn(phase)) return Grey(1.0f);
      return Grey(0.0f, 0.0f);
    });
    mask_.ReleaseTargets();
    pass_core::FrameContext frame = Frame(input, c.fieldHeight);
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = 0.0f;
    RunFrame(frame, false);
    EXPECT_EQ(frame.fields[fields::kMaskBlocksField] != 0, c.blocks);
    const Texels field = ReadTarget(mask_.SmoothedField().Current());
    ASSERT_EQ(field.width, 480);
    for (int phase = 0; phase < kPhases; ++phase) {
      const int texel = static_cast<int>(static_cast<float>(lineColumn(phase)) / pixels);
      float share = 0.0f;
      for (int x = texel - 3; x <= texel + 3; ++x) share += field.at(x, 135, 0);
      EXPECT_NEAR(share, 1.0f / pixels, c.tolerance) << "a line on column " << lineColumn(phase);
      // The tent splits the line between its own texel and the nearer neighbour, 3 : 1 at two
      // pixels a texel.
      if (pixels == 2.0f) {
        EXPECT_NEAR(field.at(texel, 135, 0), 0.375f, 2e-3f) << "a line on column " << lineColumn(phase);
      }
    }
  }
}

// The mask pass reads blocks of whatever the frame input is this frame: the host's input, its
// stabilised copy of the same size, but not a copy at half the render scale, whose two pixels a
// texel are too few for blocks. Content of odd sizes in a larger texture (opaque magenta beyond):
// the last blocks straddle the content's edge, the ratio is not whole, and nothing from beyond
// the content may reach the field, not even where the tent reaches far past the last block (a
// field of 16 rows, 68 pixels a texel; the blocks are made anew, so any not drawn hold nothing).
TEST_F(FieldPasses, BlocksFollowTheFrameInputAndShowNothingFromBeyondTheContent) {
  const struct {
    const char* name;
    bool stabilise;
    float renderScale;
    int fieldHeight;
    bool blocks;
  } cases[] = {
      {"the host's input", false, 1.0f, 270, true},
      {"the host's input, 16 rows", false, 1.0f, 16, true},
      {"a stabilised copy of its size", true, 1.0f, 270, true},
      {"a stabilised copy at half scale", true, 0.5f, 270, false},
  };
  HostInput input(1923, 1081, 2048, 1152);
  input.Show(Grey(0.2f, 0.5f));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stabilisation_.ReleaseTargets();
    prefilter_.Targets()->Release();
    pass_core::FrameContext frame = Frame(input, c.fieldHeight);
    frame.params[pass_core::FrameworkParam::Scope] = static_cast<float>(kPerson);
    frame.params[pass_core::FrameworkParam::MaskSource] = static_cast<float>(kAlpha);
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = c.stabilise ? 1.0f : 0.0f;
    frame.renderScale = c.renderScale;
    frame.internal = pass_core::Size{pass_core::RoundHalfAway(1923 * c.renderScale),
                                     pass_core::RoundHalfAway(1081 * c.renderScale)};
    for (int i = 0; i < 3; ++i) RunFrame(frame, c.stabilise);
    EXPECT_EQ(frame.fields[fields::kMaskBlocksField] != 0, c.blocks);
    const Texels field = ReadTarget(mask_.SmoothedField().Current());
    // The copies hold 8 bits a channel.
    EXPECT_LT(MaxDeviation(field, 0, 0.5f), 3.0f / 255) << "mask, e.g. " << field.at(479, field.height - 1, 0);
    EXPECT_LT(MaxDeviation(field, 3, 0.1f), 3.0f / 255) << "luma, e.g. " << field.at(479, field.height - 1, 3);
  }
}

// Uniform alpha 0.5, 0.6, then the value of the row, with the previous frame's time step. The
// first two frames warm up (the field is the raw 0.6); the third blends with the smoothed 0.6.
TEST_F(FieldPasses, EdgeSmoothBlendsSmallChangesAndPassesLargeOnes) {
  const struct {
    float edgeSmooth, dtPrevious, third, expected;
  } cases[] = {
      {1.0f, 1.0f / 60, 0.5f, 0.5848f},   // amin 0.1 plus the small-change ramp 0.052
      {1.0f, 1.0f / 30, 0.5f, 0.5758f},   // the retention 0.9 applies per sixtieth of a second
      {0.5f, 1.0f / 60, 0.5f, 0.5398f},   // retention 0.45
      {0.0f, 1.0f / 60, 0.5f, 0.5f},      // off: the raw field
      {1.0f, 1.0f / 60, 0.2f, 0.2f},      // a change above 0.35 is taken at once
      {1.0f, 1.0f / 60, 0.62f, 0.602f},   // below 0.06 only amin moves it
  };
  HostInput input(480, 270);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Edge_Smooth " << c.edgeSmooth << ", dt " << c.dtPrevious << ", third "
                                      << c.third);
    mask_.ReleaseTargets();  // new fields: two frames of warm-up
    pass_core::FrameContext frame = Frame(input);
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = c.edgeSmooth;
    frame.dtPrevious = c.dtPrevious;
    for (float alpha : {0.5f, 0.6f, c.third}) {
      input.Show(Grey(1.0f, alpha));
      RunFrame(frame, false);
      if (alpha == 0.6f) {
        const Texels warmingUp = ReadTarget(mask_.SmoothedField().Current());
        ASSERT_NEAR(warmingUp.at(240, 135, 0), 0.6f, 1e-3f);
      }
    }
    const Texels field = ReadTarget(mask_.SmoothedField().Current());
    for (int channel : {0, 1, 2, 3})  // all four: luma equals alpha for a premultiplied white
      EXPECT_LT(MaxDeviation(field, channel, c.expected), 1e-3f) << "channel " << channel << ": "
                                                                  << field.at(240, 135, channel);
  }
}

// After a resize the smoothed field is the raw field for two frames, however much the input
// changes between them; the third frame smooths again.
TEST_F(FieldPasses, SmoothedFieldIsTheRawFieldForTwoFramesAfterAResize) {
  HostInput input(960, 540);
  pass_core::FrameContext frame = Frame(input, 270);
  frame.params[pass_core::FrameworkParam::EdgeSmooth] = 1.0f;
  input.Show(Grey(1.0f, 0.5f));
  for (int i = 0; i < 3; ++i) RunFrame(frame, false);

  frame = Frame(input, 300);
  frame.params[pass_core::FrameworkParam::EdgeSmooth] = 1.0f;
  // A picture with structure, so every channel and both blurs differ from frame to frame.
  const auto disc = [](float alpha) {
    return [alpha](int x, int y) {
      const float d = std::hypot(static_cast<float>(x - 480), static_cast<float>(y - 270));
      return d < 200.0f ? Grey(0.8f, alpha) : Grey(0.3f, alpha * 0.5f);
    };
  };
  for (float alpha : {0.9f, 0.55f}) {
    input.Show(disc(alpha));
    RunFrame(frame, false);
    const Texels smoothed = ReadTarget(mask_.SmoothedField().Current());
    const Texels raw = ReadTarget(mask_.RawField());
    ASSERT_EQ(smoothed.height, 300);
    size_t differ = 0;  // beyond the filtering's rounding
    for (size_t i = 0; i < raw.rgba.size(); ++i) differ += !(std::fabs(smoothed.rgba[i] - raw.rgba[i]) < 1e-3f);
    EXPECT_EQ(differ, 0u) << "values from the history while warming up with alpha " << alpha;
  }
  input.Show(disc(0.5f));
  RunFrame(frame, false);
  const Texels smoothed = ReadTarget(mask_.SmoothedField().Current());
  EXPECT_NEAR(smoothed.at(240, 150, 0), 0.545f, 1e-3f) << "0.55 towards 0.5 at amin 0.1";
}

}  // namespace
