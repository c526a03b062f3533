/*
 * Writes each sampler's texture unit into a program while that program is bound for the call.
 */
#include "pass_core/sampler_table.h"

#include "gl_kit/scoped_bindings.h"
#include "gl_kit/uniforms.h"

namespace pass_core {

uint32_t BindSamplers(const gl_kit::ShaderProgram& program, SamplerTable table) {
  gl_kit::ScopedShaderBinding binding(program.GetGLID());
  uint32_t read = 0;
  for (const SamplerBinding& sampler : table) {
    const GLint location = program.Location(sampler.name);
    if (location < 0) continue;
    gl_kit::SetUniformInt(location, static_cast<int>(sampler.unit));
    // Units 0 and 3 give 1 | 8 = 9; the shift needs units below 32.
    read |= 1u << sampler.unit;
  }
  return read;
}

}  // namespace pass_core
