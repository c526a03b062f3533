// The command line every tool shares: its values, the reading of words against a table of
// options, and the course a command starts with.
#include "tools/fxhost/option_parser.h"
#include "tools/fxhost/option_values.h"

#include <gtest/gtest.h>

namespace fxhost {
namespace {

TEST(OptionValues, SizeAcceptsOnlyWxHWithinLimits) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {
      {"960x540", true, 960, 540}, {"16x16", true, 16, 16}, {"8192x8192", true, 8192, 8192},
      {"15x100", false, 0, 0},     {"100x8193", false, 0, 0}, {"0x0", false, 0, 0},
      {"960", false, 0, 0},        {"960x", false, 0, 0},     {"x540", false, 0, 0},
      {"960X540", false, 0, 0},    {"-960x540", false, 0, 0}, {"96.5x54", false, 0, 0},
      {"960x540x2", false, 0, 0},  {"99999999999999999999x16", false, 0, 0},
  };
  for (const Case& c : cases) {
    Size size;
    std::string error;
    EXPECT_EQ(parseSize(c.text, &size, &error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(size.width, c.w);
      EXPECT_EQ(size.height, c.h);
    } else {
      EXPECT_NE(error.find("--size expects WxH with both between 16 and 8192"), std::string::npos) << error;
    }
  }
}

TEST(OptionValues, FramesAndFpsRejectNonsense) {
  struct Case {
    const char* text;
    bool framesOk, fpsOk;
  } cases[] = {{"1", true, true},      {"30", true, true},     {"0", false, false}, {"-3", false, false},
               {"2.5", false, true},   {"abc", false, false},  {"", false, false},  {"1001", true, false},
               {"100001", false, false}, {"inf", false, false}, {"nan", false, false}, {"10 ", false, false}};
  for (const Case& c : cases) {
    int frames = 0;
    double fps = 0;
    std::string error;
    EXPECT_EQ(parseFrames(c.text, &frames, &error), c.framesOk) << "--frames " << c.text;
    EXPECT_EQ(parseFps(c.text, &fps, &error), c.fpsOk) << "--fps " << c.text;
  }
}

// What a command of the test reads: one option of each kind.
struct TestOptions {
  std::string plugin;
  std::string name;
  int frames = 1;
  bool flag = false;
  std::vector<Setting> settings;
  bool help = false;
};

bool parseTestOptions(const std::vector<std::string>& words, TestOptions* out, std::string* error) {
  const std::vector<Option> table = {
      textOption("--name", "TEXT", "a name", &out->name),
      parsedOption("--frames", "N", "how many frames", &out->frames, parseFrames),
      switchOption("--flag", "turns it on", &out->flag),
      settingOption("sets a parameter", &out->settings),
  };
  return readOptions(words, table, "tool", &out->plugin, &out->help, error);
}

TEST(OptionParser, ReadsWordsAgainstTheTable) {
  struct Case {
    std::vector<std::string> words;
    const char* plugin;
    const char* name;
    bool flag, help;
  } cases[] = {
      {{"p.so", "--name", "a", "--flag"}, "p.so", "a", true, false},
      {{"--name=a=b", "p.so"}, "p.so", "a=b", false, false},       // only the first "=" splits
      {{"--name=--flag", "p.so"}, "p.so", "--flag", false, false},   // a value is taken as it is
      {{"p.so", "--name", "a", "--name", "b"}, "p.so", "b", false, false},  // the last one counts
      {{"p.so", "--help", "--name", "a"}, "p.so", "a", false, true},  // --help does not end the reading
      {{"-h"}, "", "", false, true},
  };
  for (const Case& c : cases) {
    TestOptions options;
    std::string error;
    ASSERT_TRUE(parseTestOptions(c.words, &options, &error)) << error;
    EXPECT_EQ(options.plugin, c.plugin);
    EXPECT_EQ(options.name, c.name);
    EXPECT_EQ(options.flag, c.flag);
    EXPECT_EQ(options.help, c.help);
  }
  TestOptions options;
  std::string error;
  ASSERT_TRUE(parseTestOptions({"p.so", "--set", "A=1", "--set=B=2..3", "--frames=4"}, &options, &error)) << error;
  ASSERT_EQ(options.settings.size(), 2u);
  EXPECT_EQ(options.settings[1].name, "B");
  EXPECT_EQ(options.settings[1].to, "3");
  EXPECT_EQ(options.frames, 4);
}

// An unknown option or a stray word is named before any value is judged; then the first value
// refused, in the order of the table.
TEST(OptionParser, NamesWhatItCannotTake) {
  struct Case {
    std::vector<std::string> words;
    const char* expected;
  } cases[] = {
      {{"p.so", "--colour", "red"}, "unknown option --colour (see tool --help)"},
      {{"p.so", "--colour"}, "unknown option --colour (see tool --help)"},
      {{"p.so", "--colour=red", "--frames", "0"}, "unknown option --colour (see tool --help)"},
      {{"p.so", "--name"}, "--name needs a value"},
      {{"p.so", "--flag=yes"}, "--flag takes no value"},
      {{"p.so", "q.so"}, "unexpected argument \"q.so\" (the plugin is already p.so)"},
      {{"--name", "a"}, "tool needs a plugin file (see tool --help)"},
      {{"p.so", "--frames", "0", "--colour"}, "unknown option --colour"},  // the shape is checked first
      {{"p.so", "--frames", "0"}, "--frames expects a whole number"},
      {{"p.so", "--set", "=1"}, "--set expects NAME=VALUE"},
  };
  for (const Case& c : cases) {
    TestOptions options;
    std::string error;
    EXPECT_FALSE(parseTestOptions(c.words, &options, &error)) << c.expected;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

// A bad word ends the command as a usage error and --help ends it at once; only a command line
// read whole reaches the command's work.
TEST(OptionParser, CommandsStartAlike) {
  struct Case {
    std::vector<std::string> words;
    int status;
    bool ran;
  } cases[] = {
      {{"p.so", "--name", "a"}, 7, true},
      {{"p.so", "--colour"}, kExitUsage, false},
      {{"p.so", "--help"}, kExitOk, false},
      {{"--help", "--frames", "0"}, kExitUsage, false},
  };
  for (const Case& c : cases) {
    bool ran = false;
    const int status = runCommand(c.words, parseTestOptions, "", [&ran](const TestOptions& options) {
      ran = true;
      return options.name == "a" ? 7 : 0;
    });
    EXPECT_EQ(status, c.status) << c.words.back();
    EXPECT_EQ(ran, c.ran) << c.words.back();
  }
}

}  // namespace
}  // namespace fxhost
