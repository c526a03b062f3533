// A camera as play's input: "camera" or "camera:DEVICE" on the command line, read by ffmpeg's
// video4linux2 input. The device is handed over as one argument in a list, never through a shell,
// and the input format is named, so the name is only ever opened as a capture device.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/plugin_host.h"

namespace ruvofx {

constexpr char kDefaultCamera[] = "/dev/video0";

// True when `input` names a camera; `device` is then the one given or kDefaultCamera.
bool cameraDevice(const std::string& input, std::string* device);

// The ffprobe words that ask the camera's picture size.
std::vector<std::string> cameraProbeArguments(const std::string& device);
// The ffmpeg input words that read the camera.
std::vector<std::string> cameraInputArguments(const std::string& device);

// A camera's picture has no alpha, so an effect that finds the body by alpha would see body
// everywhere. The plugin's Mask_Source parameter (its place in `parameters`) and the value of its
// "Luma Key" option; false when the plugin has no such parameter or option.
bool findLumaKey(const std::vector<fxhost::ParameterInfo>& parameters, size_t* position, float* value);

}  // namespace ruvofx
