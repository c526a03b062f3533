#include "framework/effect_program.h"

#include "framework/pass_core/texture_units.h"

namespace fx {

using ffglex::SetUniform;
using ffglex::SetUniformInt;

bool EffectProgram::Compile(const ffglqs::Plugin& effect, const std::string& text) {
  if (!program.Compile(ffglqs::Plugin::kVertexShader, effect.CompleteFragment(text),
                       ffglex::ScreenQuad::Attributes()))
    return false;
  Resolve(effect);
  return true;
}

void EffectProgram::Resolve(const ffglqs::Plugin& effect) {
  kit = effect.ResolveKitUniforms(program);
  ffglex::ResolveUniforms(program, kEffectUniforms, &fx);
}

void EffectProgram::Release() { program.Release(); }

void BindAnalysisFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units) {
  units.Bind(kUnitInput, frame.frameInput);
  SetUniformInt(uniforms.inputTexture, kUnitInput);
  SetUniform(uniforms.maxUV, frame.maxU, frame.maxV);
  SetUniform(uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  units.Bind(kUnitMaskField, frame.maskField);
  SetUniformInt(uniforms.maskField, kUnitMaskField);
  if (frame.motionField) {
    units.Bind(kUnitMotionField, frame.motionField);
    SetUniformInt(uniforms.motionField, kUnitMotionField);
  }
  units.Bind(kUnitPhysicsField, frame.physicsField);
  SetUniformInt(uniforms.physField, kUnitPhysicsField);
  if (frame.displacementReach) {
    units.Bind(kUnitDisplacementReach, frame.displacementReach);
    SetUniformInt(uniforms.displacementReach, kUnitDisplacementReach);
  }
  if (frame.softMaskWindows) {
    units.Bind(kUnitSoftMaskWindows, frame.softMaskWindows);
    SetUniformInt(uniforms.softMaskWindows, kUnitSoftMaskWindows);
  }
  if (frame.revealField) {
    units.Bind(kUnitRevealField, frame.revealField);
    SetUniformInt(uniforms.revealField, kUnitRevealField);
  }
}

}  // namespace fx
