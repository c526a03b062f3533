// FXBase's debris output path: when a material is chosen and the targets exist, the main pass
// draws into the debris system's effect image and the debris passes bring it to the host.
#include "framework/fx_base.h"

namespace {

float valueOr(const ffglqs::Param* param, float fallback) { return param ? param->GetValue() : fallback; }

}  // namespace

bool FXBase::UseDebrisPath(const fx::FrameContext& frame) {
  if (!fx::DebrisSystem::Wanted(valueOr(params_.material, 0.0f), valueOr(params_.debris, 0.0f))) return false;
  // A failed creation leaves the frame to the other paths; the next frame tries again.
  return debris_.EnsureTargets(frame.internal);
}

void FXBase::RunDebris(const fx::FrameContext& frame) {
  fx::DebrisInputs inputs;
  inputs.material = valueOr(params_.material, 0.0f);
  inputs.autoMaterialRow = autoMaterialIndex_;
  inputs.amount = valueOr(params_.debris, 0.0f);
  inputs.collide = valueOr(params_.collide, 1.0f);
  inputs.ground = valueOr(params_.ground, 1.0f);
  inputs.inertia = frame.inertia;
  inputs.dt = frame.dt;
  inputs.maskField = fields_.smoothedMask.Current().GetTexture();
  inputs.physicsField = fields_.physics.Current().GetTexture();
  inputs.motionField = motionFieldOn_ ? fields_.motion.Current().GetTexture() : 0;
  for (int k = 0; k < 4; ++k) inputs.hostViewport[k] = frame.hostViewport[k];
  debris_.Run(inputs, Quad());
}
