/*
 * Turns the text of a setting into the numbers a plugin is sent. resolveRamp() resolves the start
 * and the optional end through resolveSetting(), which finds the parameter and reads the value as
 * an option or a number. Numbers are then clamped to the declared range, while an option is
 * already known to be in the list. rampValue() works out a frame's value from the finished ramp
 * alone, so frames can be asked for in any order.
 */
#include "tools/ruvofx/parameter_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/ruvofx/info_format.h"

namespace ruvofx {
namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts keep std::tolower defined for bytes above 127, as in UTF-8 text.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The option's index for an option text, exact or in another case, or for a whole number
// within the list. An exact text wins over another option's text in another case or a number.
bool optionIndex(const fxhost::ParameterInfo& parameter, const std::string& text, float* value) {
  for (bool exact : {true, false})
    for (size_t i = 0; i < parameter.options.size(); ++i)
      if (exact ? parameter.options[i] == text : sameIgnoringCase(parameter.options[i], text)) {
        *value = static_cast<float>(i);
        return true;
      }
  // Indices start at 0, so the upper bound is exclusive: with three options "2" is taken as a
  // number, while "3" and "1.5" are refused.
  double number = 0;
  if (parseNumber(text, &number) && number >= 0 && number < static_cast<double>(parameter.options.size()) &&
      number == std::floor(number)) {
    *value = static_cast<float>(number);
    return true;
  }
  return false;
}

std::string rangeText(float from, float to, bool ramp) {
  return ramp ? formatNumber(from) + ".." + formatNumber(to) : formatNumber(from);
}

// Brings a number ramp's ends into the parameter's declared range; says so when that changed one.
void clampToRange(const Setting& setting, const fxhost::ParameterInfo& parameter, ParameterRamp* ramp,
                  std::string* warning) {
  // std::clamp needs its low end no greater than its high end, so a range declared the other way
  // round is put in order first.
  const float low = std::min(parameter.minimum, parameter.maximum);
  const float high = std::max(parameter.minimum, parameter.maximum);
  const float from = std::clamp(ramp->from, low, high), to = std::clamp(ramp->to, low, high);
  if (from == ramp->from && to == ramp->to) return;
  ramp->from = from;
  ramp->to = to;
  const bool moves = !setting.to.empty();
  if (warning)
    *warning = "--set " + setting.name + "=" + setting.value + (moves ? ".." + setting.to : "") + " is outside " +
               parameter.name + "'s range " + formatNumber(low) + " to " + formatNumber(high) + ": " +
               rangeText(from, to, moves) + " is used";
}

}  // namespace

// Underscores are tried last, so "Flame Height" reaches Flame_Height only when nothing matches it
// as written. The result points into `parameters` and holds only while that vector is unchanged.
const fxhost::ParameterInfo* findParameter(const std::string& name,
                                           const std::vector<fxhost::ParameterInfo>& parameters) {
  std::string underscored = name;
  std::replace(underscored.begin(), underscored.end(), ' ', '_');
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  for (const auto& p : parameters)
    if (p.displayName == name) return &p;
  for (const auto& p : parameters)
    if (p.name == underscored) return &p;
  return nullptr;
}

// After a bad value `*index` is already set, so the outputs count only when this returns true.
bool resolveSetting(const Setting& setting, const std::vector<fxhost::ParameterInfo>& parameters,
                    uint32_t* index, float* value, std::string* error) {
  const fxhost::ParameterInfo* found = findParameter(setting.name, parameters);
  if (!found) {
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.name);
    *error = "unknown parameter \"" + setting.name + "\"; the plugin's parameters are: " +
             (names.empty() ? "(none)" : joined(names));
    return false;
  }
  *index = found->index;
  if (found->type == ffgl_kit::kParamOption) {
    if (optionIndex(*found, setting.value, value)) return true;
    *error = "bad option \"" + setting.value + "\" for parameter " + found->name + "; its options are: " +
             joined(found->options);
    return false;
  }
  double number = 0;
  if (!parseNumber(setting.value, &number)) {
    *error = "parameter " + found->name + " takes a number, got \"" + setting.value + "\"";
    return false;
  }
  *value = static_cast<float>(number);
  return true;
}

bool resolveRamp(const Setting& setting, const std::vector<fxhost::ParameterInfo>& parameters, ParameterRamp* out,
                 std::string* error, std::string* warning) {
  ParameterRamp ramp;
  if (!resolveSetting(setting, parameters, &ramp.index, &ramp.from, error)) return false;
  ramp.to = ramp.from;
  // The end is resolved as a setting of its own under the same name, so it finds the same
  // parameter and index. Without an end the ramp stays at one value.
  if (!setting.to.empty() && !resolveSetting({setting.name, setting.to, ""}, parameters, &ramp.index, &ramp.to, error))
    return false;
  const fxhost::ParameterInfo& parameter = *findParameter(setting.name, parameters);
  ramp.option = parameter.type == ffgl_kit::kParamOption;
  ramp.name = parameter.name;
  if (!ramp.option) clampToRange(setting, parameter, &ramp, warning);
  *out = ramp;
  return true;
}

float rampValue(const ParameterRamp& ramp, int k, int frames) {
  // A single frame has no span to divide by, so it gets `from`.
  const double t = frames > 1 ? static_cast<double>(k) / (frames - 1) : 0.0;
  if (!ramp.option) return static_cast<float>(ramp.from + (ramp.to - ramp.from) * t);
  // Both ends count: options 0 to 2 make 3 steps, and over 7 frames k * 3 / 7 gives 0 0 0 1 1 2 2.
  // For 5 steps over 3 frames, t * 5 is 0, 2.5 and 5, which gives 0, 2 and, through the min, 4.
  const int steps = static_cast<int>(std::lround(std::fabs(ramp.to - ramp.from))) + 1;
  // Equal runs need at least one frame per option; with fewer, the ends still show.
  const int step = frames >= steps ? k * steps / frames : std::min(steps - 1, static_cast<int>(std::floor(t * steps)));
  return ramp.from + static_cast<float>(ramp.to >= ramp.from ? step : -step);
}

}  // namespace ruvofx
