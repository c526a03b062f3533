// The plugin's registration record, for the library's load-time registration and for tests that
// register another effect for a while and then put it back.
#pragma once

#include "kit/plugin_info.h"

ffgl::PluginRegistration RuvoFireRegistration();
