// ruvofx's own command line: the render options, ramps of --set values, the fit mode and what
// --out names. The values and words every tool shares are tested in option_parser_test.cpp.
#include "tools/ruvofx/command_line.h"
#include "tools/fxhost/setting_ramps.h"

#include <gtest/gtest.h>

#include "tests/tools/sample_parameters.h"

namespace ruvofx {
namespace {

using fxhost::sampleParameters;

// A number beyond the declared range is brought into it, as a host's slider would, and said once
// per setting; option parameters and values within the range pass unchanged and unremarked.
TEST(CommandLine, RampsAreBroughtIntoTheDeclaredRange) {
  // The warning quotes the setting as it was typed but names the parameter as declared, which
  // shows in the row that writes Flame Height with a space.
  struct Case {
    const char* setting;
    float from, to;
    const char* warning;
  } cases[] = {
      {"Flame_Height=5", 1, 1, "--set Flame_Height=5 is outside Flame_Height's range 0 to 1: 1 is used"},
      {"Flame Height=-0.5", 0, 0, "--set Flame Height=-0.5 is outside Flame_Height's range 0 to 1: 0 is used"},
      {"Flame_Height=0.25..3", 0.25f, 1, "--set Flame_Height=0.25..3 is outside Flame_Height's range 0 to 1: 0.25..1 is used"},
      {"Flame_Height=0..1", 0, 1, ""},
      {"Palette=0..2", 0, 2, ""},
  };
  for (const Case& c : cases) {
    Setting setting;
    fxhost::ParameterRamp ramp;
    // Fresh for each row, so the empty warning expected of the last two rows cannot be hidden by
    // text from an earlier one.
    std::string error, warning;
    ASSERT_TRUE(parseSetting(c.setting, &setting, &error)) << error;
    // Parsing only splits the text; the range is known here, where the name is looked up among the
    // parameters. Going beyond it still succeeds and fills the warning, not the error. For 0.25..3
    // only the upper end moves, to 1.
    ASSERT_TRUE(fxhost::resolveRamp(setting, sampleParameters(), &ramp, &error, &warning)) << error;
    EXPECT_FLOAT_EQ(ramp.from, c.from) << c.setting;
    EXPECT_FLOAT_EQ(ramp.to, c.to) << c.setting;
    EXPECT_EQ(warning, c.warning);
  }
}

TEST(CommandLine, RenderOptions) {
  RenderOptions options;
  std::string error;
  // Mixes both spellings, a value as the next argument and a value after an equals sign, which
  // must read alike.
  ASSERT_TRUE(parseRenderOptions({"p.so", "--out", "dir", "--size=320x180", "--frames", "4", "--fps", "25",
                                  "--set", "A=1", "--set=B=x=y", "--input", "in"},
                                 &options, &error))
      << error;
  EXPECT_EQ(options.plugin, "p.so");
  EXPECT_EQ(options.out, "dir");
  EXPECT_EQ(options.input, "in");
  EXPECT_TRUE(options.sizeGiven);
  EXPECT_EQ(options.size.width, 320);
  EXPECT_EQ(options.frames, 4);
  EXPECT_DOUBLE_EQ(options.fps, 25);
  ASSERT_EQ(options.settings.size(), 2u);
  // In --set=B=x=y the first equals sign ends the option and the second ends the name; whatever
  // follows belongs to the value, further equals signs included.
  EXPECT_EQ(options.settings[1].name, "B");
  EXPECT_EQ(options.settings[1].value, "x=y");

  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"--out", "d"}, "render needs a plugin file"},
      {{"p.so"}, "render needs --out"},
      {{"p.so", "--out"}, "--out needs a value"},
      {{"p.so", "--out", "d", "--colour", "red"}, "unknown option --colour"},
      {{"p.so", "q.so", "--out", "d"}, "unexpected argument \"q.so\""},
      {{"p.so", "--out", "d", "--set", "=3"}, "--set expects NAME=VALUE"},
      {{"p.so", "--out", "d", "--frames", "0"}, "--frames expects"},
  };
  // The options object is shared by these rows, since only the refusal and its message are looked
  // at.
  for (const Case& c : cases) {
    EXPECT_FALSE(parseRenderOptions(c.args, &options, &error)) << c.expected;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The list keeps the order of first mention and drops repeats: stencil,sampler,stencil gives two
// pieces, not three.
TEST(CommandLine, HostStateNamesPiecesOrAll) {
  RenderOptions options;
  std::string error;
  ASSERT_TRUE(parseRenderOptions({"p.so", "--out", "d", "--host-state", "stencil,sampler,stencil"}, &options, &error))
      << error;
  EXPECT_EQ(options.hostState, (std::vector<fxhost::Leftover>{fxhost::Leftover::kStencil, fxhost::Leftover::kSamplers}));
  EXPECT_TRUE(fxhost::needsDepthStencil(options.hostState));
  ASSERT_TRUE(parseRenderOptions({"p.so", "--out", "d", "--host-state=all"}, &options, &error)) << error;
  // The word all must stand for as many pieces as there are names, so a newly named piece is
  // covered without a change here.
  EXPECT_EQ(options.hostState.size(), fxhost::leftoverNames().size());
  // An empty list, an empty piece after a trailing comma and a capital letter are each refused;
  // names match by exact case.
  for (const char* bad : {"", "scissor,", "Scissor"}) {
    EXPECT_FALSE(parseRenderOptions({"p.so", "--out", "d", "--host-state", bad}, &options, &error)) << bad;
    EXPECT_NE(error.find("unknown host state"), std::string::npos) << error;
  }
}

TEST(CommandLine, RampsRunFromTheFirstFrameToTheLast) {
  Setting setting;
  std::string error;
  ASSERT_TRUE(parseSetting("Palette=Fire..1", &setting, &error)) << error;
  EXPECT_EQ(setting.value, "Fire");
  EXPECT_EQ(setting.to, "1");  // the option named "1", index 2
  fxhost::ParameterRamp ramp;
  ASSERT_TRUE(fxhost::resolveRamp(setting, sampleParameters(), &ramp, &error)) << error;
  EXPECT_TRUE(ramp.option);
  // An option's name wins over its number: reading "1" as an index would give 1 here instead of 2.
  EXPECT_FLOAT_EQ(ramp.to, 2.0f);
  // A ramp with an end left open is refused while parsing, before any parameter is looked up.
  for (const char* bad : {"A=..1", "A=1..", "A=.."}) {
    EXPECT_FALSE(parseSetting(bad, &setting, &error)) << bad;
    EXPECT_NE(error.find("both ends"), std::string::npos) << error;
  }
  // Parsing does not know the options, so an unknown one passes here and is refused only when the
  // ramp is resolved.
  ASSERT_TRUE(parseSetting("Palette=Fire..Purple", &setting, &error));
  EXPECT_FALSE(fxhost::resolveRamp(setting, sampleParameters(), &ramp, &error));
  EXPECT_NE(error.find("bad option \"Purple\""), std::string::npos) << error;

  // Numbers are spread evenly with both ends included: from -1 to 1 over 5 frames, frame 1 is -1 +
  // 2 * 1/4 = -0.5. Options step in whole indices: 7 frames over 3 options give runs of 3, 2 and
  // 2. With 2 frames over 5 options, equal runs alone would put the last frame on option 2, but it
  // must show 4.
  struct Case {
    fxhost::ParameterRamp ramp;
    int frames;
    std::vector<float> values;
  } cases[] = {
      {{0, -1.0f, 1.0f, false}, 5, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}},
      {{0, 0.5f, 0.5f, false}, 3, {0.5f, 0.5f, 0.5f}},
      {{0, 0.2f, 0.8f, false}, 1, {0.2f}},  // one frame shows the start
      // Options: every option gets an equal run, and the last frame shows the last one.
      {{1, 0.0f, 1.0f, true}, 6, {0, 0, 0, 1, 1, 1}},
      {{1, 0.0f, 2.0f, true}, 7, {0, 0, 0, 1, 1, 2, 2}},
      {{1, 2.0f, 0.0f, true}, 3, {2, 1, 0}},  // backwards
      {{1, 0.0f, 4.0f, true}, 2, {0, 4}},     // fewer frames than options: the ends still show
  };
  for (const Case& c : cases)
    for (int k = 0; k < c.frames; ++k)
      EXPECT_FLOAT_EQ(fxhost::rampValue(c.ramp, k, c.frames), c.values[static_cast<size_t>(k)])
          << c.ramp.from << ".." << c.ramp.to << " frame " << k << " of " << c.frames;
}

