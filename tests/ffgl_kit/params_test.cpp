// Parameter objects store what a host sends, except values that would poison later frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ffgl_kit/params.h"

namespace {

// Values are cleaned on their way in through SetValue, and GetValue shows what was kept. The
// tables pair a sent value with the stored one and run against a single object, so each case also
// has to replace what the previous one left behind.
TEST(ParamRange, StoresFiniteValuesClampedToTheRangeAndNonFiniteAsDefault) {
  // The default differs from both limits, which tells the two rules apart: 1e30 is clamped to 1,
  // while infinity gives 0.85.
  auto param = ffgl_kit::ParamRange::Create("Height", 0.85f, {0.0f, 1.0f});
  const struct {
    float sent;
    float stored;
  } cases[] = {
      {0.25f, 0.25f},
      {0.0f, 0.0f},
      {1.0f, 1.0f},
      {1.5f, 1.0f},  // outside the range: the effect was never made for it
      {-3.0f, 0.0f},
      {1e30f, 1.0f},
      {-1e30f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.85f},
      {std::numeric_limits<float>::infinity(), 0.85f},
      {-std::numeric_limits<float>::infinity(), 0.85f},
  };
  for (const auto& c : cases) {
    param->SetValue(c.sent);
    EXPECT_EQ(param->GetValue(), c.stored) << "sent " << c.sent;
  }
}

TEST(ParamOption, StoresTheIndexAndFallsBackToTheFirstOption) {
  // The default is index 1, so a fallback to 0 can't be mistaken for a return to the default. With
  // three options, 2 is the last valid index and 3 the first refused.
  auto param = ffgl_kit::ParamOption::Create("Palette", {{"Fire"}, {"Blue Flame"}, {"Toxic"}}, 1);
  EXPECT_EQ(param->GetValue(), 1.0f);
  EXPECT_EQ(param->GetDefault(), 1.0f);
  const struct {
    float sent;
    float stored;
  } cases[] = {
      {2.0f, 2.0f}, {0.0f, 0.0f}, {3.0f, 0.0f}, {-1.0f, 0.0f}, {13.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f},
  };
  for (const auto& c : cases) {
    param->SetValue(c.sent);
    EXPECT_EQ(param->GetValue(), c.stored) << "sent " << c.sent;
  }
}

TEST(Param, DisplayNameStartsAsTheNameAndCanDiffer) {
  auto param = ffgl_kit::ParamRange::Create("Flame_Scale", 1.0f, {0.3f, 4.0f});
  EXPECT_EQ(param->GetDisplayName(), "Flame_Scale");
  param->SetDisplayName("Flame Scale");
  EXPECT_EQ(param->GetName(), "Flame_Scale");
  EXPECT_EQ(param->GetDisplayName(), "Flame Scale");
}

}  // namespace
