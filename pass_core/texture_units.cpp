/*
 * Hands each field a texture unit and refuses clashes. holders_ names who occupies each unit,
 * while assigned_ lists the fields with their units; a new assignment updates both. Order matters:
 * a field asking for a fixed unit fails if an earlier one already got it.
 */
#include "pass_core/texture_units.h"

namespace pass_core {

bool FieldUnits::Add(Field field, unsigned unit) {
  if (Full()) return false;
  entries_[count_++] = {field, unit};
  return true;
}

unsigned FieldUnits::UnitOf(Field field) const {
  for (const FieldUnit& entry : *this)
    if (entry.field == field) return entry.unit;
  return kNone;
}

TextureUnitAllocator::TextureUnitAllocator() {
  for (unsigned unit = 0; unit < kPassSourceUnits; ++unit) holders_[unit] = "the internal passes' sources";
  holders_[kFrameInputUnit] = kFrameInput->name;
  assigned_.Add(kFrameInput, kFrameInputUnit);
}

bool TextureUnitAllocator::Assign(Field field, std::string* problem) {
  if (assigned_.UnitOf(field) != FieldUnits::kNone) return true;
  unsigned unit = field->unit;
  if (unit == kAnyUnit) {
    // Units 0 to 4 are reserved, so the first field without a preference gets 5 if that is free.
    unit = kPassSourceUnits;
    while (unit < kUnitCount && holders_[unit]) ++unit;
  } else if (unit >= kUnitCount) {
    *problem = "on texture unit " + std::to_string(unit) + ", beyond the " + std::to_string(kUnitCount) +
               " units there are";
    return false;
  } else if (holders_[unit]) {
    *problem = "on texture unit " + std::to_string(unit) + ", taken by " + holders_[unit];
    return false;
  }
  // A scan that found nothing free ends with `unit` at 32.
  if (unit >= kUnitCount || assigned_.Full()) {
    *problem = "with no texture unit left";
    return false;
  }
  holders_[unit] = field->name;
  assigned_.Add(field, unit);
  return true;
}

}  // namespace pass_core
