#include "tools/fxhost/parameter_setting.h"

#include <cctype>
#include <cmath>

namespace fxhost {
namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// Lower case, underscores as blanks: how names and option texts are compared loosely.
std::string loose(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The option `match` accepts: the first, or with `onlyOne` the one; false when none does, or
// with `onlyOne` several.
template <typename Match>
bool optionWhere(const ParameterInfo& parameter, Match match, bool onlyOne, float* value) {
  int found = -1;
  for (size_t i = 0; i < parameter.options.size(); ++i)
    if (match(parameter.options[i])) {
      if (found >= 0) return !onlyOne;
      found = static_cast<int>(i);
      *value = static_cast<float>(found);
    }
  return found >= 0;
}

// The option's index for its text, exact or loosely, for its number within the list, or for a
// leading part of its text that fits no other option. Each way is tried only when the ones
// before it found nothing, so a full text is never taken for another option's prefix.
bool optionIndex(const ParameterInfo& parameter, const std::string& text, float* value) {
  const std::string wanted = loose(text);
  if (optionWhere(parameter, [&](const std::string& option) { return option == text; }, false, value) ||
      optionWhere(parameter, [&](const std::string& option) { return loose(option) == wanted; }, false, value))
    return true;
  double number = 0;
  if (parseNumber(text, &number)) {
    if (number < 0 || number >= static_cast<double>(parameter.options.size()) || number != std::floor(number))
      return false;
    *value = static_cast<float>(number);
    return true;
  }
  return !wanted.empty() &&
         optionWhere(parameter, [&](const std::string& option) { return loose(option).rfind(wanted, 0) == 0; }, true,
                     value);
}

}  // namespace

std::string numberedOptions(const ParameterInfo& parameter) {
  std::vector<std::string> items;
  for (size_t i = 0; i < parameter.options.size(); ++i) items.push_back(std::to_string(i) + " " + parameter.options[i]);
  return joined(items);
}

const ParameterInfo* findParameter(const std::string& name, const std::vector<ParameterInfo>& parameters) {
  for (const auto& p : parameters)
    if (p.name == name || p.displayName == name) return &p;
  const std::string wanted = loose(name);
  const ParameterInfo* found = nullptr;
  for (const auto& p : parameters)
    if (loose(p.name) == wanted || loose(p.displayName) == wanted) {
      if (found && found != &p) return nullptr;
      found = &p;
    }
  return found;
}

bool resolveSetting(const Setting& setting, const std::vector<ParameterInfo>& parameters, uint32_t* index,
                    float* value, std::string* error) {
  const ParameterInfo* found = findParameter(setting.name, parameters);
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
    *error = "bad option \"" + setting.value + "\" for parameter " + found->name +
             "; give an option's text, the start of it, or its number: " + numberedOptions(*found);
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

}  // namespace fxhost
