#include "framework/pass_core/frame_pass.h"

#include "pass_core_shader_text.h"

namespace fx {

bool PassBuilder::Compile(ffglex::ShaderProgram& program, const char* fragment) const {
  return program.Compile(PassVertexShader(), fragment, ffglex::ScreenQuad::Attributes());
}

const char* PassVertexShader() { return pass_core_glsl::kPassVert; }

}  // namespace fx
