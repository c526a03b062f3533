// --set values against a plugin's parameters: which parameter a name means, what a value is sent
// as, and how a value that moves over a render steps from frame to frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fxhost/plugin_host.h"
#include "tools/ruvofx/command_line.h"

namespace ruvofx {

// The parameter a user means: by its name, by the display name hosts show, or by the name with
// blanks for underscores ("Mask Source" for Mask_Source, which works before an instance has
// answered display names). Null when none fits.
const fxhost::ParameterInfo* findParameter(const std::string& name, const std::vector<fxhost::ParameterInfo>& parameters);

// Finds the parameter and turns the value into what the plugin is sent: a number as it is; for an
// option parameter, an option text (in any case) becomes that option's index.
bool resolveSetting(const Setting& setting, const std::vector<fxhost::ParameterInfo>& parameters,
                    uint32_t* index, float* value, std::string* error);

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

// The value on frame k of `frames`: `from` on the first, `to` on the last, linear between. An
// option ramp gives every option from `from` to `to` an equal run of frames.
float rampValue(const ParameterRamp& ramp, int k, int frames);

}  // namespace ruvofx
