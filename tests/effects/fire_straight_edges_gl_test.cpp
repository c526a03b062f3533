// Straight edges drawn straight. The analysis fields are 480 texels wide at every output size, so
// at 1920 x 1080 a field texel covers 4 x 4 pixels and at 3840 x 2160 8 x 8. Whatever the effect
// reads from them and pushes through a steep curve must not show that grid: a keyed bar with
// straight edges keeps a straight outline, the flames beside the end of a thin arm keep a smooth
// side, and the flames above it carry no streaks across. Each is measured on the picture at three
// output sizes, on a still input after the temporal passes have settled.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/fire_host_test.h"
#include "tools/fxhost/image.h"
#include "tools/fxhost/pixels.h"

namespace {

// The test picture, in fractions of the frame (y down). Left: a bar tilted by kTilt, so that its top
// edge crosses a field row every 1 / tan(kTilt) texels. Right: an arm three field rows thick.
constexpr double kTilt = 0.07;
constexpr double kBarCentreX = 0.3, kBarCentreY = 0.6, kBarHalfThickness = 0.1, kBarLeft = 0.1, kBarRight = 0.5;
constexpr double kArmLeft = 0.62, kArmRight = 0.85, kArmCentreY = 0.7, kArmFieldRows = 3.0;

struct Frame {
  int width, height;
  double texel() const { return width / 480.0; }  // pixels a field texel
  double armTop() const { return kArmCentreY * height - 0.5 * armThickness(); }
  double armThickness() const { return kArmFieldRows * texel(); }
  // The bar's top edge at x (pixel coordinates, y down).
  double barTop(double x) const {
    return kBarCentreY * height + (-kBarHalfThickness * height + (x - kBarCentreX * width) * std::sin(kTilt)) / std::cos(kTilt);
  }
};

// Coverage of pixel (x, y) by the tilted bar: exact inside and outside, sampled 8 x 8 near its edges.
double BarCoverage(const Frame& f, int x, int y) {
  const double nx = -std::sin(kTilt), ny = std::cos(kTilt);
  auto inside = [&](double px, double py) {
    const double across = (px - kBarCentreX * f.width) * nx + (py - kBarCentreY * f.height) * ny;
    return std::abs(across) < kBarHalfThickness * f.height && px > kBarLeft * f.width && px < kBarRight * f.width;
  };
  const double cx = x + 0.5, cy = y + 0.5;
  const double across = (cx - kBarCentreX * f.width) * nx + (cy - kBarCentreY * f.height) * ny;
  const double fromEdge = std::min({std::abs(std::abs(across) - kBarHalfThickness * f.height),
                                    std::abs(cx - kBarLeft * f.width), std::abs(cx - kBarRight * f.width)});
  if (fromEdge > 1.0) return inside(cx, cy) ? 1.0 : 0.0;
  int hits = 0;
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) hits += inside(x + (i + 0.5) / 8.0, y + (j + 0.5) / 8.0);
  return hits / 64.0;
}

// Coverage of pixel (x, y) by the arm, an axis-aligned rectangle: the product of the overlaps.
double ArmCoverage(const Frame& f, int x, int y) {
  auto overlap = [](double lo, double hi, int pixel) { return std::clamp(std::min(hi, pixel + 1.0) - std::max(lo, double(pixel)), 0.0, 1.0); };
  return overlap(kArmLeft * f.width, kArmRight * f.width, x) *
         overlap(f.armTop(), f.armTop() + f.armThickness(), y);
}

fxhost::Image TestPicture(const Frame& f) {
  fxhost::Image image(f.width, f.height);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const double coverage = std::max(BarCoverage(f, x, y), ArmCoverage(f, x, y));
      uint8_t* p = image.pixel(x, y);
      p[0] = 200, p[1] = 180, p[2] = 160, p[3] = static_cast<uint8_t>(std::lround(coverage * 255.0));
    }
  return image;
}

double Luma(const fxhost::Image& image, int x, int y) {
  const uint8_t* p = image.pixel(x, y);  // premultiplied: the picture over black
  return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
}

double Alpha(const fxhost::Image& image, int x, int y) { return image.pixel(x, y)[3] / 255.0; }

double Rms(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v * v;
  return values.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(values.size()));
}

// What is left of a profile after a Gaussian smoothing of `sigma` samples, the ends (where the
// smoothing runs out of samples) left out.
std::vector<double> HighPass(const std::vector<double>& profile, double sigma) {
  const int radius = static_cast<int>(std::ceil(3.0 * sigma));
  const int n = static_cast<int>(profile.size());
  std::vector<double> rest;
  for (int i = radius; i < n - radius; ++i) {
    double sum = 0.0, weights = 0.0;
    for (int k = -radius; k <= radius; ++k) {
      const double w = std::exp(-k * k / (2.0 * sigma * sigma));
      sum += w * profile[static_cast<size_t>(i + k)];
      weights += w;
    }
    rest.push_back(profile[static_cast<size_t>(i)] - sum / weights);
  }
  return rest;
}

