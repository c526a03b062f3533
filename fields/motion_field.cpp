/*
 * Draws a new motion texture from the frame input and the previous result, then publishes it. The
 * two textures of a pair take turns, so a draw reads one while writing the other. Both are cleared
 * on creation because the first draw already binds one as its history.
 */
#include "fields/motion_field.h"

#include <algorithm>
#include <cmath>

#include "fields_shader_text.h"

namespace fields {

float MotionDecay(float motionDecay, float dtPrevious) {
  const double d = std::clamp(static_cast<double>(motionDecay), 0.0, 0.999);
  // The exponent is the time step in sixtieths of a second: 0.9 over 1/30 s gives 0.9^2 = 0.81,
  // the same fade as two steps at 60 fps.
  return static_cast<float>(std::pow(d, 60.0 * static_cast<double>(dtPrevious)));
}

bool MotionFieldPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, MotionFragmentShader())) return false;
  gl_kit::ResolveUniforms(program_, kUniforms, &uniforms_);
  pass_core::BindSamplers(program_, kSamplers);
  return true;
}

bool MotionFieldPass::TargetsCreated(const FrameContext& frame) {
  // The history integrates over frames: it starts from zero, never from stale memory.
  ClearTarget(motion_.targets[0], frame.host);
  ClearTarget(motion_.targets[1], frame.host);
  return true;
}

void MotionFieldPass::Run(FrameContext& frame) {
  {
    ProgramScope binding(program_, frame.host);
    TargetScope target(motion_.Next(), frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.fields[pass_core::kFrameInput]);
    units.Bind(kUnitSourceB, motion_.Current().GetTexture());
    SetUniform(uniforms_.maxUV, frame.maxU, frame.maxV);
    SetUniform(uniforms_.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
    SetUniform(uniforms_.sens, frame.params[FrameworkParam::MotionSens]);
    SetUniform(uniforms_.decay, MotionDecay(frame.params[FrameworkParam::MotionDecay], frame.dtPrevious));
    SetUniform(uniforms_.warm, motion_.IsWarm() ? 1.0f : 0.0f);
    quad_->Draw("motion");
  }
  // Current() names the texture just drawn only after this flip, so the publish below has to
  // follow it.
  motion_.Flip();
  motion_.CoolDown();
  frame.fields.Publish(kMotionField, motion_.Current().GetTexture());
}

void MotionFieldPass::Release() {
  program_.Release();
  targets_.Release();
}

const char* MotionFragmentShader() { return fields::glsl::kMotionFrag; }

}  // namespace fields
