// glslangValidator, an independent GLSL compiler, run on one shader text: Mesa accepts some GLSL
// that other vendors' compilers refuse, so every assembled program passes this one too.
#pragma once

#include <string>

namespace validator {

struct Result {
  int exitCode;  // 0 when the text compiles
  std::string log;
};

// Writes `text` to a temporary file named `fileName`, whose extension (.frag, .vert) tells the
// validator the stage, and validates it.
Result Validate(const std::string& fileName, const std::string& text);

}  // namespace validator
