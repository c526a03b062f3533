#include "framework/effect_program.h"

#include "pass_core/texture_units.h"

namespace framework {

using pass_core::Field;
using pass_core::FrameContext;
using pass_core::TextureUnits;
using pass_core::kFrameInput;
using pass_core::kUnitInput;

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

GLint EffectUniforms::FieldSampler(pass_core::Field field) const {
  for (size_t i = 0; i < fieldLocationCount_; ++i)
    if (fieldLocations_[i].field == field) return fieldLocations_[i].location;
  const GLint location = field->sampler ? glGetUniformLocation(program_, field->sampler) : -1;
  if (fieldLocationCount_ < fieldLocations_.size()) fieldLocations_[fieldLocationCount_++] = {field, location};
  return location;
}

EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program) {
  EffectUniforms uniforms;
  gl_kit::ResolveUniforms(program, kEffectUniforms, &uniforms);
  uniforms.program_ = program.GetGLID();
  return uniforms;
}

void EffectProgram::Resolve(const ffgl_kit::Plugin& effect) {
  kit = effect.ResolveKitUniforms(program);
  fx = ResolveEffectUniforms(program);
}

void EffectProgram::Release() { program.Release(); }

void BindAnalysisFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units) {
  // The input always: a field the framework does not make is read through a sampler left on unit 0.
  units.Bind(kUnitInput, frame.fields[kFrameInput]);
  uniforms.PointSampler(uniforms.inputTexture, kUnitInput);
  SetUniform(uniforms.maxUV, frame.maxU, frame.maxV);
  SetUniform(uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  // Each field only for a program that reads it (the linker drops an unread sampler).
  for (const pass_core::FieldTable::Entry& published : frame.fields) {
    if (published.field == kFrameInput || published.texture == 0) continue;
    const GLint sampler = uniforms.FieldSampler(published.field);
    if (sampler < 0) continue;
    units.Bind(published.field->unit, published.texture);
    uniforms.PointSampler(sampler, published.field->unit);
  }
}

}  // namespace framework
