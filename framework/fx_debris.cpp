// FXBase's debris output path: when a material is chosen and the targets exist, the main pass
// draws into the debris system's effect image and the debris passes bring it to the host.
#include "framework/fx_base.h"

namespace framework {

using pass_core::FrameworkParam;
bool FXBase::UseDebrisPath(const pass_core::FrameContext& frame) {
  using pass_core::FrameworkParam;
  if (!debris::DebrisSystem::Wanted(ParamValue(FrameworkParam::Material), ParamValue(FrameworkParam::Debris)))
    return false;
  // A failed creation leaves the frame to the other paths; the next frame tries again.
  return debris_.EnsureTargets(frame.internal, frame.host);
}

void FXBase::RunDebris(const pass_core::FrameContext& frame) {
  using pass_core::FrameworkParam;
  debris::DebrisInputs inputs;
  inputs.material = ParamValue(FrameworkParam::Material);
  inputs.autoMaterialRow = autoMaterialIndex_;
  inputs.amount = ParamValue(FrameworkParam::Debris);
  inputs.collide = ParamValue(FrameworkParam::Collide);
  inputs.ground = ParamValue(FrameworkParam::Ground);
  inputs.inertia = frame.inertia;
  inputs.dt = frame.dt;
  inputs.maskField = frame.fields[pass_core::Field::Mask];
  inputs.physicsField = frame.fields[pass_core::Field::Physics];
  inputs.motionField = frame.fields[pass_core::Field::Motion];
  inputs.host = &frame.host;
  debris_.Run(inputs, Quad());
}

}  // namespace framework
