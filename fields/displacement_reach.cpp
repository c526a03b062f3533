#include "fields/displacement_reach.h"

#include <algorithm>
#include <cmath>

namespace fx {

Size DisplacementReachRadius(Size field, Size internal) {
  // The disc's radius is 0.04 of the height, and as much in x: 0.04 * height / width of the
  // picture's width. 5% covers the rounding between the picture's and the field's aspect ratios.
  const double aspect = internal.width > 0 ? static_cast<double>(internal.height) / internal.width : 1.0;
  const double x = 0.04 * 1.05 * aspect * field.width;
  const double y = 0.04 * 1.05 * field.height;
  return Size{static_cast<int>(std::ceil(std::min(x, 1e6))) + 2, static_cast<int>(std::ceil(y)) + 2};
}

void DisplacementReachPass::Run(FrameContext& frame) {
  blocks_.Run(frame, frame.physicsField, BlockMaxField::Measure::DisplacementLength,
              DisplacementReachRadius(frame.field, frame.internal));
  frame.displacementReach = blocks_.Texture();
}

}  // namespace fx
