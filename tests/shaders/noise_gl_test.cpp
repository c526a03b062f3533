// Hashes and noise on the GPU: the values the formulas pin, and a comparison with an independent
// float32 CPU reference. A wrong constant or swizzle still gives plausible-looking noise, so only
// numbers catch it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/shaders/noise_reference.h"
#include "tests/support/glsl_probe.h"
#include "tests/support/program_text.h"

namespace {

using probe::GlslProbe;
using probe::Vec4;

std::string Fmt(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  std::string s = text;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}
// Inputs are multiplied by a uniform that holds 1 so the compiler cannot fold the call into a
// constant: the values must come from the GPU's own arithmetic.
const char* const kRuntimeOne = "uniform float probeOne;\n";
std::string F(float v) { return "( " + Fmt(v) + " * probeOne )"; }
std::string V2(noise_ref::V2 p) { return "vec2( " + Fmt(p.x) + ", " + Fmt(p.y) + " ) * probeOne"; }
std::string V3(noise_ref::V3 p) { return "vec3( " + Fmt(p.x) + ", " + Fmt(p.y) + ", " + Fmt(p.z) + " ) * probeOne"; }

GlslProbe RuntimeProbe() {
  GlslProbe p = GlslProbe::Library(kRuntimeOne);
  p.setFloat("probeOne", 1.0f);
  return p;
}

// Hash results are fractional parts: 0.9999 and 0.0001 are neighbours.
float WrappedDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 1.0f - d);
}

TEST(Noise, PinnedValues) {
  GlslProbe p = RuntimeProbe();
  const std::vector<Vec4> v = p.eval({
      "hash11( " + F(0) + " )", "hash21( " + V2({0, 0}) + " )", "hash22( " + V2({0, 0}) + " )",
      "hash32( " + V2({0, 0}) + " )", "vnoise( " + V2({3, -2}) + " )", "hash21( " + V2({3, -2}) + " )",
      "vnoise( " + V2({3.5f, -2}) + " )", "hash21( " + V2({4, -2}) + " )",
  });
  ASSERT_EQ(v.size(), 8u);
  // Every hash is 0 in every component at the origin.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k], (Vec4{0, 0, 0, 0})) << "hash " << k;
  // Value noise at a lattice point is that point's hash; halfway along x, the average.
  EXPECT_NEAR(v[4][0], v[5][0], 1e-6f);
  EXPECT_NEAR(v[6][0], 0.5f * (v[5][0] + v[7][0]), 1e-6f);
}

TEST(Noise, SimplexVanishesAtTheSkewedLattice) {
  // Lattice point i of the skewed grid sits at i - (i.x + i.y + i.z) / 6; there the base
  // corner's offset is 0 and the other corners lie beyond the fall-off radius. The points are
  // taken a hair off the lattice: exactly on it, x0's three components tie, and the published
  // simplex ordering then picks no corner for i1 (see the report on snoise).
  const float lattice[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 3}, {-2, 1, 4}, {-3, -5, 2}, {7, -1, -4}};
  const float hair[] = {1e-4f, 2e-4f, 3e-4f};
  std::vector<std::string> expressions;
  for (const auto& i : lattice) {
    const float t = (i[0] + i[1] + i[2]) / 6.0f;
    for (float sign : {1.0f, -1.0f})
      expressions.push_back("snoise( " +
                            V3({i[0] - t + sign * hair[0], i[1] - t + sign * hair[1], i[2] - t + sign * hair[2]}) +
                            " )");
  }
  GlslProbe p = RuntimeProbe();
  const std::vector<Vec4> v = p.eval(expressions);
  ASSERT_EQ(v.size(), expressions.size());
  // Only the base corner's gradient term is left: at most 42 * 0.6^4 * |gradient| * |offset|.
  for (size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k][0], 0.0f, 2.5e-3f) << expressions[k];
}

