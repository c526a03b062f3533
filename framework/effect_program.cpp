#include "framework/effect_program.h"

#include <array>

#include "framework/frame_memory_fields.h"

namespace framework {

using pass_core::FieldTable;
using pass_core::FieldUnit;
using pass_core::FieldUnits;
using pass_core::FrameContext;
using pass_core::SamplerBinding;
using pass_core::TextureUnits;

using gl_kit::SetUniform;

bool EffectProgram::Compile(const ffgl_kit::Plugin& effect, const std::string& text, const FieldUnits& fields,
                            const char* vertexText) {
  if (!program.Compile(vertexText, effect.CompleteFragment(text), gl_kit::ScreenQuad::Attributes()))
    return false;
  kit = effect.ResolveKitUniforms(program);
  fx = ResolveEffectUniforms(program, fields);
  return true;
}

EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program, const FieldUnits& fields) {
  EffectUniforms uniforms;
  gl_kit::ResolveUniforms(program, kEffectUniforms, &uniforms);
  std::array<SamplerBinding, pass_core::kMaxFields> samplers{};
  size_t count = 0;
  for (const FieldUnit& entry : fields) samplers[count++] = {entry.field->sampler, entry.unit};
  const uint32_t read = pass_core::BindSamplers(program, pass_core::SamplerTable(samplers.data(), count));
  for (const FieldUnit& entry : fields)
    if (read & (1u << entry.unit)) uniforms.sampled.Add(entry.field, entry.unit);
  return uniforms;
}

void EffectProgram::Release() { program.Release(); }

namespace {

void SendTexel(GLint location, pass_core::Size size) {
  SetUniform(location, 1.0f / static_cast<float>(size.width), 1.0f / static_cast<float>(size.height));
}

// What describes the frame-memory images the program was given.
void SendFrameMemoryValues(const EffectUniforms& uniforms, const FrameContext& frame) {
  if (const FieldTable::Entry* pre = frame.fields.Find(kPreImage)) SendTexel(uniforms.preTexel, pre->size);
  if (const FieldTable::Entry* state = frame.fields.Find(kStateImage)) {
    SendTexel(uniforms.stateTexel, state->size);
    SetUniform(uniforms.stateDt, state->values[0]);
  }
  if (const FieldTable::Entry* newest = frame.fields.Find(kPastFrames[0])) {
    float ages[kMaxPastFrames] = {};
    for (int i = 0; i < kMaxPastFrames; ++i)
      if (const FieldTable::Entry* past = frame.fields.Find(kPastFrames[i])) ages[i] = past->values[0];
    SetUniform(uniforms.echoAge, ages[0], ages[1], ages[2], ages[3]);
    gl_kit::SetUniformInt(uniforms.echoCount, static_cast<int>(newest->values[1]));
  }
}

}  // namespace

void BindPublishedFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units) {
  SetUniform(uniforms.maxUV, frame.maxU, frame.maxV);
  SetUniform(uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  // Each field, the frame input too, only for a program that reads it (the linker drops an
  // unread sampler) and only when a pass made it this frame. In the order the allocator gave the
  // units, which usually rise, so the texture-unit scope ends on the highest and needs no switch
  // to begin emptying them.
  for (const FieldUnit& sampled : uniforms.sampled) {
    const GLuint texture = frame.fields[sampled.field];
    if (texture != 0) units.Bind(sampled.unit, texture);
  }
  SendFrameMemoryValues(uniforms, frame);
}

void BindEarlyEffectPass(const ffgl_kit::Plugin& effect, const EffectProgram& program, const FrameContext& frame,
                         TextureUnits& units) {
  effect.SendDefaultUniforms(program.kit);
  effect.SendParams(program.kit);
  BindPublishedFields(program.fx, frame, units);
  SetUniform(program.fx.beatClock, frame.beatClockBeforeMain);
}

}  // namespace framework
