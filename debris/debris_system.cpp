#include "debris/debris_system.h"

#include <cmath>

namespace debris {

using pass_core::HostTarget;
using pass_core::RoundHalfAway;
using pass_core::Size;

bool DebrisSystem::Wanted(float material, float amount) {
  return RoundHalfAway(material) != 0 && amount > 0.001f;
}

bool DebrisSystem::Initialise() { return programs_.Compile(); }

bool DebrisSystem::EnsureTargets(Size internal, const HostTarget& host) { return targets_.Ensure(internal, host); }

void DebrisSystem::Run(const DebrisInputs& inputs, const gl_kit::ScreenQuad& quad) {
  const int row = MaterialRow(inputs.material, inputs.autoMaterialRow);
  if (row < 0 || !targets_.PiecesExist() || !targets_.effectImage.Exists()) return;

  // The clock wraps well before float seconds lose the precision the twinkle needs.
  time_ = std::fmod(time_ + inputs.dt, 4096.0f);
  ++frameCounter_;

  DebrisStep step;
  step.material = &Material(row);
  step.dt = inputs.dt;
  step.amount = inputs.amount;
  step.collide = inputs.collide;
  step.ground = inputs.ground;
  step.inertia = inputs.inertia;
  step.seed = static_cast<float>(frameCounter_ % 9973u) * 0.61803f + 1.0f;
  step.time = time_;
  const Size image = targets_.effectSize;
  step.aspect = image.height >= 1 ? static_cast<float>(image.width) / static_cast<float>(image.height) : 1.7778f;
  step.host = inputs.host;
  step.maskField = inputs.maskField;
  step.physicsField = inputs.physicsField;
  step.motionField = inputs.motionField;

  RunDebrisSimulation(programs_, targets_, quad, step);
  RunDebrisAtlas(programs_, targets_, quad, step);
  targets_.index ^= 1;
  RunDebrisPieceTable(programs_, targets_, quad, step);
  RunDebrisTiles(programs_, targets_, quad, step);
  RunDebrisRendering(programs_, targets_, quad, step);
}

void DebrisSystem::Release() {
  programs_.Release();
  targets_.Release();
}

}  // namespace debris
