#include "fields/displacement_reach.h"

#include <cmath>

#include "fields_shader_text.h"
#include "framework/pass_core/pass_scope.h"
#include "framework/pass_core/texture_units.h"

namespace fx {

using ffglex::SetUniformInt;

namespace {

int Blocks(int texels) { return (texels + DisplacementReachPass::kBlock - 1) / DisplacementReachPass::kBlock; }

}  // namespace

Size DisplacementReachRadius(Size field, Size internal) {
  // The disc's radius is 0.04 of the height, and as much in x: 0.04 * height / width of the
  // picture's width. 5% covers the rounding between the picture's and the field's aspect ratios.
  const double aspect = internal.width > 0 ? static_cast<double>(internal.height) / internal.width : 1.0;
  const double x = 0.04 * 1.05 * aspect * field.width;
  const double y = 0.04 * 1.05 * field.height;
  return Size{static_cast<int>(std::ceil(std::min(x, 1e6))) + 2, static_cast<int>(std::ceil(y)) + 2};
}

bool DisplacementReachPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, DisplacementReachFragmentShader())) return false;
  ffglex::ResolveUniforms(program_, kUniforms, &uniforms_);
  return true;
}

bool DisplacementReachPass::EnsureTargets(const FrameContext& frame, bool* recreated) {
  if (frame.field == size_ && alongX_.Exists() && reach_.Exists()) return true;
  *recreated = true;
  size_ = Size{};
  alongX_.Release();
  reach_.Release();
  const int w = Blocks(frame.field.width), h = Blocks(frame.field.height);
  if (!alongX_.Create(w, frame.field.height, GL_RG32F) || !reach_.Create(w, h, GL_RG32F)) return false;
  size_ = frame.field;
  return true;
}

void DisplacementReachPass::Run(FrameContext& frame) {
  const Size radius = DisplacementReachRadius(frame.field, frame.internal);
  ffglex::ScopedShaderBinding binding(program_.GetGLID());
  SetUniformInt(uniforms_.src, kUnitSourceA);
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.physicsField);
    SetUniformInt(uniforms_.axis, 0);
    SetUniformInt(uniforms_.radius, radius.width);
    TargetScope target(alongX_, frame.host);
    quad_->Draw();
  }
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, alongX_.GetTexture());
    SetUniformInt(uniforms_.axis, 1);
    SetUniformInt(uniforms_.radius, radius.height);
    TargetScope target(reach_, frame.host);
    quad_->Draw();
  }
  frame.displacementReach = reach_.GetTexture();
}

void DisplacementReachPass::Release() {
  program_.Release();
  alongX_.Release();
  reach_.Release();
  size_ = Size{};
}

const char* DisplacementReachFragmentShader() { return fields_glsl::kDisplacementReachFrag; }

}  // namespace fx
