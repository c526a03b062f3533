// The physics pass on its own: a synthetic mask field is written straight into the smoothed mask
// target, so the flow and the spring are checked against pictures whose motion is known exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fields/physics_field.h"
#include "tests/fields/physics_test_support.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace {

using namespace physics_test;

// Fields are 480 texels wide, which sets the uv scale of the flow along x; a low field keeps the
// test quick (each physics draw samples 150 texels per texel).
constexpr int kWidth = 480;
constexpr int kHeight = 128;

class PhysicsPass : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(quad_.Create());
    ASSERT_TRUE(physics_.Initialise(pass_core::PassBuilder(quad_)));
    useFieldSize(kWidth, kHeight);
    glViewport(0, 0, 64, 48);
    frame_.host.Capture();
    host_ = fxhost::captureHostBindings();
  }

  void TearDown() override {
    physics_.Release();
    maskField_.Release();
    quad_.Release();
  }

  // New field targets (cleared, warm-up restarted), as after a resize.
  void useFieldSize(int width, int height) {
    frame_.field = {width, height};
    frame_.fieldTexelX = 1.0f / static_cast<float>(width);
    frame_.fieldTexelY = 1.0f / static_cast<float>(height);
    physics_.Release();
    ASSERT_TRUE(physics_.Initialise(pass_core::PassBuilder(quad_)));
    bool recreated = false;
    ASSERT_TRUE(pass_core::EnsurePassTargets(physics_, frame_, &recreated));
    maskField_.Release();
    ASSERT_TRUE(maskField_.Create(width, height, GL_RGBA16F));
    frame_.fields.Publish(fields::kMaskField, maskField_.GetTexture());
  }

  FieldImage image() const { return FieldImage(frame_.field.width, frame_.field.height); }

  // The mask field the pass reads this frame.
  void setField(const std::function<Texel(int, int)>& texel) {
    FieldImage field = image();
    for (int y = 0; y < field.height; ++y)
      for (int x = 0; x < field.width; ++x) field.set(x, y, texel(x, y));
    upload(maskField_, field);
  }

  // Last frame's physics field and spring velocity, the same everywhere, with the warm-up over.
  void setHistory(Texel physics, Texel spring) {
    FieldImage p = image(), v = image();
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        p.set(x, y, physics);
        v.set(x, y, spring);
      }
    upload(physics_.Field().Current(), p);
    upload(physics_.SpringVelocity().Current(), v);
    physics_.Field().warmup = 0;
  }

  void step() {
    physics_.Run(frame_);
    ASSERT_EQ(fxhost::checkStateContract(host_), "");
    ASSERT_EQ(fxhost::takeGLErrors(), "");
    ASSERT_EQ(physics_.SpringVelocity().index, physics_.Field().index) << "the pairs share one index";
  }

  FieldImage physics() const { return ReadTarget(physics_.Field().Current()); }
  FieldImage spring() const { return ReadTarget(physics_.SpringVelocity().Current()); }

  static void upload(const gl_kit::RenderTarget& target, const FieldImage& image) {
    glBindTexture(GL_TEXTURE_2D, target.GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_FLOAT, image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  std::unique_ptr<fxhost::GLContext> context_;
  gl_kit::ScreenQuad quad_;
  fields::PhysicsFieldPass physics_;
  gl_kit::RenderTarget maskField_;
  pass_core::FrameContext frame_;
  fxhost::HostBindings host_;
};

// The flow window reads one filtered texel of the flow table per tap, in place of the two
// differences and the time derivative of filtered signal reads; the two agree only if the table
// holds the right differences at the right texels, with the field clamped at the border as
// filtered reads clamp it, out to where the window reaches beyond the field.
TEST_F(PhysicsPass, FlowTableReadsAsTheDifferencesOfFilteredSignalReads) {
  const int w = 40, h = 24;
  useFieldSize(w, h);
  frame_.dt = 1.0f / 60;
  // Bodies across the corners and an edge, so the signal changes right up to the border; the
  // previous frame's signal in the spring's b and a lies elsewhere.
  setField([](int x, int y) {
    const Texel a = DiscTexel(x, y, 2.0, 3.0, 9.0, 0.7), b = DiscTexel(x, y, 37.0, 20.0, 6.0, 0.3);
    return Texel{0.0f, std::max(a[1], b[1]), 0.0f, a[3] + b[3]};
  });
  FieldImage history = image();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) history.set(x, y, {0.0f, 0.0f, DiscTexel(x, y, 6.0, 1.0, 8.0, 0.0)[1], 0.2f});
  upload(physics_.SpringVelocity().Current(), history);
  physics_.Field().warmup = 0;
  // As the targets hold them, in half floats.
  const FieldImage field = ReadTarget(maskField_);
  const FieldImage previous = ReadTarget(physics_.SpringVelocity().Current());
  ASSERT_NO_FATAL_FAILURE(step());
  const FieldImage table = ReadTarget(physics_.FlowTerms());
  const int margin = fields::PhysicsFieldPass::kFlowMargin;
  ASSERT_EQ(table.width, w + 2 * margin);
  ASSERT_EQ(table.height, h + 2 * margin);

  // A filtered read at (px, py) field texels, of texels clamped to the image.
  const auto filtered = [](const FieldImage& image, double px, double py, const auto& value) {
    const double fx = px - 0.5, fy = py - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double ax = fx - x0, ay = fy - y0;
    const auto at = [&](int x, int y) {
      return value(image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1)));
    };
    return (1 - ay) * ((1 - ax) * at(x0, y0) + ax * at(x0 + 1, y0)) +
           ay * ((1 - ax) * at(x0, y0 + 1) + ax * at(x0 + 1, y0 + 1));
  };
  const auto now = [](const Texel& t) { return 0.75 * t[1] + 0.25 * t[3]; };
  const auto before = [](const Texel& t) { return 0.75 * t[2] + 0.25 * t[3]; };
  // Positions every 1.5 texels, as the window's taps lie, from 3 texels beyond the border on.
  for (double py = -2.5; py <= h + 3.0; py += 1.5)
    for (double px = -2.5; px <= w + 3.0; px += 1.5) {
      SCOPED_TRACE("at " + std::to_string(px) + "," + std::to_string(py));
      const auto term = [&](int channel) {
        return filtered(table, px + margin, py + margin, [channel](const Texel& t) { return double(t[channel]); });
      };
      EXPECT_NEAR(term(0), filtered(field, px + 1, py, now) - filtered(field, px - 1, py, now), 1e-4);
      EXPECT_NEAR(term(1), filtered(field, px, py + 1, now) - filtered(field, px, py - 1, now), 1e-4);
      EXPECT_NEAR(term(2), filtered(field, px, py, now) - filtered(previous, px, py, before), 1e-4);
    }
}

