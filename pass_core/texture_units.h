// Texture units of the framework's own passes. Effect programs (main, pre-pass, state) find each
// field on the unit its FieldInfo declares, and the pipeline's check of its list refuses a field
// on a unit another one has; the framework's internal passes read only their own sources, on the
// first units, in the order each pass names them.
#pragma once

namespace pass_core {

enum PassSourceUnit : unsigned {
  kUnitSourceA = 0,
  kUnitSourceB = 1,
  kUnitSourceC = 2,
  kUnitSourceD = 3,
  kUnitSourceE = 4,
};

}  // namespace pass_core
