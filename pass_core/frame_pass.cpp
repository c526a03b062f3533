#include "pass_core/frame_pass.h"

#include "pass_core_shader_text.h"

namespace pass_core {

bool PassBuilder::Compile(gl_kit::ShaderProgram& program, const char* fragment) const {
  return program.Compile(PassVertexShader(), fragment, gl_kit::ScreenQuad::Attributes());
}

bool CheckFieldOrder(const std::vector<FramePass*>& passes, FieldSet provided, std::string* problem) {
  FieldSet published = provided;
  for (size_t i = 0; i < passes.size(); ++i) {
    const FieldUse use = passes[i]->Fields();
    for (unsigned f = 0; f < kFieldCount; ++f) {
      const Field field = static_cast<Field>(f);
      if (!use.reads.Has(field) || published.Has(field)) continue;
      *problem = "pass " + std::to_string(i + 1) + " reads the " + FieldName(field) + ", which no pass before it publishes";
      for (size_t j = i + 1; j < passes.size(); ++j)
        if (passes[j]->Fields().writes.Has(field)) *problem += " (pass " + std::to_string(j + 1) + " does, after it)";
      return false;
    }
    published |= use.writes;
  }
  return true;
}

const char* PassVertexShader() { return pass_core::glsl::kPassVert; }

}  // namespace pass_core
