// ruvofx render as a separate process, checked where a pass-through comparison cannot see: with
// the plugin at half opacity, a PNG must keep its straight colours and only lose alpha (without
// the premultiply on upload and the un-premultiply on download, colours would darken instead);
// and a ramped parameter shows its ends on the first and last frames. Also ruvofx demo's poses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/image.h"

namespace fxhost {
namespace {

TEST(RuvofxRender, PngsKeepStraightColoursWhenThePluginHalvesOpacity) {
  const std::string out = (std::filesystem::temp_directory_path() / "fxhost_half_opacity.png").string();
  const std::string command = std::string("\"") + RUVOFX_TOOL + "\" render \"" + FXHOST_TEST_PLUGIN + "\" --out \"" +
                              out + "\" --size 160x120 --set Opacity=0.5";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Image rendered;
  std::string error;
  ASSERT_TRUE(readPng(out, &rendered, &error)) << error;
  std::filesystem::remove(out);
  const Image input = demoFrame(0.0, 160, 120);
  ASSERT_EQ(rendered.rgba.size(), input.rgba.size());

  int opaque = 0;
  for (size_t i = 0; i < input.rgba.size(); i += 4) {
    const uint8_t* in = &input.rgba[i];
    const uint8_t* got = &rendered.rgba[i];
    if (in[3] == 0) {
      ASSERT_EQ(got[0] | got[1] | got[2] | got[3], 0) << "pixel " << i / 4;
    } else if (in[3] == 255) {
      ++opaque;
      ASSERT_NEAR(got[3], 128, 1) << "pixel " << i / 4;
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(got[c], in[c], 2) << "pixel " << i / 4 << " channel " << c;
    }
  }
  EXPECT_GT(opaque, 100);
}

// Renders `frames` frames at 64x36 into a fresh directory under the temporary folder.
std::string renderFrames(const std::string& name, int frames, const std::string& settings) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fxhost_ramp_" + name);
  std::filesystem::remove_all(dir);
  const std::string command = std::string("\"") + RUVOFX_TOOL + "\" render \"" + FXHOST_TEST_PLUGIN + "\" --out \"" +
                              dir.string() + "\" --size 64x36 --quiet --frames " + std::to_string(frames) + " " + settings;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir.string();
}

Image frameOf(const std::string& dir, int k) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%04d.png", k);
  Image image;
  std::string error;
  EXPECT_TRUE(readPng(dir + name, &image, &error)) << error;
  return image;
}

TEST(RuvofxRender, RampsShowTheirEndsOnTheFirstAndLastFrames) {
  // A number and an option ramped together, against renders with each end held still.
  const int frames = 4;
  const std::string ramp = renderFrames("both", frames, "--set Opacity=0.25..1 --set Show=Alpha..Image");
  const std::string first = renderFrames("first", frames, "--set Opacity=0.25 --set Show=Alpha");
  const std::string last = renderFrames("last", frames, "--set Opacity=1 --set Show=Image");
  EXPECT_EQ(frameOf(ramp, 0).rgba, frameOf(first, 0).rgba);
  EXPECT_EQ(frameOf(ramp, frames - 1).rgba, frameOf(last, frames - 1).rgba);
  // In between it is neither end.
  EXPECT_NE(frameOf(ramp, 1).rgba, frameOf(first, 1).rgba);
  EXPECT_NE(frameOf(ramp, 1).rgba, frameOf(last, 1).rgba);
  for (const std::string& dir : {ramp, first, last}) std::filesystem::remove_all(dir);
}

// ruvofx demo writes the built-in figure in the pose asked for, and refuses a pose it does not know.
TEST(RuvofxDemo, WritesThePoseAskedForAndRefusesAnUnknownOne) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fxhost_demo_pose";
  std::filesystem::remove_all(dir);
  const std::string base =
      std::string("\"") + RUVOFX_TOOL + "\" demo --out \"" + dir.string() + "\" --size 96x54 --overwrite";
  const struct {
    const char* pose;
    DemoPose expected;
  } cases[] = {{"reach", DemoPose::kReaching}, {"dance", DemoPose::kDancing}};
  for (const auto& c : cases) {
    const std::string command = base + " --pose " + c.pose;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Image written;
    std::string error;
    ASSERT_TRUE(readPng((dir / "frame_0000.png").string(), &written, &error)) << error;
    EXPECT_TRUE(written.rgba == demoFrame(0.0, 96, 54, c.expected).rgba) << c.pose;
  }
  std::filesystem::remove_all(dir);
  const std::string unknown = base + " --pose cartwheel";
  EXPECT_NE(std::system(unknown.c_str()), 0) << unknown;
  EXPECT_FALSE(std::filesystem::exists(dir)) << "nothing written for an unknown pose";
}

}  // namespace
}  // namespace fxhost
