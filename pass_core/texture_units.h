// Texture units by role. Effect programs (main, pre-pass, state) find the frame input on unit 0,
// every analysis field on the unit its FieldInfo names (1..3, 5..7 today) and frame memory's
// images on the units below; the framework's own passes read only their own sources, on the first
// units.
#pragma once

namespace pass_core {

enum TextureUnit : unsigned {
  kUnitInput = 0,  // the frame input
  kUnitPre = 4,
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
