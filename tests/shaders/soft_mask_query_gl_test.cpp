// softMaskMaxIn, the reach test effects ask before skipping work that grows from the body. Its
// answer must never be below the soft mask any filtered read inside the rectangle can see, or
// flames would vanish; and over a single block it must be that block's value, or it would skip
// nothing. Checked for every rectangle between a set of corner positions chosen around block
// edges and outside the picture, with one soft-mask texel at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/glsl_probe.h"
#include "tests/support/soft_mask_windows_reference.h"

namespace {

using probe::GlslProbe;
using probe::Texture;
using probe::Vec4;

std::string FloatList(const std::vector<float>& values) {
  std::string text;
  for (const float v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

// Pixel (i, j) of an n^2 x n^2 target asks for the rectangle with corners (xs[i / n], ys[j / n])
// and (xs[i % n], ys[j % n]), in field texels, so both orders of the corners occur.
std::string QueryProgram(const GlslProbe& p, const std::vector<float>& xs, const std::vector<float>& ys, int width,
                         int height) {
  const std::string n = std::to_string(xs.size());
  return p.head() + "const float kXs[" + n + "] = float[]( " + FloatList(xs) + " );\n" + "const float kYs[" + n +
         "] = float[]( " + FloatList(ys) + " );\n" +
         "void main()\n"
         "{\n"
         "	ivec2 p = ivec2( gl_FragCoord.xy );\n"
         "	vec2 size = vec2( " + std::to_string(width) + ".0, " + std::to_string(height) + ".0 );\n"
         "	vec2 a = vec2( kXs[ p.x / " + n + " ], kYs[ p.y / " + n + " ] ) / size;\n"
         "	vec2 b = vec2( kXs[ p.x % " + n + " ], kYs[ p.y % " + n + " ] ) / size;\n"
         "	fragColor = vec4( softMaskMaxIn( a, b ), 0.0, 0.0, 1.0 );\n"
         "}\n";
}

// The texels a filtered read at texel coordinate q touches, along one axis: floor(q - 0.5) and
// the next, clamped to the field.
int FirstTouched(float q, int size) { return std::clamp(static_cast<int>(std::floor(q - 0.5f)), 0, size - 1); }
int LastTouched(float q, int size) { return std::clamp(static_cast<int>(std::floor(q - 0.5f)) + 1, 0, size - 1); }
int BlockOf(float q, int size) { return std::clamp(static_cast<int>(std::floor(q)), 0, size - 1) / 8; }

TEST(SoftMaskQuery, NeverBelowWhatAReadInsideCanSeeAndExactOverOneBlock) {
  std::string error;
  if (!probe::HaveGL(&error)) GTEST_SKIP() << error;
  const int width = 61, height = 37;  // 8 x 5 blocks, the last ones partial
  const std::vector<float> xs = {-9.0f, 0.2f, 7.6f, 8.4f, 15.5f, 23.9f, 31.0f, 47.5f, 60.9f, 75.0f};
  const std::vector<float> ys = {-3.0f, 0.5f, 7.4f, 8.6f, 16.0f, 23.5f, 30.0f, 36.8f, 36.9f, 50.0f};
  const int n = static_cast<int>(xs.size());
  const struct {
    int x, y;
  } texels[] = {{0, 0}, {8, 16}, {7, 15}, {30, 20}, {60, 36}, {45, 3}};

  for (const auto& t : texels) {
    SCOPED_TRACE("soft mask at " + std::to_string(t.x) + "," + std::to_string(t.y));
    std::vector<float> soft(static_cast<size_t>(width * height), 0.0f);
    soft[static_cast<size_t>(t.y * width + t.x)] = 0.7f;
    const probe::SoftMaskWindowsReference reference(soft, width, height);
    GlslProbe p = GlslProbe::Library();
    p.setTexture("maskField", 1, Texture::Solid({0, 0, 0, 0}, width, height));
    p.setTexture("softMaskWindows", 2, Texture::Make(reference.blocksWide * 5, reference.blocksTall, [&](int x, int y) {
                   return Vec4{reference.windows[static_cast<size_t>(y * reference.blocksWide * 5 + x)], 1, 0, 0};
                 }));
    const std::vector<Vec4> answers = p.render(QueryProgram(p, xs, ys, width, height), n * n, n * n);
    ASSERT_EQ(answers.size(), static_cast<size_t>(n * n * n * n));

    int missed = 0, inexact = 0;
    for (int j = 0; j < n * n; ++j)
      for (int i = 0; i < n * n; ++i) {
        const float ax = std::min(xs[i / n], xs[i % n]), bx = std::max(xs[i / n], xs[i % n]);
        const float ay = std::min(ys[j / n], ys[j % n]), by = std::max(ys[j / n], ys[j % n]);
        const float answer = answers[static_cast<size_t>(j * n * n + i)][0];
        const bool seen = t.x >= FirstTouched(ax, width) && t.x <= LastTouched(bx, width) &&
                          t.y >= FirstTouched(ay, height) && t.y <= LastTouched(by, height);
        if (seen && answer < 0.7f && missed++ == 0)
          ADD_FAILURE() << "x " << ax << ".." << bx << ", y " << ay << ".." << by << " answers " << answer;
        const int block = BlockOf(ax, width);
        if (block == BlockOf(bx, width) && BlockOf(ay, height) == BlockOf(by, height)) {
          const float expected = reference.blocks[static_cast<size_t>(BlockOf(ay, height) * reference.blocksWide + block)];
          if (answer != expected && inexact++ == 0)
            ADD_FAILURE() << "one block, x " << ax << ".." << bx << ", y " << ay << ".." << by << ": " << answer
                          << " instead of " << expected;
        }
      }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(inexact, 0);
  }
}

TEST(SoftMaskQuery, WithoutTheWindowsNothingIsPromised) {
  std::string error;
  if (!probe::HaveGL(&error)) GTEST_SKIP() << error;
  // The sampler left on another texture (an effect whose windows were not made reads unit 0).
  GlslProbe p = GlslProbe::Library();
  p.setTexture("maskField", 1, Texture::Solid({0, 0, 0, 0}, 61, 37));
  p.setTexture("softMaskWindows", 2, Texture::Solid({0, 0, 0, 0}, 64, 36));
  EXPECT_EQ(p.eval({"softMaskMaxIn( vec2( 0.1 ), vec2( 0.2 ) )"})[0][0], 1.0f);
}

}  // namespace