TEST(Noise, Fbm2StaysBelowOneAndFbmRangesHold) {
  // Every pixel of a 64 x 64 patch, negative coordinates included.
  const std::string program = probe::LibraryProgram(
      probe::SwitchBlock({}),
      "\nvoid main()\n{\n"
      "\tvec2 p = gl_FragCoord.xy * 0.731 - vec2( 23.0, 17.5 );\n"
      "\tfragColor = vec4( fbm2( p ), fbm3( vec3( p * 0.37, p.x * 0.11 ) ), vnoise( p * 3.1 ), snoise( vec3( p, 0.3 ) ) );\n"
      "}\n");
  GlslProbe p = GlslProbe::Library();
  const std::vector<Vec4> v = p.render(program, 64, 64);
  float lo[4] = {1e9f, 1e9f, 1e9f, 1e9f}, hi[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
  for (const Vec4& x : v)
    for (int c = 0; c < 4; ++c) {
      lo[c] = std::min(lo[c], x[c]);
      hi[c] = std::max(hi[c], x[c]);
    }
  EXPECT_GE(lo[0], 0.0f);
  EXPECT_LT(hi[0], 1.0f);
  EXPECT_GT(hi[0] - lo[0], 0.3f) << "fbm2 varies";
  EXPECT_GT(lo[1], -0.1f);
  EXPECT_LT(hi[1], 1.1f);
  EXPECT_GE(lo[2], 0.0f);
  EXPECT_LT(hi[2], 1.0f);
  EXPECT_GT(lo[3], -1.1f);
  EXPECT_LT(hi[3], 1.1f);
  EXPECT_GT(hi[3] - lo[3], 0.8f) << "snoise varies";
}

TEST(Noise, MatchesTheCpuReference) {
  const noise_ref::V2 points2[] = {{0.25f, 0.75f},  {1.5f, -2.25f},  {-3.7f, 4.1f},  {-12.3f, -7.9f},
                                   {17.13f, 5.55f}, {-0.4f, 0.015f}, {42.0f, -13.0f}, {6.6f, -19.4f}};
  const noise_ref::V3 points3[] = {{0.1f, 0.2f, 0.3f},   {-1.3f, 2.7f, 0.45f}, {3.9f, -4.2f, 1.1f},
                                   {-7.7f, -0.6f, -2.3f}, {12.5f, 8.25f, -5.5f}, {0.77f, -9.1f, 6.6f}};

  struct Check {
    std::string expression;
    Vec4 expected;
    int components;
    bool wraps;  // a bare fract() result
    float tolerance;
  };
  // The hashes multiply numbers near 35 and 70 before the last fract(), so one rounding step of
  // difference in an intermediate (a fused multiply-add on the GPU, say) moves the result by up
  // to a few 1e-3; a wrong constant or swizzle moves it by far more than 1e-2. The simplex
  // noise works on small integers and smooth weights and agrees much more closely.
  const float hashed = 1e-2f, simplex = 1e-4f;
  std::vector<Check> checks;
  for (const auto& q : points2) {
    checks.push_back({"hash11( " + F(q.x) + " )", {noise_ref::hash11(q.x), 0, 0, 0}, 1, true, hashed});
    checks.push_back({"hash21( " + V2(q) + " )", {noise_ref::hash21(q), 0, 0, 0}, 1, true, hashed});
    const noise_ref::V2 h2 = noise_ref::hash22(q);
    checks.push_back({"hash22( " + V2(q) + " )", {h2.x, h2.y, 0, 0}, 2, true, hashed});
    const noise_ref::V3 h3 = noise_ref::hash32(q);
    checks.push_back({"hash32( " + V2(q) + " )", {h3.x, h3.y, h3.z, 0}, 3, true, hashed});
    checks.push_back({"vnoise( " + V2(q) + " )", {noise_ref::vnoise(q), 0, 0, 0}, 1, false, hashed});
    checks.push_back({"fbm2( " + V2(q) + " )", {noise_ref::fbm2(q), 0, 0, 0}, 1, false, hashed});
  }
  for (const auto& q : points3) {
    checks.push_back({"snoise( " + V3(q) + " )", {noise_ref::snoise(q), 0, 0, 0}, 1, false, simplex});
    checks.push_back({"fbm3( " + V3(q) + " )", {noise_ref::fbm3(q), 0, 0, 0}, 1, false, simplex});
  }

  std::vector<std::string> expressions;
  for (const Check& c : checks) expressions.push_back(c.expression);
  GlslProbe p = RuntimeProbe();
  const std::vector<Vec4> v = p.eval(expressions);
  ASSERT_EQ(v.size(), checks.size());
  for (size_t k = 0; k < checks.size(); ++k)
    for (int c = 0; c < checks[k].components; ++c) {
      const float got = v[k][c], want = checks[k].expected[c];
      const float error = checks[k].wraps ? WrappedDistance(got, want) : std::fabs(got - want);
      EXPECT_LT(error, checks[k].tolerance) << checks[k].expression << " component " << c << ": GPU " << got << ", CPU " << want;
    }
}

}  // namespace