TEST_F(PhysicsPass, SteadyTranslationReadsTheBodysVelocity) {
  // Measured after 30 frames at 60 Hz (outline mean / interior mean):
  //   right 0.5 uv/s:  0.362 / 0.712  (4 field texels per frame)
  //   up 0.5 uv/s:     0.315 / 0.094  (1.07 texels per frame)
  //   left 0.125 uv/s: 0.112 / 0.050  (1 texel per frame)
  // The outline reads low, never high: the regularisation takes 2 %, and 40 % of each frame's
  // value comes from the spread, whose neighbours outside the body fade fast (0.935 per frame).
  // At 4 texels per frame, twice the soft mask's blur radius, the linearised flow also under-reads
  // outside the outline and over-reads inside it (single texels 0.07 .. 1.14), which is why the
  // interior, fed from the inner side, ends above the speed. Along y a texel is a larger share of
  // the uv unit, the mask's slope per uv is lower and so is the confidence, so fewer texels carry
  // the estimate. Hence the band [0.55, 1.05] × speed for the outline: a wrong gradient scale, a
  // missing or doubled time step, a sign or an axis mix-up is off by a factor of 2 or more. The
  // interior only has to show the motion arriving through the spread (10 % of the speed).
  const struct {
    const char* what;
    double dx, dy, speed;  // direction, uv per second
  } cases[] = {
      {"right at 0.5 uv/s", 1.0, 0.0, 0.5},
      {"up at 0.5 uv/s", 0.0, 1.0, 0.5},
      {"left at 0.125 uv/s", -1.0, 0.0, 0.125},
  };
  frame_.dt = 1.0f / 60;
  const double radius = 40.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useFieldSize(kWidth, kHeight);
    const double stepX = c.dx * c.speed * kWidth / 60, stepY = c.dy * c.speed * kHeight / 60;
    double cx = 240.0 - 15 * stepX, cy = 64.0 - 15 * stepY;
    for (int i = 0; i < 30; ++i, cx += stepX, cy += stepY) {
      setField([&](int x, int y) { return DiscTexel(x, y, cx, cy, radius, 0.6); });
      ASSERT_NO_FATAL_FAILURE(step());
    }
    const DiscVelocity v = Measure(physics(), cx - stepX, cy - stepY, radius, c.dx, c.dy);
    EXPECT_GT(v.outline, 0.55 * c.speed);
    EXPECT_LT(v.outline, 1.05 * c.speed);
    EXPECT_GT(v.outlineLowest, 0.0) << "every confident texel points along the motion";
    EXPECT_LT(std::abs(v.across), 0.02 * c.speed);
    EXPECT_GT(v.interior, 0.1 * c.speed) << "the spread carries the motion into the flat interior";
  }
}

