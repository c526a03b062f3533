/*
 * Compares two RGBA pictures and says whether they pass as the same, with a reason when they do
 * not. judgePicture takes the channel differences first; a frame without history is decided on the
 * largest of them alone. Otherwise outsideNeighbourhoods marks the pixels that leave their
 * surroundings' range and largestGroup measures how they cluster. The measures land in the verdict
 * before the limits are tested, so a failing verdict carries its numbers too.
 */
#include "tools/fxhost/picture_rule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fxhost {
namespace {

constexpr int kRounding = 2;                  // 2/255
constexpr double kOutsideShareLimit = 0.001;  // 0.1 % of the pixels
constexpr int kGroupLimit = 16;               // pixels
constexpr double kMeanLimit = 0.5;            // 0.5/255

// Whether each pixel of `candidate` leaves the range of the reference's 3 x 3 neighbourhood,
// widened by the rounding, in any channel.
std::vector<uint8_t> outsideNeighbourhoods(const Image& reference, const Image& candidate) {
  const int w = reference.width, h = reference.height;
  std::vector<uint8_t> outside(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // One mark is enough for a pixel, so the channel loop stops at the first channel that leaves
      // its range.
      const uint8_t* value = candidate.pixel(x, y);
      for (int c = 0; c < 4 && !outside[static_cast<size_t>(y) * w + x]; ++c) {
        int low = 255, high = 0;
        // The window is cut at the borders: a corner pixel of a larger picture is held against 4
        // pixels, an inner one against 9.
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
            low = std::min<int>(low, reference.pixel(nx, ny)[c]);
            high = std::max<int>(high, reference.pixel(nx, ny)[c]);
          }
        // Computed in int, so the widened range may pass 0 or 255 without wrapping: neighbours
        // from 1 to 200 allow -1 to 202.
        if (value[c] < low - kRounding || value[c] > high + kRounding) outside[static_cast<size_t>(y) * w + x] = 1;
      }
    }
  return outside;
}

// The size of the largest 8-connected group of marked pixels.
int largestGroup(std::vector<uint8_t> marked, int w, int h) {
  // A flood fill that uses up the marks as it goes; it works on its own copy, so the caller's
  // marks stay.
  int largest = 0;
  std::vector<int> stack;
  for (size_t start = 0; start < marked.size(); ++start) {
    if (!marked[start]) continue;
    marked[start] = 0;
    stack.assign(1, static_cast<int>(start));
    int size = 0;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % w, y = i / w;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
          if (marked[static_cast<size_t>(ny) * w + nx]) {
            // Cleared when pushed, not when popped; otherwise several neighbours could push the
            // same pixel and it would be counted more than once.
            marked[static_cast<size_t>(ny) * w + nx] = 0;
            stack.push_back(ny * w + nx);
          }
    }
    largest = std::max(largest, size);
  }
  return largest;
}

std::string format(const char* pattern, double a, double b) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

}  // namespace

PictureVerdict judgePicture(const Image& reference, const Image& candidate, FrameHistory history) {
  PictureVerdict verdict;
  // The loops below index both pictures by the reference's size, so this has to come first.
  if (reference.width != candidate.width || reference.height != candidate.height) {
    verdict.reason = "the pictures differ in size";
    return verdict;
  }
  double sums[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < reference.rgba.size(); ++i) {
    const int d = std::abs(reference.rgba[i] - candidate.rgba[i]);
    verdict.largest = std::max(verdict.largest, d);
    sums[i % 4] += d;
  }
  // At least 1, so an empty picture does not divide by zero.
  const double pixels = std::max<double>(1.0, static_cast<double>(reference.rgba.size() / 4));
  for (double sum : sums) verdict.worstMean = std::max(verdict.worstMean, sum / pixels);

  if (history == FrameHistory::kNone) {
    verdict.same = verdict.largest <= kRounding;
    if (!verdict.same) verdict.reason = format("a frame without history differs by %.0f/255, more than %.0f", verdict.largest, kRounding);
    return verdict;
  }
  const std::vector<uint8_t> outside = outsideNeighbourhoods(reference, candidate);
  const auto count = std::count(outside.begin(), outside.end(), uint8_t{1});
  verdict.outsideShare = static_cast<double>(count) / pixels;
  verdict.largestGroup = largestGroup(outside, reference.width, reference.height);
  if (verdict.outsideShare > kOutsideShareLimit)
    verdict.reason = format("%.3f%% of the pixels leave their neighbourhood's range, more than %.2f%%",
                            100.0 * verdict.outsideShare, 100.0 * kOutsideShareLimit);
  else if (verdict.largestGroup > kGroupLimit)
    verdict.reason = format("a group of %.0f pixels leaves its neighbourhood's range, more than %.0f",
                            verdict.largestGroup, kGroupLimit);
  else if (verdict.worstMean > kMeanLimit)
    verdict.reason = format("the mean difference of a channel is %.3f/255, more than %.1f", verdict.worstMean, kMeanLimit);
  // The reason decides the verdict, so a new rule must set one to fail a picture. A group of 16
  // pixels leaves it empty, one of 17 fills it.
  verdict.same = verdict.reason.empty();
  return verdict;
}

}  // namespace fxhost
