/*
 * Recognises a camera named in place of an input file, builds the Video4Linux arguments to probe
 * and read it, and finds the parameter option that selects a luma key.
 */
#include "tools/ruvofx/camera_input.h"

namespace ruvofx {

bool cameraDevice(const std::string& input, std::string* device) {
  const std::string prefix = "camera:";
  if (input == "camera") {
    *device = kDefaultCamera;
    return true;
  }
  // A bare "camera:" also means the default device; "camera:/dev/video2" gives /dev/video2.
  if (input.compare(0, prefix.size(), prefix) != 0) return false;
  *device = input.size() > prefix.size() ? input.substr(prefix.size()) : kDefaultCamera;
  return true;
}

std::vector<std::string> cameraProbeArguments(const std::string& device) {
  // No frame count: a camera's stream has no end to count to.
  return {"ffprobe", "-v", "error", "-f", "v4l2", "-select_streams", "v:0", "-show_entries", "stream=width,height",
          "-of", "default=noprint_wrappers=1", device};
}

std::vector<std::string> cameraInputArguments(const std::string& device) { return {"-f", "v4l2", "-i", device}; }

// position counts within parameters and value is the option's place in its list, so the third
// option gives 2. Both stay untouched when nothing matches.
bool findLumaKey(const std::vector<fxhost::ParameterInfo>& parameters, size_t* position, float* value) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    const fxhost::ParameterInfo& p = parameters[i];
    if (p.name != "Mask_Source" || p.type != ffgl_kit::kParamOption) continue;
    for (size_t option = 0; option < p.options.size(); ++option)
      if (p.options[option] == "Luma Key") {
        *position = i;
        *value = static_cast<float>(option);
        return true;
      }
  }
  return false;
}

}  // namespace ruvofx
