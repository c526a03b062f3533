#include "ffgl_kit/ffgl_plugin.h"

#include <cstdio>

namespace ffgl_kit {

void CFFGLPlugin::SetHostInfo(const char* name, const char* version) {
  hostName_ = name ? name : "";
  hostVersion_ = version ? version : "";
}

uint32_t CFFGLPlugin::GetInputStatus(uint32_t index) const {
  return index < GetMaxInputs() ? kInputInUse : kFailure;
}

const char* CFFGLPlugin::GetParameterDisplay(uint32_t index) {
  const Param* param = GetParam(index);
  if (!param) return nullptr;
  // snprintf cuts the text to the buffer, which holds 16 characters and the terminator.
  std::snprintf(displayText_, sizeof displayText_, "%f", static_cast<double>(param->GetValue()));
  return displayText_;
}

}  // namespace ffgl_kit
