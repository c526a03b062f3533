// Loads an FFGL plugin library by path and finds its exported functions: FFGL's two, and the
// parameter descriptions a RuvoFX plugin offers tools.
#pragma once

#include <memory>
#include <string>

#include "kit/ffgl_types.h"

namespace fxhost {

class PluginLibrary {
 public:
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Null with a reason in `error`: file missing, not loadable, or no plugMain export.
  static std::unique_ptr<PluginLibrary> load(const std::string& path, std::string* error);

  ffgl::PlugMainFn plugMain() const { return plugMain_; }
  ffgl::SetLogCallbackFn setLogCallback() const { return setLogCallback_; }  // may be null
  ffgl::ParameterDescriptionFn parameterDescription() const { return parameterDescription_; }  // may be null

 private:
  PluginLibrary() = default;
  void* handle_ = nullptr;
  ffgl::PlugMainFn plugMain_ = nullptr;
  ffgl::SetLogCallbackFn setLogCallback_ = nullptr;
  ffgl::ParameterDescriptionFn parameterDescription_ = nullptr;
};

}  // namespace fxhost
