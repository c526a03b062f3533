#include "tools/ruvofx/image_fit.h"

#include <algorithm>
#include <cmath>

namespace ruvofx {
namespace {

// One output pixel's taps along one axis: the first source index and the weights from there.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// Output pixels [0, count) cover the source span [start, start + length) of a row of `limit`
// pixels. A triangle filter, widened to the scale when shrinking, so every source pixel counts.
std::vector<Taps> taps(double start, double length, int count, int limit) {
  const double scale = length / count, radius = std::max(1.0, scale);
  std::vector<Taps> all(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double centre = start + (i + 0.5) * scale;
    const int lo = static_cast<int>(std::floor(centre - radius)), hi = static_cast<int>(std::ceil(centre + radius));
    Taps& t = all[static_cast<size_t>(i)];
    t.first = std::max(0, lo);
    double sum = 0;
    for (int j = lo; j <= hi; ++j) {
      const double w = std::max(0.0, 1.0 - std::abs(j + 0.5 - centre) / radius);
      if (w <= 0) continue;
      // Beyond the edge the edge pixel repeats.
      const size_t at = static_cast<size_t>(std::clamp(j, 0, limit - 1) - t.first);
      if (t.weights.size() <= at) t.weights.resize(at + 1, 0.0f);
      t.weights[at] += static_cast<float>(w);
      sum += w;
    }
    for (float& w : t.weights) w = static_cast<float>(w / sum);
  }
  return all;
}

// Resamples the source span onto the destination rectangle (dx, dy, dw, dh) of `out`, which stays
// transparent elsewhere. Works on alpha-weighted colour, as premultiplied pixels are filtered.
void resample(const fxhost::Image& in, double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh,
              fxhost::Image* out) {
  const std::vector<Taps> across = taps(sx, sw, dw, in.width), down = taps(sy, sh, dh, in.height);
  // Rows first: every source row, narrowed to dw premultiplied float pixels.
  std::vector<float> rows(static_cast<size_t>(in.height) * static_cast<size_t>(dw) * 4, 0.0f);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < dw; ++x) {
      const Taps& t = across[static_cast<size_t>(x)];
      float* d = &rows[(static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)) * 4];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const uint8_t* s = in.pixel(t.first + static_cast<int>(k), y);
        const float wa = t.weights[k] * s[3];
        for (int c = 0; c < 3; ++c) d[c] += wa * s[c];
        d[3] += wa;
      }
    }
  for (int y = 0; y < dh; ++y) {
    const Taps& t = down[static_cast<size_t>(y)];
    for (int x = 0; x < dw; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* s = &rows[((static_cast<size_t>(t.first) + k) * static_cast<size_t>(dw) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += t.weights[k] * s[c];
      }
      uint8_t* d = out->pixel(dx + x, dy + y);
      const float alpha = sum[3];
      d[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
      for (int c = 0; c < 3; ++c)
        d[c] = d[3] == 0 ? 0 : static_cast<uint8_t>(std::clamp(std::lround(sum[c] / alpha), 0L, 255L));
    }
  }
}

}  // namespace

fxhost::Image fitImage(const fxhost::Image& picture, Size size, FitMode mode) {
  if (picture.width == size.width && picture.height == size.height) return picture;
  fxhost::Image out(size.width, size.height);
  const double w = picture.width, h = picture.height;
  const double scaleX = size.width / w, scaleY = size.height / h;
  if (mode == FitMode::kStretch) {
    resample(picture, 0, 0, w, h, 0, 0, size.width, size.height, &out);
  } else if (mode == FitMode::kFit) {
    // The whole picture, on a whole number of pixels centred in the frame.
    const double scale = std::min(scaleX, scaleY);
    const int dw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, size.width);
    const int dh = std::clamp(static_cast<int>(std::lround(h * scale)), 1, size.height);
    resample(picture, 0, 0, w, h, (size.width - dw) / 2, (size.height - dh) / 2, dw, dh, &out);
  } else {
    // The frame's shape cut from the middle of the picture.
    const double scale = std::max(scaleX, scaleY);
    const double sw = size.width / scale, sh = size.height / scale;
    resample(picture, (w - sw) / 2, (h - sh) / 2, sw, sh, 0, 0, size.width, size.height, &out);
  }
  return out;
}

}  // namespace ruvofx
