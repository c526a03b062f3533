/*
 * Draws the effect image over the host's viewport with a plain copy program when the picture was
 * rendered below full scale. Initialise has to succeed before Run, because it supplies both the
 * quad and the program.
 */
#include "framework/blit_pass.h"

#include "framework_shader_text.h"
#include "pass_core/pass_scope.h"

namespace framework {

bool BlitPass::Initialise(const pass_core::PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(copy_, CopyFragmentShader())) return false;
  pass_core::BindSamplers(copy_, kCopySamplers);
  return true;
}

bool BlitPass::Wanted(const pass_core::FrameContext& frame) const {
  // The margin lets a scale just under 1, such as 0.9995, count as full.
  return frame.renderScale < 0.999f && !frame.demanded.Has(pass_core::kEffectImage);
}

void BlitPass::Run(pass_core::FrameContext& frame) {
  // Without its effect image the main pass drew straight into the host's framebuffer.
  const GLuint image = frame.fields[pass_core::kEffectImage];
  if (image == 0) return;
  // The quad fills whatever viewport is set, so the host's must be back before the draw.
  frame.host.RestoreViewport();
  pass_core::ProgramScope program(copy_, frame.host);
  pass_core::TextureUnits units;
  units.Bind(pass_core::kUnitSourceA, image);
  quad_->Draw("blit");
}

const char* CopyFragmentShader() { return framework::glsl::kCopyFrag; }

}  // namespace framework
