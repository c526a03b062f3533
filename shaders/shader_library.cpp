#include "shaders/shader_library.h"

#include "shader_library_text.h"

namespace shaders {

const char* SafeMath() { return kSafeMathGlsl; }

const std::string& CommonPrelude() {
  // The noise needs rot2 from the common part, and the extension's rim tube needs fbm2, so the
  // pieces go in this order; the extension piece opens with the "end common" line.
  static const std::string prelude =
      std::string(kPreludeCommonGlsl) + kNoiseGlsl + kPreludeExtensionGlsl;
  return prelude;
}

const char* OutputStageMain() { return kOutputStageGlsl; }

}  // namespace shaders
