/*
 * Collects the names a shader text declares as plain uniforms by erasing its line comments and
 * then gathering every match of a declaration pattern.
 */
#include "tests/support/uniform_names.h"

#include <regex>

namespace uniform_names {

Names declaredUniforms(const std::string& source) {
  Names names;
  const std::string text = std::regex_replace(source, std::regex("//[^\n]*"), "");
  const std::regex declaration(R"(\buniform\s+\w+\s+(\w+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1].str());
  return names;
}

}  // namespace uniform_names
