// Texture units are fixed by role across every pass, so a field is always found on the same unit.
#pragma once

namespace fx {

enum TextureUnit : unsigned {
  kUnitInput = 0,  // the frame input, or a pass's first source
  kUnitMaskField = 1,
  kUnitMotionField = 3,
  kUnitPre = 4,
  kUnitPhysicsField = 5,
  kUnitRevealField = 6,
  kUnitState = 8,
  kUnitFirstEcho = 9,  // 9..12: past frames, newest first
};

}  // namespace fx
