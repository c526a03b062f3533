// The coarse field of maxima behind the physics skip. A block that reports less than what some
// texel within its reach holds would let the pass skip work that matters, and change the picture
// only where motion sits near a block's edge; so every block is checked against a single texel
// placed at edges, corners and odd field sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fields/block_max_field.h"
#include "kit/render_target.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace {

using fx::BlockMaxField;

class BlockMax : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(quad_.Create());
    ASSERT_TRUE(blocks_.Initialise(fx::PassBuilder(quad_)));
    glViewport(0, 0, 64, 48);
    frame_.host.Capture();
    host_ = fxhost::captureHostBindings();
  }

  void TearDown() override {
    blocks_.Release();
    source_.Release();
    quad_.Release();
  }

  // A source of `size` texels, zero but for `value` (RGBA) at (x, y), measured with `reach`.
  std::vector<float> Run(BlockMaxField::Measure measure, fx::Size size, int x, int y, const float value[4],
                         fx::Size reach) {
    source_.Release();
    EXPECT_TRUE(source_.Create(size.width, size.height, GL_RGBA32F));
    std::vector<float> texels(static_cast<size_t>(size.width * size.height) * 4, 0.0f);
    for (int c = 0; c < 4; ++c) texels[(static_cast<size_t>(y * size.width + x)) * 4 + c] = value[c];
    glBindTexture(GL_TEXTURE_2D, source_.GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    bool recreated = false;
    EXPECT_TRUE(blocks_.EnsureTargets(size, &recreated));
    blocks_.Run(frame_, source_.GetTexture(), measure, reach);
    EXPECT_EQ(fxhost::checkStateContract(host_), "");
    EXPECT_EQ(fxhost::takeGLErrors(), "");

    const int bw = (size.width + 7) / 8, bh = (size.height + 7) / 8;
    std::vector<float> out(static_cast<size_t>(bw * bh) * 4);
    glBindTexture(GL_TEXTURE_2D, blocks_.Texture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
  }

  std::unique_ptr<fxhost::GLContext> context_;
  ffglex::ScreenQuad quad_;
  BlockMaxField blocks_;
  ffglex::RenderTarget source_;
  fx::FrameContext frame_;
  fxhost::HostBindings host_;
};

// Whether texel t lies within `radius` of the block [8 b, 8 b + 7].
bool Reaches(int block, int t, int radius) { return t >= block * 8 - radius && t <= block * 8 + 7 + radius; }

TEST_F(BlockMax, EveryBlockWithinReachOfASignalDifferenceSeesItAndNoOtherDoes) {
  // A signal of 1 (soft mask) at one texel: its neighbours one texel away along x and y see a
  // difference of 0.75, the texel itself none. On the border the clamped read repeats the edge
  // texel, so there the texel itself sees the difference too.
  const struct {
    fx::Size size;
    int x, y;
    fx::Size reach;
  } cases[] = {
      {{32, 24}, 12, 9, {0, 0}},     // inside, no widening
      {{32, 24}, 0, 9, {0, 0}},      // on the left border
      {{32, 24}, 31, 9, {0, 0}},     // on the right border
      {{64, 40}, 30, 20, {5, 5}},    // inside, the physics' reach
      {{64, 40}, 0, 0, {13, 9}},     // corner
      {{61, 37}, 60, 36, {3, 11}},   // the far corner of a field that is no multiple of 8
      {{61, 37}, 9, 15, {0, 0}},     // differences on a block's first texel and the one before it
      {{480, 3}, 240, 1, {40, 2}},   // wide and low, reach beyond the height
  };
  const float signal[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " at " + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    const std::vector<float> blocks = Run(BlockMaxField::Measure::SignalDifference, c.size, c.x, c.y, signal, c.reach);
    const int bw = (c.size.width + 7) / 8, bh = (c.size.height + 7) / 8;
    const bool onBorder = c.x == 0 || c.x == c.size.width - 1 || c.y == 0 || c.y == c.size.height - 1;
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx) {
        const auto reached = [&](int tx, int ty) {
          return tx >= 0 && tx < c.size.width && ty >= 0 && ty < c.size.height && Reaches(bx, tx, c.reach.width) &&
                 Reaches(by, ty, c.reach.height);
        };
        bool seen = onBorder && reached(c.x, c.y);
        for (const auto& [tx, ty] : {std::pair{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}})
          seen = seen || reached(tx, ty);
        const float* texel = &blocks[static_cast<size_t>(by * bw + bx) * 4];
        EXPECT_NEAR(texel[0], seen ? 0.75f : 0.0f, 1e-6f) << "block " << bx << "," << by;
        EXPECT_EQ(texel[1], 1.0f) << "block " << bx << "," << by << " is marked as written";
      }
  }
}

}  // namespace
