// Prelude functions by value on the GPU, in the program frame the assembly builds (safe math,
// then the prelude through the safe-math rewriting).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/glsl_probe.h"

namespace {

using probe::GlslProbe;
using probe::Texture;
using probe::Vec4;

struct Case {
  const char* expression;
  Vec4 expected;
  float tolerance;
};

void ExpectCases(GlslProbe& p, const std::vector<Case>& cases) {
  std::vector<std::string> expressions;
  for (const Case& c : cases) expressions.push_back(c.expression);
  const std::vector<Vec4> values = p.eval(expressions);
  ASSERT_EQ(values.size(), cases.size());
  for (size_t k = 0; k < cases.size(); ++k)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(values[k][c], cases[k].expected[c], cases[k].tolerance)
          << cases[k].expression << " component " << c;
}

// Helpers for the cases below, compiled after the prelude like effect text. probeZero is never
// set, so dividing by it makes NaN and infinity at run time, out of the compiler's reach.
const char* const kHelpers =
    "uniform float probeZero;\n"
    "vec4 probeHud( vec3 col, float alpha, vec4 hud ) { hudOver( col, alpha, hud ); return vec4( col, alpha ); }\n";

TEST(Prelude, CompositingHelpers) {
  GlslProbe p = GlslProbe::Library(kHelpers);
  ExpectCases(p, {
      // safePM: anything non-finite makes the pixel transparent; colour never exceeds coverage.
      {"safePM( vec4( 2.0, 0.5, probeZero / probeZero, 1.0 ) )", {0, 0, 0, 0}, 0},
      {"safePM( vec4( 0.5, 1.0 / probeZero, 0.0, 1.0 ) )", {0, 0, 0, 0}, 0},
      {"safePM( vec4( 0.5, 0.5, 0.5, -1.0 / probeZero ) )", {0, 0, 0, 0}, 0},
      {"safePM( vec4( 0.8, 0.2, 0.1, 0.5 ) )", {0.5f, 0.2f, 0.1f, 0.5f}, 1e-6f},
      {"safePM( vec4( -1.0, 0.3, 2.0, 1.5 ) )", {0, 0.3f, 1, 1}, 1e-6f},
      // outPM clamps colour and coverage before premultiplying.
      {"outPM( vec3( 1.5, 0.5, -1.0 ), 2.0 )", {1, 0.5f, 0, 1}, 1e-6f},
      {"outPM( vec3( 0.5, 1.0, 0.2 ), 0.5 )", {0.25f, 0.5f, 0.1f, 0.5f}, 1e-6f},
      {"outPM( vec3( 1.0 ), -1.0 )", {0, 0, 0, 0}, 0},
      {"over( vec4( 0.5, 0.0, 0.0, 0.5 ), vec4( 0.0, 0.0, 1.0, 1.0 ) )", {0.5f, 0, 0.5f, 1}, 1e-6f},
      // hudOver over a transparent pixel keeps the overlay's own colour, not a darkened one.
      {"probeHud( vec3( 0.0 ), 0.0, vec4( 0.5, 0.0, 0.0, 0.5 ) )", {1, 0, 0, 0.5f}, 1e-6f},
      {"probeHud( vec3( 0.0, 0.0, 1.0 ), 1.0, vec4( 0.5, 0.0, 0.0, 0.5 ) )", {0.5f, 0, 0.5f, 1}, 1e-6f},
      {"probeHud( vec3( 0.3, 0.2, 0.1 ), 0.0, vec4( 0.0 ) )", {0.3f, 0.2f, 0.1f, 0}, 1e-6f},
      {"hex( 0xff5200 )", {1, 82.0f / 255, 0, 0}, 1e-6f},
      {"hex( 0x123456 )", {18.0f / 255, 52.0f / 255, 86.0f / 255, 0}, 1e-6f},
      {"luma( vec3( 1.0, 0.0, 0.0 ) )", {0.299f, 0, 0, 0}, 1e-6f},
      {"luma( vec3( 1.0 ) )", {1, 0, 0, 0}, 1e-6f},
      {"grad4( -1.0, vec3( 1, 0, 0 ), vec3( 0, 1, 0 ), vec3( 0, 0, 1 ), vec3( 1 ) )", {1, 0, 0, 0}, 1e-6f},
      {"grad4( 0.5, vec3( 1, 0, 0 ), vec3( 0, 1, 0 ), vec3( 0, 0, 1 ), vec3( 1 ) )", {0, 0.5f, 0.5f, 0}, 1e-6f},
      {"grad4( 5.0, vec3( 1, 0, 0 ), vec3( 0, 1, 0 ), vec3( 0, 0, 1 ), vec3( 1 ) )", {1, 1, 1, 0}, 1e-6f},
      {"rot2( PI / 2.0 ) * vec2( 1.0, 0.0 )", {0, 1, 0, 0}, 1e-6f},
      {"rot2( 0.3 ) * ( rot2( -0.3 ) * vec2( 0.2, 0.7 ) )", {0.2f, 0.7f, 0, 0}, 1e-6f},
  });
}

TEST(Prelude, CoordinateHelpers) {
  GlslProbe p = GlslProbe::Library();
  p.setVec2("resolution", 1920, 1080);
  ExpectCases(p, {
      {"ASPECT()", {1920.0f / 1080, 0, 0, 0}, 1e-6f},
      {"PX()", {1.0f / 1080, 0, 0, 0}, 1e-9f},
      {"toP( vec2( 0.5, 0.25 ) )", {0.5f * 1920 / 1080, 0.25f, 0, 0}, 1e-6f},
      {"toUV( toP( vec2( 0.3, 0.6 ) ) )", {0.3f, 0.6f, 0, 0}, 1e-6f},
  });
  // A zero height must not divide by zero.
  GlslProbe flat = GlslProbe::Library();
  flat.setVec2("resolution", 100, 0);
  ExpectCases(flat, {{"ASPECT()", {100, 0, 0, 0}, 1e-6f}, {"PX()", {1, 0, 0, 0}, 1e-6f}});
}

TEST(Prelude, PhysicsHelpersInPSpace) {
  GlslProbe p = GlslProbe::Library();
  p.setVec2("resolution", 200, 100);
  p.setFloat("Inertia", 2.0f);
  p.setTexture("physField", 5, Texture::Solid({0.1f, 0.2f, 0.01f, -0.02f}));
  ExpectCases(p, {
      {"bodyVel( vec2( 0.5 ) )", {0.1f, 0.2f, 0, 0}, 1e-6f},
      {"inertiaD( vec2( 3.0, -1.0 ) )", {0.01f, -0.02f, 0, 0}, 1e-6f},
      {"bodyVelP( vec2( 0.5 ) )", {0.1f * 1.6f * 2, 0.2f * 1.6f, 0, 0}, 1e-6f},
      {"inertiaP( vec2( 0.5 ) )", {0.01f * 2 * 2, -0.02f * 2, 0, 0}, 1e-6f},
  });
}

// Texel (x, y) holds (x, y, tag, 1), so a read shows which texel it came from.
Texture Indexed(int w, int h, float tag, bool linear = false) {
  Texture t = Texture::Make(w, h, [&](int x, int y) { return Vec4{float(x), float(y), tag, 1}; });
  t.linear = linear;
  return t;
}

TEST(Prelude, AccessorsReadTheirTextureAndClamp) {
  GlslProbe p = GlslProbe::Library();
  p.setTexture("maskField", 1, Indexed(4, 4, 1));
  p.setTexture("motionField", 3, Indexed(4, 4, 3));
  p.setTexture("stateTex", 8, Indexed(4, 2, 8));
  p.setTexture("echoTex0", 9, Texture::Solid({0, 0, 0, 1}));
  p.setTexture("echoTex1", 10, Texture::Solid({1, 0, 0, 1}));
  p.setTexture("echoTex2", 11, Texture::Solid({2, 0, 0, 1}));
  p.setTexture("echoTex3", 12, Texture::Solid({3, 0, 0, 1}));
  // Linear filtering on the pre target: preAt blends, preCell must not.
  p.setTexture("preTex", 4, Indexed(4, 2, 4, true));
  ExpectCases(p, {
      {"field( vec2( 0.6, 0.1 ) )", {2, 0, 1, 1}, 0},
      {"field( vec2( -5.0, 9.0 ) )", {0, 3, 1, 1}, 0},
      {"motionAt( vec2( 2.0, 0.3 ) )", {3, 1, 3, 1}, 0},
      {"stateAt( vec2( 0.3, 0.8 ) )", {1, 1, 8, 1}, 0},
      {"echoAt( 0, vec2( 0.5 ) ).x", {0, 0, 0, 0}, 0},
      {"echoAt( 1, vec2( 0.5 ) ).x", {1, 0, 0, 0}, 0},
      {"echoAt( 2, vec2( 0.5 ) ).x", {2, 0, 0, 0}, 0},
      {"echoAt( 3, vec2( 0.5 ) ).x", {3, 0, 0, 0}, 0},
      {"echoAt( 7, vec2( 0.5 ) ).x", {3, 0, 0, 0}, 0},
      {"echoAt( -1, vec2( 0.5 ) ).x", {3, 0, 0, 0}, 0},
      // Cell fetches: the texel under p, index clamped to the texture.
      {"preCell( vec2( 0.3, 0.7 ) )", {1, 1, 4, 1}, 0},
      {"preCell( vec2( 0.99, 0.01 ) )", {3, 0, 4, 1}, 0},
      {"preCell( vec2( 1.0, 1.0 ) )", {3, 1, 4, 1}, 0},
      {"preCell( vec2( -0.5, 7.0 ) )", {0, 1, 4, 1}, 0},
      {"stateCell( vec2( 0.6, 0.2 ) )", {2, 0, 8, 1}, 0},
      {"stateCell( vec2( 2.0, -2.0 ) )", {3, 0, 8, 1}, 0},
      // Between texel centres the filtered read blends.
      {"preAt( vec2( 0.25, 0.5 ) )", {0.5f, 0.5f, 4, 1}, 1e-3f},
  });
}

TEST(Prelude, InputPictureIsReadWithinItsCoveredFraction) {
  // An 8 x 8 host texture of which the image covers the bottom-left 4 x 4.
  GlslProbe p = GlslProbe::Library();
  p.setVec2("maxUV", 0.5f, 0.5f);
  Texture input = Indexed(8, 8, 0);
  input.rgba[(1 * 8 + 2) * 4 + 3] = 0.5f;      // texel (2, 1): alpha 0.5, colour (2, 1, 0) premultiplied
  input.rgba[(3 * 8 + 3) * 4 + 3] = 0.00005f;  // texel (3, 3): practically transparent
  p.setTexture("inputTexture", 0, input);
  ExpectCases(p, {
      {"srcPM( vec2( 0.3, 0.6 ) )", {1, 2, 0, 1}, 0},
      {"srcPM( vec2( -3.0, 0.6 ) )", {0, 2, 0, 1}, 0},
      // Clamped to the visible image before scaling: never reads beyond the covered fraction.
      {"srcPM( vec2( 1.6, 0.3 ) )", {4, 1, 0, 1}, 0},
      {"srcPM( vec2( 0.99, 0.99 ) )", {3, 3, 0, 0.00005f}, 0},
      {"srcRGB( vec2( 0.6, 0.3 ) )", {4, 2, 0, 0}, 1e-5f},
      {"srcRGB( vec2( 0.9, 0.9 ) )", {0, 0, 0, 0}, 0},
  });
}

TEST(Prelude, MaskAtHonoursScopeAndMaskSource) {
  // Four input pixels: grey luma 0.08, 0.12 and 0.16 at coverage 0.5, and a transparent one.
  const Texture input = Texture::Make(4, 1, [](int x, int) {
    const float grey[] = {0.08f, 0.12f, 0.16f, 0.5f};
    const float alpha = x == 3 ? 0.0f : 0.5f;
    return Vec4{grey[x] * alpha, grey[x] * alpha, grey[x] * alpha, alpha};
  });
  const char* const at[] = {"maskAt( vec2( 0.125, 0.5 ) )", "maskAt( vec2( 0.375, 0.5 ) )",
                            "maskAt( vec2( 0.625, 0.5 ) )", "maskAt( vec2( 0.875, 0.5 ) )"};
  const struct {
    const char* mode;
    float scope, maskSource, lumaKey;
    Vec4 expected;  // the four pixels
  } modes[] = {
      // Full frame: the whole picture is the body, whatever the source says.
      {"full frame", 0.0f, 1.0f, 0.12f, {1, 1, 1, 1}},
      {"alpha", 1.0f, 0.0f, 0.12f, {0.5f, 0.5f, 0.5f, 0}},
      // A soft key 0.08 wide around Luma_Key 0.12; nothing where the input is transparent.
      {"luma key", 1.0f, 1.0f, 0.12f, {0, 0.5f, 1, 0}},
      // The option index is rounded.
      {"luma key, index 0.6", 1.0f, 0.6f, 0.12f, {0, 0.5f, 1, 0}},
      // A key at 0 passes black, but a transparent pixel is still not body.
      {"luma key at 0", 1.0f, 1.0f, 0.0f, {1, 1, 1, 0}},
  };
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.mode);
    GlslProbe p = GlslProbe::Library();
    p.setFloat("Scope", mode.scope);
    p.setFloat("Mask_Source", mode.maskSource);
    p.setFloat("Luma_Key", mode.lumaKey);
    p.setTexture("inputTexture", 0, input);
    std::vector<Case> cases;
    for (int k = 0; k < 4; ++k) cases.push_back({at[k], {mode.expected[k], 0, 0, 0}, 1e-5f});
    ExpectCases(p, cases);
  }
}

