// FXBase's frame: the passes in their fixed order, the main pass and the output paths.
#include <optional>

#include "framework/fx_base.h"
#include "framework/pass_scope.h"

namespace {

float valueOr(const ffglqs::Param* param, float fallback) { return param ? param->GetValue() : fallback; }

// Texture units are fixed by role across every pass.
enum Unit : unsigned {
  kUnitInput = 0,
  kUnitMaskField = 1,
  kUnitMotionField = 3,
  kUnitPre = 4,
  kUnitPhysicsField = 5,
  kUnitRevealField = 6,
  kUnitState = 8,
  kUnitFirstEcho = 9,
};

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

  frame.maskSource = valueOr(params_.maskSource, 0.0f);
  frame.scope = valueOr(params_.scope, 1.0f);
  frame.lumaKey = valueOr(params_.lumaKey, 0.12f);

  glGetIntegerv(GL_VIEWPORT, frame.hostViewport);
  const int viewportWidth = frame.hostViewport[2], viewportHeight = frame.hostViewport[3];
  const int renderScaleOption = fx::RoundHalfAway(valueOr(params_.renderScale, 0.0f));
  frame.renderScale = fx::RenderScale(renderScaleOption, viewportWidth, viewportHeight);
  frame.internal = fx::InternalSize(viewportWidth, viewportHeight, frame.renderScale);

  // Fields: the frame time step is updated between the passes that use the previous step and
  // the physics, which uses the new one.
  frameTime_.Update(frame.hostTime);
  frame.dt = frameTime_.Dt();

  glViewport(frame.hostViewport[0], frame.hostViewport[1], viewportWidth, viewportHeight);
  OnFieldsReady();

  const OutputPath path = ChooseOutputPath(frame);
  RunMainPass(frame, path);
  if (path == OutputPath::OffScreen) Blit(frame);

  glActiveTexture(GL_TEXTURE0);
  return ffgl::kSuccess;
}

FXBase::OutputPath FXBase::ChooseOutputPath(const fx::FrameContext& frame) {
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
  units.Bind(kUnitInput, frame.frameInput);
  program.SetInt("inputTexture", kUnitInput);
  program.Set("maxUV", frame.maxU, frame.maxV);
  program.Set("fieldTexel", frame.fieldTexelX, frame.fieldTexelY);

  const ffglex::RenderTarget* target = path == OutputPath::OffScreen ? &offScreen_ : nullptr;
  if (target) program.Set("resolution", static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()));

  units.Bind(kUnitMaskField, fields_.smoothedMask.Current().GetTexture());
  program.SetInt("maskField", kUnitMaskField);
  program.Set("beatClock", beatClock_.Advance(GetBarPhase()));
  if (motionFieldOn_) {
    units.Bind(kUnitMotionField, fields_.motion.Current().GetTexture());
    program.SetInt("motionField", kUnitMotionField);
  }
  units.Bind(kUnitPhysicsField, fields_.physics.Current().GetTexture());
  program.SetInt("physField", kUnitPhysicsField);

  {
    // Off-screen, the main pass draws at the internal size into a cleared target; directly, it
    // overwrites the host's framebuffer within the host's viewport.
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
  units.Bind(kUnitInput, offScreen_.GetTexture());
  programs_.copy.SetInt("src", kUnitInput);
  Quad().Draw();
}
