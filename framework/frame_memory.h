// The optional frame-memory services: past frames, the state feedback passes and the reduced-size
// pre-pass, each switched on by the effect in its constructor. One pass that runs the services
// that are on, in that order; the pre-pass and state programs are the effect's own.
#pragma once

#include "ffgl_kit/params.h"
#include "ffgl_kit/qs_plugin.h"
#include "framework/effect_program.h"
#include "framework/frame_memory_settings.h"
#include "pass_core/frame_pass.h"
#include "pass_core/target_table.h"
#include "perf/pass_timer.h"

namespace framework {

using pass_core::Field;
using pass_core::FieldUse;
using pass_core::FrameContext;
using pass_core::FramePass;
using pass_core::PassBuilder;
using pass_core::Size;
using pass_core::TextureUnits;
using perf::PassTimer;

class FrameMemory : public FramePass {
 public:
  static constexpr int kMaxHistory = 4;

  // `effect` completes the pre-pass and state texts and sends its standard and parameter uniforms
  // to them; both outlive the pass.
  FrameMemory(const FrameMemorySettings& settings, const ffgl_kit::Plugin& effect)
      : settings_(settings), effect_(effect) {}

  // Compiles the programs of the services that are on; the effect's texts are given here.
  void SetEffectTexts(const std::string* preText, const std::string* stateText) {
    preText_ = preText;
    stateText_ = stateText;
  }

  bool Initialise(const PassBuilder& builder) override;
  // History, pre-pass and state, each marked on the process's pass timer.
  void Run(FrameContext& frame) override;
  void Release() override;
  // The pre-pass and state programs read every analysis field the framework made; those it did
  // not make are left unbound, so only the frame input is required.
  FieldUse Fields() const override { return {{pass_core::kFrameInput}, {}}; }

  // Binds what exists of the services for the main pass (the main program is in use).
  void BindForMain(const FrameContext& frame, const EffectUniforms& main, TextureUnits& units) const;

  // What the services hold, for tests and tools that inspect them. 0 × 0 while a service has no
  // usable target.
  Size StoredHistorySize() const { return historyTargets_.Base(); }
  Size StoredPreSize() const { return preTargets_.Base(); }
  Size StoredStateSize() const { return stateTargets_.Base(); }
  float StateDt() const { return stateDt_; }
  const gl_kit::RenderTarget& HistorySlot(int slot) const { return history_[slot]; }
  const gl_kit::RenderTarget& PreTarget() const { return pre_; }
  // The state target the main pass reads: the one written last.
  const gl_kit::RenderTarget& CurrentState() const { return state_[stateIndex_]; }

  struct InputCopyUniforms {
    GLint maxUV = -1;
  };
  static constexpr gl_kit::UniformName<InputCopyUniforms> kInputCopyUniforms[] = {{"maxUV", &InputCopyUniforms::maxUV}};
  static constexpr pass_core::SamplerBinding kInputCopySamplers[] = {{"inputTexture", pass_core::kUnitSourceA}};

 private:
  void runHistory(const FrameContext& frame);
  void runPre(const FrameContext& frame);
  void runState(const FrameContext& frame);
  // Binds the analysis fields and the uniforms the pre and state programs share.
  void bindEffectPassInputs(const FrameContext& frame, const EffectProgram& program, TextureUnits& units) const;

  const FrameMemorySettings& settings_;
  const ffgl_kit::Plugin& effect_;
  const std::string* preText_ = nullptr;
  const std::string* stateText_ = nullptr;
  const ffgl_kit::Param* delay_ = nullptr;  // an effect's own past-frame interval
  const gl_kit::ScreenQuad* quad_ = nullptr;

  gl_kit::ShaderProgram inputCopy_;
  InputCopyUniforms inputCopyUniforms_;
  EffectProgram preProgram_;
  EffectProgram stateProgram_;

  // Past frames: slots 0..count-1 of a ring, written at `historyWrite_`.
  gl_kit::RenderTarget history_[kMaxHistory];
  double captureTime_[kMaxHistory] = {0.0, 0.0, 0.0, 0.0};
  int historyWrite_ = 0;
  double lastCapture_ = -1.0;  // none yet
  // The slots the effect asked for are created, the first ones.
  pass_core::TargetTable historyTargets_{
      {history_[0], GL_RGBA8}, {history_[1], GL_RGBA8}, {history_[2], GL_RGBA8}, {history_[3], GL_RGBA8}};

  gl_kit::RenderTarget state_[2];
  int stateIndex_ = 0;
  double lastStateTime_ = -1.0;  // none yet
  float stateDt_ = 1.0f / 60.0f;
  pass_core::TargetTable stateTargets_{{state_[0], GL_RGBA16F}, {state_[1], GL_RGBA16F}};

  gl_kit::RenderTarget pre_;
  pass_core::TargetTable preTargets_;  // its format follows the settings, so it is set up with the programs
};

const char* InputCopyFragmentShader();

}  // namespace framework