TEST(Prelude, FieldGradientPointsIntoTheBody) {
  // 16 x 16 field, linearly filtered: b rises to the right (body on the right), a rises upward.
  Texture field = Texture::Make(16, 16, [](int x, int y) {
    return Vec4{0.7f, 0, (float(x) + 0.5f) / 16, (float(y) + 0.5f) / 16};
  });
  field.linear = true;
  GlslProbe p = GlslProbe::Library();
  p.setTexture("maskField", 1, field);
  p.setVec2("fieldTexel", 1.0f / 16, 1.0f / 16);
  ExpectCases(p, {
      {"fieldGrad( vec2( 0.5 ), 2 )", {1, 0, 0, 0}, 1e-3f},
      {"fieldGrad( vec2( 0.5 ), 3 )", {0, 1, 0, 0}, 1e-3f},
      {"fieldGrad( vec2( 0.5 ), 0 )", {0, 0, 0, 0}, 1e-6f},
  });
}

TEST(Prelude, Vol3DKeepsTheColourWhereThereIsNothingToShape) {
  const char* const colour = "vec3( 0.8, 0.4, 0.2 )";
  // A body with a sloped edge, so that relighting has something to do.
  Texture sloped = Texture::Make(16, 16, [](int x, int) {
    const float v = std::min(1.0f, float(x) / 8);
    return Vec4{v, v, v * v, 0.5f};
  });
  sloped.linear = true;
  GlslProbe p = GlslProbe::Library();
  p.setTexture("maskField", 1, sloped);
  p.setVec2("fieldTexel", 1.0f / 16, 1.0f / 16);
  const std::vector<Vec4> v = p.eval({std::string("vol3D( ") + colour + ", vec2( 0.4, 0.5 ), 0.001 )",
                                      std::string("vol3D( ") + colour + ", vec2( 0.4, 0.5 ), 1.0 )"});
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], (Vec4{0.8f, 0.4f, 0.2f, 0})) << "amt 0.001 is off";
  EXPECT_GT(std::fabs(v[1][0] - 0.8f) + std::fabs(v[1][1] - 0.4f), 0.01f) << "the sloped body is relit";

  // A flat field (all channels 1) gives a normal facing the viewer: no change for any amount.
  GlslProbe flat = GlslProbe::Library();
  flat.setTexture("maskField", 1, Texture::Solid({1, 1, 1, 1}, 4, 4));
  flat.setVec2("fieldTexel", 0.25f, 0.25f);
  ExpectCases(flat, {
      {"vol3D( vec3( 0.8, 0.4, 0.2 ), vec2( 0.5 ), 0.5 )", {0.8f, 0.4f, 0.2f, 0}, 1e-5f},
      {"vol3D( vec3( 0.8, 0.4, 0.2 ), vec2( 0.5 ), 1.0 )", {0.8f, 0.4f, 0.2f, 0}, 1e-5f},
      {"vol3DPM( vec4( 0.4, 0.2, 0.1, 0.5 ), vec2( 0.5 ), 1.0 )", {0.4f, 0.2f, 0.1f, 0.5f}, 1e-5f},
      {"vol3DPM( vec4( 0.5, 0.5, 0.5, 0.00005 ), vec2( 0.5 ), 1.0 )", {0, 0, 0, 0.00005f}, 1e-7f},
  });
}

