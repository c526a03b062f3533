// Registers the plugin's identity and factory with the kit when the library is loaded.
#include "effects/fire/fire.h"
#include "kit/plugin_info.h"

namespace {
const bool registered = ffgl::RegisterPlugin({
    "KQ7T",       // unique ID
    "Ruvo Fire",  // name
    "",           // description
    "",           // about
    1, 0,         // plugin version
    ffgl::kTypeEffect,
    &ffgl::CreateInstance<Fire>,
});
}  // namespace
