// FXBase's debris output path: when a material is chosen and the targets exist, the main pass
// draws into the debris system's effect image and the debris pass brings it to the host.
#include "framework/fx_base.h"

namespace framework {

bool FXBase::UseDebrisPath(const pass_core::FrameContext& frame) {
  using pass_core::FrameworkParam;
  if (!debris::DebrisSystem::Wanted(ParamValue(FrameworkParam::Material), ParamValue(FrameworkParam::Debris)))
    return false;
  // A failed creation leaves the frame to the other paths; the next frame tries again.
  return debris_.EnsureOutputTargets(frame.internal, frame.host);
}

}  // namespace framework
