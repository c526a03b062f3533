// The generic inertia on a rigid figure, through plugMain as a host drives the plugin. The output's
// coverage is compared with the input's: a body that lags and overshoots must still move as one
// piece, so every frame's coverage is the input's shifted by some offset, never torn into strips
// or fragments; the lag must be there; and at Inertia 0 the picture is the one without inertia.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "fields/body_inertia.h"
#include "tests/fields/physics_test_support.h"
#include "tests/support/fire_host_test.h"
#include "tools/fxhost/image.h"

namespace {

constexpr int kW = 960, kH = 540;  // two pixels per field texel
constexpr double kFps = 60.0;

// A rigid figure: a capsule torso with a round head and two arms held out, anti-aliased, opaque
// grey, premultiplied; `cx` is its centre column in pixels.
double capsule(double x, double y, double ax, double ay, double bx, double by, double radius) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return radius - std::hypot(x - ax - t * dx, y - ay - t * dy);
}

fxhost::Image figure(double cx) {
  fxhost::Image image(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double px = x + 0.5, py = y + 0.5;  // top-down, like the image
      const double inside = std::max({capsule(px, py, cx, 240, cx, 470, 52),             // torso
                                      capsule(px, py, cx, 156, cx, 160, 40),             // head
                                      capsule(px, py, cx - 160, 260, cx + 160, 260, 18)});  // arms
      const double coverage = std::clamp(inside + 0.5, 0.0, 1.0);
      uint8_t* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(150.0 * coverage));
      p[3] = static_cast<uint8_t>(std::lround(255.0 * coverage));
    }
  return image;
}

// Coverage as a mask of pixels at least half opaque.
std::vector<uint8_t> solid(const fxhost::Image& image) {
  std::vector<uint8_t> mask(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) mask[static_cast<size_t>(y) * kW + x] = image.pixel(x, y)[3] >= 128;
  return mask;
}

struct Fit {
  double iou = 0.0;
  int dx = 0, dy = 0;  // the output is the input moved by this many pixels
};

// The centre of the coverage, in pixels.
std::array<double, 2> centroid(const std::vector<uint8_t>& mask) {
  double sx = 0.0, sy = 0.0, n = 0.0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (mask[static_cast<size_t>(y) * kW + x]) sx += x, sy += y, n += 1.0;
  return {n > 0 ? sx / n : 0.0, n > 0 ? sy / n : 0.0};
}

double overlap(const std::vector<uint8_t>& in, const std::vector<uint8_t>& out, int dx, int dy) {
  long both = 0, either = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int sx = x - dx, sy = y - dy;
      const bool a = sx >= 0 && sy >= 0 && sx < kW && sy < kH && in[static_cast<size_t>(sy) * kW + sx];
      const bool b = out[static_cast<size_t>(y) * kW + x];
      both += a && b;
      either += a || b;
    }
  return either ? static_cast<double>(both) / either : 1.0;
}

// The whole-pixel offset of the input's coverage that overlaps the output's best, searched around
// the shift of the coverage's centre.
Fit bestOffset(const std::vector<uint8_t>& in, const std::vector<uint8_t>& out) {
  const std::array<double, 2> a = centroid(in), b = centroid(out);
  const int cx = static_cast<int>(std::lround(b[0] - a[0])), cy = static_cast<int>(std::lround(b[1] - a[1]));
  Fit best;
  for (int dy = cy - 3; dy <= cy + 3; ++dy)
    for (int dx = cx - 3; dx <= cx + 3; ++dx) {
      const double iou = overlap(in, out, dx, dy);
      if (iou > best.iou) best = {iou, dx, dy};
    }
  return best;
}

// Separate pieces of the coverage (8-connected), ignoring specks of a few pixels.
int pieces(const std::vector<uint8_t>& mask) {
  std::vector<int> label(mask.size(), 0);
  int count = 0;
  std::vector<int> stack;
  for (size_t start = 0; start < mask.size(); ++start) {
    if (!mask[start] || label[start]) continue;
    int size = 0;
    label[start] = 1;
    stack.assign(1, static_cast<int>(start));
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % kW, y = i / kW;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kH - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kW - 1); ++nx) {
          const int n = ny * kW + nx;
          if (mask[static_cast<size_t>(n)] && !label[static_cast<size_t>(n)]) {
            label[static_cast<size_t>(n)] = 1;
            stack.push_back(n);
          }
        }
    }
    count += size > 4;
  }
  return count;
}

// Where the figure's coverage lies against the input's, for one rendered frame.
struct Frame {
  Fit fit;
  int pieces = 0;
};

Frame measure(const fxhost::Image& in, const fxhost::Image& out) {
  const std::vector<uint8_t> mask = solid(out);
  return {bestOffset(solid(in), mask), pieces(mask)};
}

