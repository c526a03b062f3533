// The debris system as the frame pipeline sees it: pieces that break off the moving body, fly,
// collide and burn, drawn over and under the effect image. It is the pipeline's last pass; while
// it is wanted it reads the effect image, so the main pass draws into that, and it puts the frame
// into the host's framebuffer.
#pragma once

#include <cstdint>

#include "debris/debris_passes.h"
#include "debris/debris_programs.h"
#include "debris/debris_targets.h"
#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "gl_kit/screen_quad.h"
#include "pass_core/frame_pass.h"
#include "pass_core/frame_sizes.h"

namespace debris {

using pass_core::HostTarget;
using pass_core::Size;

class DebrisSystem : public pass_core::FramePass {
 public:
  // Debris runs when a material is chosen and the amount is above 0.001.
  static bool MaterialChosen(float material, float amount);

  // The material row "Auto" picks, the effect's choice.
  void SetAutoMaterialRow(int row) { autoMaterialRow_ = row; }

  // Pieces break off where the mask and its motion are (the motion field sharpens that when the
  // framework makes one) and take their look from the effect image.
  pass_core::FieldUse Fields() const override {
    return {{fields::kMaskField, fields::kPhysicsField, pass_core::kEffectImage}, {}, {fields::kMotionField}};
  }
  bool Initialise(const pass_core::PassBuilder& builder) override;  // compiles the programs
  // While a material is chosen: the piece state, created once. A failed creation leaves debris
  // off for this frame (the main pass then draws without it) and the next frame tries again.
  pass_core::TargetTable* Targets() override { return &targets_.pieceTargets; }
  size_t TargetsNeeded(const pass_core::FrameContext& frame) const override;
  bool TargetsCreated(const pass_core::FrameContext& frame) override;
  bool TargetsRequired() const override { return false; }
  bool Wanted(const pass_core::FrameContext& frame) const override;
  // The debris step and picture of one frame, from the effect image the main pass drew.
  void Run(pass_core::FrameContext& frame) override;
  // Releases every program and target; the clocks and the state index stay.
  void Release() override;

  // The piece state, atlas and tiles, for tests and tools.
  const DebrisTargets& Pieces() const { return targets_; }
  DebrisTargets& Pieces() { return targets_; }
  float Time() const { return time_; }

 private:
  const gl_kit::ScreenQuad* quad_ = nullptr;
  int autoMaterialRow_ = 0;
  DebrisPrograms programs_;
  DebrisTargets targets_;
  uint32_t frameCounter_ = 0;
  float time_ = 0.0f;
};

}  // namespace debris
