#include "ffgl_kit/ffgl_plugin.h"

#include <charconv>
#include <cstdio>

namespace ffgl_kit {

void CFFGLPlugin::SetHostInfo(const char* name, const char* version) {
  hostName_ = name ? name : "";
  hostVersion_ = version ? version : "";
}

uint32_t CFFGLPlugin::GetInputStatus(uint32_t index) const {
  return index < GetMaxInputs() ? kInputInUse : kFailure;
}

// What a host shows beside the parameter: the option's name for an option, else the value in
// as few digits as read back to it ("0.85", not "0.850000"). The buffer holds 16 characters and
// the terminator; snprintf cuts a longer option name to it.
const char* CFFGLPlugin::GetParameterDisplay(uint32_t index) {
  const Param* param = GetParam(index);
  if (!param) return nullptr;
  const auto* option = dynamic_cast<const ParamOption*>(param);
  if (option && option->GetIndex() < option->GetOptions().size()) {
    std::snprintf(displayText_, sizeof displayText_, "%s", option->GetOptions()[option->GetIndex()].name.c_str());
    return displayText_;
  }
  // A float's shortest text has at most 15 characters, so it always fits.
  const std::to_chars_result written =
      std::to_chars(displayText_, displayText_ + sizeof displayText_ - 1, param->GetValue());
  *written.ptr = '\0';
  return displayText_;
}

}  // namespace ffgl_kit
