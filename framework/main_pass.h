// The main pass: the effect's main program, drawn at the internal size, reading every field the
// passes before it publish and what frame memory offers. It draws straight into the host's
// framebuffer, or, when a later pass reads the effect image (debris, or the blit up to the host's
// size), into that image, which it then publishes.
#pragma once

#include <string>

#include "ffgl_kit/qs_plugin.h"
#include "framework/effect_program.h"
#include "framework/effect_program_pass.h"
#include "framework/frame_timing.h"
#include "pass_core/target_table.h"

namespace framework {

class MainPass : public EffectProgramPass {
 public:
  // Variants by the output stage's run-time switches: bit 0 Studio 3D, bit 1 motion reveal.
  static constexpr int kVariants = 4;

  // `effect` completes the programs' texts and sends them the kit's uniforms; `beatClock` counts
  // the host's bars. Both outlive the pass.
  MainPass(const ffgl_kit::Plugin& effect, BeatClock& beatClock) : effect_(effect), beatClock_(beatClock) {}

  // The texts of the variants: the full one (every block the effect asked for) and those that
  // drop some of them (the others stay empty, never chosen).
  void SetVariants(const std::string (&texts)[kVariants], bool make3D, bool motionReveal);

  pass_core::FieldUse Fields() const override {
    return {{pass_core::kFrameInput}, {pass_core::kEffectImage}, readable_};
  }
  // Compiles the full variant; the others are compiled when a frame first needs them.
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // The effect image at the internal size, when a later pass reads it this frame. A failed
  // creation leaves the frame to direct output; the next frame tries again.
  pass_core::TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const pass_core::FrameContext& frame) const override {
    return frame.demanded.Has(pass_core::kEffectImage) ? pass_core::kEveryTarget : 0;
  }
  bool TargetsRequired() const override { return false; }
  // Fails the frame (frame.refusal) when the variant for this frame's switches does not compile.
  void Run(pass_core::FrameContext& frame) override;
  void Release() override;

  const gl_kit::RenderTarget& EffectImage() const { return effectImage_; }

 private:
  // The variant for this frame's switches, compiled on first use: a block of the output stage
  // that the parameters switch off is compiled out, so it costs nothing. Null when it fails.
  const EffectProgram* ChooseProgram(const pass_core::FrameContext& frame);

  const ffgl_kit::Plugin& effect_;
  BeatClock& beatClock_;
  const gl_kit::ScreenQuad* quad_ = nullptr;
  pass_core::FieldUnits fieldUnits_;  // what effect programs may sample, for variants compiled later
  std::string texts_[kVariants];
  EffectProgram variants_[kVariants];
  int fullVariant_ = 0;
  bool make3D_ = false, motionReveal_ = false;
  gl_kit::RenderTarget effectImage_;
  pass_core::TargetTable targets_{{effectImage_, GL_RGBA8, pass_core::SizeRule(pass_core::SizeClass::Internal)}};
};

}  // namespace framework
