// A --set value against a plugin's parameters: which parameter a name means and what a value is
// sent as. Shared by every tool that sets parameters from its command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fxhost/option_values.h"
#include "tools/fxhost/plugin_host.h"

namespace fxhost {

// The parameter a user means: by its name, by the display name hosts show, or by the name with
// blanks for underscores ("Mask Source" for Mask_Source, which works before an instance has
// answered display names). Null when none fits.
const ParameterInfo* findParameter(const std::string& name, const std::vector<ParameterInfo>& parameters);

// Finds the parameter and turns the value into what the plugin is sent: a number as it is; for an
// option parameter, an option text (in any case) becomes that option's index.
bool resolveSetting(const Setting& setting, const std::vector<ParameterInfo>& parameters, uint32_t* index,
                    float* value, std::string* error);

}  // namespace fxhost
