// The physics field as a plugin computes it: pictures go through the host interface with host
// times, the real mask field feeds the pass, and the field is read back from the framework.
#include <algorithm>
#include <cmath>
#include <memory>

#include "fields/mask_field.h"
#include "fields/physics_field.h"
#include "tests/fields/physics_test_support.h"
#include "tests/framework/effect_host_fixture.h"

namespace {

using namespace physics_test;

// A 480 × 270 picture and plugin viewport give a 480 × 270 field: one input pixel per texel.
constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr double kRadius = 60.0;

// An opaque grey disc (luma 0.6) on a transparent background, premultiplied, its outline
// anti-aliased; centre in pixels from the left and bottom.
fxhost::Image discPicture(double cx, double cy) {
  fxhost::Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double coverage = std::clamp(kRadius - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
      uint8_t* p = image.pixel(x, kHeight - 1 - y);  // images are top-down
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(153.0 * coverage));
      p[3] = static_cast<uint8_t>(std::lround(255.0 * coverage));
    }
  return image;
}

class PhysicsPipeline : public EffectHostTest<PassThroughEffect> {
 protected:
  void SetUp() override {
    EffectHostTest<PassThroughEffect>::SetUp();
    if (!fields::MaskFragmentShader()) GTEST_SKIP() << "the mask field passes are not written yet; the physics reads them";
    ASSERT_TRUE(host_.instantiate(kWidth, kHeight));
    output_ = std::make_unique<fxhost::OutputTarget>(kWidth, kHeight);  // needs the GL context
  }

  void frame(double time, double cx, double cy) {
    input_.upload(discPicture(cx, cy));
    ASSERT_TRUE(host_.setTime(time));
    ASSERT_TRUE(process(input_, *output_, kWidth, kHeight));
  }

  const fields::PhysicsFieldPass& pass() { return *effect().FindPass<fields::PhysicsFieldPass>(); }
  FieldImage physics() { return ReadTarget(pass().Field().Current()); }

  fxhost::InputTexture input_;
  std::unique_ptr<fxhost::OutputTarget> output_;
};

TEST_F(PhysicsPipeline, StillPictureHasNoVelocityAndNoDisplacement) {
  for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(frame(1.0 + i / 60.0, 240.0, 135.0));
  const FieldImage p = physics(), v = ReadTarget(pass().SpringVelocity().Current());
  float largest = 0.0f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Texel pt = p.at(x, y), vt = v.at(x, y);
      largest = std::max({largest, std::abs(pt[0]), std::abs(pt[1]), std::abs(pt[2]), std::abs(pt[3]), std::abs(vt[0]),
                          std::abs(vt[1])});
    }
  EXPECT_LT(largest, 1e-5f);
}

TEST_F(PhysicsPipeline, DiscTranslatingRightReadsItsSpeed) {
  // With Edge_Smooth 0 the mask field follows each picture at once. Measured after 30 frames at
  // 60 Hz: outline mean 0.342 (single texels from 0.065), interior 0.59, across below 0.0001.
  // The outline reads low for the reasons given with the synthetic field of the pass's own tests
  // (the regularisation, the fast-fading spread outside the body, 4 texels per frame), hence the
  // band [0.55, 1.05] × 0.5 uv/s; the interior, where the field is flat and only the spread can
  // bring the motion, must reach half the speed.
  ASSERT_TRUE(setParameter("Edge_Smooth", 0.0f));
  const double step = 0.5 * kWidth / 60;  // pixels per frame
  double cx = 120.0;
  for (int i = 0; i < 30; ++i) ASSERT_NO_FATAL_FAILURE(frame(1.0 + i / 60.0, cx += step, 135.0));
  const DiscVelocity v = Measure(physics(), cx, 135.0, kRadius, 1.0, 0.0);
  EXPECT_GT(v.outline, 0.55 * 0.5);
  EXPECT_LT(v.outline, 1.05 * 0.5);
  EXPECT_GT(v.outlineLowest, 0.0) << "every confident texel points right";
  EXPECT_LT(std::abs(v.across), 0.01);
  EXPECT_GT(v.interior, 0.25);
}

TEST_F(PhysicsPipeline, FrameAfterAHalfSecondPauseStepsOneFifteenth) {
  // The disc moves, then stops; the next picture arrives 0.5 s later. The frame time step is
  // limited to 1/15 s, and the physics uses it: the interior, where nothing is tracked any more,
  // keeps exp(-1.5 / 15) = 0.905 of its velocity in that frame (measured 0.904) and
  // exp(-1.5 / 60) = 0.975 in the next one at 60 Hz (measured 0.974).
  ASSERT_TRUE(setParameter("Edge_Smooth", 0.0f));
  const double step = 0.5 * kWidth / 60;
  double cx = 120.0, time = 1.0;
  for (int i = 0; i < 15; ++i, time += 1.0 / 60) ASSERT_NO_FATAL_FAILURE(frame(time, cx += step, 135.0));
  const double moving = Measure(physics(), cx, 135.0, kRadius, 1.0, 0.0).interior;
  ASSERT_GT(moving, 0.1);

  ASSERT_NO_FATAL_FAILURE(frame(time += 0.5, cx, 135.0));
  EXPECT_FLOAT_EQ(effect().FrameTime().Dt(), 1.0f / 15);
  const double paused = Measure(physics(), cx, 135.0, kRadius, 1.0, 0.0).interior;
  EXPECT_NEAR(paused / moving, std::exp(-1.5 / 15), 0.01);

  ASSERT_NO_FATAL_FAILURE(frame(time + 1.0 / 60, cx, 135.0));
  const double still = Measure(physics(), cx, 135.0, kRadius, 1.0, 0.0).interior;
  EXPECT_NEAR(still / paused, std::exp(-1.5 / 60), 0.01);
}

}  // namespace
