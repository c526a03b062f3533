// The coarse field of maxima behind the physics skip. A block that reports less than what some
// texel within its reach holds would let the pass skip work that matters, and change the picture
// only where motion sits near a block's edge; so every block is checked against a single texel
// placed at edges, corners and odd field sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/block_max_field.h"
#include "tests/support/small_pass_fixture.h"

namespace {

using fields::BlockMaxField;

class BlockMax : public passtest::SmallPassTest {
 protected:
  void SetUp() override {
    SmallPassTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(blocks_.Initialise(pass_core::PassBuilder(quad_)));
  }

  void TearDown() override {
    blocks_.Release();
    SmallPassTest::TearDown();
  }

  // A source of `size` texels, zero but for `value` (RGBA) at (x, y), measured with `reach`.
  std::vector<float> Run(BlockMaxField::Measure measure, pass_core::Size size, int x, int y, const float value[4],
                         pass_core::Size reach) {
    std::vector<float> texels(static_cast<size_t>(size.width * size.height) * 4, 0.0f);
    for (int c = 0; c < 4; ++c) texels[(static_cast<size_t>(y * size.width + x)) * 4 + c] = value[c];
    const GLuint source = Source(size, texels);

    bool recreated = false;
    EXPECT_TRUE(blocks_.EnsureTargets(size, &recreated));
    blocks_.Run(frame_, source, measure, reach);
    ExpectHostStateIntact();
    return ReadFloats(blocks_.Texture(), (size.width + 7) / 8, (size.height + 7) / 8);
  }

  BlockMaxField blocks_;
};

// Whether texel t lies within `radius` of the block [8 b, 8 b + 7].
bool Reaches(int block, int t, int radius) { return t >= block * 8 - radius && t <= block * 8 + 7 + radius; }

TEST_F(BlockMax, EveryBlockWithinReachOfASignalDifferenceSeesItAndNoOtherDoes) {
  // A signal of 1 (soft mask) at one texel: its neighbours one texel away along x and y see a
  // difference of 0.75, the texel itself none. On the border the clamped read repeats the edge
  // texel, so there the texel itself sees the difference too.
  const struct {
    pass_core::Size size;
    int x, y;
    pass_core::Size reach;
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
