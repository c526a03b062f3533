// The coarse field of maxima behind the physics and inertia skips. A block that reports less than
// what some texel within its reach holds would let a pass skip work that matters, and change the
// picture only where motion sits near a block's edge; so every block is checked against a
// single texel placed at edges, corners and odd field sizes.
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

TEST_F(BlockMax, EveryBlockWithinReachOfADisplacedTexelSeesItAndNoOtherDoes) {
  const struct {
    fx::Size size;
    int x, y;
    fx::Size reach;
  } cases[] = {
      {{64, 40}, 30, 20, {5, 5}},    // inside, small reach
      {{64, 40}, 0, 0, {13, 9}},     // corner
      {{61, 37}, 60, 36, {3, 11}},   // the far corner of a field that is no multiple of 8
      {{61, 37}, 8, 15, {0, 0}},     // a block's first texel, no widening
      {{61, 37}, 7, 16, {0, 0}},     // the last texel before a block
      {{480, 3}, 240, 1, {40, 2}},   // wide and low, reach beyond the height
  };
  const float displacement[4] = {0.0f, 0.0f, 0.03f, 0.04f};  // length 0.05
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " at " + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    const std::vector<float> blocks =
        Run(BlockMaxField::Measure::DisplacementLength, c.size, c.x, c.y, displacement, c.reach);
    const int bw = (c.size.width + 7) / 8, bh = (c.size.height + 7) / 8;
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx) {
        const float* texel = &blocks[static_cast<size_t>(by * bw + bx) * 4];
        const bool seen = Reaches(bx, c.x, c.reach.width) && Reaches(by, c.y, c.reach.height);
        EXPECT_NEAR(texel[0], seen ? 0.05f : 0.0f, 1e-6f) << "block " << bx << "," << by;
        EXPECT_EQ(texel[1], 1.0f) << "block " << bx << "," << by << " is marked as written";
      }
  }
}

TEST_F(BlockMax, SignalDifferencesAreTakenAcrossTheTexelAndClampedAtTheBorder) {
  // A signal of 1 (soft mask) at one texel: its neighbours one texel away along x and y see a
  // difference of 0.75, the texel itself none. On the border the clamped read repeats the edge
  // texel, so there the texel itself sees the difference too.
  const float signal[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  const fx::Size size{32, 24};
  for (const int x : {0, 12, 31}) {
    SCOPED_TRACE(x);
    const std::vector<float> blocks = Run(BlockMaxField::Measure::SignalDifference, size, x, 9, signal, {0, 0});
    const int bw = 4, bh = 3;
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx) {
        const bool onBorder = x == 0 || x == size.width - 1;
        bool seen = onBorder && Reaches(bx, x, 0) && Reaches(by, 9, 0);
        for (const auto& [tx, ty] : {std::pair{x - 1, 9}, {x + 1, 9}, {x, 8}, {x, 10}})
          seen = seen || (tx >= 0 && tx < size.width && Reaches(bx, tx, 0) && Reaches(by, ty, 0));
        EXPECT_NEAR(blocks[static_cast<size_t>(by * bw + bx) * 4], seen ? 0.75f : 0.0f, 1e-6f)
            << "block " << bx << "," << by;
      }
  }
}

}  // namespace
