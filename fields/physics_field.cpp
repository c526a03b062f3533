#include "fields/physics_field.h"

#include "fields_shader_text.h"

namespace fields {

bool PhysicsFieldPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(flowTermsProgram_, FlowTermsFragmentShader())) return false;
  if (!structure_.Initialise(builder)) return false;
  if (!builder.Compile(program_, PhysicsFragmentShader())) return false;
  gl_kit::ResolveUniforms(program_, kUniforms, &uniforms_);
  for (KeptUniform* kept : {&fieldTexel_, &warm_, &inertia_}) kept->Forget();
  pass_core::BindSamplers(flowTermsProgram_, kFlowTermsSamplers);
  pass_core::BindSamplers(program_, kSamplers);
  return true;
}

bool PhysicsFieldPass::TargetsCreated(const FrameContext& frame) {
  for (int i = 0; i < 2; ++i)
    if (!both_[i].Create({spring_.targets[i].GetTexture(), physics_.targets[i].GetTexture()})) return false;
  // Velocity and spring integrate over frames: they start from zero, never from stale memory.
  for (int i = 0; i < 2; ++i) {
    ClearTarget(physics_.targets[i], frame.host);
    ClearTarget(spring_.targets[i], frame.host);
  }
  return true;
}

void PhysicsFieldPass::Run(FrameContext& frame) {
  // The spring pair's own index is set equal to the physics index after every flip, so Current()
  // names the same frame on both.
  const int k = physics_.index;
  spring_.index = k;

  {
    ProgramScope binding(flowTermsProgram_, frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.fields[kMaskField]);
    units.Bind(kUnitSourceB, spring_.targets[k].GetTexture());
    TargetScope target(flowTerms_, frame.host);
    quad_->Draw("flow terms");
  }

  // A flow window reaches 3 texels from its centre, its differences 1 more and a filtered read 1
  // more again.
  structure_.Run(frame, flowTerms_.GetTexture(), BlockMaxField::Measure::SignalDifference, Size{5, 5});

  {
    // Reads last frame's pair, writes the other one: spring velocity and physics in one draw.
    ProgramScope binding(program_, frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.fields[kMaskField]);
    units.Bind(kUnitSourceB, physics_.targets[k].GetTexture());
    units.Bind(kUnitSourceC, spring_.targets[k].GetTexture());
    units.Bind(kUnitSourceD, flowTerms_.GetTexture());
    units.Bind(kUnitSourceE, structure_.Texture());
    fieldTexel_.Send(uniforms_.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
    SetUniform(uniforms_.dt, frame.dt);
    warm_.Send(uniforms_.warm, physics_.IsWarm() ? 1.0f : 0.0f);
    inertia_.Send(uniforms_.inertia, frame.params[FrameworkParam::Inertia]);
    TargetScope target(both_[k ^ 1].Get(), targets_.Base(), frame.host);
    quad_->Draw("physics");
  }

  physics_.Flip();
  spring_.index = physics_.index;
  physics_.CoolDown();
  frame.fields.Publish(kPhysicsField, physics_.Current().GetTexture());
}

void PhysicsFieldPass::Release() {
  program_.Release();
  flowTermsProgram_.Release();
  targets_.Release();
  structure_.Release();
  both_[0].Release();
  both_[1].Release();
}

const char* PhysicsFragmentShader() { return fields::glsl::kPhysicsFrag; }
const char* FlowTermsFragmentShader() { return fields::glsl::kFlowTermsFrag; }

}  // namespace fields
