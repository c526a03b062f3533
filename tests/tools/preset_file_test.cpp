// Presets as play writes them and render reads them: what survives the round trip, and which
// texts are refused with the place of the fault.
#include "tools/ruvofx/preset_file.h"

#include <gtest/gtest.h>

namespace ruvofx {
namespace {

PresetValue number(const char* name, double value) { return {name, false, "", value, 0}; }
PresetValue text(const char* name, const char* value) { return {name, true, value, 0, 0}; }

TEST(PresetFile, ValuesComeBackAsWritten) {
  // Floats the plugin was sent must come back bit for bit; option texts with quotes and blanks too.
  const std::vector<PresetValue> written = {text("Palette", "Blue Flame"), number("Height", 0.1f),
                                            number("Flame_Scale", 3.99999976f), number("Sparks", 0),
                                            text("Odd \"name\"\\", "tab\there")};
  std::vector<PresetValue> read;
  std::string error;
  ASSERT_TRUE(parsePreset(formatPreset(written), &read, &error)) << error << "\n" << formatPreset(written);
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, written[i].name);
    EXPECT_EQ(read[i].isText, written[i].isText);
    EXPECT_EQ(read[i].text, written[i].text);
    EXPECT_EQ(static_cast<float>(read[i].number), static_cast<float>(written[i].number)) << read[i].name;
  }
}

TEST(PresetFile, ReadsHandWrittenJson) {
  std::vector<PresetValue> read;
  std::string error;
  ASSERT_TRUE(parsePreset(" { \"A\" :1e-1,\"B\":\"x\" }\n", &read, &error)) << error;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_DOUBLE_EQ(read[0].number, 0.1);
  EXPECT_EQ(read[1].text, "x");
  EXPECT_TRUE(parsePreset("{}", &read, &error));
  EXPECT_TRUE(read.empty());
}

TEST(PresetFile, RefusesWhatIsNotAFlatObject) {
  const struct {
    const char* json;
    const char* where;
  } cases[] = {
      {"", "line 1"},
      {"[1, 2]", "line 1"},
      {"{\"A\": 1,}", "line 1"},
      {"{\"A\": 1\n\"B\": 2}", "line 2"},
      {"{\"A\": {\"B\": 1}}", "line 1"},
      {"{\"A\": true}", "line 1"},
      {"{\"A\": 1} trailing", "line 1"},
      {"{\"A\": \"unterminated}", "line 1"},
      {"{\"A\": 1..2}", "line 1"},
      {"{\"A\": 1,\n \"B\": [2]}", "line 2"},
      {"{\"A\": 1,\n\n \"A\": 2}", "line 3: \"A\" is given twice (first on line 1)"},
      {"\"A\"", "line 1"},
  };
  for (const auto& c : cases) {
    std::vector<PresetValue> read;
    std::string error;
    EXPECT_FALSE(parsePreset(c.json, &read, &error)) << c.json;
      EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.json << " -> " << error;
  }
}

// Each entry keeps its file and line, so what is wrong with it later is reported as the file's.
TEST(PresetFile, EntriesBecomeSettingsInOrderWithTheirPlace) {
  std::vector<PresetValue> read;
  std::string error;
  ASSERT_TRUE(parsePreset("{\n  \"Palette\": \"Toxic\",\n\n  \"Height\": 0.25\n}\n", &read, &error)) << error;
  const std::vector<Setting> settings = presetSettings("my.json", read);
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(settings[0].name, "Palette");
  EXPECT_EQ(settings[0].value, "Toxic");
  EXPECT_EQ(settings[0].origin, "my.json, line 2");
  EXPECT_EQ(settings[1].value, "0.25");
  EXPECT_EQ(settings[1].origin, "my.json, line 4");
  EXPECT_TRUE(settings[1].to.empty());
}

}  // namespace
}  // namespace ruvofx
