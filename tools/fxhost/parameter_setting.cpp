#include "tools/fxhost/parameter_setting.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fxhost {
namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The option's index for an option text, exact or in another case, or for a whole number
// within the list. An exact text wins over another option's text in another case or a number.
bool optionIndex(const ParameterInfo& parameter, const std::string& text, float* value) {
  for (bool exact : {true, false})
    for (size_t i = 0; i < parameter.options.size(); ++i)
      if (exact ? parameter.options[i] == text : sameIgnoringCase(parameter.options[i], text)) {
        *value = static_cast<float>(i);
        return true;
      }
  double number = 0;
  if (parseNumber(text, &number) && number >= 0 && number < static_cast<double>(parameter.options.size()) &&
      number == std::floor(number)) {
    *value = static_cast<float>(number);
    return true;
  }
  return false;
}

}  // namespace

const ParameterInfo* findParameter(const std::string& name, const std::vector<ParameterInfo>& parameters) {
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

}  // namespace fxhost
