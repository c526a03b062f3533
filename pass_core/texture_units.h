// Texture units by role. Effect programs (main, pre-pass, state) find every field on a fixed
// unit, whichever pass bound it; the framework's own passes read only their own sources, on the
// first units.
#pragma once

namespace pass_core {

enum TextureUnit : unsigned {
  kUnitInput = 0,  // the frame input
  kUnitMaskField = 1,
  kUnitSoftMaskWindows = 2,
  kUnitMotionField = 3,
  kUnitPre = 4,
  kUnitPhysicsField = 5,
  kUnitRevealField = 6,
  kUnitInertiaField = 7,
  kUnitState = 8,
  kUnitFirstEcho = 9,  // 9..12: past frames, newest first
};

// The sources of one internal pass, in the order the pass names them.
enum PassSourceUnit : unsigned {
  kUnitSourceA = 0,
  kUnitSourceB = 1,
  kUnitSourceC = 2,
  kUnitSourceD = 3,
  kUnitSourceE = 4,
};

}  // namespace pass_core
