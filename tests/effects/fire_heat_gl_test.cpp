// How the flames rise from bodies of different thickness, averaged over many frames: the heat
// carried up from a thin limb must fall off as continuously as above a tall body, so the
// coverage read upwards from the body dies away once instead of coming back in stacked copies
// of the limb, and both bodies' flames end at the same height.
#include <algorithm>
#include <vector>

#include "tests/support/fire_host_test.h"
#include "tools/fxhost/image.h"
#include "tools/fxhost/pixels.h"

namespace {

constexpr int kW = 640, kH = 360;

// Both bodies span the same columns and share their top edge, with room above for the longest
// flames (0.45 picture heights = 162 rows).
constexpr int kBodyX0 = 120, kBodyX1 = 520;
constexpr int kBodyTop = 190;  // first body row, top-down
constexpr int kLimbRows = 15;
// The columns read: the middle of the bodies, away from their ends, where flames lean inwards.
constexpr int kReadX0 = 200, kReadX1 = 440;

constexpr int kFrames = 30;

fxhost::Image body(int rows) {
  fxhost::Image image(kW, kH);
  for (int y = kBodyTop; y < std::min(kBodyTop + rows, kH); ++y)
    for (int x = kBodyX0; x < kBodyX1; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = 128, p[3] = 255;
    }
  return image;
}

// Mean coverage of each row above the body, read upwards: entry i is the row i + 1 above the
// top edge.
using Profile = std::vector<float>;

// The largest rise of the profile above its lowest value so far, counted from its peak on.
float largestRebound(const Profile& profile) {
  const auto peak = std::max_element(profile.begin(), profile.end());
  float lowest = *peak, rebound = 0;
  for (auto it = peak; it != profile.end(); ++it) {
    lowest = std::min(lowest, *it);
    rebound = std::max(rebound, *it - lowest);
  }
  return rebound;
}

// Rows above the edge to the last one whose mean coverage reaches `level`.
int reachRows(const Profile& profile, float level) {
  int reach = 0;
  for (size_t i = 0; i < profile.size(); ++i)
    if (profile[i] >= level) reach = static_cast<int>(i) + 1;
  return reach;
}

class FireHeat : public FireHostTest {
 protected:
  void SetUp() override {
    StartFire(kW, kH);
    if (HasFatalFailure()) return;
    // Sparks fly above the flames and would blur where they end.
    ASSERT_TRUE(setParameter("Sparks", 0.0f));
  }

  // The coverage profile above the body, averaged over frames spread across a few seconds. The
  // picture stands still, so after two frames of run-up the analysis fields have settled.
  Profile averageProfile(const fxhost::Image& straightPicture) {
    fxhost::Image picture = straightPicture;
    fxhost::premultiply(&picture);
    input_->upload(picture);
    Profile profile(kBodyTop, 0.0f);
    for (int k = -2; k < kFrames; ++k) {
      EXPECT_TRUE(host_.setTime(1.0 + k * 0.137));
      output_->clear();
      EXPECT_TRUE(process(*input_, *output_, kW, kH));
      if (k < 0) continue;
      const fxhost::Image result = output_->read();
      for (int i = 0; i < kBodyTop; ++i) {
        const int y = kBodyTop - 1 - i;
        int sum = 0;
        for (int x = kReadX0; x < kReadX1; ++x) sum += result.pixel(x, y)[3];
        profile[i] += static_cast<float>(sum) / (255.0f * (kReadX1 - kReadX0) * kFrames);
      }
    }
    return profile;
  }
};

TEST_F(FireHeat, FlamesDieAwayOnceAboveAThinLimbAndATallBody) {
  for (float height : {0.5f, 1.0f}) {
    SCOPED_TRACE(::testing::Message() << "Height " << height);
    ASSERT_TRUE(setParameter("Height", height));
    const Profile limb = averageProfile(body(kLimbRows));
    const Profile tall = averageProfile(body(kH));
    EXPECT_LE(largestRebound(limb), 0.1f) << "the flames above the limb come back after dying down";
    EXPECT_LE(largestRebound(tall), 0.1f) << "the flames above the tall body come back after dying down";
    // Where the flames end: the mean coverage falls through a low level there.
    const int limbReach = reachRows(limb, 0.05f), tallReach = reachRows(tall, 0.05f);
    EXPECT_NEAR(limbReach, tallReach, 4) << "rows of flame above the limb and above the tall body";
    // The bulk of the flame stands as high above both: the same level halfway up.
    EXPECT_NEAR(reachRows(limb, 0.5f), reachRows(tall, 0.5f), 4) << "rows of dense flame";
  }
}

}  // namespace
