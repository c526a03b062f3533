// Settings resolved for a run: a preset's entries and --set values against a plugin's
// parameters, each brought into its range, with the value each frame gets. Every tool resolves
// its settings here, so they all take the same names and say the same things about them. Which
// parameter a name means and what a value is sent as are parameter_setting.h's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fxhost/parameter_setting.h"
#include "tools/fxhost/plugin_host.h"

namespace fxhost {

// A setting resolved against the plugin's parameters: what it is sent on each frame.
struct ParameterRamp {
  uint32_t index = 0;
  float from = 0;
  float to = 0;
  bool option = false;    // steps through whole options instead of gliding
  std::string name = "";  // the parameter's name, for messages
};

// A number beyond the range the plugin declares is brought into it, as a host's slider would;
// `warning` then says so (else it is left empty), as the preset's when the setting came from one.
bool resolveRamp(const Setting& setting, const std::vector<ParameterInfo>& parameters, ParameterRamp* out,
                 std::string* error, std::string* warning = nullptr);

// Every setting in order (a preset's entries, then --set), with a warning printed for each value
// brought into range. A fault is reported as its preset entry's, with the file and line, or as
// --set's; `faultInPreset` says which.
bool resolveRamps(const std::vector<Setting>& settings, const std::vector<ParameterInfo>& parameters,
                  std::vector<ParameterRamp>* out, std::string* error, bool* faultInPreset = nullptr);

// The value on frame k of `frames`: `from` on the first, `to` on the last, linear between. An
// option ramp gives every option from `from` to `to` an equal run of frames.
float rampValue(const ParameterRamp& ramp, int k, int frames);

}  // namespace fxhost
