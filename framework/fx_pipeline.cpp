// FXBase's frame: the frame's sizes and parameters, every target ensured in one step, then the
// passes in their fixed order.
#include <optional>

#include "framework/framework_parameters.h"
#include "framework/fx_base.h"
#include "gl_kit/diagnostics.h"
#include "pass_core/pass_scope.h"
#include "perf/pass_timer.h"

namespace framework {

using pass_core::FrameworkParam;

ffgl_kit::FFResult FXBase::RenderFrame(const ffgl_kit::ProcessOpenGLStruct& hostFrame) {
  if (hostFrame.numInputTextures == 0 || !hostFrame.inputTextures || !hostFrame.inputTextures[0]) {
    ReportRefusal("no input texture");
    return ffgl_kit::kFailure;
  }
  const ffgl_kit::TextureInfo& input = *hostFrame.inputTextures[0];
  if (input.hardwareWidth == 0 || input.hardwareHeight == 0) {
    ReportRefusal("the input texture has no size");
    return ffgl_kit::kFailure;
  }
  // Targets are sized from the declared size: one the GL cannot hold would fail every frame.
  if (!inputCheck_.Fits(input.hardwareWidth, input.hardwareHeight)) {
    ReportRefusal("the input texture is larger than the GL's largest texture");
    return ffgl_kit::kFailure;
  }
  if (!inputCheck_.Usable(input.handle)) {
    ReportRefusal("the input texture is not a usable 2D texture");
    return ffgl_kit::kFailure;
  }

  pass_core::FrameContext frame;
  frame.hostInput = input.handle;
  frame.fields.Publish({pass_core::kFrameInput, input.handle,
                        pass_core::Size{static_cast<int>(input.hardwareWidth), static_cast<int>(input.hardwareHeight)},
                        {}});
  frame.inputWidth = static_cast<int>(input.width);
  frame.inputHeight = static_cast<int>(input.height);
  frame.inputHardwareWidth = static_cast<int>(input.hardwareWidth);
  frame.inputHardwareHeight = static_cast<int>(input.hardwareHeight);
  // The content may fill only part of the host's texture; maxUV keeps every lookup inside it.
  frame.maxU = static_cast<float>(input.width) / static_cast<float>(input.hardwareWidth);
  frame.maxV = static_cast<float>(input.height) / static_cast<float>(input.hardwareHeight);
  frame.hostTime = GetHostTime();
  frame.dtPrevious = frameTime_.Dt();
  frame.host.Capture();
  // Drawing into a framebuffer that is not complete only leaves a GL error in the host's context.
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    ReportRefusal("the host's framebuffer is not complete");
    return ffgl_kit::kFailure;
  }

  frame.field = pass_core::FieldSize(static_cast<int>(GetViewport().width), static_cast<int>(GetViewport().height));
  frame.fieldTexelX = 1.0f / static_cast<float>(frame.field.width);
  frame.fieldTexelY = 1.0f / static_cast<float>(frame.field.height);
  ReadFrameParams(frame);
  const int renderScaleOption = pass_core::RoundHalfAway(frame.params[FrameworkParam::RenderScale]);
  frame.renderScale = pass_core::RenderScale(renderScaleOption, frame.host.Width(), frame.host.Height());
  frame.internal = pass_core::InternalSize(frame.host.Width(), frame.host.Height(), frame.renderScale);

  bool fieldsRecreated = false;
  if (!EnsureTargets(frame, &fieldsRecreated)) {
    ReportRefusal("the analysis field targets could not be created");
    return ffgl_kit::kFailure;
  }
  if (fieldsRecreated) frameTime_.Restart();  // new fields carry no motion history

  perf_.FrameStart();
  perf::PassTimer& passTimer = perf::ProcessPassTimer();

  // The passes before the physics use the previous frame's step (frame.dtPrevious), the physics
  // this frame's.
  frameTime_.Update(frame.hostTime);
  frame.dt = frameTime_.Dt();

  // The passes in order. The off-screen ones run with their targets held (OffScreenRun); a stage
  // that draws to the host finds the host's target bound, as it would anywhere else.
  {
    std::optional<pass_core::OffScreenRun> offScreen;
    for (const Stage& stage : stages_) {
      if (stage.starts) passTimer.Mark(*stage.starts);
      if (!stage.runs) continue;
      if (!stage.offScreen) offScreen.reset();
      else if (!offScreen) offScreen.emplace(frame.host, Quad());
      stage.pass->Run(frame);
      if (frame.refusal) {
        ReportRefusal(frame.refusal);
        return ffgl_kit::kFailure;
      }
    }
  }

  lastRefusal_ = nullptr;
  passTimer.Report();
  perf_.FrameEnd(frame.host.Width(), frame.host.Height(), frame.renderScale);
  return ffgl_kit::kSuccess;
}

bool FXBase::EnsureTargets(pass_core::FrameContext& frame, bool* fieldsRecreated) {
  frame.demanded = {};
  for (size_t i = stages_.size(); i-- > 0;) {
    Stage& stage = stages_[i];
    if (!pass_core::EnsurePassTargets(*stage.pass, frame, fieldsRecreated)) return false;
    stage.runs = stage.pass->Wanted(frame);
    if (!stage.runs) continue;
    const pass_core::FieldUse use = stage.pass->Fields();
    frame.demanded |= use.reads;
    frame.demanded |= use.readsIfMade;
  }
  return true;
}

void FXBase::ReportRefusal(const char* reason) {
  // A host keeps calling with the same fault; one line per cause is enough.
  if (reason == lastRefusal_) return;
  lastRefusal_ = reason;
  gl_kit::Report(std::string("Ruvo frame refused: ") + reason);
}

void FXBase::ReadFrameParams(pass_core::FrameContext& frame) const {
  for (const FrameworkParamDescriptor& descriptor : kFrameworkParams)
    frame.params[descriptor.id] = ParamValue(descriptor.id);
  frame.motionParametersDeclared = motionFieldOn_;
  frame.barPhase = GetBarPhase();
  frame.beatClockBeforeMain = beatClock_.Peek(frame.barPhase);
}

}  // namespace framework
