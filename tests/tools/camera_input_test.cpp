// Starting play from a camera: which device is read, the words ffmpeg is given for it, and the
// luma key chosen because a camera's picture has no alpha.
#include "tools/ruvofx/camera_input.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruvofx {
namespace {

// Only the bare word, or the word followed by a colon, means a camera. Everything after that first
// colon is the device, so the colon inside usb-cam:1 survives, and nothing after it falls back to
// /dev/video0.
TEST(CameraInput, NamesTheDeviceOnlyForCameraInputs) {
  const struct {
    const char* input;
    bool camera;
    const char* device;
  } cases[] = {
      {"camera", true, "/dev/video0"},
      {"camera:", true, "/dev/video0"},
      {"camera:/dev/video2", true, "/dev/video2"},
      {"camera:/dev/v4l/by-id/usb-cam:1", true, "/dev/v4l/by-id/usb-cam:1"},
      {"cameras.mp4", false, ""},
      {"camera.png", false, ""},
      {"clips/camera:1.mp4", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    // Starts empty for each row, so the rows that are no camera also show that no device name was
    // left behind.
    std::string device;
    EXPECT_EQ(cameraDevice(c.input, &device), c.camera) << c.input;
    EXPECT_EQ(device, c.device) << c.input;
  }
}

// The device is one argument right after -i, with the capture format named before it, whatever
// characters its name holds.
TEST(CameraInput, HandsTheDeviceOverAsOneArgumentOfTheCaptureFormat) {
  // A space, a leading dash or a URL must not split the name or turn it into an option of its own.
  for (const std::string device : {"/dev/video0", "/dev/my camera", "-y", "http://example.com/x"}) {
    const std::vector<std::string> input = cameraInputArguments(device);
    EXPECT_EQ(input, (std::vector<std::string>{"-f", "v4l2", "-i", device}));
    const std::vector<std::string> probe = cameraProbeArguments(device);
    // Stops the test here if the list is too short, before front() and back() are read.
    ASSERT_GE(probe.size(), 4u);
    EXPECT_EQ(probe.front(), "ffprobe");
    EXPECT_EQ(probe.back(), device);
    EXPECT_EQ(std::count(probe.begin(), probe.end(), device), 1) << device;
    const auto format = std::find(probe.begin(), probe.end(), "-f");
    ASSERT_NE(format, probe.end());
    EXPECT_EQ(*(format + 1), "v4l2");
    // Counting packets makes ffprobe read its input to the end, so the probe would not return.
    EXPECT_EQ(std::find(probe.begin(), probe.end(), "-count_packets"), probe.end()) << "a camera never ends";
  }
}

// Fills in only the name, the type and the options, which are what these cases vary.
fxhost::ParameterInfo parameter(const std::string& name, uint32_t type, std::vector<std::string> options) {
  fxhost::ParameterInfo p;
  p.name = name;
  p.type = type;
  p.options = std::move(options);
  return p;
}

// The position is the parameter's index in the list and the value is the option's index within it:
// Luma Key listed second in Mask_Source gives 1, listed first gives 0.
TEST(CameraInput, ChoosesTheLumaKeyOnlyWhereThePluginHasIt) {
  const fxhost::ParameterInfo palette = parameter("Palette", ffgl_kit::kParamOption, {"Fire", "Luma Key"});
  const struct {
    const char* what;
    std::vector<fxhost::ParameterInfo> parameters;
    bool found;
    size_t position;
    float value;
  } cases[] = {
      {"second option", {palette, parameter("Mask_Source", ffgl_kit::kParamOption, {"Alpha", "Luma Key"})}, true, 1, 1},
      {"first option", {parameter("Mask_Source", ffgl_kit::kParamOption, {"Luma Key", "Alpha"}), palette}, true, 0, 0},
      {"no such option", {parameter("Mask_Source", ffgl_kit::kParamOption, {"Alpha", "Luma"})}, false, 0, 0},
      {"not an option parameter", {parameter("Mask_Source", ffgl_kit::kParamStandard, {})}, false, 0, 0},
      {"no Mask_Source, a Luma Key elsewhere", {palette}, false, 0, 0},
      {"no parameters", {}, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Neither start value is one a row expects, so an output that was never written fails the
    // comparison.
    size_t position = 99;
    float value = -1;
    ASSERT_EQ(findLumaKey(c.parameters, &position, &value), c.found) << c.what;
    // In the rows without a key the position and value are mere fillers and are not compared.
    if (!c.found) continue;
    EXPECT_EQ(position, c.position) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

}  // namespace
}  // namespace ruvofx
