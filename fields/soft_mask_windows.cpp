#include "fields/soft_mask_windows.h"

#include "fields_shader_text.h"
#include "framework/pass_core/pass_scope.h"
#include "framework/pass_core/texture_units.h"

namespace fx {

bool SoftMaskWindowsPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!blocks_.Initialise(builder) || !builder.Compile(program_, BlockWindowsFragmentShader())) return false;
  ffglex::ResolveUniforms(program_, kUniforms, &uniforms_);
  PassBuilder::SetSamplerUnits(program_, {{uniforms_.blocks, kUnitSourceA}});
  return true;
}

bool SoftMaskWindowsPass::EnsureTargets(const FrameContext& frame, bool* recreated) {
  bool blocksRecreated = false;
  if (!blocks_.EnsureTargets(frame.field, &blocksRecreated)) return false;
  if (!blocksRecreated && windows_.Exists()) return true;
  *recreated = true;
  windows_.Release();
  const int blocksWide = (frame.field.width + BlockMaxField::kBlock - 1) / BlockMaxField::kBlock;
  const int blocksTall = (frame.field.height + BlockMaxField::kBlock - 1) / BlockMaxField::kBlock;
  return windows_.Create(blocksWide * kLevels, blocksTall, GL_RG32F);
}

void SoftMaskWindowsPass::Run(FrameContext& frame) {
  // A filtered read at a point touches the texel under it and its neighbours.
  blocks_.Run(frame, frame.maskField, BlockMaxField::Measure::SoftMask, Size{1, 1});
  {
    ffglex::ScopedShaderBinding binding(program_.GetGLID());
    TextureUnits units;
    units.Bind(kUnitSourceA, blocks_.Texture());
    TargetScope target(windows_, frame.host);
    quad_->Draw();
  }
  frame.softMaskWindows = windows_.GetTexture();
}

void SoftMaskWindowsPass::Release() {
  blocks_.Release();
  program_.Release();
  windows_.Release();
}

const char* BlockWindowsFragmentShader() { return fields_glsl::kBlockWindowsFrag; }

}  // namespace fx
