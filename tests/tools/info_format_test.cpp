/*
 * Checks how a plugin's report is written as JSON, as a text table and as Markdown, and how single
 * numbers are printed. The tests start from one sample report, some change a few fields of it, and
 * then they search the formatted text for exact fragments. The sample's values are chosen for
 * their edge cases, so changing one means changing the fragments that quote it.
 */
#include "tools/ruvofx/info_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace ruvofx {
namespace {

PluginReport sampleReport();

// A plugin's texts go into the JSON escaped, UTF-8 as it is, and bytes that are no UTF-8 as
// U+FFFD rather than as JSON no reader takes.
TEST(InfoFormat, JsonStringsAreEscaped) {
  // The literals with \x9F are split before the "e" because a hex escape takes in every hex digit
  // that follows it.
  struct Case {
    std::string text, json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"Gr\xC3\xBC\xC3\x9F" "e", "\"Gr\xC3\xBC\xC3\x9F" "e\""},  // UTF-8 stays as it is
      {"bad\xFF", "\"bad\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    PluginReport report = sampleReport();
    report.identity.name = c.text;
    const std::string json = formatJson(report);
    // The commas on both sides make the match cover the whole value, so stray text after the
    // closing quote fails. The parameter's name is "Mode" and cannot match by accident.
    EXPECT_NE(json.find(",\"name\":" + c.json + ","), std::string::npos) << json;
  }
}

TEST(InfoFormat, NumbersAreShortestAndReadBackExactly) {
  for (float value : {0.0f, 1.0f, 0.85f, -2.5f, 1e-6f, 0.1f, 3.4e38f, 0.99f}) {
    std::string text = formatNumber(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    // Nine characters leave room for an exponent but not for the eleven of "0.850000024".
    EXPECT_LE(text.size(), 9u) << text;  // "0.85", not "0.850000024"
  }
  EXPECT_EQ(formatNumber(0.85f), "0.85");
  EXPECT_EQ(formatNumber(1.0f), "1");
}

// Holds a quote in the id and in an option, a refused maximum input count and an infinite
// parameter maximum. The last two have no JSON number and must come out as null.
PluginReport sampleReport() {
  PluginReport report;
  report.identity.id = "AB\"C";
  report.identity.name = "Name";
  report.identity.apiMajor = 2;
  report.identity.apiMinor = 1;
  report.setTime = ffgl_kit::kTrue;
  report.minimumInputs = 1;
  report.maximumInputs = ffgl_kit::kFailure;
  report.toolVersion = "1.0-abc1234";
  fxhost::ParameterInfo option;
  option.index = 0;
  option.name = "Mode";
  option.displayName = "Mode";
  option.type = ffgl_kit::kParamOption;
  option.options = {"A", "B \"quoted\""};
  option.maximum = std::numeric_limits<float>::infinity();
  report.parameters = {option};
  return report;
}

TEST(InfoFormat, JsonHoldsEveryFieldOnce) {
  const std::string json = formatJson(sampleReport());
  // The last fragment also checks the ending: it closes the options, the parameter, the parameter
  // list and the report, then ends the line.
  for (const char* expected : {
           "{\"id\":\"AB\\\"C\",\"name\":\"Name\",\"type\":\"effect\",\"typeCode\":0,\"apiVersion\":\"2.1\"",
           "\"capabilities\":{\"setTime\":true,\"minimumInputFrames\":1,\"maximumInputFrames\":null,",
           "\"ruvofxVersion\":\"1.0-abc1234\",",  // the tool's, apart from the plugin's identity
           "\"type\":\"option\",\"typeCode\":11,",
           "\"maximum\":null,",  // JSON has no infinity
           "\"options\":[\"A\",\"B \\\"quoted\\\"\"]}]}\n",
       })
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n in " << json;
}

TEST(InfoFormat, TextTableListsParametersWithOptions) {
  // The same refused count that JSON gives as null is spelled out as "refused" here.
  const std::string text = formatText(sampleReport());
  EXPECT_NE(text.find("Capabilities set time yes, minimum input frames 1, maximum input frames refused"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  0 Mode Mode         option (11)"), std::string::npos) << text;
  EXPECT_NE(text.find("\nruvofx       1.0-abc1234\n"), std::string::npos) << text;
  EXPECT_NE(text.find("A | B \"quoted\"\n"), std::string::npos) << text;
}

// One table row per parameter; a bar in a text would end its cell early, and an option
// parameter's default names its option.
TEST(InfoFormat, MarkdownHasARowPerParameter) {
  // The maximum is replaced because the sample's is infinite, and the row below expects the range
  // "0 to 1". A default of 1 picks the second option, so the cell reads 1 (B \| C), with the bar
  // escaped there as in the other cells.
  PluginReport report = sampleReport();
  report.parameters[0].options = {"A", "B | C"};
  report.parameters[0].defaultValue = 1;
  report.parameters[0].maximum = 1;
  report.parameters[0].description = "Picks A or B | C";
  const std::string markdown = formatMarkdown(report);
  // Searching backwards from position 0 can only match at the very start, so the heading must come
  // first.
  EXPECT_EQ(markdown.rfind("# Name parameters\n", 0), 0u) << markdown;
  EXPECT_NE(markdown.find("\n| 0 | `Mode` | Mode | 0 to 1 | 1 (B \\| C) | A, B \\| C | Picks A or B \\| C |\n"),
            std::string::npos)
      << markdown;
}

}  // namespace
}  // namespace ruvofx
