#include "fields/displacement_reach.h"

#include <algorithm>
#include <cmath>

#include "fields_shader_text.h"
#include "framework/pass_core/pass_scope.h"
#include "framework/pass_core/texture_units.h"

namespace fx {

Size DisplacementReachRadius(Size field, Size internal) {
  // The disc's radius is 0.04 of the height, and as much in x: 0.04 * height / width of the
  // picture's width. 5% covers the rounding between the picture's and the field's aspect ratios.
  const double aspect = internal.width > 0 ? static_cast<double>(internal.height) / internal.width : 1.0;
  const double x = 0.04 * 1.05 * aspect * field.width;
  const double y = 0.04 * 1.05 * field.height;
  return Size{static_cast<int>(std::ceil(std::min(x, 1e6))) + 2, static_cast<int>(std::ceil(y)) + 2};
}

// A texel t within r of block b's texels [8 b, 8 b + 7] lies in a block from b - ceil(r / 8) to
// b + ceil(r / 8).
Size DisplacementReachBlocks(Size radius) { return Size{FieldBlocks(radius.width), FieldBlocks(radius.height)}; }

bool DisplacementReachPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, DisplacementReachFragmentShader())) return false;
  ffglex::ResolveUniforms(program_, kUniforms, &uniforms_);
  PassBuilder::SetSamplerUnits(program_, {{uniforms_.src, kUnitSourceA}});
  return true;
}

bool DisplacementReachPass::EnsureTargets(const FrameContext& frame, bool* recreated) {
  if (frame.field == field_ && blocks_.Exists() && reach_.Exists()) return true;
  *recreated = true;
  field_ = Size{};
  blocks_.Release();
  reach_.Release();
  const int wide = FieldBlocks(frame.field.width), tall = FieldBlocks(frame.field.height);
  if (!blocks_.Create(wide, tall, GL_RG32F) || !reach_.Create(wide, tall, GL_RG32F)) return false;
  field_ = frame.field;
  return true;
}

void DisplacementReachPass::Run(FrameContext& frame) {
  const Size reachBlocks = DisplacementReachBlocks(DisplacementReachRadius(frame.field, frame.internal));
  ffglex::ScopedShaderBinding binding(program_.GetGLID());
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.physicsField);
    ffglex::SetUniformInt(uniforms_.stage, 0);
    TargetScope target(blocks_, frame.host);
    quad_->Draw();
  }
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, blocks_.GetTexture());
    ffglex::SetUniformInt(uniforms_.stage, 1);
    ffglex::SetUniformInt(uniforms_.reachBlocks, reachBlocks.width, reachBlocks.height);
    TargetScope target(reach_, frame.host);
    quad_->Draw();
  }
  frame.displacementReach = reach_.GetTexture();
}

void DisplacementReachPass::Release() {
  program_.Release();
  blocks_.Release();
  reach_.Release();
  field_ = Size{};
}

const char* DisplacementReachFragmentShader() { return fields_glsl::kDisplacementReachFrag; }

}  // namespace fx
