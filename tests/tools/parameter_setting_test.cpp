// --set values against a plugin's parameters: which parameter a name means and what a value is
// sent as. Users write names as hosts show them and options as they read them, so names and
// option texts are taken loosely, but never so loosely that one could mean two things.
#include "tools/fxhost/parameter_setting.h"

#include <gtest/gtest.h>

#include "tests/tools/sample_parameters.h"

namespace fxhost {
namespace {

TEST(ParameterSetting, SettingsResolveByNameDisplayNameAndOptionText) {
  struct Case {
    const char* name;
    const char* value;
    uint32_t index;
    float sent;
  } cases[] = {
      {"Flame_Height", "0.25", 0, 0.25f},
      {"Flame Height", "1e-1", 0, 0.1f},  // display names work too
      {"Flame_Height", "-3", 0, -3.0f},   // the plugin decides about its range
      {"Palette", "Blue Flame", 1, 1.0f},
      {"Palette", "0", 1, 0.0f},          // a number is the option index
      {"Palette", "1", 1, 2.0f},          // an option text wins over a number
      {"flame height", "1", 0, 1.0f},     // names in any case, blanks for underscores
      {"FLAME_HEIGHT", "1", 0, 1.0f},
      {"palette", "blue flame", 1, 1.0f},
      {"Palette", "fir", 1, 0.0f},        // the start of one option's text
      {"Palette", "BLUE", 1, 1.0f},
      {"Palette", "blue_flame", 1, 1.0f},
  };
  for (const Case& c : cases) {
    uint32_t index = 99;
    float value = -1;
    std::string error;
    ASSERT_TRUE(resolveSetting({c.name, c.value}, sampleParameters(), &index, &value, &error)) << error;
    EXPECT_EQ(index, c.index) << c.name;
    EXPECT_FLOAT_EQ(value, c.sent) << c.name << "=" << c.value;
  }
}

TEST(ParameterSetting, BadSettingsExplainWhatWouldWork) {
  struct Case {
    const char* name;
    const char* value;
    const char* expected;
  } cases[] = {
      {"Heigth", "1", "unknown parameter \"Heigth\"; the plugin's parameters are: Flame_Height, Palette"},
      {"Palette", "Purple",
       "bad option \"Purple\" for parameter Palette; give an option's text, the start of it, or its number: "
       "0 Fire, 1 Blue Flame, 2 1"},
      {"Palette", "Fire Blue", "bad option \"Fire Blue\""},
      {"Flame", "1", "unknown parameter \"Flame\""},  // a name is matched whole
      {"Palette", "3", "bad option \"3\""},        // past the last option
      {"Palette", "0.5", "bad option \"0.5\""},
      {"Flame_Height", "high", "parameter Flame_Height takes a number, got \"high\""},
  };
  for (const Case& c : cases) {
    uint32_t index = 0;
    float value = 0;
    std::string error;
    EXPECT_FALSE(resolveSetting({c.name, c.value}, sampleParameters(), &index, &value, &error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// Before an instance has answered, display names are the names themselves; a user's "Mask Source"
// still finds Mask_Source. Option texts are taken in any case, an exact text first; the start of
// a text only where it fits one option.
TEST(ParameterSetting, SettingsTakeBlanksForUnderscoresAndOptionsInAnyCase) {
  ParameterInfo mask;
  mask.index = 0;
  mask.name = mask.displayName = "Mask_Source";
  mask.type = ffgl_kit::kParamOption;
  mask.options = {"Alpha (RuvoAlpha)", "Luma Key", "LUMA KEY"};
  struct Case {
    const char* name;
    const char* value;
    float sent;
  } cases[] = {
      {"Mask Source", "Luma Key", 1.0f},
      {"Mask_Source", "luma key", 1.0f},
      {"Mask Source", "LUMA KEY", 2.0f},  // the exact text wins
      {"Mask Source", "alpha (ruvoalpha)", 0.0f},
      {"mask source", "Alpha", 0.0f},
      {"Mask Source", "lu", -1},  // "Luma Key" or "LUMA KEY": refused
  };
  for (const Case& c : cases) {
    uint32_t index = 99;
    float value = -1;
    std::string error;
    const bool resolved = resolveSetting({c.name, c.value}, {mask}, &index, &value, &error);
    EXPECT_EQ(resolved, c.sent >= 0) << c.name << "=" << c.value << ": " << error;
    if (resolved) {
      EXPECT_FLOAT_EQ(value, c.sent) << c.name << "=" << c.value;
    }
  }
}

}  // namespace
}  // namespace fxhost
