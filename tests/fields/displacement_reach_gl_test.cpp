// The displacement reach behind the output stage's inertia skip. A block that reports less than
// some displacement the low-pass disc can read from one of its pixels would freeze the picture
// there; so a single displaced texel is placed at block edges, corners and odd field sizes, and
// every block within the disc's reach must see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fields/displacement_reach.h"
#include "tests/support/small_pass_fixture.h"

namespace {

class DisplacementReach : public passtest::SmallPassTest {
 protected:
  void SetUp() override {
    SmallPassTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(reach_.Initialise(fx::PassBuilder(quad_)));
  }

  void TearDown() override {
    reach_.Release();
    SmallPassTest::TearDown();
  }

  // A physics field of `field` texels, at rest but for a displacement of length 0.05 at (x, y);
  // velocities elsewhere, which must not count. Returns the reach target's texels.
  std::vector<float> Run(fx::Size field, fx::Size internal, int x, int y) {
    std::vector<float> texels;
    for (int ty = 0; ty < field.height; ++ty)
      for (int tx = 0; tx < field.width; ++tx) {
        const bool displaced = tx == x && ty == y;
        texels.insert(texels.end(), {0.5f, -0.5f, displaced ? 0.03f : 0.0f, displaced ? 0.04f : 0.0f});
      }
    frame_.field = field;
    frame_.internal = internal;
    frame_.physicsField = Source(field, texels);
    bool recreated = false;
    EXPECT_TRUE(reach_.EnsureTargets(frame_, &recreated));
    reach_.Run(frame_);
    ExpectHostStateIntact();
    return ReadFloats(frame_.displacementReach, (field.width + 7) / 8, (field.height + 7) / 8);
  }

  fx::DisplacementReachPass reach_;
};

TEST_F(DisplacementReach, EveryBlockWithinTheDiscsReachSeesADisplacedTexel) {
  const struct {
    fx::Size field, internal;
    int x, y;
  } cases[] = {
      {{480, 270}, {1920, 1080}, 240, 135},  // the usual field, inside
      {{480, 270}, {1920, 1080}, 0, 0},      // corner
      {{480, 270}, {1080, 1920}, 479, 269},  // a portrait picture: a wider reach along x, far corner
      {{61, 37}, {610, 370}, 8, 16},         // a block's first texel in a field that is no multiple of 8
      {{61, 37}, {610, 370}, 7, 15},         // a block's last texel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field.width) + "x" + std::to_string(c.field.height) + " at " +
                 std::to_string(c.x) + "," + std::to_string(c.y));
    const fx::Size radius = fx::DisplacementReachRadius(c.field, c.internal);
    const fx::Size blocksOut = fx::DisplacementReachBlocks(radius);
    const std::vector<float> reach = Run(c.field, c.internal, c.x, c.y);
    const int bw = (c.field.width + 7) / 8, bh = (c.field.height + 7) / 8;
    int missed = 0, extra = 0;
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx) {
        const float* texel = &reach[static_cast<size_t>(by * bw + bx) * 4];
        ASSERT_EQ(texel[1], 1.0f) << "block " << bx << "," << by << " is marked as written";
        const bool withinDisc = c.x >= bx * 8 - radius.width && c.x <= bx * 8 + 7 + radius.width &&
                                c.y >= by * 8 - radius.height && c.y <= by * 8 + 7 + radius.height;
        const bool withinBlocks = std::abs(c.x / 8 - bx) <= blocksOut.width && std::abs(c.y / 8 - by) <= blocksOut.height;
        const bool seen = std::abs(texel[0] - 0.05f) < 1e-6f;
        if (!seen && texel[0] != 0.0f) ADD_FAILURE() << "block " << bx << "," << by << " holds " << texel[0];
        if (withinDisc && !seen && missed++ == 0) ADD_FAILURE() << "block " << bx << "," << by << " misses it";
        // Whole blocks are a little coarser than the disc, never more than a block wider.
        if (seen != withinBlocks && extra++ == 0) ADD_FAILURE() << "block " << bx << "," << by << " seen: " << seen;
      }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(extra, 0);
  }
}

}  // namespace
