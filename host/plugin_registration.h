// The plugin's registration record, for the library's load-time registration and for tests that
// register another effect for a while and then put it back.
#pragma once

#include "ffgl_kit/plugin_info.h"

namespace host {

ffgl_kit::PluginRegistration RuvoFireRegistration();

}  // namespace host
