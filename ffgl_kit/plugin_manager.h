// The host-facing side of one plugin object: its parameter list and its capabilities.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ffgl_kit/ffgl_types.h"
#include "ffgl_kit/params.h"

namespace ffgl_kit {

class CFFGLPluginManager {
 public:
  virtual ~CFFGLPluginManager() = default;
  CFFGLPluginManager(const CFFGLPluginManager&) = delete;
  CFFGLPluginManager& operator=(const CFFGLPluginManager&) = delete;

  uint32_t GetNumParams() const { return static_cast<uint32_t>(params_.size()); }
  // Null for an index outside the list.
  Param* GetParam(uint32_t index) const;
  // The first parameter with exactly this name, or null.
  std::shared_ptr<Param> FindParam(const std::string& name) const;
  const std::vector<std::shared_ptr<Param>>& GetParams() const { return params_; }

  // Number of option elements of a parameter (0 for a slider or a bad index).
  uint32_t GetNumElements(uint32_t index) const;
  // Text of one option element, or null.
  const char* GetElementName(uint32_t index, uint32_t element) const;

  // The answer to a capability query; 0 for anything not supported.
  uint32_t GetCapability(uint32_t code) const;

 protected:
  CFFGLPluginManager() = default;
  void AddParam(std::shared_ptr<Param> param) { params_.push_back(std::move(param)); }
  void SetMinInputs(uint32_t count) { minInputs_ = count; }
  void SetMaxInputs(uint32_t count) { maxInputs_ = count; }
  uint32_t GetMaxInputs() const { return maxInputs_; }
  void SetTopLeftTextureOrientationSupported(bool supported) { topLeftOrientation_ = supported; }

 private:
  std::vector<std::shared_ptr<Param>> params_;
  uint32_t minInputs_ = 0;
  uint32_t maxInputs_ = 0;
  bool topLeftOrientation_ = false;
};

}  // namespace ffgl_kit
