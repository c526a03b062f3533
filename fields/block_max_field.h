// A coarse field of maxima: for each block of 8 x 8 field texels, the largest value of a per-texel
// measure within a given reach of the block. A pass that only matters where the measure is large
// reads one texel of it and skips the rest of its work elsewhere.
#pragma once

#include "fields/field_blocks.h"
#include "fields/field_pass.h"
#include "gl_kit/render_target.h"
#include "pass_core/frame_context.h"

namespace fields {

class BlockMaxField {
 public:
  enum class Measure { SignalDifference = 1 };

  struct Uniforms {
    GLint measure = -1, radius = -1;
  };
  static constexpr gl_kit::UniformName<Uniforms> kUniforms[] = {{"measure", &Uniforms::measure},
                                                                {"radius", &Uniforms::radius}};
  static constexpr pass_core::SamplerBinding kSamplers[] = {{"src", pass_core::kUnitSourceA}};

  bool Initialise(const PassBuilder& builder);
  // Its two targets, for the table of the pass that runs it, which creates them with its own.
  pass_core::TargetEntry AlongXTarget() {
    return {alongX_, GL_RG32F, [](Size field) { return Size{FieldBlocks(field.width), field.height}; }};
  }
  pass_core::TargetEntry BlocksTarget() {
    return {blocks_, GL_RG32F, [](Size field) { return Size{FieldBlocks(field.width), FieldBlocks(field.height)}; }};
  }
  // Measures `source` (for SignalDifference the physics' flow table of this field) and widens by
  // `reach` texels along x and y.
  void Run(const FrameContext& frame, GLuint source, Measure measure, Size reach);
  // The program; the targets go with the table that holds them.
  void Release();

  GLuint Texture() const { return blocks_.GetTexture(); }

 private:
  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  Uniforms uniforms_;
  gl_kit::RenderTarget alongX_;  // blocks wide, field rows tall
  gl_kit::RenderTarget blocks_;  // blocks wide and tall
};

const char* BlockMaxFragmentShader();

}  // namespace fields
