// FXBase's frame: the passes in their fixed order, the main pass and the output paths.
#include <optional>

#include "framework/fx_base.h"
#include "gl_kit/diagnostics.h"
#include "pass_core/pass_scope.h"
#include "pass_core/texture_units.h"
#include "perf/pass_timer.h"

namespace framework {

using gl_kit::SetUniform;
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
  frame.fields.Publish(pass_core::kFrameInput, input.handle);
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
  bool fieldsRecreated = false;
  if (!EnsureFieldTargets(frame, &fieldsRecreated)) {
    ReportRefusal("the analysis field targets could not be created");
    return ffgl_kit::kFailure;
  }
  if (fieldsRecreated) frameTime_.Restart();  // new fields carry no motion history

  ReadFrameParams(frame);
  const int renderScaleOption = pass_core::RoundHalfAway(ParamValue(pass_core::FrameworkParam::RenderScale));
  frame.renderScale = pass_core::RenderScale(renderScaleOption, frame.host.Width(), frame.host.Height());
  frame.internal = pass_core::InternalSize(frame.host.Width(), frame.host.Height(), frame.renderScale);

  perf_.FrameStart();
  perf::PassTimer& passTimer = perf::ProcessPassTimer();

  // The passes before the physics use the previous frame's step (frame.dtPrevious), the physics
  // this frame's.
  frameTime_.Update(frame.hostTime);
  frame.dt = frameTime_.Dt();

  // The passes in order. The off-screen ones run with their targets held (OffScreenRun); a stage
  // that draws to the host, like the effect's hook between the fields and frame memory, finds the
  // host's target bound, as it would anywhere else.
  stageRefusal_ = nullptr;
  {
    std::optional<pass_core::OffScreenRun> offScreen;
    for (const Stage& stage : stages_) {
      if (!stage.offScreen) offScreen.reset();
      else if (!offScreen) offScreen.emplace(frame.host, Quad());
      if (stage.starts) passTimer.Mark(*stage.starts);
      stage.pass->Run(frame);
      if (stageRefusal_) {
        ReportRefusal(stageRefusal_);
        return ffgl_kit::kFailure;
      }
    }
  }

  lastRefusal_ = nullptr;
  passTimer.Report();
  perf_.FrameEnd(frame.host.Width(), frame.host.Height(), frame.renderScale);
  return ffgl_kit::kSuccess;
}

bool FXBase::EnsureFieldTargets(const pass_core::FrameContext& frame, bool* recreated) {
  for (const auto* passes : {&frameworkPasses_, &effectPasses_})
    for (const auto& pass : *passes)
      if (!pass->EnsureTargets(frame, recreated)) return false;
  return true;
}

void FXBase::RunMainStage(pass_core::FrameContext& frame) {
  const EffectProgram* main = ChooseMainProgram(frame);
  if (!main) {
    stageRefusal_ = "a main program variant did not compile";
    return;
  }
  const OutputPath path = ChooseOutputPath(frame);
  RunMainPass(frame, *main, path);
  frame.drawnForDebris = path == OutputPath::Debris;
  perf::ProcessPassTimer().Mark(perf::PassSlot::Blit);
  if (path == OutputPath::OffScreen) Blit(frame);
}

void FXBase::ReportRefusal(const char* reason) {
  // A host keeps calling with the same fault; one line per cause is enough.
  if (reason == lastRefusal_) return;
  lastRefusal_ = reason;
  gl_kit::Report(std::string("Ruvo frame refused: ") + reason);
}

