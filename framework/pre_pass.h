// The pre-pass, a frame-memory service: the effect's `fxPre` drawn once a frame at a reduced size,
// for the smooth, costly part of an effect, and published for the later effect programs.
#pragma once

#include <string>

#include "framework/effect_function_pass.h"
#include "framework/frame_memory_fields.h"
#include "framework/frame_memory_settings.h"
#include "pass_core/target_table.h"

namespace framework {

class PrePass : public EffectFunctionPass {
 public:
  // `effect` completes the program text and sends its uniforms; `text` is the assembled pre-pass
  // program. All three outlive the pass.
  PrePass(const FrameMemorySettings& settings, const ffgl_kit::Plugin& effect, const std::string& text)
      : EffectFunctionPass(effect, text), settings_(settings) {}

  pass_core::FieldUse Fields() const override { return {{pass_core::kFrameInput}, {kPreImage}, readable_}; }
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // The pre size: the internal size times the pre scale, at least 720 rows, within the budget;
  // without it the pass skips the frame.
  pass_core::TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const pass_core::FrameContext& frame) const override;
  bool TargetsRequired() const override { return false; }
  bool Wanted(const pass_core::FrameContext& frame) const override;
  void Run(pass_core::FrameContext& frame) override;
  void Release() override;

  // 0 × 0 while the target is not usable; for tests.
  pass_core::Size StoredSize() const { return targets_.Base(); }

 private:
  const FrameMemorySettings& settings_;
  gl_kit::RenderTarget pre_;
  pass_core::TargetTable targets_;  // its format follows the settings, so it is set up with the program
};

}  // namespace framework
