// Registers the plugin's identity and factory with the kit when the library is loaded.
#include "host/plugin_registration.h"

#include "effects/fire/fire.h"

namespace host {

ffgl_kit::PluginRegistration RuvoFireRegistration() {
  return {
      "KQ7T",       // unique ID
      "Ruvo Fire",  // name
      "",           // description
      "",           // about
      RUVO_VERSION_MAJOR, RUVO_VERSION_MINOR,  // plugin version, from the CMake project
      ffgl_kit::kTypeEffect,
      &ffgl_kit::CreateInstance<effects::Fire>,
  };
}

namespace {
const bool registered = ffgl_kit::RegisterPlugin(RuvoFireRegistration());
}  // namespace

}  // namespace host
