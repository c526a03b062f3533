#include "fields/body_inertia.h"

#include "fields_shader_text.h"

namespace fields {

bool BodyInertiaPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(gatherProgram_, InertiaGatherFragmentShader()) ||
      !builder.Compile(blurProgram_, InertiaBlurFragmentShader()) ||
      !builder.Compile(springProgram_, InertiaSpringFragmentShader()))
    return false;
  gl_kit::ResolveUniforms(springProgram_, kSpringUniforms, &springUniforms_);
  pass_core::BindSamplers(gatherProgram_, kGatherSamplers);
  pass_core::BindSamplers(blurProgram_, kBlurSamplers);
  pass_core::BindSamplers(springProgram_, kSpringSamplers);
  return true;
}

bool BodyInertiaPass::TargetsCreated(const FrameContext& frame) {
  bool created = sums_.Create({structure_.GetTexture(), change_.GetTexture()}) &&
                 rowSums_.Create({rowStructure_.GetTexture(), rowChange_.GetTexture()});
  for (int i = 0; i < 2 && created; ++i)
    created = both_[i].Create({spring_.targets[i].GetTexture(), motion_.targets[i].GetTexture()});
  if (!created) return false;
  // The spring integrates over frames: it starts at rest, never from stale memory; and the flow
  // waits until the mask field has a last frame to compare with.
  for (int i = 0; i < 2; ++i) {
    ClearTarget(spring_.targets[i], frame.host);
    ClearTarget(motion_.targets[i], frame.host);
  }
  cells_ = Cells(frame.field);
  return true;
}

void BodyInertiaPass::Run(FrameContext& frame) {
  // The three draws share one set of texture units: each rebinds the units it reads, and all
  // are emptied once at the end. None of them reads what it draws into.
  TextureUnits units;
  {
    ProgramScope program(gatherProgram_, frame.host);
    units.Bind(kUnitSourceA, frame.fields[kMaskField]);
    units.Bind(kUnitSourceB, frame.fields[kMaskBeforeField]);
    TargetScope target(sums_.Get(), cells_, frame.host);
    quad_->Draw("inertia gather");
  }
  {
    ProgramScope program(blurProgram_, frame.host);
    units.Bind(kUnitSourceB, change_.GetTexture());
    units.Bind(kUnitSourceA, structure_.GetTexture());
    TargetScope target(rowSums_.Get(), cells_, frame.host);
    quad_->Draw("inertia blur");
  }

  // Reads last frame's spring and motion, writes the other pair.
  const int k = spring_.index;
  ProgramScope program(springProgram_, frame.host);
  units.Bind(kUnitSourceA, rowStructure_.GetTexture());
  units.Bind(kUnitSourceB, rowChange_.GetTexture());
  units.Bind(kUnitSourceC, spring_.targets[k].GetTexture());
  units.Bind(kUnitSourceD, motion_.targets[k].GetTexture());
  if (fieldTexelSent_ != targets_.Base()) {
    SetUniform(springUniforms_.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
    fieldTexelSent_ = targets_.Base();
  }
  if (warmSent_ != spring_.IsWarm()) {
    SetUniform(springUniforms_.warm, spring_.IsWarm() ? 1.0f : 0.0f);
    warmSent_ = spring_.IsWarm();
  }
  SetUniform(springUniforms_.dt, frame.dt);
  {
    TargetScope target(both_[k ^ 1].Get(), cells_, frame.host);
    quad_->Draw("inertia spring");
  }
  spring_.Flip();
  spring_.CoolDown();
  motion_.index = spring_.index;
  frame.fields.Publish(kInertiaField, spring_.Current().GetTexture());
}

void BodyInertiaPass::Release() {
  gatherProgram_.Release();
  blurProgram_.Release();
  springProgram_.Release();
  targets_.Release();
  sums_.Release();
  rowSums_.Release();
  both_[0].Release();
  both_[1].Release();
  cells_ = fieldTexelSent_ = Size{};
  warmSent_.reset();
}

const char* InertiaGatherFragmentShader() { return fields::glsl::kInertiaGatherFrag; }
const char* InertiaBlurFragmentShader() { return fields::glsl::kInertiaBlurFrag; }
const char* InertiaSpringFragmentShader() { return fields::glsl::kInertiaSpringFrag; }

}  // namespace fields
