// The texture units of every program the frame draws with, handed out in one place. The internal
// passes read only their own sources, on the lowest units, which the allocator keeps for them.
// Effect programs (main, pre-pass, state) read the frame input on the first of those, and every
// other field on a unit of its own that the allocator hands out when the pipeline is set up, in
// the order of its passes. No field can then land on a unit another user has, whoever adds it.
#pragma once

#include <array>
#include <string>

#include "pass_core/frame_fields.h"

namespace pass_core {

// The internal passes' sources, in the order each pass names them.
enum PassSourceUnit : unsigned {
  kUnitSourceA = 0,
  kUnitSourceB = 1,
  kUnitSourceC = 2,
  kUnitSourceD = 3,
  kUnitSourceE = 4,
};
constexpr unsigned kPassSourceUnits = 5;

// Effect programs find the frame input on unit 0, which is active when a pass's scope begins, so
// binding it costs no switch of the active unit.
constexpr unsigned kFrameInputUnit = kUnitSourceA;

struct FieldUnit {
  Field field;
  unsigned unit;
};

// Fields with the units they were given, in the order they got them.
class FieldUnits {
 public:
  static constexpr unsigned kNone = ~0u;

  // False when the table is full.
  bool Add(Field field, unsigned unit);
  // The field's unit; kNone when it has none.
  unsigned UnitOf(Field field) const;
  bool Full() const { return count_ == entries_.size(); }
  const FieldUnit* begin() const { return entries_.data(); }
  const FieldUnit* end() const { return entries_.data() + count_; }

 private:
  std::array<FieldUnit, kMaxFields> entries_{};
  size_t count_ = 0;
};

class TextureUnitAllocator {
 public:
  // As many units as the texture-unit scope and the host-state guard keep track of, one bit each.
  static constexpr unsigned kUnitCount = 32;

  // Keeps the internal passes' sources and gives the frame input its unit.
  TextureUnitAllocator();

  // Gives `field`, one that effect programs read through its sampler, its unit: the one its
  // FieldInfo asks for, else the lowest free one; a field that has a unit keeps it. False, with
  // `problem` saying why ("on texture unit 6, taken by the mask field"), when the unit asked for
  // is taken or out of range, or no unit is left.
  bool Assign(Field field, std::string* problem);

  const FieldUnits& Assigned() const { return assigned_; }

 private:
  std::array<const char*, kUnitCount> holders_{};  // who has each unit; null while it is free
  FieldUnits assigned_;
};

}  // namespace pass_core
