/*
 * Turns settings into ramps and ramps into per-frame values. resolveRamps passes each setting
 * through resolveRamp, which resolves both ends, marks option parameters and clamps numbers to the
 * declared range; the first failure ends the run, while a clamp only prints a warning. rampValue
 * then works from the finished ramp alone, gliding for numbers and stepping for options.
 */
#include "tools/fxhost/setting_ramps.h"

#include <algorithm>
#include <cmath>

#include "tools/fxhost/messages.h"

namespace fxhost {
namespace {

std::string rangeText(float from, float to, bool ramp) {
  return ramp ? formatNumber(from) + ".." + formatNumber(to) : formatNumber(from);
}

// Brings a number ramp's ends into the parameter's declared range; says so when that changed one.
void clampToRange(const Setting& setting, const ParameterInfo& parameter, ParameterRamp* ramp,
                  std::string* warning) {
  // std::clamp needs its low bound first, so a range declared backwards is put in order.
  const float low = std::min(parameter.minimum, parameter.maximum);
  const float high = std::max(parameter.minimum, parameter.maximum);
  const float from = std::clamp(ramp->from, low, high), to = std::clamp(ramp->to, low, high);
  if (from == ramp->from && to == ramp->to) return;
  ramp->from = from;
  ramp->to = to;
  const bool moves = !setting.to.empty();
  const std::string asked = setting.name + (setting.origin.empty() ? "=" : " ") + setting.value +
                            (moves ? ".." + setting.to : "");
  if (warning)
    *warning = (setting.origin.empty() ? "--set " : setting.origin + ": ") + asked + " is outside " +
               parameter.name + "'s range " + formatNumber(low) + " to " + formatNumber(high) + ": " +
               rangeText(from, to, moves) + " is used";
}

}  // namespace

bool resolveRamp(const Setting& setting, const std::vector<ParameterInfo>& parameters, ParameterRamp* out,
                 std::string* error, std::string* warning) {
  ParameterRamp ramp;
  if (!resolveSetting(setting, parameters, &ramp.index, &ramp.from, error)) return false;
  // Without a second value the ramp is flat.
  ramp.to = ramp.from;
  // The end is resolved as a setting of its own under the same name, so it is read by the same
  // rules as the start.
  if (!setting.to.empty() && !resolveSetting({setting.name, setting.to}, parameters, &ramp.index, &ramp.to, error))
    return false;
  const ParameterInfo& parameter = *findParameter(setting.name, parameters);
  ramp.option = parameter.type == ffgl_kit::kParamOption;
  ramp.name = parameter.name;
  if (!ramp.option) clampToRange(setting, parameter, &ramp, warning);
  *out = ramp;
  return true;
}

bool resolveRamps(const std::vector<Setting>& settings, const std::vector<ParameterInfo>& parameters,
                  std::vector<ParameterRamp>* out, std::string* error, bool* faultInPreset) {
  for (const Setting& setting : settings) {
    ParameterRamp ramp;
    std::string warning;
    if (!resolveRamp(setting, parameters, &ramp, error, &warning)) {
      if (!setting.origin.empty()) *error = setting.origin + ": " + *error;
      if (faultInPreset) *faultInPreset = !setting.origin.empty();
      return false;
    }
    if (!warning.empty()) printWarning(warning);
    // Appends to out; ramps added before a failing setting stay there.
    out->push_back(ramp);
  }
  return true;
}

float rampValue(const ParameterRamp& ramp, int k, int frames) {
  // A single frame would divide by zero, so it takes the start value.
  const double t = frames > 1 ? static_cast<double>(k) / (frames - 1) : 0.0;
  if (!ramp.option) return static_cast<float>(ramp.from + (ramp.to - ramp.from) * t);
  // Both ends count: options 1 to 4 make 4 steps. Over 8 frames each lasts 2; over 2 frames t is 0
  // then 1, and the min turns step 4 into 3, the last option.
  const int steps = static_cast<int>(std::lround(std::fabs(ramp.to - ramp.from))) + 1;
  // Equal runs need at least one frame per option; with fewer, the ends still show.
  const int step = frames >= steps ? k * steps / frames : std::min(steps - 1, static_cast<int>(std::floor(t * steps)));
  return ramp.from + static_cast<float>(ramp.to >= ramp.from ? step : -step);
}

}  // namespace fxhost
