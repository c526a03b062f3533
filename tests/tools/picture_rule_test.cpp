// The picture rule for renders, on pictures whose differences are known exactly: a soft-edged
// shape drawn at sub-pixel positions, a lone speck, a blob, a colour change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/fxhost/picture_rule.h"

namespace {

constexpr int kW = 160, kH = 120;

// An opaque orange disc with an edge a pixel and a half wide, its centre `shift` pixels right of
// the middle, premultiplied; `orange` is its green channel.
fxhost::Image disc(double shift, int orange = 128) {
  fxhost::Image image(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double d = std::hypot(x + 0.5 - (kW / 2.0 + shift), y + 0.5 - kH / 2.0);
      const double a = std::clamp((30.0 - d) / 1.5 + 0.5, 0.0, 1.0);
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(std::lround(255 * a));
      p[1] = static_cast<uint8_t>(std::lround(orange * a));
      p[2] = 0;
      p[3] = static_cast<uint8_t>(std::lround(255 * a));
    }
  return image;
}

// Paints a square of `side` pixels white at (x, y).
fxhost::Image withSquare(fxhost::Image image, int x, int y, int side) {
  for (int j = y; j < y + side; ++j)
    for (int i = x; i < x + side; ++i) std::fill(image.pixel(i, j), image.pixel(i, j) + 4, uint8_t{255});
  return image;
}

TEST(PictureRule, FeedbackFramesMayShiftBelowAPixelButNotChangeShape) {
  const fxhost::Image reference = disc(0.0);
  const struct {
    const char* what;
    fxhost::Image candidate;
    bool same;
  } cases[] = {
      {"the same picture", disc(0.0), true},
      {"shifted by a tenth of a pixel", disc(0.1), true},
      {"a lone speck flips", withSquare(disc(0.0), 10, 10, 1), true},
      {"shifted by a third of a pixel (a texel-centre mistake): the mean", disc(1.0 / 3.0), false},
      {"shifted by two pixels", disc(2.0), false},
      {"a blob of 25 pixels appears", withSquare(disc(0.0), 10, 10, 5), false},
      {"a palette colour changes", disc(0.0, 140), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fxhost::PictureVerdict verdict = fxhost::judgePicture(reference, c.candidate, fxhost::FrameHistory::kFeedback);
    EXPECT_EQ(verdict.same, c.same) << verdict.reason;
  }
}

// Lone specks, each its own group, on `count` of the 19,200 pixels, away from the disc.
fxhost::Image withSpecks(int count) {
  fxhost::Image image = disc(0.0);
  for (int k = 0; k < count; ++k) {
    uint8_t* speck = image.pixel(4 + 6 * (k % 25), k < 25 ? 4 : 112);
    std::fill(speck, speck + 4, uint8_t{255});
  }
  return image;
}

// Specks no group of which is a shape count up to 0.1 % of the pixels, 19 of them here.
TEST(PictureRule, FeedbackFramesMayHaveSpecksOnATenthOfAPercent) {
  EXPECT_TRUE(fxhost::judgePicture(disc(0.0), withSpecks(19), fxhost::FrameHistory::kFeedback).same);
  EXPECT_FALSE(fxhost::judgePicture(disc(0.0), withSpecks(20), fxhost::FrameHistory::kFeedback).same);
}

TEST(PictureRule, FramesWithoutHistoryAgreeToRounding) {
  fxhost::Image rounded = disc(0.0);
  rounded.pixel(80, 60)[1] = static_cast<uint8_t>(rounded.pixel(80, 60)[1] + 2);
  EXPECT_TRUE(fxhost::judgePicture(disc(0.0), rounded, fxhost::FrameHistory::kNone).same);
  EXPECT_FALSE(fxhost::judgePicture(disc(0.0), disc(0.1), fxhost::FrameHistory::kNone).same)
      << "a sub-pixel shift is no rounding when nothing carried it over from earlier frames";
  EXPECT_FALSE(fxhost::judgePicture(disc(0.0), fxhost::Image(kW, kH - 1), fxhost::FrameHistory::kNone).same);
}

}  // namespace
