#include "debris/debris_system.h"

#include <cmath>

namespace debris {

using pass_core::HostTarget;
using pass_core::RoundHalfAway;
using pass_core::Size;

bool DebrisSystem::Wanted(float material, float amount) {
  return RoundHalfAway(material) != 0 && amount > 0.001f;
}

bool DebrisSystem::Initialise(const pass_core::PassBuilder& builder) {
  quad_ = &builder.Quad();
  return programs_.Compile();
}

bool DebrisSystem::EnsureOutputTargets(Size internal, const HostTarget& host) { return targets_.Ensure(internal, host); }

void DebrisSystem::Run(pass_core::FrameContext& frame) {
  if (!frame.drawnForDebris) return;
  const int row = MaterialRow(frame.material, autoMaterialRow_);
  if (row < 0 || !targets_.PiecesExist() || !targets_.effectImage.Exists()) return;
  const gl_kit::ScreenQuad& quad = *quad_;

  // The clock wraps well before float seconds lose the precision the twinkle needs.
  time_ = std::fmod(time_ + frame.dt, 4096.0f);
  ++frameCounter_;

  DebrisStep step;
  step.materialRow = row;
  step.dt = frame.dt;
  step.amount = frame.debrisAmount;
  step.collide = frame.collide;
  step.ground = frame.ground;
  step.inertia = frame.inertia;
  step.seed = static_cast<float>(frameCounter_ % 9973u) * 0.61803f + 1.0f;
  step.time = time_;
  const Size image = targets_.effectSize;
  step.aspect = image.height >= 1 ? static_cast<float>(image.width) / static_cast<float>(image.height) : 1.7778f;
  step.host = &frame.host;
  step.maskField = frame.fields[fields::kMaskField];
  step.physicsField = frame.fields[fields::kPhysicsField];
  step.motionField = frame.fields[fields::kMotionField];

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
