// When two renders of the same frame count as the same picture. Frames with no history yet (the
// first after instantiation, and the fields' warm-up frames) must agree to rounding. Later frames
// pass through feedback loops (springs, smoothing, motion history) that carry a rounding
// difference into a sub-pixel shift of a whole edge; such a frame may differ where the reference
// changes fast, but never by a shape:
//   - each pixel lies within the range of the reference's 3 x 3 neighbourhood widened by 2/255
//     (a value between its neighbours is what a shift of under a pixel gives), except at most
//     0.05 % of the pixels, none of them in a connected group of more than 16 pixels (a lone
//     spark may flip; a shape may not);
//   - the mean absolute difference is at most 0.5/255 in every channel (a shift of a third of a
//     pixel, what a texel-centre mistake gives, fails here).
// Pictures are compared premultiplied, as renders are meant to be equal.
#pragma once

#include <string>

#include "tools/fxhost/image.h"

namespace fxhost {

enum class FrameHistory { kNone, kFeedback };

struct PictureVerdict {
  bool same = false;
  std::string reason;       // why not, when not
  int largest = 0;          // largest channel difference
  double outsideShare = 0;  // share of pixels outside their neighbourhood's range
  int largestGroup = 0;     // pixels in the largest connected group of those
  double worstMean = 0;     // the largest per-channel mean absolute difference, in 1/255
};

// `reference` and `candidate` are premultiplied pictures of the same size.
PictureVerdict judgePicture(const Image& reference, const Image& candidate, FrameHistory history);

}  // namespace fxhost
