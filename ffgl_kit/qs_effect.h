// The quick-start effect: one input, no top-left texture orientation.
#pragma once

#include "ffgl_kit/qs_plugin.h"

namespace ffgl_kit {

class Effect : public Plugin {
 protected:
  Effect() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetTopLeftTextureOrientationSupported(false);
  }
};

}  // namespace ffgl_kit