TEST_F(PhysicsPass, WarmUpWritesOnlyTheMaskHistory) {
  // Two frames after new targets: no velocity and no spring, but the spring pair keeps the soft
  // mask and luma, so the third frame has a previous picture to differentiate against.
  for (int i = 0; i < 3; ++i) {
    const double cx = 200.0 + 4.0 * i;
    setField([&](int x, int y) { return DiscTexel(x, y, cx, 64.0, 40.0, 0.6); });
    ASSERT_NO_FATAL_FAILURE(step());
    const FieldImage p = physics(), v = spring();
    double largestPhysics = 0.0, largestSpring = 0.0, historyError = 0.0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Texel pt = p.at(x, y), vt = v.at(x, y), field = DiscTexel(x, y, cx, 64.0, 40.0, 0.6);
        for (int c = 0; c < 4; ++c) largestPhysics = std::max(largestPhysics, double(std::abs(pt[c])));
        largestSpring = std::max({largestSpring, double(std::abs(vt[0])), double(std::abs(vt[1]))});
        historyError = std::max({historyError, double(std::abs(vt[2] - field[1])), double(std::abs(vt[3] - field[3]))});
      }
    EXPECT_LT(historyError, 1e-3) << "frame " << i << ": b, a = the mask field's g, a";
    if (i < 2) {
      EXPECT_EQ(largestPhysics, 0.0) << "warm-up frame " << i;
      EXPECT_EQ(largestSpring, 0.0) << "warm-up frame " << i;
    } else {
      EXPECT_GT(largestPhysics, 0.1) << "the third frame tracks the motion";
    }
  }
}

TEST_F(PhysicsPass, SuddenStartPushesTheSpringAgainstTheMotion) {
  // The disc rests for three frames (two of warm-up), then moves right at 0.5 uv/s. Its content
  // lags: the displacement swings left first, never beyond 0.08 uv. Inertia 0 leaves the spring
  // untouched.
  const double speed = 0.5 * kWidth / 60;
  for (float inertia : {0.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "Inertia " << inertia);
    useFieldSize(kWidth, kHeight);
    frame_.params[pass_core::FrameworkParam::Inertia] = inertia;
    double cx = 200.0;
    for (int i = 0; i < 12; ++i) {
      if (i >= 3) cx += speed;
      setField([&](int x, int y) { return DiscTexel(x, y, cx, 64.0, 40.0, 0.6); });
      ASSERT_NO_FATAL_FAILURE(step());
      const FieldImage p = physics(), v = spring();
      double bodyShift = 0.0, largest = 0.0, springSpeed = 0.0;
      int bodyTexels = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const Texel pt = p.at(x, y), vt = v.at(x, y);
          largest = std::max({largest, double(std::abs(pt[2])), double(std::abs(pt[3]))});
          springSpeed = std::max({springSpeed, double(std::abs(vt[0])), double(std::abs(vt[1]))});
          if (DiscTexel(x, y, cx, 64.0, 40.0, 0.6)[1] > 0.5) bodyShift += pt[2], ++bodyTexels;
        }
      bodyShift /= bodyTexels;
      EXPECT_LE(largest, 0.0801) << "frame " << i << " (0.08 in half floats)";
      if (inertia == 0.0f) {
        EXPECT_EQ(largest, 0.0) << "frame " << i;
        EXPECT_EQ(springSpeed, 0.0) << "frame " << i;
      } else if (i >= 3 && i < 6) {
        // The first three moving frames. Measured with Inertia 1: -0.0016, -0.0043, -0.0078;
        // the most displaced texels reach the -0.08 limit from frame 9 on (Inertia 2: frame 6),
        // after which the spring swings back.
        EXPECT_LT(bodyShift, -0.001) << "frame " << i << ": the body's mean displacement lags the motion";
      }
    }
  }
}

