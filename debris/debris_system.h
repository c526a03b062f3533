// The debris system as the frame pipeline sees it: pieces that break off the moving body, fly,
// collide and burn, drawn over and under the effect image. The pipeline asks whether debris is
// wanted, ensures the targets (the main pass then draws into EffectImage()), and runs the passes,
// which put the frame into the bound framebuffer.
#pragma once

#include <cstdint>

#include "debris/debris_passes.h"
#include "debris/debris_programs.h"
#include "debris/debris_targets.h"
#include "gl_kit/screen_quad.h"
#include "pass_core/frame_sizes.h"

namespace debris {

using pass_core::HostTarget;
using pass_core::Size;

// What one frame hands to the debris passes.
struct DebrisInputs {
  float material = 0.0f;  // the Material option value
  int autoMaterialRow = 0;
  float amount = 0.0f;    // Debris
  float collide = 1.0f;   // Collide
  float ground = 1.0f;    // Ground
  float inertia = 1.0f;   // Inertia
  float dt = 1.0f / 60.0f;
  GLuint maskField = 0;
  GLuint physicsField = 0;
  GLuint motionField = 0;  // 0 when the effect has no motion field
  const HostTarget* host = nullptr;  // the host's framebuffer and viewport, which the picture goes to
};

class DebrisSystem {
 public:
  // Debris runs when a material is chosen and the amount is above 0.001.
  static bool Wanted(float material, float amount);

  bool Initialise();  // compiles the programs
  // The effect image at the internal size and, once, the piece state; false turns debris off
  // for this frame (the caller draws without it) and the next frame tries again.
  bool EnsureTargets(Size internal, const HostTarget& host);
  // The debris step and picture of one frame, after the main pass drew into EffectImage().
  void Run(const DebrisInputs& inputs, const gl_kit::ScreenQuad& quad);
  // Releases every program and target; the clocks and the state index stay.
  void Release();

  const gl_kit::RenderTarget& EffectImage() const { return targets_.effectImage; }
  const DebrisTargets& Targets() const { return targets_; }
  DebrisTargets& Targets() { return targets_; }
  float Time() const { return time_; }

 private:
  DebrisPrograms programs_;
  DebrisTargets targets_;
  uint32_t frameCounter_ = 0;
  float time_ = 0.0f;
};

}  // namespace debris
