// The plugin's identity record and factory, registered once when the library is loaded.
#pragma once

#include <cstdint>

#include "ffgl_kit/ffgl_plugin.h"

namespace ffgl_kit {

// Creates a new plugin object into `*instance` and answers kSuccess, or answers kFailure.
using PluginFactory = FFResult (*)(CFFGLPlugin** instance);

// The values the plugin supplies about itself.
struct PluginRegistration {
  const char* uniqueId;  // four characters
  const char* name;      // at most sixteen characters are shown
  const char* description;
  const char* about;
  uint32_t versionMajor;
  uint32_t versionMinor;
  uint32_t type;
  PluginFactory factory;
};

// Builds the identity record from `registration` and makes it the library's one plugin.
// Returns true so a static initialiser can call it.
bool RegisterPlugin(const PluginRegistration& registration);

// The identity record, or null when nothing registered.
const PluginInfo* GetPluginInfo();
const ExtendedInfo* GetExtendedInfo();
PluginFactory GetPluginFactory();

template <typename PluginType>
FFResult CreateInstance(CFFGLPlugin** instance) {
  *instance = new PluginType();
  return kSuccess;
}

}  // namespace ffgl_kit
