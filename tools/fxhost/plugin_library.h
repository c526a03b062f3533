// Loads an FFGL plugin library by path and finds its exported functions: FFGL's two, and the
// parameter descriptions a RuvoFX plugin offers tools.
#pragma once

#include <memory>
#include <string>

#include "ffgl_kit/ffgl_types.h"

namespace fxhost {

class PluginLibrary {
 public:
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Null with a reason in `error`: file missing, not loadable, or no plugMain export.
  static std::unique_ptr<PluginLibrary> load(const std::string& path, std::string* error);

  ffgl_kit::PlugMainFn plugMain() const { return plugMain_; }
  ffgl_kit::SetLogCallbackFn setLogCallback() const { return setLogCallback_; }  // may be null
  ffgl_kit::ParameterDescriptionFn parameterDescription() const { return parameterDescription_; }  // may be null

 private:
  PluginLibrary() = default;
  void* handle_ = nullptr;
  ffgl_kit::PlugMainFn plugMain_ = nullptr;
  ffgl_kit::SetLogCallbackFn setLogCallback_ = nullptr;
  ffgl_kit::ParameterDescriptionFn parameterDescription_ = nullptr;
};

}  // namespace fxhost
