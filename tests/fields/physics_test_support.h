// Shared by the physics tests: float images of field targets, a synthetic body as the mask field
// shows it, and velocity statistics over that body.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gl_kit/render_target.h"

namespace physics_test {

using Texel = std::array<float, 4>;

// A float image of a field target, rows from the bottom.
struct FieldImage {
  int width, height;
  std::vector<float> rgba;
  FieldImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.0f) {}
  size_t offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
  Texel at(int x, int y) const {
    return {rgba[offset(x, y)], rgba[offset(x, y) + 1], rgba[offset(x, y) + 2], rgba[offset(x, y) + 3]};
  }
  void set(int x, int y, Texel t) { std::copy(t.begin(), t.end(), rgba.begin() + static_cast<long>(offset(x, y))); }
};

// A disc as the mask field shows it: r coverage, g the small blur of the mask (sigma 2 texels;
// across a smooth outline the 2D blur of a step is the 1D one), b (unused here), a luma × alpha.
// Centre and radius in field texels.
inline Texel DiscTexel(int x, int y, double cx, double cy, double radius, double luma) {
  const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
  const double coverage = std::clamp(radius - r + 0.5, 0.0, 1.0);
  const double soft = 0.5 * std::erfc((r - radius) / (2.0 * std::sqrt(2.0)));
  return {static_cast<float>(coverage), static_cast<float>(soft), static_cast<float>(soft),
          static_cast<float>(luma * coverage)};
}

// Reads a float render target back (binding its framebuffer for reading and restoring the host's).
inline FieldImage ReadTarget(const gl_kit::RenderTarget& target) {
  FieldImage image(target.GetWidth(), target.GetHeight());
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetFramebuffer());
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_FLOAT, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  return image;
}

// Velocity statistics of a disc of radius `radius` centred at (cx, cy) texels, along and across
// the direction of motion (dx, dy).
struct DiscVelocity {
  double outline = 0.0;        // mean along the motion over the outline facing it, within 6 texels
  double outlineLowest = 1e9;  // the smallest single value there
  double across = 0.0;         // mean across the motion over the same texels
  double interior = 0.0;       // mean along the motion 12 texels or more inside the outline
};

inline DiscVelocity Measure(const FieldImage& field, double cx, double cy, double radius, double dx, double dy) {
  DiscVelocity v;
  int outlineCount = 0, interiorCount = 0;
  for (int y = 0; y < field.height; ++y)
    for (int x = 0; x < field.width; ++x) {
      const double ox = x + 0.5 - cx, oy = y + 0.5 - cy, r = std::hypot(ox, oy);
      const Texel t = field.at(x, y);
      const double along = t[0] * dx + t[1] * dy, across = t[1] * dx - t[0] * dy;
      // Where the outline faces the motion the window sees the whole displacement (elsewhere
      // only its normal part) and the flow confidence is high: the mask's slope there gives a
      // structure trace far above 200 out to about 6 texels from the outline.
      if (std::abs(r - radius) <= 6.0 && std::abs(ox * dx + oy * dy) > 0.9 * r) {
        v.outline += along;
        v.across += across;
        v.outlineLowest = std::min(v.outlineLowest, along);
        ++outlineCount;
      }
      if (r < radius - 12.0) {
        v.interior += along;
        ++interiorCount;
      }
    }
  v.outline /= outlineCount;
  v.across /= outlineCount;
  v.interior /= interiorCount;
  return v;
}

}  // namespace physics_test
