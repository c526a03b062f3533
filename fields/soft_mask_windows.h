// Soft-mask windows: where the mask field's soft mask is exactly 0 over a whole region, nothing
// that grows from the body (heat, flames) can arise there. Effects ask with softMaskMaxIn, which
// answers for any rectangle from a few reads: block maxima of the soft mask (8 x 8 field texels,
// widened by the one texel a filtered read also touches), and window maxima over 1 to 16 blocks.
#pragma once

#include "fields/field_blocks.h"
#include "framework/pass_core/frame_pass.h"
#include "kit/render_target.h"
#include "kit/uniforms.h"

namespace fx {

class SoftMaskWindowsPass : public FramePass {
 public:
  // Window sides 1, 2, 4, 8 and 16 blocks, side by side in one target.
  static constexpr int kLevels = 5;

  struct Uniforms {
    GLint src = -1, level = -1;
  };
  static constexpr ffglex::UniformName<Uniforms> kUniforms[] = {{"src", &Uniforms::src},
                                                                {"level", &Uniforms::level}};

  bool Initialise(const PassBuilder& builder) override;
  bool EnsureTargets(const FrameContext& frame, bool* recreated) override;
  // Reads the mask field; publishes the soft-mask windows.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{Field::Mask}, {Field::SoftMaskWindows}}; }

 private:
  const ffglex::ScreenQuad* quad_ = nullptr;
  ffglex::ShaderProgram program_;
  Uniforms uniforms_;
  ffglex::RenderTarget blocks_;   // one texel per block
  ffglex::RenderTarget windows_;  // the levels side by side
  Size field_;
};

const char* BlockWindowsFragmentShader();

}  // namespace fx
