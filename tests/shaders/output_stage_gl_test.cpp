// The output stage around a tiny test effect, drawn on the GPU as the main program would be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/glsl_probe.h"
#include "tests/support/program_text.h"

namespace {

using probe::GlslProbe;
using probe::Switches;
using probe::Texture;
using probe::Vec4;

// Draws small effects through program texts assembled with different switches and checks the
// pixels that come back. Where a block is active, its result is compared, within a tolerance, with
// the same arithmetic done on the CPU. Where its parameter is off, the picture must match the one
// from a program without the block bit for bit. Uniforms and textures belong to the probe and are
// set before the render that needs them, so one probe can serve several programs with the same
// inputs.
const int kSize = 8;

// Shows the coordinate the effect was given.
const char* const kShowUV = "void main() { fragColor = vec4( i_uv, 0.25, 1.0 ); }\n";
// A soft gradient, premultiplied, that Studio 3D would visibly change.
const char* const kGradient =
    "void main() { vec2 uv = i_uv / maxUV; fragColor = vec4( uv.x * 0.5, uv.y * 0.3, 0.2, 0.6 ); }\n";

bool BitIdentical(const std::vector<Vec4>& a, const std::vector<Vec4>& b) {
  // The size test must come first, since memcmp reads as many bytes from b as a holds. Comparing
  // bytes is stricter than comparing floats: 0.0 and -0.0 count as different.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec4)) == 0;
}

// A round body in the middle of the mask field, soft towards its outline.
Texture BodyField() {
  Texture t = Texture::Make(32, 32, [](int x, int y) {
    // The distance from the centre is in units of 12 texels. The mask is therefore 1 up to 6
    // texels out, 0.5 at 12 and 0 from 18 on.
    const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 12.0f;
    const float m = std::max(0.0f, std::min(1.0f, 1.5f - d));
    return Vec4{m, m * 0.9f, m * m, 0.4f + 0.01f * float(x)};
  });
  t.linear = true;
  return t;
}

// Needs a and b to differ, because it divides by their distance.
float Smoothstep(float a, float b, float x) {
  const float t = std::max(0.0f, std::min(1.0f, (x - a) / (b - a)));
  return t * t * (3 - 2 * t);
}

TEST(OutputStage, GenericInertiaDisplacesTheEffectsCoordinate) {
  const float maxU = 0.5f, maxV = 0.75f;
  const struct {
    const char* name;
    float dx, dy;  // the body's displacement everywhere in the inertia field, uv
    float inertia;
  } cases[] = {
      {"Inertia 0 leaves i_uv", 0.01f, 0.01f, 0.0f},
      {"moving body", 0.01f, 0.01f, 1.0f},
      {"body at rest (below 0.0015)", 0.001f, 0.001f, 1.0f},
      {"inside the fade-in", 0.0023f, 0.0023f, 1.0f},
      {"limited to 0.02 before the gain", 0.1f, 0.0f, 2.0f},
      {"limited along its direction", -0.03f, 0.04f, 1.0f},
  };
  const std::string inertiaOn = probe::MainProgram(Switches{true, false, false}, kShowUV);
  const std::string inertiaOff = probe::MainProgram(Switches{}, kShowUV);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new probe for each case keeps one case's uniforms from reaching the next.
    GlslProbe p = GlslProbe::Library();
    p.setVec2("maxUV", maxU, maxV);
    p.setFloat("Inertia", c.inertia);
    // The field is the same everywhere, so the expected value does not depend on where it is
    // sampled.
    p.setTexture("inertiaField", 7, Texture::Solid({c.dx, c.dy, 0, 0}));
    const std::vector<Vec4> on = p.render(inertiaOn, kSize, kSize);
    const std::vector<Vec4> off = p.render(inertiaOff, kSize, kSize);
    ASSERT_EQ(on.size(), size_t(kSize * kSize));

    // The expected displacement, in uv.
    float dx = c.dx, dy = c.dy;
    const float dl = std::hypot(dx, dy);
    // Both components shrink by the same factor, which keeps the direction: (-0.03, 0.04) has
    // length 0.05 and becomes (-0.012, 0.016).
    if (dl > 0.02f) {
      dx *= 0.02f / dl;
      dy *= 0.02f / dl;
    }
    // The fade uses the length before limiting. For (0.0023, 0.0023) that is about 0.00325, half
    // way up the ramp, so about half the displacement remains. Inertia multiplies after the limit,
    // so 0.1 at Inertia 2 ends as 0.04, beyond 0.02.
    const float fade = Smoothstep(0.0015f, 0.005f, dl);
    dx *= fade * c.inertia;
    dy *= fade * c.inertia;
    if (dx == 0 && dy == 0) {
      EXPECT_TRUE(BitIdentical(on, off)) << "no displacement must mean exactly i_uv";
    }
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Vec4& v = on[size_t(y * kSize + x)];
        // The displacement is subtracted in uv, before scaling by maxUV. At x = 0 with dx 0.04
        // this gives (0.0625 - 0.04) * 0.5 = 0.01125.
        EXPECT_NEAR(v[0], ((x + 0.5f) / kSize - dx) * maxU, 1e-6f) << x << "," << y;
        EXPECT_NEAR(v[1], ((y + 0.5f) / kSize - dy) * maxV, 1e-6f) << x << "," << y;
      }
  }
}

