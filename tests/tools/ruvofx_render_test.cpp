// ruvofx render as a separate process, checked where a pass-through comparison cannot see: with
// the plugin at half opacity, a PNG must keep its straight colours and only lose alpha. Without
// the premultiply on upload and the un-premultiply on download, colours would darken instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
}  // namespace fxhost
