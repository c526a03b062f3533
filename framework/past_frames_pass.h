// Past frames, a frame-memory service: up to four earlier frame inputs, captured at an interval
// into a ring of slots and published newest first for the effect programs.
#pragma once

#include "ffgl_kit/params.h"
#include "ffgl_kit/qs_plugin.h"
#include "framework/frame_memory_fields.h"
#include "framework/frame_memory_settings.h"
#include "gl_kit/uniforms.h"
#include "pass_core/frame_pass.h"
#include "pass_core/target_table.h"

namespace framework {

class PastFramesPass : public pass_core::FramePass {
 public:
  // `effect` may declare a Delay parameter, the interval between captures; both outlive the pass.
  PastFramesPass(const FrameMemorySettings& settings, const ffgl_kit::Plugin& effect)
      : settings_(settings), effect_(effect) {}

  pass_core::FieldUse Fields() const override {
    return {{pass_core::kFrameInput}, {kPastFrames[0], kPastFrames[1], kPastFrames[2], kPastFrames[3]}};
  }
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // The slots the effect asked for, at the history size (the host viewport scaled, within
  // budget); without them the pass skips the frame.
  pass_core::TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const pass_core::FrameContext& frame) const override;
  // New slots are filled at once.
  bool TargetsCreated(const pass_core::FrameContext& frame) override;
  bool TargetsRequired() const override { return false; }
  bool Wanted(const pass_core::FrameContext& frame) const override;
  // Captures when the interval has passed (every slot after a gap or new targets), then publishes
  // the slots newest first with their ages.
  void Run(pass_core::FrameContext& frame) override;
  void Release() override;

  // 0 × 0 while the slots are not usable; for tests.
  pass_core::Size StoredSize() const { return targets_.Base(); }

  struct InputCopyUniforms {
    GLint maxUV = -1;
  };
  static constexpr gl_kit::UniformName<InputCopyUniforms> kInputCopyUniforms[] = {{"maxUV", &InputCopyUniforms::maxUV}};
  static constexpr pass_core::SamplerBinding kInputCopySamplers[] = {{"inputTexture", pass_core::kUnitSourceA}};

 private:
  int Count() const;

  const FrameMemorySettings& settings_;
  const ffgl_kit::Plugin& effect_;
  const ffgl_kit::Param* delay_ = nullptr;  // an effect's own capture interval
  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram inputCopy_;
  InputCopyUniforms inputCopyUniforms_;

  // Slots 0..count-1 of a ring, written at `write_`.
  gl_kit::RenderTarget slots_[kMaxPastFrames];
  double captureTime_[kMaxPastFrames] = {0.0, 0.0, 0.0, 0.0};
  int write_ = 0;
  double lastCapture_ = -1.0;  // none yet
  bool created_ = false;       // new slots this frame, filled at once
  // Only the slots the effect asked for are created, the first ones. Their scale is the effect's,
  // so the table is set up with the program.
  pass_core::TargetTable targets_;
};

const char* InputCopyFragmentShader();

}  // namespace framework
