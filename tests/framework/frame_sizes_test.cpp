// The size rules as tables: one wrong rounding here would re-create targets every frame or draw
// the effect at the wrong resolution.
#include <gtest/gtest.h>

#include "pass_core/frame_sizes.h"

namespace {

using pass_core::Size;

TEST(FrameSizes, FieldSizeFollowsThePluginViewport) {
  const struct {
    int width, height;
    Size field;
  } cases[] = {
      {0, 0, {480, 480}},       // both taken as at least 1
      {8000, 100, {480, 16}},   // never below 16 rows
      {4000, 100, {480, 16}},
      {1920, 1080, {480, 270}},
      {3840, 2160, {480, 270}},
      {1080, 1920, {480, 853}},  // 853.33
      {720, 576, {480, 384}},
      {1280, 1024, {480, 384}},
      {1920, 1200, {480, 300}},
      {1080, 2520, {480, 1120}},  // 9:21, the tallest common screen: still 480 wide
      {480, 1440, {480, 1440}},   // 1:3, the last aspect at full width
      // Taller than 1:3: the height stays at 1440 and the width shrinks, never below 16.
      {100, 4000, {36, 1440}},
      {16, 600, {38, 1440}},
      {1, 40, {36, 1440}},
      {1, 65535, {16, 1440}},
  };
  for (const auto& c : cases) EXPECT_EQ(pass_core::FieldSize(c.width, c.height), c.field) << c.width << "x" << c.height;
}

TEST(FrameSizes, RenderScaleAndInternalSize) {
  const struct {
    int option, width, height;
    float scale;
    Size internal;
  } cases[] = {
      {0, 3840, 2160, 1.0f, {3840, 2160}},
      {0, 4096, 2160, 1.0f, {4096, 2160}},
      {0, 3840, 2560, 0.91855866f, {3527, 2352}},
      {0, 5120, 2880, 0.75f, {3840, 2160}},
      {0, 7680, 4320, 0.5f, {3840, 2160}},
      {0, 0, 0, 1.0f, {16, 16}},
      {1, 7680, 4320, 1.0f, {7680, 4320}},
      {2, 1920, 1080, 0.75f, {1440, 810}},
      {3, 1920, 1080, 0.5f, {960, 540}},
      {3, 20, 20, 0.5f, {16, 16}},  // never below 16
      {7, 3840, 2160, 1.0f, {3840, 2160}},  // an unknown option behaves like Auto
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "option " << c.option << " " << c.width << "x" << c.height);
    const float scale = pass_core::RenderScale(c.option, c.width, c.height);
    EXPECT_FLOAT_EQ(scale, c.scale);
    EXPECT_EQ(pass_core::InternalSize(c.width, c.height, scale), c.internal);
  }
}

TEST(FrameSizes, PreSize) {
  const struct {
    int width, height;
    float renderScale, budget;
    Size fixed;
    Size pre;
  } cases[] = {
      {1920, 1080, 1.0f, 2073600, {}, {1280, 720}},  // keeps at least 720 rows
      {2560, 1440, 1.0f, 2073600, {}, {1280, 720}},
      {1280, 720, 1.0f, 2073600, {}, {1280, 720}},   // 720 rows or fewer: not reduced
      {1920, 1200, 1.0f, 2073600, {}, {1152, 720}},
      {960, 540, 1.0f, 2073600, {}, {960, 540}},
      {3840, 2160, 1.0f, 2073600, {}, {1920, 1080}},  // exactly the budget
      {3840, 2160, 1.0f, 1036800, {}, {1357, 763}},   // the default budget cuts it
      {7680, 4320, 0.5f, 2073600, {}, {1920, 1080}},  // from the internal size
      {3840, 2160, 1.0f, 100, {}, {85, 48}},          // budgets below 4096 count as 4096
      {1920, 1080, 1.0f, 2073600, {64, 32}, {64, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " budget " << c.budget);
    EXPECT_EQ(pass_core::PreSize(c.width, c.height, c.renderScale, 0.5f, c.budget, c.fixed), c.pre);
  }
}

TEST(FrameSizes, StateAndHistorySizes) {
  const struct {
    int width, height;
    float scale;
    Size size;
  } cases[] = {
      {3840, 2160, 1.0f, {1920, 1080}},  // the 1920 × 1080 budget
      {7680, 4320, 0.5f, {1920, 1080}},
      {1920, 1080, 0.5f, {960, 540}},
      {1920, 1080, 1.0f, {1920, 1080}},
      {10, 10, 0.5f, {8, 8}},  // never below 8
  };
  for (const auto& c : cases)
    EXPECT_EQ(pass_core::BudgetedViewportSize(c.width, c.height, c.scale), c.size) << c.width << "x" << c.height;
}

// A target's size rule as data: each class follows its own size of the frame, with the scale,
// budget, fixed size or derivation the rule gives.
TEST(FrameSizes, SizeRulesFollowTheirClass) {
  using pass_core::SizeClass;
  using pass_core::SizeRule;
  pass_core::FrameSizes sizes;
  sizes.field = {480, 270};
  sizes.internal = {1920, 1080};
  sizes.host = {3840, 2160};
  sizes.input = {4096, 2304};
  sizes.renderScale = 0.5f;
  const struct {
    const char* what;
    SizeRule rule;
    Size size;
  } cases[] = {
      {"the field", SizeRule(), {480, 270}},
      {"derived from the field", SizeRule([](Size field) { return Size{field.width + 8, field.height / 2}; }),
       {488, 135}},
      {"the internal size", SizeRule(SizeClass::Internal), {1920, 1080}},
      {"the internal size scaled keeps 720 rows", SizeRule(SizeClass::Internal, 0.5f, 2073600.0f), {1280, 720}},
      {"the internal size scaled, within a budget", SizeRule(SizeClass::Internal, 0.5f, 230400.0f), {640, 360}},
      {"the host viewport within the budget", SizeRule(SizeClass::HostBudgeted, 1.0f, 2073600.0f), {1920, 1080}},
      {"the host viewport scaled", SizeRule(SizeClass::HostBudgeted, 0.25f), {960, 540}},
      {"the input, capped below full scale", SizeRule(SizeClass::Input), {1920, 1080}},
      {"the host's input at every scale", SizeRule(SizeClass::HostInput), {4096, 2304}},
      {"a fixed size", SizeRule::Fixed({96, 1}), {96, 1}},
      {"derived from the internal size", SizeRule(SizeClass::Internal, 1.0f, 0.0f,
                                                  [](Size image) { return Size{image.width / 16, image.height / 16}; }),
       {120, 67}},
  };
  for (const auto& c : cases) EXPECT_EQ(pass_core::TargetSize(c.rule, sizes), c.size) << c.what;
}

}  // namespace
