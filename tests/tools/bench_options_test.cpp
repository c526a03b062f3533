// ruvo_bench's command line: its own values (a list of sizes, no warm-up at all, --debris,
// --passes) on top of what every tool reads alike.
#include "tools/bench/bench_options.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

// Joins the sizes in the form --sizes itself takes, so a whole list compares as one string; an
// empty list gives an empty text.
std::string sizesText(const std::vector<fxhost::Size>& sizes) {
  std::string text;
  for (const fxhost::Size& s : sizes)
    text += (text.empty() ? "" : ",") + std::to_string(s.width) + "x" + std::to_string(s.height);
  return text;
}

// The first row pins the defaults, and the others show that options may stand before or after the
// plugin and take their value after a space or an equals sign.
TEST(BenchOptions, ReadsWhatToMeasure) {
  struct Case {
    std::vector<std::string> args;
    const char* sizes;
    int frames, warmup;
    bool debris, passesOff;
  } cases[] = {
      {{"p.so"}, "960x540,1920x1080,3840x2160", 20, 3, true, false},
      {{"p.so", "--sizes", "64x48,96x64", "--frames=5", "--warmup", "0"}, "64x48,96x64", 5, 0, true, false},
      {{"--debris", "off", "--passes", "off", "p.so"}, "960x540,1920x1080,3840x2160", 20, 3, false, true},
      {{"p.so", "--sizes=16x16", "--warmup", "7", "--debris=on"}, "16x16", 20, 7, true, false},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so that an option the row leaves out shows its default and not the
    // value of the row before.
    BenchOptions options;
    std::string error;
    ASSERT_TRUE(parseBenchOptions(c.args, &options, &error)) << error;
    EXPECT_EQ(options.plugin, "p.so");
    EXPECT_EQ(sizesText(options.sizes), c.sizes);
    EXPECT_EQ(options.frames, c.frames);
    EXPECT_EQ(options.warmup, c.warmup);
    EXPECT_EQ(options.debrisRow, c.debris);
    EXPECT_EQ(options.passes.off, c.passesOff);
  }
  BenchOptions options;
  std::string error;
  // A size given to --passes is kept with sizeGiven set, and a setting's value keeps its space.
  ASSERT_TRUE(parseBenchOptions({"p.so", "--passes", "320x180", "--set", "Palette=Blue Flame"}, &options, &error));
  EXPECT_TRUE(options.passes.sizeGiven);
  EXPECT_EQ(options.passes.size.width, 320);
  ASSERT_EQ(options.settings.size(), 1u);
  EXPECT_EQ(options.settings[0].value, "Blue Flame");
  ASSERT_TRUE(parseBenchOptions({"--help"}, &options, &error)) << "help needs no plugin";
  EXPECT_TRUE(options.help);
}

// One bad entry refuses the whole list of sizes: 64x48 is within bounds, but 8x8 falls below 16
// and the message quotes the full text.
TEST(BenchOptions, RefusesWhatItCannotMeasure) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{}, "ruvo_bench needs a plugin file (see ruvo_bench --help)"},
      {{"p.so", "--sizes", "64x48,8x8"},
       "--sizes expects WxH[,WxH...] with every side between 16 and 8192, got \"64x48,8x8\""},
      {{"p.so", "--sizes", "64x48,"}, "--sizes expects WxH[,WxH...]"},
      {{"p.so", "--warmup", "-1"}, "--warmup expects a whole number from 0 to 100000, got \"-1\""},
      {{"p.so", "--frames", "0"}, "--frames expects a whole number from 1 to 100000"},
      {{"p.so", "--debris", "maybe"}, "--debris expects on or off, got \"maybe\""},
      {{"p.so", "--passes", "1x"}, "--passes expects off or WxH, got \"1x\""},
      {{"p.so", "--bogus"}, "unknown option --bogus (see ruvo_bench --help)"},
  };
  for (const Case& c : cases) {
    BenchOptions options;
    std::string error;
    EXPECT_FALSE(parseBenchOptions(c.args, &options, &error)) << c.expected;
    // rfind from position 0 matches only at the start, so a row may give just the beginning of its
    // message.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace bench
