#include "framework/effect_program.h"

#include "pass_core/texture_units.h"

namespace framework {

using pass_core::Field;
using pass_core::FrameContext;
using pass_core::TextureUnits;
using pass_core::kUnitInertiaField;
using pass_core::kUnitInput;
using pass_core::kUnitMaskField;
using pass_core::kUnitMotionField;
using pass_core::kUnitPhysicsField;
using pass_core::kUnitRevealField;
using pass_core::kUnitSoftMaskWindows;

using gl_kit::SetUniform;

bool EffectProgram::Compile(const ffgl_kit::Plugin& effect, const std::string& text) {
  if (!program.Compile(ffgl_kit::Plugin::kVertexShader, effect.CompleteFragment(text),
                       gl_kit::ScreenQuad::Attributes()))
    return false;
  Resolve(effect);
  return true;
}

EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program) {
  EffectUniforms uniforms;
  gl_kit::ResolveUniforms(program, kEffectUniforms, &uniforms);
  uniforms.sampledUnits = pass_core::BindSamplers(program, kEffectSamplers);
  return uniforms;
}

void EffectProgram::Resolve(const ffgl_kit::Plugin& effect) {
  kit = effect.ResolveKitUniforms(program);
  fx = ResolveEffectUniforms(program);
}

void EffectProgram::Release() { program.Release(); }

void BindAnalysisFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units) {
  // The input always, whether the program reads it or not.
  units.Bind(kUnitInput, frame.fields[Field::FrameInput]);
  SetUniform(uniforms.maxUV, frame.maxU, frame.maxV);
  SetUniform(uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  // Each field only for a program that reads it (the linker drops an unread sampler) and only
  // when the framework made it this frame.
  const struct {
    unsigned unit;
    GLuint texture;
  } fields[] = {
      {kUnitMaskField, frame.fields[Field::Mask]},
      {kUnitMotionField, frame.fields[Field::Motion]},
      {kUnitPhysicsField, frame.fields[Field::Physics]},
      {kUnitInertiaField, frame.fields[Field::Inertia]},
      {kUnitSoftMaskWindows, frame.fields[Field::SoftMaskWindows]},
      {kUnitRevealField, frame.fields[Field::Reveal]},
  };
  for (const auto& field : fields)
    if (uniforms.Samples(field.unit) && field.texture != 0) units.Bind(field.unit, field.texture);
}

}  // namespace framework
