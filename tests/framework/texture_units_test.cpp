// The texture-unit allocator on its own: which unit each field gets, which requests it refuses,
// and what it says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass_core/texture_units.h"

namespace {

using pass_core::FieldInfo;
using pass_core::FieldUnits;
using pass_core::TextureUnitAllocator;

constexpr FieldInfo kFirst{"the first field", "first"};
constexpr FieldInfo kSecond{"the second field", "second"};
constexpr FieldInfo kThird{"the third field", "third"};
constexpr FieldInfo kOnUnit7{"a field on unit 7", "onUnit7", 7};
constexpr FieldInfo kOnUnit5{"a field on unit 5", "onUnit5", 5};
constexpr FieldInfo kOnUnit1{"a field on unit 1", "onUnit1", 1};

// One allocator through a run of fields, each step with what it must answer.
TEST(TextureUnitAllocator, HandsOutFreeUnitsAboveTheSourcesAndRefusesTakenOnes) {
  const struct {
    const FieldInfo* field;
    const char* problem;  // empty: assigned
    unsigned unit;        // the field's unit afterwards
  } steps[] = {
      {&pass_core::kFrameInputInfo, "", pass_core::kFrameInputUnit},  // has its unit from the start
      {&kFirst, "", 5},                                                // the first unit after the sources
      {&kOnUnit7, "", 7},                                              // a free unit asked for
      {&kSecond, "", 6},
      {&kThird, "", 8},  // the unit asked for is skipped
      {&kFirst, "", 5},  // a field published again keeps its unit
      {&kOnUnit5, "on texture unit 5, taken by the first field", FieldUnits::kNone},
      {&kOnUnit1, "on texture unit 1, taken by the internal passes' sources", FieldUnits::kNone},
  };
  TextureUnitAllocator allocator;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.field->name);
    std::string problem;
    const bool assigned = allocator.Assign(step.field, &problem);
    EXPECT_EQ(assigned, problem.empty());
    EXPECT_EQ(problem, step.problem);
    EXPECT_EQ(allocator.Assigned().UnitOf(step.field), step.unit);
  }
}

TEST(TextureUnitAllocator, RefusesAFieldWhenNoUnitIsLeft) {
  // The frame input and as many more fields as a frame holds.
  std::vector<FieldInfo> fields(pass_core::kMaxFields, FieldInfo{"one of many fields", "many"});
  TextureUnitAllocator allocator;
  std::string problem;
  for (size_t i = 0; i + 1 < fields.size(); ++i) ASSERT_TRUE(allocator.Assign(&fields[i], &problem)) << i;
  EXPECT_FALSE(allocator.Assign(&fields.back(), &problem));
  EXPECT_EQ(problem, "with no texture unit left");
  // Every unit handed out is one the texture-unit scope can track.
  for (const pass_core::FieldUnit& entry : allocator.Assigned())
    EXPECT_LT(entry.unit, TextureUnitAllocator::kUnitCount);
}

}  // namespace
