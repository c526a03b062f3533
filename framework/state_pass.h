// State feedback, a frame-memory service: the effect's state program rewrites a floating-point
// image from its own previous content one or more times a frame; the image written last is
// published for the main pass with the state's time step.
#pragma once

#include <string>

#include "framework/effect_function_pass.h"
#include "framework/frame_memory_fields.h"
#include "framework/frame_memory_settings.h"
#include "pass_core/target_table.h"

namespace framework {

class StatePass : public EffectFunctionPass {
 public:
  // `effect` completes the program text and sends its uniforms; `text` is the assembled state
  // program. All three outlive the pass.
  StatePass(const FrameMemorySettings& settings, const ffgl_kit::Plugin& effect, const std::string& text)
      : EffectFunctionPass(effect, text), settings_(settings) {}

  pass_core::FieldUse Fields() const override { return {{pass_core::kFrameInput}, {kStateImage}, readable_}; }
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // The state pair at the state size (the host viewport scaled, within budget); without it the
  // pass skips the frame.
  pass_core::TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const pass_core::FrameContext& frame) const override;
  // New targets are cleared before their first use.
  bool TargetsCreated(const pass_core::FrameContext& frame) override;
  bool TargetsRequired() const override { return false; }
  bool Wanted(const pass_core::FrameContext& frame) const override;
  void Run(pass_core::FrameContext& frame) override;
  void Release() override;

  // For tests: 0 × 0 while the pair is not usable; the time step of the last frame.
  pass_core::Size StoredSize() const { return targets_.Base(); }
  float StateDt() const { return stateDt_; }

 private:
  const FrameMemorySettings& settings_;
  gl_kit::RenderTarget state_[2];
  int index_ = 0;  // the state written last
  double lastTime_ = -1.0;  // none yet
  float stateDt_ = 1.0f / 60.0f;
  bool created_ = false;  // new targets this frame, cleared before use
  pass_core::TargetTable targets_;  // its scale is the effect's, so it is set up with the program
};

}  // namespace framework
