// A plugin's parameters as the tests of --set see them: a range parameter whose display name has a
// blank for the underscore, and an option parameter with an option text that reads as a number.
#pragma once

#include <vector>

#include "tools/fxhost/plugin_host.h"

namespace fxhost {

inline std::vector<ParameterInfo> sampleParameters() {
  ParameterInfo height;
  height.index = 0;
  height.name = "Flame_Height";
  height.displayName = "Flame Height";
  height.type = ffgl_kit::kParamStandard;
  ParameterInfo palette;
  palette.index = 1;
  palette.name = "Palette";
  palette.displayName = "Palette";
  palette.type = ffgl_kit::kParamOption;
  palette.options = {"Fire", "Blue Flame", "1"};
  return {height, palette};
}

}  // namespace fxhost
