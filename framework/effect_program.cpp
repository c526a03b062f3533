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
using gl_kit::SetUniformInt;

bool EffectProgram::Compile(const ffgl_kit::Plugin& effect, const std::string& text) {
  if (!program.Compile(ffgl_kit::Plugin::kVertexShader, effect.CompleteFragment(text),
                       gl_kit::ScreenQuad::Attributes()))
    return false;
  Resolve(effect);
  return true;
}

void EffectUniforms::PointSampler(GLint sampler, unsigned unit) const {
  const uint32_t bit = 1u << unit;
  if (sampler < 0 || (pointedUnits_ & bit)) return;
  SetUniformInt(sampler, static_cast<int>(unit));
  pointedUnits_ |= bit;
}

EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program) {
  EffectUniforms uniforms;
  gl_kit::ResolveUniforms(program, kEffectUniforms, &uniforms);
  return uniforms;
}

void EffectProgram::Resolve(const ffgl_kit::Plugin& effect) {
  kit = effect.ResolveKitUniforms(program);
  fx = ResolveEffectUniforms(program);
}

void EffectProgram::Release() { program.Release(); }

void BindAnalysisFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units) {
  // The input always: a field the framework does not make is read through a sampler left on unit 0.
  units.Bind(kUnitInput, frame.fields[Field::FrameInput]);
  uniforms.PointSampler(uniforms.inputTexture, kUnitInput);
  SetUniform(uniforms.maxUV, frame.maxU, frame.maxV);
  SetUniform(uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  // Each field only for a program that reads it (the linker drops an unread sampler) and only
  // when the framework made it this frame.
  const struct {
    GLint sampler;
    unsigned unit;
    GLuint texture;
  } fields[] = {
      {uniforms.maskField, kUnitMaskField, frame.fields[Field::Mask]},
      {uniforms.motionField, kUnitMotionField, frame.fields[Field::Motion]},
      {uniforms.physField, kUnitPhysicsField, frame.fields[Field::Physics]},
      {uniforms.inertiaField, kUnitInertiaField, frame.fields[Field::Inertia]},
      {uniforms.softMaskWindows, kUnitSoftMaskWindows, frame.fields[Field::SoftMaskWindows]},
      {uniforms.revealField, kUnitRevealField, frame.fields[Field::Reveal]},
  };
  for (const auto& field : fields) {
    if (field.sampler < 0 || field.texture == 0) continue;
    units.Bind(field.unit, field.texture);
    uniforms.PointSampler(field.sampler, field.unit);
  }
}

}  // namespace framework
