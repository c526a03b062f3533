/*
 * Maps a field to a fixed phrase held in a string literal, so callers never free the result.
 */
#include "pass_core/frame_fields.h"

namespace pass_core {

const char* FieldName(Field field) {
  switch (field) {
    case Field::FrameInput: return "frame input";
    case Field::Mask: return "mask field";
    case Field::MaskBefore: return "last frame's mask field";
    case Field::Motion: return "motion field";
    case Field::Reveal: return "reveal field";
    case Field::Physics: return "physics field";
    case Field::Inertia: return "inertia field";
    case Field::SoftMaskWindows: return "soft-mask windows";
    // Count shares the fallback below with values outside the enumeration.
    case Field::Count: break;
  }
  return "?";
}

}  // namespace pass_core
