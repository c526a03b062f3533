#include "framework/effect_program.h"

#include <array>

#include "pass_core/texture_units.h"

namespace framework {

using pass_core::Field;
using pass_core::FieldSet;
using pass_core::FrameContext;
using pass_core::SamplerBinding;
using pass_core::TextureUnits;
using pass_core::kFrameInput;
using pass_core::kUnitInput;

using gl_kit::SetUniform;

bool EffectProgram::Compile(const ffgl_kit::Plugin& effect, const std::string& text, const FieldSet& fields) {
  if (!program.Compile(ffgl_kit::Plugin::kVertexShader, effect.CompleteFragment(text),
                       gl_kit::ScreenQuad::Attributes()))
    return false;
  Resolve(effect, fields);
  return true;
}

EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program, const FieldSet& fields) {
  EffectUniforms uniforms;
  gl_kit::ResolveUniforms(program, kEffectUniforms, &uniforms);
  // The analysis fields by the names and units they declare themselves.
  std::array<SamplerBinding, pass_core::kMaxFields> fieldSamplers{};
  size_t count = 0;
  for (Field field : fields)
    if (field != kFrameInput && field->sampler) fieldSamplers[count++] = {field->sampler, field->unit};
  uniforms.sampledUnits = pass_core::BindSamplers(program, kEffectSamplers) |
                          pass_core::BindSamplers(program, pass_core::SamplerTable(fieldSamplers.data(), count));
  return uniforms;
}

void EffectProgram::Resolve(const ffgl_kit::Plugin& effect, const FieldSet& fields) {
  kit = effect.ResolveKitUniforms(program);
  fx = ResolveEffectUniforms(program, fields);
}

void EffectProgram::Release() { program.Release(); }

void BindAnalysisFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units) {
  // The input always, whether the program reads it or not.
  units.Bind(kUnitInput, frame.fields[kFrameInput]);
  SetUniform(uniforms.maxUV, frame.maxU, frame.maxV);
  SetUniform(uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  // Each field only for a program that reads it (the linker drops an unread sampler) and only
  // when a pass made it this frame.
  for (const pass_core::FieldTable::Entry& published : frame.fields)
    if (published.field != kFrameInput && published.texture != 0 && published.field->sampler &&
        uniforms.Samples(published.field->unit))
      units.Bind(published.field->unit, published.texture);
}

}  // namespace framework
