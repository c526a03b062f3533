// The coarse field of maxima behind the physics skip. A block that reports less than what some
// texel within its reach holds would let the pass skip work that matters, and change the picture
// only where motion sits near a block's edge; so every block is checked against a single
// difference in the physics' flow table placed at edges, corners and odd field sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fields/block_max_field.h"
#include "fields/physics_field.h"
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
    targets_.Release();
    blocks_.Release();
    SmallPassTest::TearDown();
  }

  // A flow table for a field of `size` texels (the physics' layout, widened by its margin), zero
  // but for the differences `dx`, `dy` at field texel (x, y), measured with `reach`.
  std::vector<float> Run(pass_core::Size size, int x, int y, float dx, float dy, pass_core::Size reach) {
    const int margin = fields::PhysicsFieldPass::kFlowMargin;
    const pass_core::Size table{size.width + 2 * margin, size.height + 2 * margin};
    std::vector<float> texels(static_cast<size_t>(table.width * table.height) * 4, 0.0f);
    const size_t at = static_cast<size_t>((y + margin) * table.width + x + margin) * 4;
    texels[at] = dx;
    texels[at + 1] = dy;
    const GLuint source = Source(table, texels);

    pass_core::FrameSizes sizes;
    sizes.field = size;
    EXPECT_NE(targets_.Ensure(sizes), pass_core::TargetTable::Result::Failed);
    blocks_.Run(frame_, source, BlockMaxField::Measure::SignalDifference, reach);
    ExpectHostStateIntact();
    return ReadFloats(blocks_.Texture(), (size.width + 7) / 8, (size.height + 7) / 8);
  }

  BlockMaxField blocks_;
  // As the physics' table holds them.
  pass_core::TargetTable targets_{blocks_.AlongXTarget(), blocks_.BlocksTarget()};
};

// Whether texel t lies within `radius` of the block [8 b, 8 b + 7].
bool Reaches(int block, int t, int radius) { return t >= block * 8 - radius && t <= block * 8 + 7 + radius; }

TEST_F(BlockMax, EveryBlockWithinReachOfADifferenceSeesItsSizeAndNoOtherDoes) {
  // Either difference counts, whatever its sign, and the larger of the two is the texel's.
  const struct {
    pass_core::Size size;
    int x, y;
    float dx, dy;
    pass_core::Size reach;
  } cases[] = {
      {{32, 24}, 12, 9, 0.75f, 0.0f, {0, 0}},      // inside, no widening
      {{32, 24}, 0, 9, -0.75f, 0.25f, {0, 0}},     // on the left border
      {{32, 24}, 31, 9, 0.0f, -0.75f, {0, 0}},     // on the right border
      {{64, 40}, 30, 20, 0.5f, -0.75f, {5, 5}},    // inside, the physics' reach
      {{64, 40}, 0, 0, 0.75f, 0.75f, {13, 9}},     // corner
      {{61, 37}, 60, 36, -0.75f, 0.0f, {3, 11}},   // the far corner of a field that is no multiple of 8
      {{61, 37}, 8, 15, 0.0f, 0.75f, {0, 0}},      // on a block's first texel
      {{61, 37}, 7, 15, 0.75f, 0.0f, {0, 0}},      // on the texel before it
      {{480, 3}, 240, 1, 0.75f, 0.0f, {40, 2}},    // wide and low, reach beyond the height
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " at " + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    const std::vector<float> blocks = Run(c.size, c.x, c.y, c.dx, c.dy, c.reach);
    const int bw = (c.size.width + 7) / 8, bh = (c.size.height + 7) / 8;
    const float largest = std::max(std::abs(c.dx), std::abs(c.dy));
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx) {
        const bool seen = Reaches(bx, c.x, c.reach.width) && Reaches(by, c.y, c.reach.height);
        const float* texel = &blocks[static_cast<size_t>(by * bw + bx) * 4];
        EXPECT_NEAR(texel[0], seen ? largest : 0.0f, 1e-6f) << "block " << bx << "," << by;
        EXPECT_EQ(texel[1], 1.0f) << "block " << bx << "," << by << " is marked as written";
      }
  }
}

}  // namespace
