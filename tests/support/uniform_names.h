// The uniform names a shader text declares and those a pass's tables set, as sets to compare:
// a program must declare exactly what its pass sends.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "gl_kit/uniforms.h"
#include "pass_core/sampler_table.h"

namespace uniform_names {

using Names = std::set<std::string>;

// Every `uniform TYPE NAME` the text declares outside comments (arrays by their plain name);
// uniform blocks (`uniform NAME {`) are not plain uniforms and do not match. Out of line: <regex>
// is among the slowest headers to compile.
Names declaredUniforms(const std::string& source);

template <typename Locations, size_t N>
Names namesOf(const gl_kit::UniformName<Locations> (&table)[N]) {
  Names names;
  for (const auto& entry : table) names.insert(entry.name);
  return names;
}

inline Names namesOf(pass_core::SamplerTable table) {
  Names names;
  for (const pass_core::SamplerBinding& sampler : table) names.insert(sampler.name);
  return names;
}

inline Names operator+(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace uniform_names
