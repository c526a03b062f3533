/*
 * Reduces the mask field to block maxima, then builds window maxima from those blocks and
 * publishes them. One program does both draws, told apart by its level uniform, and the second
 * samples what the first wrote, so their order is fixed.
 */
#include "fields/soft_mask_windows.h"

#include "fields_shader_text.h"

namespace fields {

namespace {

constexpr int kBlockMaxima = -1;  // the level value of the first draw

}  // namespace

bool SoftMaskWindowsPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, BlockWindowsFragmentShader())) return false;
  gl_kit::ResolveUniforms(program_, kUniforms, &uniforms_);
  pass_core::BindSamplers(program_, kSamplers);
  return true;
}

void SoftMaskWindowsPass::Run(FrameContext& frame) {
  ProgramScope binding(program_, frame.host);
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.fields[kMaskField]);
    gl_kit::SetUniformInt(uniforms_.level, kBlockMaxima);
    TargetScope target(blocks_, frame.host);
    quad_->Draw("soft mask blocks");
  }
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, blocks_.GetTexture());
    // The uniform keeps its value between draws, so without this the second draw would still run
    // as the block maxima step.
    gl_kit::SetUniformInt(uniforms_.level, 0);
    TargetScope target(windows_, frame.host);
    quad_->Draw("soft mask windows");
  }
  frame.fields.Publish(kSoftMaskWindowsField, windows_.GetTexture());
}

void SoftMaskWindowsPass::Release() {
  program_.Release();
  targets_.Release();
}

const char* BlockWindowsFragmentShader() { return fields::glsl::kBlockWindowsFrag; }

}  // namespace fields
