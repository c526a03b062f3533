// --set values that move over a render: their ends resolved against a plugin's parameters and
// brought into range, and the value of each frame. Which parameter a name means and what a value
// is sent as are the host library's (parameter_setting.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fxhost/parameter_setting.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/ruvofx/command_line.h"

namespace ruvofx {

using fxhost::findParameter;
using fxhost::resolveSetting;

// A setting resolved against the plugin's parameters: what it is sent on each frame.
struct ParameterRamp {
  uint32_t index = 0;
  float from = 0;
  float to = 0;
  bool option = false;    // steps through whole options instead of gliding
  std::string name = "";  // the parameter's name, for messages
};

// A number beyond the range the plugin declares is brought into it, as a host's slider would;
// `warning` then says so (else it is left empty).
bool resolveRamp(const Setting& setting, const std::vector<fxhost::ParameterInfo>& parameters, ParameterRamp* out,
                 std::string* error, std::string* warning = nullptr);

// Every setting in order (a preset's entries, then --set), each value brought into range with a
// warning printed. A fault is reported as its preset entry's, with the file and line, or as
// --set's; the exit status says which: kExitInput for a preset, kExitUsage for the command line.
int resolveRamps(const std::vector<Setting>& settings, const std::vector<fxhost::ParameterInfo>& parameters,
                 std::vector<ParameterRamp>* out, std::string* error);

// The value on frame k of `frames`: `from` on the first, `to` on the last, linear between. An
// option ramp gives every option from `from` to `to` an equal run of frames.
float rampValue(const ParameterRamp& ramp, int k, int frames);

}  // namespace ruvofx
