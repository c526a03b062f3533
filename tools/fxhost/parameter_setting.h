// A --set value against a plugin's parameters: which parameter a name means and what a value is
// sent as. Shared by every tool that sets parameters from its command line or a preset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fxhost/option_values.h"
#include "tools/fxhost/plugin_host.h"

namespace fxhost {

// The parameter a user means: by its name or the display name hosts show, in any case, with
// blanks and underscores alike ("mask source" for Mask_Source, which works before an instance has
// answered display names). An exact name wins. Null when none fits, or when the name fits
// several parameters only loosely.
const ParameterInfo* findParameter(const std::string& name, const std::vector<ParameterInfo>& parameters);

// Finds the parameter and turns the value into what the plugin is sent: a number as it is; for an
// option parameter, the option by its text in any case, by its number, or by a leading part of
// its text that no other option shares ("Alpha" for "Alpha (RuvoAlpha)").
bool resolveSetting(const Setting& setting, const std::vector<ParameterInfo>& parameters, uint32_t* index,
                    float* value, std::string* error);

// The options with their numbers, as a user may give them: "0 Fire, 1 Blue Flame".
std::string numberedOptions(const ParameterInfo& parameter);

}  // namespace fxhost
