// Words to the user when the input does not suit the plugin's settings, said once, before the
// first frame is drawn.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/plugin_host.h"

namespace ruvofx {

// RuvoFX effects find the body by their Mask Source parameter. Under "Alpha" an opaque input is
// body everywhere: no flames rise from its edges, the palette only tints it. For an opaque input,
// returns the warning when the plugin's Mask Source (as the started instance holds it now) is an
// alpha one; else "".
std::string opaqueInputHint(const std::vector<fxhost::ParameterInfo>& parameters, fxhost::PluginHost& host);

}  // namespace ruvofx
