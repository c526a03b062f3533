// Soft-mask windows: where the mask field's soft mask is exactly 0 over a whole region, nothing
// that grows from the body (heat, flames) can arise there. Effects ask with softMaskMaxIn, which
// answers for any rectangle from a few reads: block maxima of the soft mask (8 x 8 field texels,
// widened by the one texel a filtered read also touches), and window maxima over 1 to 16 blocks.
#pragma once

#include "fields/field_blocks.h"
#include "fields/field_pass.h"
#include "fields/mask_field.h"
#include "gl_kit/render_target.h"

namespace fields {

// What the pass publishes; effect programs read a field through its sampler on its unit.
inline constexpr pass_core::FieldInfo kSoftMaskWindowsFieldInfo{"the soft-mask windows", "softMaskWindows"};
inline constexpr Field kSoftMaskWindowsField = &kSoftMaskWindowsFieldInfo;

class SoftMaskWindowsPass : public FramePass {
 public:
  // Window sides 1, 2, 4, 8 and 16 blocks, side by side in one target.
  static constexpr int kLevels = 5;

  struct Uniforms {
    GLint level = -1;
  };
  static constexpr gl_kit::UniformName<Uniforms> kUniforms[] = {{"level", &Uniforms::level}};
  static constexpr pass_core::SamplerBinding kSamplers[] = {{"src", pass_core::kUnitSourceA}};

  bool Initialise(const PassBuilder& builder) override;
  TargetTable* Targets() override { return &targets_; }
  // Reads the mask field; publishes the soft-mask windows.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{kMaskField}, {kSoftMaskWindowsField}}; }

 private:
  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  Uniforms uniforms_;
  gl_kit::RenderTarget blocks_;   // one texel per block
  gl_kit::RenderTarget windows_;  // the levels side by side
  pass_core::TargetTable targets_{
      {blocks_, GL_RG32F, [](Size field) { return Size{FieldBlocks(field.width), FieldBlocks(field.height)}; }},
      {windows_, GL_RG32F,
       [](Size field) { return Size{FieldBlocks(field.width) * kLevels, FieldBlocks(field.height)}; }}};
};

const char* BlockWindowsFragmentShader();

}  // namespace fields
