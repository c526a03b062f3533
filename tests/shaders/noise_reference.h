// A float32 CPU reference of the prelude's hashes and noises, written independently of the GLSL
// from the formulas, step by step, so a transcription slip on either side shows up as a
// mismatch. Every operation stays in float, in the order the formulas give.
#pragma once

#include <algorithm>
#include <cmath>

namespace noise_ref {

// Computes hashes, value noise, simplex noise and their octave sums from coordinates alone; no
// state is kept between calls. The 2D path runs from hash21 at lattice corners through vnoise to
// fbm2. The 3D path uses no hash: snoise picks its gradients with the integer permutation perm,
// and fbm3 sums snoise. The order of the float operations is part of the result, because the
// hashes magnify rounding before their last fract.
struct V2 {
  float x, y;
};
struct V3 {
  float x, y, z;
};
struct V4 {
  float x, y, z, w;
};

// Floor rather than truncation keeps negative input on the same rising ramp: -0.25 gives 0.75.
inline float fract(float v) { return v - std::floor(v); }
inline float mixf(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline float dot3(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline float hash11(float p) {
  p = fract(p * 0.1031f);
  p = p * (p + 33.33f);
  p = p * (p + p);
  return fract(p);
}

inline float hash21(V2 p) {
  // Two coordinates fill three slots, x twice, so at the origin all slots and d are 0 and the hash
  // is 0.
  V3 p3{fract(p.x * 0.1031f), fract(p.y * 0.1031f), fract(p.x * 0.1031f)};
  const float d = dot3(p3, V3{p3.y + 33.33f, p3.z + 33.33f, p3.x + 33.33f});  // yzx
  p3 = {p3.x + d, p3.y + d, p3.z + d};
  return fract((p3.x + p3.y) * p3.z);
}

inline V2 hash22(V2 p) {
  V3 p3{fract(p.x * 0.1031f), fract(p.y * 0.1030f), fract(p.x * 0.0973f)};
  const float d = dot3(p3, V3{p3.y + 33.33f, p3.z + 33.33f, p3.x + 33.33f});  // yzx
  p3 = {p3.x + d, p3.y + d, p3.z + d};
  return {fract((p3.x + p3.y) * p3.z), fract((p3.x + p3.z) * p3.y)};
}

inline V3 hash32(V2 p) {
  V3 p3{fract(p.x * 0.1031f), fract(p.y * 0.1030f), fract(p.x * 0.0973f)};
  // The order differs from hash22: here z is multiplied by itself plus 33.33, so equal starting
  // slots still give another d.
  const float d = dot3(p3, V3{p3.y + 33.33f, p3.x + 33.33f, p3.z + 33.33f});  // yxz
  p3 = {p3.x + d, p3.y + d, p3.z + d};
  return {fract((p3.x + p3.y) * p3.z), fract((p3.x + p3.z) * p3.y), fract((p3.y + p3.z) * p3.x)};
}

inline float vnoise(V2 p) {
  const float ix = std::floor(p.x), iy = std::floor(p.y);
  const float fx = fract(p.x), fy = fract(p.y);
  // The weight is 0 at 0, 0.5 at 0.5 and 1 at 1 with flat ends, so cells join without a crease.
  const float ux = fx * fx * (3.0f - 2.0f * fx), uy = fy * fy * (3.0f - 2.0f * fy);
  const float a = hash21({ix, iy}), b = hash21({ix + 1.0f, iy});
  const float c = hash21({ix, iy + 1.0f}), d = hash21({ix + 1.0f, iy + 1.0f});
  return mixf(mixf(a, b, ux), mixf(c, d, ux), uy);
}

inline float m289(float x) { return x - std::floor(x * (1.0f / 289.0f)) * 289.0f; }
// With x up to 577 (288 + 288 + 1 in snoise) the product is 11320163, below 2^24, so float still
// holds it exactly.
inline float perm(float x) { return m289((x * 34.0f + 1.0f) * x); }
// Linear approximation of 1/sqrt(r) around 0.7, where both give about 1.195.
inline float tis(float r) { return 1.79284291400159f - 0.85373472095314f * r; }
// Equality counts as 1, which decides how ties in x0 are ordered.
inline float stepf(float edge, float x) { return x < edge ? 0.0f : 1.0f; }

inline float snoise(V3 v) {
  const float C0 = 1.0f / 6.0f, C1 = 1.0f / 3.0f;
  const float s = v.x * C1 + v.y * C1 + v.z * C1;
  float i[3] = {std::floor(v.x + s), std::floor(v.y + s), std::floor(v.z + s)};
  const float t = i[0] * C0 + i[1] * C0 + i[2] * C0;
  const float x0[3] = {v.x - i[0] + t, v.y - i[1] + t, v.z - i[2] + t};

  // Simplex order: g = step(x0.yzx, x0.xyz), l = 1 - g, i1 = min(g, l.zxy), i2 = max(g, l.zxy).
  const float g[3] = {stepf(x0[1], x0[0]), stepf(x0[2], x0[1]), stepf(x0[0], x0[2])};
  const float l[3] = {1.0f - g[0], 1.0f - g[1], 1.0f - g[2]};
  const float lzxy[3] = {l[2], l[0], l[1]};
  float i1[3], i2[3];
  // For x0 = (0.5, 0.2, 0.1), g is (1, 1, 0) and lzxy (1, 0, 0), so i1 is (1, 0, 0) and i2 (1, 1,
  // 0): the walk steps along the largest component first.
  for (int k = 0; k < 3; ++k) {
    i1[k] = std::min(g[k], lzxy[k]);
    i2[k] = std::max(g[k], lzxy[k]);
  }
  float corner[4][3];
  for (int k = 0; k < 3; ++k) {
    corner[0][k] = x0[k];
    corner[1][k] = x0[k] - i1[k] + C0;
    corner[2][k] = x0[k] - i2[k] + C1;
    corner[3][k] = x0[k] - 0.5f;
  }

  // Wrap only after x0 has been taken from the true cell; the wrapped index serves the permutation
  // alone.
  for (float& c : i) c = m289(c);
  float p[4];
  const float offZ[4] = {0.0f, i1[2], i2[2], 1.0f}, offY[4] = {0.0f, i1[1], i2[1], 1.0f},
              offX[4] = {0.0f, i1[0], i2[0], 1.0f};
  for (int k = 0; k < 4; ++k) p[k] = perm(perm(perm(i[2] + offZ[k]) + i[1] + offY[k]) + i[0] + offX[k]);

  const float n_ = 0.142857142857f;
  const float ns[3] = {n_ * 2.0f - 0.0f, n_ * 0.5f - 1.0f, n_ * 1.0f - 0.0f};
  float x[4], y[4], h[4];
  for (int k = 0; k < 4; ++k) {
    // j is p modulo 49, a cell of a 7 by 7 grid: 17 gives xq 2 and yq 3, hence x -0.357, y -0.071
    // and h 0.571.
    const float j = p[k] - 49.0f * std::floor(p[k] * ns[2] * ns[2]);
    const float xq = std::floor(j * ns[2]);
    const float yq = std::floor(j - 7.0f * xq);
    x[k] = xq * ns[0] + ns[1];
    y[k] = yq * ns[0] + ns[1];
    h[k] = 1.0f - std::fabs(x[k]) - std::fabs(y[k]);
  }
  // b0 = (x.x, x.y, y.x, y.y), b1 = (x.z, x.w, y.z, y.w); a = b.xzyw + s.xzyw * sh.
  float grad[4][3];
  for (int k = 0; k < 4; ++k) {
    const float shk = -stepf(h[k], 0.0f);  // -1 where h <= 0
    // x and y lie between -1 and 1, so floor gives -1 or 0 and the sign comes out as -1 or 1.
    // Where h is not positive this folds the point over: (0.786, 0.5) becomes (-0.214, -0.5).
    const float sx = std::floor(x[k]) * 2.0f + 1.0f, sy = std::floor(y[k]) * 2.0f + 1.0f;
    grad[k][0] = x[k] + sx * shk;
    grad[k][1] = y[k] + sy * shk;
    grad[k][2] = h[k];
  }
  float result = 0.0f;
  float m4[4], pd[4];
  for (int k = 0; k < 4; ++k) {
    const float norm = tis(grad[k][0] * grad[k][0] + grad[k][1] * grad[k][1] + grad[k][2] * grad[k][2]);
    for (float& c : grad[k]) c *= norm;
    const float d2 = corner[k][0] * corner[k][0] + corner[k][1] * corner[k][1] + corner[k][2] * corner[k][2];
    // Clamp before squaring, or corners beyond the radius would contribute again.
    float m = std::max(0.6f - d2, 0.0f);
    m = m * m;
    m4[k] = m * m;
    pd[k] = grad[k][0] * corner[k][0] + grad[k][1] * corner[k][1] + grad[k][2] * corner[k][2];
  }
  for (int k = 0; k < 4; ++k) result += m4[k] * pd[k];
  return 42.0f * result;
}

inline float fbm2(V2 p) {
  float s = 0.0f, a = 0.5f;
  const float c = std::cos(0.5f), sn = std::sin(0.5f);
  for (int k = 0; k < 5; ++k) {
    s += a * vnoise(p);
    const V2 r{c * p.x - sn * p.y, sn * p.x + c * p.y};
    p = {r.x * 2.03f + 11.7f, r.y * 2.03f + 11.7f};
    a *= 0.5f;
  }
  // The five weights 0.5 to 0.03125 sum to 0.96875.
  return s / 0.96875f;
}

inline float fbm3(V3 p) {
  float s = 0.0f, a = 0.5f;
  for (int k = 0; k < 4; ++k) {
    s += a * snoise(p);
    p = {p.x * 2.02f + 5.1f, p.y * 2.02f + 1.7f, p.z * 2.02f + 9.3f};
    a *= 0.5f;
  }
  // Four weights sum to 0.9375; the signed sum is then centred, so s = 0 gives 0.5.
  return 0.5f + 0.5f * s / 0.9375f;
}

}  // namespace noise_ref
