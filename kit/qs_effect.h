// The quick-start effect: one input, no top-left texture orientation.
#pragma once

#include "kit/qs_plugin.h"

namespace ffglqs {

class Effect : public Plugin {
 protected:
  Effect() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetTopLeftTextureOrientationSupported(false);
  }
};

}  // namespace ffglqs