// Fire with the flames and sparks off: only the burning body is left.
class FireInertia : public FireHostTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartFire(kW, kH));
    ASSERT_TRUE(setParameter("Intensity", 0.0f));
    ASSERT_TRUE(setParameter("Sparks", 0.0f));
  }

  Frame frame(int index, double cx) {
    const fxhost::Image in = figure(cx);
    input_->upload(in);
    EXPECT_TRUE(host_.setTime(1.0 + index / kFps));
    EXPECT_TRUE(process(*input_, *output_, kW, kH));
    return measure(in, output_->read());
  }
};

// The figure swings sideways along a sine: it speeds up, stops and turns, over and over. The
// displacement reaches its limit (0.02 of the picture, times Inertia) on every swing.
TEST_F(FireInertia, SwingingBodyMovesAsOnePiece) {
  int index = 0;
  for (const float inertia : {1.0f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "Inertia " << inertia);
    ASSERT_TRUE(setParameter("Inertia", inertia));
    double worst = 1.0;
    int mostPieces = 0, widest = 0;
    for (int i = 0; i < 90; ++i, ++index) {
      const Frame f = frame(index, kW / 2.0 + 180.0 * std::sin(2.0 * 3.14159265 * 0.8 * index / kFps));
      worst = std::min(worst, f.fit.iou);
      mostPieces = std::max(mostPieces, f.pieces);
      widest = std::max(widest, std::abs(f.fit.dx));
    }
    EXPECT_GE(worst, 0.97);
    EXPECT_EQ(mostPieces, 1);
    EXPECT_GE(widest, static_cast<int>(0.018 * inertia * kW)) << "the body is hardly displaced";
  }
}

// The plain input through the framework, with its generic inertia; `withInertia` false makes the
// text name inertia, which leaves the inertia block out of the program.
class InertiaProbe : public framework::FXBase {
 public:
  static inline bool withInertia = true;
  InertiaProbe() {
    SetupFX(withInertia ? "void main() { fragColor = texture( inputTexture, i_uv ); }\n"
                        : "// does its own inertia\nvoid main() { fragColor = texture( inputTexture, i_uv ); }\n",
            false, 0, 0);
  }
};

class GenericInertia : public HostedEffectTest<InertiaProbe> {
 protected:
  void SetUp() override {
    InertiaProbe::withInertia = true;
    ASSERT_NO_FATAL_FAILURE(Start(kW, kH));
  }
  void TearDown() override {
    HostedEffectTest<InertiaProbe>::TearDown();
    InertiaProbe::withInertia = true;
  }

  fxhost::Image render(int index, double cx) {
    input_->upload(figure(cx));
    EXPECT_TRUE(host_.setTime(1.0 + index / kFps));
    EXPECT_TRUE(process(*input_, *output_, kW, kH));
    return output_->read();
  }
};

// At rest, then moving right at half a picture width per second, then at rest again. The
// displacement is the output's offset against the input, in pixels (positive: right).
TEST_F(GenericInertia, BodyLagsThenOvershootsThenSettles) {
  constexpr int kRest = 20, kMoving = 40, kSettle = 100;
  constexpr double kStep = 0.5 * kW / kFps;
  std::vector<int> offsets;
  double cx = 300.0;
  for (int i = 0; i < kRest + kMoving + kSettle; ++i) {
    if (i >= kRest && i < kRest + kMoving) cx += kStep;
    const fxhost::Image out = render(i, cx);
    offsets.push_back(measure(figure(cx), out).fit.dx);
  }
  const auto starting = offsets.begin() + kRest;
  const auto lagging = std::min_element(starting, starting + 15);
  EXPECT_LE(*lagging, -8) << "no lag behind the body as it starts";
  EXPECT_GE(*std::max_element(lagging, starting + kMoving), 4) << "no overshoot as it catches up";
  EXPECT_EQ(offsets.back(), 0);

  // At rest the displacement has gone back to none at all: below the cut the output stage applies.
  const fields::BodyInertiaPass& inertia = *effect().FindPass<fields::BodyInertiaPass>();
  const physics_test::FieldImage spring = physics_test::ReadTarget(inertia.Spring().Current());
  float largest = 0.0f;
  for (int y = 0; y < spring.height; ++y)
    for (int x = 0; x < spring.width; ++x)
      largest = std::max(largest, std::hypot(spring.at(x, y)[0], spring.at(x, y)[1]));
  EXPECT_LT(largest, 0.0015f);
}

// Inertia 0 with the block compiled in gives the very pixels of a program without it.
TEST_F(GenericInertia, InertiaZeroIsThePictureWithoutTheBlock) {
  auto run = [&] {
    std::vector<fxhost::Image> frames;
    EXPECT_TRUE(setParameter("Inertia", 0.0f));
    for (int i = 0; i < 30; ++i) frames.push_back(render(i, 300.0 + 8.0 * i));
    return frames;
  };
  const std::vector<fxhost::Image> with = run();
  ASSERT_TRUE(host_.deinstantiate());
  InertiaProbe::withInertia = false;
  ASSERT_TRUE(host_.instantiate(kW, kH));
  const std::vector<fxhost::Image> without = run();
  for (size_t i = 0; i < with.size(); ++i) EXPECT_TRUE(with[i].rgba == without[i].rgba) << "frame " << i;
}

}  // namespace