// The dark line the flames draw where they give way to the body, found in each column near the
// bar's top edge as the darkest pixel, refined by the centroid of its darkness. The pixel grid
// alone moves a line this thin by up to a pixel each time the edge steps down a row; averaging over
// the columns of one step takes that out and keeps the field's pattern, whose period is a texel
// size larger. Returned: distance from a straight line fitted over each run of 32 field texels.
std::vector<double> OutlineDeviations(const Frame& f, const fxhost::Image& image) {
  const int x0 = static_cast<int>(0.15 * f.width), x1 = static_cast<int>(0.45 * f.width);
  std::vector<double> line;
  for (int x = x0; x < x1; ++x) {
    const double edge = f.barTop(x + 0.5);
    const int top = static_cast<int>(edge - 2.0), bottom = static_cast<int>(edge + 1.5 * f.texel() + 3.0);
    int darkest = top;
    for (int y = top; y < bottom; ++y)
      if (Luma(image, x, y) < Luma(image, x, darkest)) darkest = y;
    const double shoulder = std::max(Luma(image, x, darkest - 3), Luma(image, x, darkest + 3));
    double moment = 0.0, mass = 0.0;
    for (int k = -2; k <= 2; ++k) {
      const double w = std::max(shoulder - Luma(image, x, darkest + k), 0.0);
      moment += k * w, mass += w;
    }
    line.push_back(darkest + 0.5 + (mass > 0.0 ? moment / mass : 0.0));
  }
  const int step = static_cast<int>(std::lround(1.0 / std::tan(kTilt)));
  std::vector<double> averaged;
  for (size_t i = 0; i + step <= line.size(); ++i) {
    double sum = 0.0;
    for (int k = 0; k < step; ++k) sum += line[i + static_cast<size_t>(k)];
    averaged.push_back(sum / step);
  }
  const size_t run = static_cast<size_t>(32.0 * f.texel());
  std::vector<double> deviations;
  for (size_t s = 0; s + run <= averaged.size(); s += run) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < run; ++i) {
      const double x = static_cast<double>(i), y = averaged[s + i];
      sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double n = static_cast<double>(run);
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
    for (size_t i = 0; i < run; ++i) deviations.push_back(averaged[s + i] - (offset + slope * static_cast<double>(i)));
  }
  return deviations;
}

// The flames' side beside the arm's end: in each row just above the arm, where the flames are
// solid, the place where their coverage last drops through 1/2 going right. Returned: its wiggle about a smoothing over 1.5 texels.
std::vector<double> FlameSideWiggle(const Frame& f, const fxhost::Image& image) {
  const int from = static_cast<int>((kArmRight - 0.05) * f.width), to = static_cast<int>((kArmRight + 0.05) * f.width);
  std::vector<double> side;
  for (int y = static_cast<int>(f.armTop() - 0.08 * f.height); y < static_cast<int>(f.armTop() - 0.01 * f.height); ++y) {
    double crossing = -1.0;
    for (int x = from; x + 1 < to; ++x) {
      const double a = Alpha(image, x, y), b = Alpha(image, x + 1, y);
      if (a >= 0.5 && b < 0.5) crossing = x + 0.5 + (a - 0.5) / (a - b);
    }
    if (crossing >= 0.0) side.push_back(crossing);
  }
  EXPECT_GT(side.size(), static_cast<size_t>(0.06 * f.height)) << "the flames beside the arm's end";
  return HighPass(side, 0.75 * f.texel());
}

// Horizontal streaks: the flames above the arm averaged along each row, so that only what is
// common to the whole row stays, in levels of 255, about a smoothing over two texels.
std::vector<double> Streaks(const Frame& f, const fxhost::Image& image) {
  const int x0 = static_cast<int>((kArmLeft + 0.04) * f.width), x1 = static_cast<int>((kArmRight - 0.05) * f.width);
  std::vector<double> rows;
  for (int y = static_cast<int>(f.armTop() - 0.3 * f.height); y < static_cast<int>(f.armTop() - 0.02 * f.height); ++y) {
    double sum = 0.0;
    for (int x = x0; x < x1; ++x) sum += Luma(image, x, y);
    rows.push_back(255.0 * sum / (x1 - x0));
  }
  return HighPass(rows, f.texel());
}

class StraightEdges : public FireHostTest, public ::testing::WithParamInterface<Frame> {
 protected:
  void SetUp() override { StartFire(GetParam().width, GetParam().height); }
};

TEST_P(StraightEdges, OutlineFlameSideAndFlamesShowNoFieldGrid) {
  const Frame f = GetParam();
  ASSERT_TRUE(setParameter("Sparks", 0.0f));  // dots crossing the measured lines
  fxhost::Image picture = TestPicture(f);
  fxhost::premultiply(&picture);
  input_->upload(picture);
  // Three frames, so the fields' temporal smoothing has settled on the still input.
  for (int k = 2; k >= 0; --k) {
    ASSERT_TRUE(host_.setTime(1.0 - k / 30.0));
    output_->clear();
    ASSERT_TRUE(process(*input_, *output_, f.width, f.height));
  }
  const fxhost::Image result = output_->read();
  EXPECT_LE(Rms(OutlineDeviations(f, result)), 0.3) << "pixels off a straight line: the body's outline";
  EXPECT_LE(Rms(FlameSideWiggle(f, result)), 0.2) << "pixels of wiggle: the flames' side";
  EXPECT_LE(Rms(Streaks(f, result)), 0.5) << "levels of streaks across the flames";
}

INSTANTIATE_TEST_SUITE_P(Sizes, StraightEdges,
                         ::testing::Values(Frame{960, 540}, Frame{1920, 1080}, Frame{3840, 2160}),
                         [](const ::testing::TestParamInfo<Frame>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
