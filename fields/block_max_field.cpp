/*
 * Finds block maxima in two draws of one program, along x into alongX_ and then along y into
 * blocks_, so the cost grows with the sum of the two reaches and not their product. Both targets
 * must exist before Run.
 */
#include "fields/block_max_field.h"

#include "fields_shader_text.h"

namespace fields {

namespace {

// Shares the measure uniform with the Measure values, so it must differ from each of them.
constexpr int kAlongY = 2;  // the measure value of the pass along y

}  // namespace

bool BlockMaxField::Initialise(const PassBuilder& builder) {
  // Borrowed, so the builder's quad must outlive this object.
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, BlockMaxFragmentShader())) return false;
  gl_kit::ResolveUniforms(program_, kUniforms, &uniforms_);
  pass_core::BindSamplers(program_, kSamplers);
  return true;
}

void BlockMaxField::Run(const FrameContext& frame, GLuint source, Measure measure, Size reach) {
  ProgramScope binding(program_, frame.host);
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, source);
    SetUniformInt(uniforms_.measure, static_cast<int>(measure));
    SetUniformInt(uniforms_.radius, reach.width);
    TargetScope target(alongX_, frame.host);
    quad_->Draw("block max x");
  }
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, alongX_.GetTexture());
    // Set again on each run, because the first draw left its own measure in the program.
    SetUniformInt(uniforms_.measure, kAlongY);
    SetUniformInt(uniforms_.radius, reach.height);
    TargetScope target(blocks_, frame.host);
    quad_->Draw("block max y");
  }
}

void BlockMaxField::Release() { program_.Release(); }

const char* BlockMaxFragmentShader() { return fields::glsl::kBlockMaxFrag; }

}  // namespace fields
