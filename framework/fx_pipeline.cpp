// FXBase's frame: the passes in their fixed order, the main pass and the output paths.
#include <optional>

#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "framework/fx_base.h"
#include "framework/pass_scope.h"
#include "framework/texture_units.h"

namespace {

float valueOr(const ffglqs::Param* param, float fallback) { return param ? param->GetValue() : fallback; }

}  // namespace

FFResult FXBase::RenderFrame(const ffgl::ProcessOpenGLStruct& hostFrame) {
  if (hostFrame.numInputTextures == 0 || !hostFrame.inputTextures || !hostFrame.inputTextures[0])
    return ffgl::kFailure;
  const ffgl::TextureInfo& input = *hostFrame.inputTextures[0];
  if (input.hardwareWidth == 0 || input.hardwareHeight == 0) return ffgl::kFailure;

  fx::FrameContext frame;
  frame.hostInput = input.handle;
  frame.frameInput = input.handle;
  frame.inputWidth = static_cast<int>(input.width);
  frame.inputHeight = static_cast<int>(input.height);
  frame.inputHardwareWidth = static_cast<int>(input.hardwareWidth);
  frame.inputHardwareHeight = static_cast<int>(input.hardwareHeight);
  // The content may fill only part of the host's texture; maxUV keeps every lookup inside it.
  frame.maxU = static_cast<float>(input.width) / static_cast<float>(input.hardwareWidth);
  frame.maxV = static_cast<float>(input.height) / static_cast<float>(input.hardwareHeight);
  frame.hostTime = GetHostTime();
  frame.dtPrevious = frameTime_.Dt();

  frame.field = fx::FieldSize(static_cast<int>(GetViewport().width), static_cast<int>(GetViewport().height));
  frame.fieldTexelX = 1.0f / static_cast<float>(frame.field.width);
  frame.fieldTexelY = 1.0f / static_cast<float>(frame.field.height);
  bool fieldsRecreated = false;
  if (!fields_.Ensure(frame.field, motionFieldOn_, &fieldsRecreated)) return ffgl::kFailure;
  if (fieldsRecreated) frameTime_.Restart();  // new fields carry no motion history

  ReadFrameParams(frame);

  glGetIntegerv(GL_VIEWPORT, frame.hostViewport);
  const int viewportWidth = frame.hostViewport[2], viewportHeight = frame.hostViewport[3];
  const int renderScaleOption = fx::RoundHalfAway(valueOr(params_.renderScale, 0.0f));
  frame.renderScale = fx::RenderScale(renderScaleOption, viewportWidth, viewportHeight);
  frame.internal = fx::InternalSize(viewportWidth, viewportHeight, frame.renderScale);

  const fx::PassServices services = Services();
  stabilisation_.Run(frame, services, motionRevealOn_);

  // Fields: the frame time step is updated between the passes that use the previous step and
  // the physics, which uses the new one.
  fx::RunMaskField(frame, services);
  if (motionFieldOn_) fx::RunMotionField(frame, services);
  frameTime_.Update(frame.hostTime);
  frame.dt = frameTime_.Dt();
  fx::RunPhysicsField(frame, services);

  glViewport(frame.hostViewport[0], frame.hostViewport[1], viewportWidth, viewportHeight);
  OnFieldsReady();

  // Frame memory; each service re-applies the host viewport after drawing.
  if (memory_.historyCount > 0) frameMemory_.RunHistory(frame, services, memory_, params_.delay);
  if (memory_.preOn) frameMemory_.RunPre(frame, services, memory_, *this);
  if (memory_.stateOn) frameMemory_.RunState(frame, services, memory_, *this);

  const OutputPath path = ChooseOutputPath(frame);
  RunMainPass(frame, path);
  if (path == OutputPath::OffScreen) Blit(frame);
  if (path == OutputPath::Debris) RunDebris(frame);

  glActiveTexture(GL_TEXTURE0);
  return ffgl::kSuccess;
}

