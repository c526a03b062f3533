/*
 * Releases the framework's programs together and hands out two of its embedded shader texts.
 */
#include "framework/internal_programs.h"

#include "framework_shader_text.h"

namespace fx {

void InternalPrograms::ReleaseAll() {
  // A program added to the struct must join this list too, or ReleaseAll skips it.
  for (ffglex::ShaderProgram* program : {&mask, &blur, &motion, &state, &pre, &inputCopy, &physics,
                                         &debrisSimulation, &debrisRendering, &atlas, &stabilisation,
                                         &fieldSmoothing, &reveal, &copy})
    program->Release();
}

const char* FrameworkVertexShader() { return framework_glsl::kFrameworkVert; }
const char* CopyFragmentShader() { return framework_glsl::kCopyFrag; }

}  // namespace fx