void FXBase::ReadFrameParams(pass_core::FrameContext& frame) const {
  using pass_core::FrameworkParam;
  frame.maskSource = ParamValue(FrameworkParam::MaskSource);
  frame.scope = ParamValue(FrameworkParam::Scope);
  frame.lumaKey = ParamValue(FrameworkParam::LumaKey);
  frame.edgeSmooth = ParamValue(FrameworkParam::EdgeSmooth);
  frame.inertia = ParamValue(FrameworkParam::Inertia);
  frame.motionMode = ParamValue(FrameworkParam::MotionMode);
  frame.motion = ParamValue(FrameworkParam::Motion);
  frame.motionSensitivity = ParamValue(FrameworkParam::MotionSens);
  frame.motionDecay = ParamValue(FrameworkParam::MotionDecay);
  frame.motionParametersDeclared = motionFieldOn_;
  frame.material = ParamValue(FrameworkParam::Material);
  frame.debrisAmount = ParamValue(FrameworkParam::Debris);
  frame.collide = ParamValue(FrameworkParam::Collide);
  frame.ground = ParamValue(FrameworkParam::Ground);
  frame.barPhase = GetBarPhase();
  frame.beatClockBeforeMain = beatClock_.Peek(frame.barPhase);
}

const gl_kit::ShaderProgram& FXBase::variantOrKit(const EffectProgram& main) const {
  return &main == &mainVariants_[fullVariant_] ? MainProgram() : main.program;
}

const EffectProgram* FXBase::ChooseMainProgram(const pass_core::FrameContext& frame) {
  // The same tests the output stage makes on the same float values, so a dropped block is one
  // that would not have run.
  const bool studio3D = make3DOn_ && ParamValue(pass_core::FrameworkParam::Studio3D) > 0.001f;
  const bool reveal = motionRevealOn_ && frame.motionMode > 0.5f && frame.motion > 0.001f;
  const int variant = (studio3D ? 1 : 0) | (reveal ? 2 : 0);
  EffectProgram& program = mainVariants_[variant];
  if (variant == fullVariant_) return &program;
  if (!program.program.IsReady() && !program.Compile(*this, mainVariantTexts_[variant], publishedFields_)) return nullptr;
  // The kit sent its uniforms to its own program; this one needs them too.
  glUseProgram(program.program.GetGLID());
  SendDefaultUniforms(program.kit);
  SendParams(program.kit);
  return &program;
}

FXBase::OutputPath FXBase::ChooseOutputPath(const pass_core::FrameContext& frame) {
  if (UseDebrisPath(frame)) return OutputPath::Debris;
  if (frame.renderScale < 0.999f) {
    if (frame.internal != offScreenSize_ || !offScreen_.Exists()) {
      offScreen_.Release();
      offScreenSize_ = offScreen_.Create(frame.internal.width, frame.internal.height, GL_RGBA8) ? frame.internal
                                                                                                 : pass_core::Size{};
    }
    if (offScreen_.Exists()) return OutputPath::OffScreen;
  }
  return OutputPath::Direct;
}

void FXBase::RunMainPass(const pass_core::FrameContext& frame, const EffectProgram& main, OutputPath path) {
  const gl_kit::ShaderProgram& program = variantOrKit(main);
  const EffectUniforms& uniforms = main.fx;
  glUseProgram(program.GetGLID());
  pass_core::TextureUnits units;
  BindAnalysisFields(uniforms, frame, units);

  const gl_kit::RenderTarget* target = path == OutputPath::OffScreen ? &offScreen_
                                      : path == OutputPath::Debris  ? &debris_.EffectImage()
                                                                    : nullptr;
  if (target)
    SetUniform(uniforms.resolution, static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()));
  SetUniform(uniforms.beatClock, beatClock_.Advance(GetBarPhase()));
  frameMemory_.BindForMain(frame, uniforms, units);

  {
    // Off-screen and for debris, the main pass draws at the internal size into a cleared target;
    // directly, it overwrites the host's framebuffer within the host's viewport.
    std::optional<pass_core::TargetScope> targetScope;
    if (target) {
      targetScope.emplace(*target, frame.host);
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    if (brandingOn_) OnBrandBegin(program.GetGLID());
    OnBeforeMain();
    Quad().Draw();
    OnAfterMain();
    if (brandingOn_) OnBrandEnd();
  }
  units.UnbindAll();
  glUseProgram(0);
}

void FXBase::Blit(const pass_core::FrameContext& frame) {
  frame.host.RestoreViewport();
  gl_kit::ScopedShaderBinding program(copy_.GetGLID());
  pass_core::TextureUnits units;
  units.Bind(pass_core::kUnitSourceA, offScreen_.GetTexture());
  Quad().Draw();
}

}  // namespace framework
