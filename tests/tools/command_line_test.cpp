#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/parameter_settings.h"

#include <gtest/gtest.h>

namespace ruvofx {
namespace {

TEST(CommandLine, SizeAcceptsOnlyWxHWithinLimits) {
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

TEST(CommandLine, FramesAndFpsRejectNonsense) {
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

std::vector<fxhost::ParameterInfo> sampleParameters() {
  fxhost::ParameterInfo height;
  height.index = 0;
  height.name = "Flame_Height";
  height.displayName = "Flame Height";
  height.type = ffgl_kit::kParamStandard;
  fxhost::ParameterInfo palette;
  palette.index = 1;
  palette.name = "Palette";
  palette.displayName = "Palette";
  palette.type = ffgl_kit::kParamOption;
  palette.options = {"Fire", "Blue Flame", "1"};
  return {height, palette};
}

TEST(CommandLine, SettingsResolveByNameDisplayNameAndOptionText) {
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

TEST(CommandLine, BadSettingsExplainWhatWouldWork) {
  struct Case {
    const char* name;
    const char* value;
    const char* expected;
  } cases[] = {
      {"Heigth", "1", "unknown parameter \"Heigth\"; the plugin's parameters are: Flame_Height, Palette"},
      {"Palette", "Purple", "bad option \"Purple\" for parameter Palette; its options are: Fire, Blue Flame, 1"},
      {"Palette", "fir", "bad option \"fir\""},   // a text is matched whole
      {"flame height", "1", "unknown parameter \"flame height\""},  // names keep their case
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
// still finds Mask_Source. Option texts are taken in any case, an exact text first.
TEST(CommandLine, SettingsTakeBlanksForUnderscoresAndOptionsInAnyCase) {
  fxhost::ParameterInfo mask;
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
  };
  for (const Case& c : cases) {
    uint32_t index = 99;
    float value = -1;
    std::string error;
    ASSERT_TRUE(resolveSetting({c.name, c.value}, {mask}, &index, &value, &error)) << error;
    EXPECT_EQ(index, 0u);
    EXPECT_FLOAT_EQ(value, c.sent) << c.name << "=" << c.value;
  }
}

// A number beyond the declared range is brought into it, as a host's slider would, and said once
// per setting; option parameters and values within the range pass unchanged and unremarked.
TEST(CommandLine, RampsAreBroughtIntoTheDeclaredRange) {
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
    ParameterRamp ramp;
    std::string error, warning;
    ASSERT_TRUE(parseSetting(c.setting, &setting, &error)) << error;
    ASSERT_TRUE(resolveRamp(setting, sampleParameters(), &ramp, &error, &warning)) << error;
    EXPECT_FLOAT_EQ(ramp.from, c.from) << c.setting;
    EXPECT_FLOAT_EQ(ramp.to, c.to) << c.setting;
    EXPECT_EQ(warning, c.warning);
  }
}

TEST(CommandLine, RenderOptions) {
  RenderOptions options;
  std::string error;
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
  for (const Case& c : cases) {
    EXPECT_FALSE(parseRenderOptions(c.args, &options, &error)) << c.expected;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(CommandLine, HostStateNamesPiecesOrAll) {
  RenderOptions options;
  std::string error;
  ASSERT_TRUE(parseRenderOptions({"p.so", "--out", "d", "--host-state", "stencil,sampler,stencil"}, &options, &error))
      << error;
  EXPECT_EQ(options.hostState, (std::vector<fxhost::Leftover>{fxhost::Leftover::kStencil, fxhost::Leftover::kSamplers}));
  EXPECT_TRUE(fxhost::needsDepthStencil(options.hostState));
  ASSERT_TRUE(parseRenderOptions({"p.so", "--out", "d", "--host-state=all"}, &options, &error)) << error;
  EXPECT_EQ(options.hostState.size(), fxhost::leftoverNames().size());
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
  ParameterRamp ramp;
  ASSERT_TRUE(resolveRamp(setting, sampleParameters(), &ramp, &error)) << error;
  EXPECT_TRUE(ramp.option);
  EXPECT_FLOAT_EQ(ramp.to, 2.0f);
  for (const char* bad : {"A=..1", "A=1..", "A=.."}) {
    EXPECT_FALSE(parseSetting(bad, &setting, &error)) << bad;
    EXPECT_NE(error.find("both ends"), std::string::npos) << error;
  }
  ASSERT_TRUE(parseSetting("Palette=Fire..Purple", &setting, &error));
  EXPECT_FALSE(resolveRamp(setting, sampleParameters(), &ramp, &error));
  EXPECT_NE(error.find("bad option \"Purple\""), std::string::npos) << error;

  struct Case {
    ParameterRamp ramp;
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
      EXPECT_FLOAT_EQ(rampValue(c.ramp, k, c.frames), c.values[static_cast<size_t>(k)])
          << c.ramp.from << ".." << c.ramp.to << " frame " << k << " of " << c.frames;
}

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