TEST(OutputStage, Studio3DAtZeroLeavesTheEffectUntouched) {
  GlslProbe p = GlslProbe::Library();
  p.setTexture("maskField", 1, BodyField());
  p.setVec2("fieldTexel", 1.0f / 32, 1.0f / 32);
  const std::vector<Vec4> without = p.render(probe::MainProgram(Switches{}, kGradient), kSize, kSize);
  const std::string with3D = probe::MainProgram(Switches{false, true, false}, kGradient);
  for (float amount : {0.0f, 0.001f}) {
    p.setFloat("Studio_3D", amount);
    EXPECT_TRUE(BitIdentical(p.render(with3D, kSize, kSize), without)) << "Studio_3D " << amount;
  }
  p.setFloat("Studio_3D", 1.0f);
  // Without this counter-check, a 3D block that never did anything would pass the loop above.
  EXPECT_FALSE(BitIdentical(p.render(with3D, kSize, kSize), without)) << "Studio_3D 1 relights the body";
}

TEST(OutputStage, MotionRevealMixesBackTheInputWhereNothingMoves) {
  const Vec4 effect{0.2f, 0.4f, 0.6f, 0.8f};
  const std::string program = probe::MainProgram(
      Switches{false, false, true}, "void main() { fragColor = vec4( 0.2, 0.4, 0.6, 0.8 ); }\n");
  const Texture input = Texture::Make(kSize, kSize, [](int x, int y) {
    // Colour stays below the alpha of 0.5 (at most 7/8 * 0.5 = 0.4375), so the input is valid
    // premultiplied colour.
    return Vec4{float(x) / kSize * 0.5f, float(y) / kSize * 0.5f, 0.1f, 0.5f};
  });
  const struct {
    const char* name;
    float mode, motion, reveal;
    float effectShare;  // expected output = mix( input, effect, effectShare )
  } cases[] = {
      {"still picture, Motion 1: the input", 1, 1, 0, 0},
      {"still picture, Motion 0.5: half way", 1, 0.5f, 0, 0.5f},
      {"half-revealed (mv 0.5), Motion 1", 1, 1, 0.26f, 0.5f},
      {"moving picture keeps the effect", 1, 1, 1, 1},
      {"No Motion", 0, 1, 0, 1},
      {"Motion at 0.001 is off", 1, 0.001f, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlslProbe p = GlslProbe::Library();
    p.setFloat("Motion_Mode", c.mode);
    p.setFloat("Motion", c.motion);
    p.setTexture("inputTexture", 0, input);
    p.setTexture("revealField", 6, Texture::Solid({c.reveal, 0, 0, 1}));
    const std::vector<Vec4> out = p.render(program, kSize, kSize);
    ASSERT_EQ(out.size(), size_t(kSize * kSize));
    for (size_t k = 0; k < out.size(); ++k)
      for (int ch = 0; ch < 4; ++ch) {
        // The input is a flat array of floats while the output has one Vec4 per pixel, hence the
        // factor 4.
        const float in = input.rgba[k * 4 + size_t(ch)];
        EXPECT_NEAR(out[k][ch], in + (effect[ch] - in) * c.effectShare, 1e-5f) << "pixel " << k << " channel " << ch;
      }
  }
}

TEST(OutputStage, EveryProgramFormCompilesAndLinks) {
  // With every block's parameter off each switch combination must
  // draw exactly what the bare program draws.
  GlslProbe p = GlslProbe::Library();
  p.setTexture("maskField", 1, BodyField());
  p.setVec2("fieldTexel", 1.0f / 32, 1.0f / 32);
  p.setTexture("physField", 5, Texture::Solid({0.3f, -0.2f, 0.01f, 0.004f}));
  p.setTexture("revealField", 6, Texture::Solid({0, 0, 0, 1}));
  // Motion is on, but Motion_Mode is not set in this test. Mode 0 keeps the whole effect even
  // where nothing is revealed, as the No Motion case above shows.
  p.setFloat("Motion", 1.0f);
  p.setFloat("Scope", 1.0f);
  const std::vector<Vec4> bare = p.render(probe::MainProgram(Switches{}, kGradient), 4, 4);
  // Starts at 1 because 0 is the bare program itself.
  for (int bits = 1; bits < 8; ++bits) {
    const Switches switches{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    EXPECT_TRUE(BitIdentical(p.render(probe::MainProgram(switches, kGradient), 4, 4), bare))
        << "switches (inertia, 3D, reveal) bits " << bits;
  }
  for (bool inertia : {false, true}) {
    const Switches switches{inertia, false, false};
    // The picture is not compared; the draw is there to build the program with the reduced
    // parameter list.
    p.render(probe::MainProgram(switches, kGradient, probe::MinimalParameterNames()), 1, 1);
  }
  // The pre-pass program runs fxPre and clamps its result.
  const std::vector<Vec4> pre = p.render(
      probe::PreProgram("vec4 fxPre( vec2 uv ) { return vec4( uv, 1e6, fbm3( vec3( uv, 0.5 ) ) ); }\n" + std::string(kGradient)),
      2, 2);
  ASSERT_EQ(pre.size(), 4u);
  // Index 3 is pixel (1, 1) of the 2 x 2 target, whose centre lies at 1.5 / 2 = 0.75.
  EXPECT_NEAR(pre[3][0], 0.75f, 1e-6f);
  // The effect wrote 1e6 here, so exactly 65000 shows the clamp at work.
  EXPECT_EQ(pre[3][2], 65000.0f);
}

}  // namespace
