/*
 * Decides for each frame whether debris runs, then advances and draws it. TargetsNeeded asks for
 * the piece targets while a material is chosen, TargetsCreated completes them, and Wanted lets Run
 * go ahead only when they exist. Run gathers parameters, fields and the effect image into a
 * DebrisStep and hands it through the passes, flipping the state index midway.
 */
#include "debris/debris_system.h"

#include <cmath>

namespace debris {

using pass_core::FrameworkParam;
using pass_core::HostTarget;
using pass_core::RoundHalfAway;
using pass_core::Size;

// Rounding goes away from zero at halves: 0.4 counts as no material, 0.5 as material 1. An amount
// of exactly 0.001 is still off.
bool DebrisSystem::MaterialChosen(float material, float amount) {
  return RoundHalfAway(material) != 0 && amount > 0.001f;
}

bool DebrisSystem::Initialise(const pass_core::PassBuilder& builder) {
  // The quad is borrowed from the builder, so it must outlive this system; Run uses it without a
  // null check.
  quad_ = &builder.Quad();
  return programs_.Compile();
}

size_t DebrisSystem::TargetsNeeded(const pass_core::FrameContext& frame) const {
  return MaterialChosen(frame.params[FrameworkParam::Material], frame.params[FrameworkParam::Debris])
             ? pass_core::kEveryTarget
             : 0;
}

bool DebrisSystem::TargetsCreated(const pass_core::FrameContext& frame) {
  return targets_.PieceTargetsCreated(frame.host);
}

bool DebrisSystem::Wanted(const pass_core::FrameContext& frame) const {
  return MaterialChosen(frame.params[FrameworkParam::Material], frame.params[FrameworkParam::Debris]) &&
         targets_.PiecesExist();
}

void DebrisSystem::Run(pass_core::FrameContext& frame) {
  // The main pass draws directly when its effect image could not be created.
  const pass_core::FieldTable::Entry* image = frame.fields.Find(pass_core::kEffectImage);
  const int row = MaterialRow(frame.params[FrameworkParam::Material], autoMaterialRow_);
  // Returning here leaves the clock, the frame counter and the state index untouched, so the
  // pieces resume where they stopped.
  if (row < 0 || !image || image->texture == 0) return;
  const gl_kit::ScreenQuad& quad = *quad_;

  // The clock wraps well before float seconds lose the precision the twinkle needs.
  time_ = std::fmod(time_ + frame.dt, 4096.0f);
  ++frameCounter_;

  DebrisStep step;
  step.materialRow = row;
  step.dt = frame.dt;
  step.amount = frame.params[FrameworkParam::Debris];
  step.collide = frame.params[FrameworkParam::Collide];
  step.ground = frame.params[FrameworkParam::Ground];
  step.inertia = frame.params[FrameworkParam::Inertia];
  // The modulo keeps the seed below about 6165, where a float still resolves the fraction that
  // changes from frame to frame; frame 1 gives 1.61803.
  step.seed = static_cast<float>(frameCounter_ % 9973u) * 0.61803f + 1.0f;
  step.time = time_;
  step.effectImage = image->texture;
  step.effectSize = image->size;
  step.aspect = image->size.height >= 1
                    ? static_cast<float>(image->size.width) / static_cast<float>(image->size.height)
                    : 1.7778f;
  step.host = &frame.host;
  step.maskField = frame.fields[fields::kMaskField];
  step.physicsField = frame.fields[fields::kPhysicsField];
  step.motionField = frame.fields[fields::kMotionField];

  RunDebrisSimulation(programs_, targets_, quad, step);
  RunDebrisAtlas(programs_, targets_, quad, step);
  // With index 0, the two passes above filled half 1; the flip makes it current. Without it the
  // passes below would show the previous state.
  targets_.index ^= 1;
  RunDebrisPieceTable(programs_, targets_, quad, step);
  RunDebrisTiles(programs_, targets_, quad, step);
  RunDebrisRendering(programs_, targets_, quad, step);
}

// The state index can stay as it is, because PieceTargetsCreated clears both halves of each pair.
void DebrisSystem::Release() {
  programs_.Release();
  targets_.Release();
}

}  // namespace debris
