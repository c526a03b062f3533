// The soft-mask windows behind the pre-pass's flame skip. A window that holds less than some
// soft-mask texel within its reach would let the flames vanish near a block's edge, so the GL's
// windows are checked texel by texel against a CPU model, for single texels at block edges,
// corners and field sizes that are no multiple of 8, and for a field with body everywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/soft_mask_windows.h"
#include "tests/support/small_pass_fixture.h"
#include "tests/support/soft_mask_windows_reference.h"

namespace {

class SoftMaskWindows : public passtest::SmallPassTest {
 protected:
  void SetUp() override {
    SmallPassTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(windows_.Initialise(pass_core::PassBuilder(quad_)));
  }

  void TearDown() override {
    windows_.Release();
    SmallPassTest::TearDown();
  }

  // Runs the pass over a field whose soft mask (g) is `soft`; r, b and a hold other values, which
  // must not count. Returns the windows target's r channel.
  std::vector<float> Run(pass_core::Size size, const std::vector<float>& soft) {
    std::vector<float> texels;
    for (const float g : soft) texels.insert(texels.end(), {1.0f, g, 0.9f, 0.8f});
    frame_.field = size;
    frame_.fields.Publish(fields::kMaskField, Source(size, texels));
    bool recreated = false;
    EXPECT_TRUE(pass_core::EnsurePassTargets(windows_, frame_, &recreated));
    windows_.Run(frame_);
    ExpectHostStateIntact();
    EXPECT_NE(frame_.fields[fields::kSoftMaskWindowsField], 0u);

    const int wide = (size.width + 7) / 8 * fields::SoftMaskWindowsPass::kLevels, tall = (size.height + 7) / 8;
    const std::vector<float> out = ReadFloats(frame_.fields[fields::kSoftMaskWindowsField], wide, tall);
    std::vector<float> values;
    for (size_t k = 0; k < out.size(); k += 4) {
      EXPECT_EQ(out[k + 1], 1.0f) << "texel " << k / 4 << " is marked as written";
      values.push_back(out[k]);
    }
    return values;
  }

  fields::SoftMaskWindowsPass windows_;
};

TEST_F(SoftMaskWindows, EveryWindowHoldsTheLargestSoftMaskWithinItsReach) {
  const struct {
    pass_core::Size size;
    int x, y;  // the one texel with soft mask; -1: soft mask everywhere, rising along x
  } cases[] = {
      {{61, 37}, 8, 16},     // a block's first texel: the blocks before it see it through the widening
      {{61, 37}, 7, 15},     // a block's last texel
      {{61, 37}, 60, 36},    // the far corner of a field that is no multiple of 8
      {{64, 40}, 0, 0},      // the near corner
      {{480, 270}, 300, 7},  // the real field size, wider than the largest window
      {{150, 90}, -1, -1},   // body everywhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " at " + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    std::vector<float> soft(static_cast<size_t>(c.size.width * c.size.height), 0.0f);
    for (int y = 0; y < c.size.height; ++y)
      for (int x = 0; x < c.size.width; ++x)
        if (c.x < 0 || (x == c.x && y == c.y)) soft[static_cast<size_t>(y * c.size.width + x)] = c.x < 0 ? x / 256.0f : 0.7f;
    const probe::SoftMaskWindowsReference expected(soft, c.size.width, c.size.height);
    const std::vector<float> windows = Run(c.size, soft);
    ASSERT_EQ(windows.size(), expected.windows.size());
    size_t wrong = 0, first = 0;
    for (size_t k = 0; k < windows.size(); ++k)
      if (windows[k] != expected.windows[k] && wrong++ == 0) first = k;
    EXPECT_EQ(wrong, 0u) << "first at texel " << first << ": " << windows[first] << " instead of "
                         << expected.windows[first];
  }
}

}  // namespace
