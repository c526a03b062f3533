/*
 * Answers the host's questions about parameters by index, and about capabilities by code. The
 * option queries go through GetParam, so its bounds check covers them too.
 */
#include "ffgl_kit/plugin_manager.h"

namespace ffgl_kit {

Param* CFFGLPluginManager::GetParam(uint32_t index) const {
  return index < params_.size() ? params_[index].get() : nullptr;
}

std::shared_ptr<Param> CFFGLPluginManager::FindParam(const std::string& name) const {
  for (const auto& param : params_)
    if (param->GetName() == name) return param;
  return nullptr;
}

uint32_t CFFGLPluginManager::GetNumElements(uint32_t index) const {
  // A dynamic_cast of null gives null, so a bad index and a slider take the same path to 0.
  auto* option = dynamic_cast<const ParamOption*>(GetParam(index));
  return option ? static_cast<uint32_t>(option->GetOptions().size()) : 0;
}

const char* CFFGLPluginManager::GetElementName(uint32_t index, uint32_t element) const {
  auto* option = dynamic_cast<const ParamOption*>(GetParam(index));
  if (!option || element >= option->GetOptions().size()) return nullptr;
  // The pointer refers to the string inside the option, so it is valid only while that parameter
  // lives.
  return option->GetOptions()[element].name.c_str();
}

uint32_t CFFGLPluginManager::GetCapability(uint32_t code) const {
  switch (code) {
    case kCapSetTime:
      return kTrue;
    case kCapMinInputFrames:
      return minInputs_;
    case kCapMaxInputFrames:
      return maxInputs_;
    case kCapTopLeftTextureOrientation:
      return topLeftOrientation_ ? kTrue : kFalse;
    default:
      return kFalse;
  }
}

}  // namespace ffgl_kit