void FXBase::ReadFrameParams(fx::FrameContext& frame) const {
  frame.maskSource = valueOr(params_.maskSource, 0.0f);
  frame.scope = valueOr(params_.scope, 1.0f);
  frame.lumaKey = valueOr(params_.lumaKey, 0.12f);
  frame.edgeSmooth = valueOr(params_.edgeSmooth, 0.8f);
  frame.inertia = valueOr(params_.inertia, 1.0f);
  frame.motionMode = valueOr(params_.motionMode, 0.0f);
  frame.motion = valueOr(params_.motion, 1.0f);
  frame.motionSensitivity = valueOr(params_.motionSensitivity, 0.6f);
  frame.motionDecay = valueOr(params_.motionDecay, 0.92f);
  frame.motionParametersDeclared = motionFieldOn_;
  frame.barPhase = GetBarPhase();
  frame.beatClockBeforeMain = beatClock_.Peek(frame.barPhase);
}

FXBase::OutputPath FXBase::ChooseOutputPath(const fx::FrameContext& frame) {
  if (UseDebrisPath(frame)) return OutputPath::Debris;
  if (frame.renderScale < 0.999f) {
    if (frame.internal != offScreenSize_ || !offScreen_.Exists()) {
      offScreen_.Release();
      offScreenSize_ = offScreen_.Create(frame.internal.width, frame.internal.height, GL_RGBA8) ? frame.internal
                                                                                                 : fx::Size{};
    }
    if (offScreen_.Exists()) return OutputPath::OffScreen;
  }
  return OutputPath::Direct;
}

void FXBase::RunMainPass(const fx::FrameContext& frame, OutputPath path) {
  const ffglex::ShaderProgram& program = MainProgram();
  glUseProgram(program.GetGLID());
  fx::TextureUnits units;
  units.Bind(fx::kUnitInput, frame.frameInput);
  program.SetInt("inputTexture", fx::kUnitInput);
  program.Set("maxUV", frame.maxU, frame.maxV);
  program.Set("fieldTexel", frame.fieldTexelX, frame.fieldTexelY);

  const ffglex::RenderTarget* target = path == OutputPath::OffScreen ? &offScreen_
                                      : path == OutputPath::Debris  ? &debris_.EffectImage()
                                                                    : nullptr;
  if (target) program.Set("resolution", static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()));

  units.Bind(fx::kUnitMaskField, fields_.smoothedMask.Current().GetTexture());
  program.SetInt("maskField", fx::kUnitMaskField);
  program.Set("beatClock", beatClock_.Advance(GetBarPhase()));
  if (motionFieldOn_) {
    units.Bind(fx::kUnitMotionField, fields_.motion.Current().GetTexture());
    program.SetInt("motionField", fx::kUnitMotionField);
  }
  units.Bind(fx::kUnitPhysicsField, fields_.physics.Current().GetTexture());
  program.SetInt("physField", fx::kUnitPhysicsField);
  if (motionRevealOn_ && stabilisation_.RevealField()) {
    units.Bind(fx::kUnitRevealField, stabilisation_.RevealField());
    program.SetInt("revealField", fx::kUnitRevealField);
  }
  frameMemory_.BindForMain(frame, program, units, memory_);

  {
    // Off-screen and for debris, the main pass draws at the internal size into a cleared target;
    // directly, it overwrites the host's framebuffer within the host's viewport.
    std::optional<fx::TargetScope> targetScope;
    if (target) {
      targetScope.emplace(*target);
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

void FXBase::Blit(const fx::FrameContext& frame) {
  glViewport(frame.hostViewport[0], frame.hostViewport[1], frame.hostViewport[2], frame.hostViewport[3]);
  ffglex::ScopedShaderBinding program(programs_.copy.GetGLID());
  fx::TextureUnits units;
  units.Bind(fx::kUnitInput, offScreen_.GetTexture());
  programs_.copy.SetInt("src", fx::kUnitInput);
  Quad().Draw();
}