TEST_F(PhysicsPass, StillPictureLetsTheSpringSwingBackToRest) {
  // A flat, still field: no flow, so the spring only rings out from its displacement. Damping
  // ratio 0.35 at about 1.6 Hz: the first swing passes zero and overshoots by
  // exp(-pi * 0.35 / sqrt(1 - 0.35^2)) = 0.31 of the start after half a period (0.33 s); the
  // semi-implicit step at 60 Hz gives 0.296 at 0.317 s; allowed [0.25, 0.37] and 0.30 .. 0.37 s.
  useFieldSize(16, 16);
  frame_.dt = 1.0f / 60;
  setField([](int, int) { return Texel{1.0f, 1.0f, 1.0f, 0.5f}; });
  setHistory({0.0f, 0.0f, 0.05f, -0.03f}, {0.0f, 0.0f, 1.0f, 0.5f});
  double lowest = 1.0, lowestTime = 0.0;
  Texel last{};
  for (int i = 1; i <= 180; ++i) {
    ASSERT_NO_FATAL_FAILURE(step());
    last = physics().at(8, 8);
    ASSERT_EQ(last[0], 0.0f) << "a still picture has no velocity";
    ASSERT_EQ(last[1], 0.0f);
    if (last[2] < lowest) lowest = last[2], lowestTime = i / 60.0;
  }
  EXPECT_GT(lowest, -0.37 * 0.05);
  EXPECT_LT(lowest, -0.25 * 0.05);
  EXPECT_GE(lowestTime, 0.30);
  EXPECT_LE(lowestTime, 0.37);
  EXPECT_LT(std::abs(last[2]), 0.001) << "at rest after 3 s";
  EXPECT_LT(std::abs(last[3]), 0.001);
}

TEST_F(PhysicsPass, VelocityFadesPerTimeStepFasterOutsideTheBody) {
  // A flat field with a velocity left from the last frame: no flow, so the velocity only fades,
  // by exp(-dt × 4) in empty space and exp(-dt × 1.5) inside the body. dt 1/15 is what a frame
  // after a 0.5 s pause gets.
  const struct {
    float mask, dt, keep;
  } cases[] = {
      {0.0f, 1.0f / 60, 0.93551f},
      {0.0f, 1.0f / 15, 0.76593f},
      {1.0f, 1.0f / 60, 0.97531f},
      {1.0f, 1.0f / 15, 0.90484f},
  };
  useFieldSize(16, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask << ", dt " << c.dt);
    frame_.dt = c.dt;
    setField([&](int, int) { return Texel{c.mask, c.mask, c.mask, 0.3f}; });
    setHistory({0.3f, -0.2f, 0.0f, 0.0f}, {0.0f, 0.0f, c.mask, 0.3f});
    ASSERT_NO_FATAL_FAILURE(step());
    const Texel t = physics().at(8, 8);
    // Half floats and llvmpipe's exp: 0.3 % of the value; the two rates differ by 4 % per frame.
    EXPECT_NEAR(t[0], 0.3f * c.keep, 1e-3f);
    EXPECT_NEAR(t[1], -0.2f * c.keep, 1e-3f);
    for (float value : t) EXPECT_TRUE(std::isfinite(value)) << "a flat field has no flow, not a NaN";
    // Slowing down pushes the content forward: the displacement follows the old velocity.
    EXPECT_GT(t[2], 0.0f);
    EXPECT_LT(t[3], 0.0f);
  }
}

TEST_F(PhysicsPass, NothingNonFiniteIsCarriedToTheNextFrame) {
  // A time step that is not a number, or a history that already holds one, must not survive the
  // frame: every later frame reads this one, and the fault would spread over the field for good.
  const float nan = std::nanf(""), inf = INFINITY;
  const struct {
    const char* what;
    float dt;
    Texel physics, spring;
  } cases[] = {
      {"NaN step", nan, {0.1f, 0.0f, 0.01f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.5f}},
      {"infinite step", inf, {0.1f, 0.0f, 0.01f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.5f}},
      {"zero step", 0.0f, {0.1f, 0.0f, 0.01f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.5f}},
      {"NaN velocity in the history", 1.0f / 60, {nan, 0.0f, 0.01f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.5f}},
      {"infinite spring in the history", 1.0f / 60, {0.1f, 0.0f, inf, 0.0f}, {-inf, 0.0f, 1.0f, 0.5f}},
  };
  useFieldSize(16, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame_.dt = c.dt;
    setField([](int x, int) { return Texel{1.0f, x < 8 ? 1.0f : 0.0f, 1.0f, 0.4f}; });
    setHistory(c.physics, c.spring);
    ASSERT_NO_FATAL_FAILURE(step());
    const FieldImage p = physics(), v = spring();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        for (int k = 0; k < 4; ++k) {
          ASSERT_TRUE(std::isfinite(p.at(x, y)[k])) << "physics (" << x << ", " << y << ")[" << k << "]";
          ASSERT_TRUE(std::isfinite(v.at(x, y)[k])) << "spring (" << x << ", " << y << ")[" << k << "]";
        }
  }
}

}  // namespace
