// The figure is a stack of soft shapes (capsules and ellipses) given by signed distances, drawn
// back to front. Everything is measured in figure heights, with the feet at y = 0 and y upwards.
#include "tools/fxhost/demo_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fxhost {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeatherPixels = 2.0;  // width of the alpha ramp along every edge

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

// A limb of length `len` leaving `from` at `angle` from straight down (positive swings forward).
Vec limbEnd(Vec from, double angle, double len) { return {from.x + std::sin(angle) * len, from.y - std::cos(angle) * len}; }

struct Colour {
  double r, g, b;
};
constexpr Colour kSkin{232, 184, 144};
constexpr Colour kHair{70, 42, 26};
constexpr Colour kShirt{32, 150, 176};
constexpr Colour kTrousers{44, 56, 128};
constexpr Colour kBelt{236, 196, 40};
constexpr Colour kShoes{150, 40, 36};

struct Shape {
  enum Kind { kCapsule, kEllipse } kind;
  Vec a, b;       // capsule: the two ends; ellipse: centre and radii
  double radius;  // capsule only
  Colour colour;

  // Signed distance in figure units; for the ellipse a first-order estimate, exact enough for a
  // two-pixel feather.
  double distance(Vec p) const {
    if (kind == kCapsule) {
      Vec ab = b - a, ap = p - a;
      double t = std::clamp(dot(ap, ab) / std::max(dot(ab, ab), 1e-12), 0.0, 1.0);
      return length(ap - ab * t) - radius;
    }
    Vec q{(p.x - a.x) / b.x, (p.y - a.y) / b.y};
    double k = length(q);
    if (k < 1e-6) return -std::min(b.x, b.y);  // the centre, where the gradient vanishes
    Vec gradient{q.x / b.x, q.y / b.y};
    return (k - 1.0) * k / std::max(length(gradient), 1e-12);
  }
};

Shape capsule(Vec a, Vec b, double radius, Colour c) { return {Shape::kCapsule, a, b, radius, c}; }
Shape ellipse(Vec centre, Vec radii, Colour c) { return {Shape::kEllipse, centre, radii, 0, c}; }

// The pose at time t, back to front.
std::vector<Shape> pose(double t, DemoPose kind) {
  const double beat = 2 * kPi * 0.8 * t;                    // the dance's own rhythm
  const double sway = 0.05 * std::sin(2 * kPi * 0.25 * t);  // slow lean, radians
  const double step = 0.2 * std::sin(2 * kPi * t / 6.0);    // a step sideways and back every 6 s
  const double bob = 0.015 * std::fabs(std::cos(beat));
  const double lift = 0.5 + 0.5 * std::sin(beat);           // 0..1, alternating between the sides

  std::vector<Shape> shapes;
  // side = -1 for the figure's right (our left), +1 for its left; angles open away from the body.
  // upper and lower: the angles of the upper arm and the forearm from straight down.
  auto armAt = [&](double side, double upper, double lower) {
    const Vec shoulder{side * 0.115, 0.75 + bob};
    Vec elbow = limbEnd(shoulder, side * upper, 0.16);
    Vec wrist = limbEnd(elbow, side * lower, 0.15);
    shapes.push_back(capsule(shoulder, elbow, 0.035, kShirt));
    shapes.push_back(capsule(elbow, wrist, 0.028, kSkin));
    shapes.push_back(ellipse(wrist, {0.03, 0.034}, kSkin));
  };
  auto arm = [&](double side, double raise) {
    const double upper = 0.3 + 0.95 * raise;
    armAt(side, upper, upper + 0.2 + 0.9 * raise);
  };
  auto leg = [&](double side, double kick) {
    const Vec hip{side * 0.05, 0.47 + bob};
    Vec knee = limbEnd(hip, side * (0.06 + 0.3 * kick), 0.23);
    Vec ankle = limbEnd(knee, side * (0.06 - 0.15 * kick), 0.21 - 0.02 * kick);
    shapes.push_back(capsule(hip, knee, 0.045, kTrousers));
    shapes.push_back(capsule(knee, ankle, 0.038, kTrousers));
    shapes.push_back(capsule(ankle, ankle + Vec{side * 0.05, -0.01}, 0.026, kShoes));
  };
  leg(-1, 1 - lift);
  leg(+1, lift);
  shapes.push_back(capsule({0, 0.47 + bob}, {0, 0.5 + bob}, 0.085, kTrousers));
  shapes.push_back(capsule({0, 0.56 + bob}, {0, 0.72 + bob}, 0.1, kShirt));
  shapes.push_back(capsule({-0.09, 0.51 + bob}, {0.09, 0.51 + bob}, 0.018, kBelt));
  if (kind == DemoPose::kReaching) {
    // Our left arm straight up, our right one held out level, with a slow wave of the hands.
    const double wave = 0.08 * std::sin(2 * kPi * 0.5 * t);
    armAt(-1, kPi - 0.12, kPi - 0.12 + wave);
    armAt(+1, 0.5 * kPi, 0.5 * kPi + wave);
  } else {
    arm(-1, lift);
    arm(+1, 1 - lift);
  }
  shapes.push_back(capsule({0, 0.80 + bob}, {0, 0.84 + bob}, 0.03, kSkin));
  shapes.push_back(ellipse({0, 0.905 + bob}, {0.065, 0.08}, kSkin));
  shapes.push_back(ellipse({-0.008, 0.945 + bob}, {0.07, 0.045}, kHair));

  // Lean about the feet, then step sideways.
  const double c = std::cos(sway), s = std::sin(sway);
  auto place = [&](Vec p) { return Vec{c * p.x - s * p.y + step, s * p.x + c * p.y}; };
  for (Shape& shape : shapes) {
    shape.a = place(shape.a);
    if (shape.kind == Shape::kCapsule) shape.b = place(shape.b);
  }
  return shapes;
}

uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

Image demoFrame(double seconds, int width, int height, DemoPose kind) {
  Image image(width, height);
  const std::vector<Shape> shapes = pose(seconds, kind);
  const double scale = 0.7 * height;  // pixels per figure height
  const double groundY = 0.85 * height;
  const double centreX = 0.5 * width;
  const double feather = kFeatherPixels / scale;

  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      const Vec p{(px + 0.5 - centreX) / scale, (groundY - (py + 0.5)) / scale};
      // Premultiplied "over", back to front.
      double r = 0, g = 0, b = 0, a = 0;
      for (const Shape& shape : shapes) {
        double coverage = std::clamp(0.5 - shape.distance(p) / feather, 0.0, 1.0);
        if (coverage <= 0) continue;
        r = shape.colour.r * coverage + r * (1 - coverage);
        g = shape.colour.g * coverage + g * (1 - coverage);
        b = shape.colour.b * coverage + b * (1 - coverage);
        a = coverage + a * (1 - coverage);
      }
      if (toByte(a * 255) == 0) continue;  // keep invisible pixels fully zero
      uint8_t* out = image.pixel(px, py);
      out[0] = toByte(r / a);
      out[1] = toByte(g / a);
      out[2] = toByte(b / a);
      out[3] = toByte(a * 255);
    }
  return image;
}

}  // namespace fxhost