// fpsGiven stays false when --fps is absent, which lets a caller tell a default rate from one that
// was asked for.
TEST(CommandLine, RenderTakesFitOverAndQuiet) {
  RenderOptions options;
  std::string error;
  ASSERT_TRUE(parseRenderOptions({"p.so", "--quiet", "--out", "a.mp4", "--fit", "fill", "--over", "#102030"}, &options,
                                 &error))
      << error;
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.fit, FitMode::kFill);
  EXPECT_EQ(options.over, "#102030");
  EXPECT_FALSE(options.fpsGiven);
  EXPECT_FALSE(parseRenderOptions({"p.so", "--out", "a.mp4", "--fit", "crop"}, &options, &error));
  EXPECT_NE(error.find("--fit expects stretch, fit or fill"), std::string::npos) << error;
}

// The extension is read from the last path component without regard to case. A trailing slash
// leaves that component empty, so frames.png/ is no file, and the dot in the directory b.c does
// not give clip an extension.
TEST(CommandLine, OutIsAFileOnlyWithAPngExtension) {
  EXPECT_TRUE(isPngPath("out.png"));
  EXPECT_TRUE(isPngPath("dir/OUT.PNG"));
  EXPECT_FALSE(isPngPath("frames"));
  EXPECT_FALSE(isPngPath("frames.png/"));
  EXPECT_FALSE(isPngPath("png"));
  EXPECT_FALSE(isPngPath("dir/.png"));  // a hidden file without an extension
  EXPECT_EQ(extensionOf("a/b.c/CLIP.WebM"), "webm");
  EXPECT_EQ(extensionOf("a/b.c/clip"), "");
}

}  // namespace
}  // namespace ruvofx
