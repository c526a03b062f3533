// The safe-math replacements at the edges of the built-ins' domains, evaluated on the GPU.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/glsl_probe.h"

namespace {

struct Case {
  const char* expression;
  probe::Vec4 expected;  // unused components are 0
  float tolerance;
};

const float kPi = 3.14159265f;

TEST(SafeMath, EdgeValues) {
  const Case cases[] = {
      // pow: a zero or negative base counts as 1e-30.
      {"fxPow( 0.0, 0.0 )", {1, 0, 0, 0}, 1e-6f},
      {"fxPow( 0.0, 1.4 )", {0, 0, 0, 0}, 1e-30f},
      {"fxPow( -8.0, 1.0 / 3.0 )", {1e-10f, 0, 0, 0}, 1e-14f},
      {"fxPow( -1.0, -1.0 )", {1e30f, 0, 0, 0}, 1e25f},
      {"fxPow( 2.0, 10.0 )", {1024, 0, 0, 0}, 1e-2f},
      {"fxPow( vec2( 0.0, 9.0 ), vec2( 0.0, 0.5 ) )", {1, 3, 0, 0}, 1e-5f},
      {"fxPow( vec3( -8.0, 0.0, 4.0 ), vec3( 1.0 / 3.0, 0.0, 0.5 ) )", {1e-10f, 1, 2, 0}, 1e-5f},
      {"fxPow( vec4( 0.0, -2.0, 2.0, 16.0 ), vec4( 0.0, 2.0, 3.0, 0.25 ) )", {1, 0, 8, 2}, 1e-5f},
      // sqrt of a negative number is 0.
      {"fxSqrt( -4.0 )", {0, 0, 0, 0}, 0},
      {"fxSqrt( vec2( -1.0, 9.0 ) )", {0, 3, 0, 0}, 1e-6f},
      {"fxSqrt( vec3( -1.0, 0.0, 4.0 ) )", {0, 0, 2, 0}, 1e-6f},
      {"fxSqrt( vec4( -1.0, 0.0, 4.0, 9.0 ) )", {0, 0, 2, 3}, 1e-6f},
      // log and log2 bottom out instead of going to -infinity or NaN.
      {"fxLog( 0.0 )", {-69.0776f, 0, 0, 0}, 1e-3f},
      {"fxLog( -5.0 )", {-69.0776f, 0, 0, 0}, 1e-3f},
      {"fxLog( vec3( 0.0, 1.0, exp( 2.0 ) ) )", {-69.0776f, 0, 2, 0}, 1e-3f},
      {"fxLog2( 0.0 )", {-99.6578f, 0, 0, 0}, 1e-3f},
      {"fxLog2( vec3( -3.0, 8.0, 1.0 ) )", {-99.6578f, 3, 0, 0}, 1e-3f},
      // atan of the zero vector is 0; everything else is the built-in.
      {"fxAtan( 0.0, 0.0 )", {0, 0, 0, 0}, 0},
      {"fxAtan( 1e-21, -1e-21 )", {0, 0, 0, 0}, 0},
      {"fxAtan( 0.0, -1.0 )", {kPi, 0, 0, 0}, 1e-5f},
      {"fxAtan( 1.0, 0.0 )", {kPi / 2, 0, 0, 0}, 1e-5f},
      {"fxAtan( -1.0, -1.0 )", {-0.75f * kPi, 0, 0, 0}, 1e-5f},
      {"fxAtan( 1.0 )", {kPi / 4, 0, 0, 0}, 1e-5f},
      // normalize of a (near) zero vector.
      {"fxNormalize( vec3( 0.0 ) )", {0, 0, 1, 0}, 0},
      {"fxNormalize( vec2( 0.0 ) )", {0, 0, 0, 0}, 0},
      {"fxNormalize( vec4( 0.0 ) )", {0, 0, 0, 0}, 0},
      {"fxNormalize( vec2( 1e-21, 0.0 ) )", {0, 0, 0, 0}, 0},
      {"fxNormalize( vec2( 3.0, 4.0 ) )", {0.6f, 0.8f, 0, 0}, 1e-6f},
      {"fxNormalize( vec3( 0.0, -3.0, 4.0 ) )", {0, -0.6f, 0.8f, 0}, 1e-6f},
      {"fxNormalize( vec4( 0.0, 0.0, 0.0, 2.0 ) )", {0, 0, 0, 1}, 1e-6f},
      // smoothstep: equal edges are a hard step at a, reversed edges the mirrored ramp.
      {"fxSmoothstep( 0.5, 0.5, 0.4 )", {0, 0, 0, 0}, 0},
      {"fxSmoothstep( 0.5, 0.5, 0.5 )", {1, 0, 0, 0}, 0},
      {"fxSmoothstep( 1.0, 0.0, 0.25 )", {0.84375f, 0, 0, 0}, 1e-6f},
      {"fxSmoothstep( 1.0, 0.0, 2.0 )", {0, 0, 0, 0}, 0},
      {"fxSmoothstep( 0.0, 1.0, 0.25 )", {0.15625f, 0, 0, 0}, 1e-6f},
      {"fxSmoothstep( 0.0, 1.0, -1.0 )", {0, 0, 0, 0}, 0},
      {"fxSmoothstep( 0.0, 1.0, 7.0 )", {1, 0, 0, 0}, 0},
      {"fxSmoothstep( 0.5, 0.5, vec2( 0.4, 0.6 ) )", {0, 1, 0, 0}, 0},
      {"fxSmoothstep( 1.0, 0.0, vec3( 0.25, 0.5, 0.75 ) )", {0.84375f, 0.5f, 0.15625f, 0}, 1e-6f},
      {"fxSmoothstep( 0.5, 0.5, vec4( 0.4, 0.5, 0.6, -1.0 ) )", {0, 1, 1, 0}, 0},
      {"fxSmoothstep( vec2( 0.0, 1.0 ), vec2( 1.0, 0.0 ), vec2( 0.25 ) )", {0.15625f, 0.84375f, 0, 0}, 1e-6f},
      {"fxSmoothstep( vec3( 0.5, 0.0, 2.0 ), vec3( 0.5, 1.0, 2.0 ), vec3( 0.5, 0.5, 1.0 ) )", {1, 0.5f, 0, 0}, 1e-6f},
      {"fxSmoothstep( vec4( 0.0 ), vec4( 1.0, 2.0, 0.0, -1.0 ), vec4( 0.5, 0.5, 0.0, -0.25 ) )",
       {0.5f, 0.15625f, 1, 0.15625f}, 1e-6f},
  };

  std::vector<std::string> expressions;
  for (const Case& c : cases) expressions.push_back(c.expression);
  probe::GlslProbe probe = probe::GlslProbe::SafeMath();
  const std::vector<probe::Vec4> values = probe.eval(expressions);
  ASSERT_EQ(values.size(), expressions.size());
  for (size_t k = 0; k < values.size(); ++k)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(values[k][c], cases[k].expected[c], cases[k].tolerance)
          << cases[k].expression << " component " << c;
}

}  // namespace
