/*
 * Compiles pass programs on one shared vertex stage and the quad's attribute layout, and points
 * their samplers at texture units.
 */
#include "framework/pass_core/frame_pass.h"

#include "kit/scoped_bindings.h"
#include "kit/uniforms.h"
#include "pass_core_shader_text.h"

namespace fx {

bool PassBuilder::Compile(ffglex::ShaderProgram& program, const char* fragment) const {
  return program.Compile(PassVertexShader(), fragment, ffglex::ScreenQuad::Attributes());
}

void PassBuilder::SetSamplerUnits(const ffglex::ShaderProgram& program,
                                  std::initializer_list<std::pair<GLint, unsigned>> samplers) {
  // Uniform values go to the bound program, so it is bound while the units are set.
  ffglex::ScopedShaderBinding binding(program.GetGLID());
  for (const auto& [location, unit] : samplers) ffglex::SetUniformInt(location, static_cast<int>(unit));
}

const char* PassVertexShader() { return pass_core_glsl::kPassVert; }

}  // namespace fx