TEST(Prelude, Studio3DShowsRimAndShadowOnTransparentPixels) {
  // Wide channel at the tube's level (0.57) everywhere: the tube covers the pixel.
  GlslProbe rim = GlslProbe::Library();
  rim.setVec2("resolution", 64, 64);
  rim.setVec2("fieldTexel", 1.0f / 16, 1.0f / 16);
  rim.setTexture("maskField", 1, Texture::Solid({1, 1, 0.57f, 0.5f}, 4, 4));
  rim.setTexture("inputTexture", 0, Texture::Solid({0, 0, 0, 0}));
  // Transparent input: grey tint. Opaque red input just inside the body: red tint.
  const std::vector<Vec4> grey = rim.eval({"make3DPM( vec4( 0.0 ), vec2( 0.5 ), 0.0, 1.0, 0.0 )"});
  rim.setTexture("inputTexture", 0, Texture::Solid({1, 0, 0, 1}));
  const std::vector<Vec4> red = rim.eval({"make3DPM( vec4( 0.0 ), vec2( 0.5 ), 0.0, 1.0, 0.0 )"});
  ASSERT_EQ(grey.size(), 1u);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_NEAR(grey[0][3], 1.0f, 1e-4f);
  EXPECT_GT(grey[0][0], 0.05f);
  EXPECT_NEAR(grey[0][0], grey[0][1], 1e-5f);
  EXPECT_NEAR(grey[0][1], grey[0][2], 1e-5f);
  EXPECT_NEAR(red[0][3], 1.0f, 1e-4f);
  EXPECT_GT(red[0][0], red[0][1] + 0.1f);

  // Body in the upper-left quadrant, pixel just outside it below and to the right: both
  // shadow taps land in the body (0.55 + 0.35), scaled by the shadow strength, black.
  GlslProbe shadow = GlslProbe::Library();
  shadow.setVec2("fieldTexel", 1.0f / 64, 1.0f / 64);
  shadow.setTexture("maskField", 1, Texture::Make(64, 64, [](int x, int y) {
                      const float b = (x < 32 && y >= 32) ? 1.0f : 0.0f;
                      return Vec4{b, b, b, 0};
                    }));
  ExpectCases(shadow, {
      {"make3DPM( vec4( 0.0 ), vec2( 0.502, 0.498 ), 1.0, 0.0, 1.0 )", {0, 0, 0, 0.9f}, 1e-5f},
      {"make3DPM( vec4( 0.0 ), vec2( 0.502, 0.498 ), 1.0, 0.0, 0.5 )", {0, 0, 0, 0.45f}, 1e-5f},
      {"make3DPM( vec4( 0.0 ), vec2( 0.9, 0.1 ), 1.0, 0.0, 1.0 )", {0, 0, 0, 0}, 0},
  });
}

}  // namespace
