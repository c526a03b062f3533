// The displacement reach: for each block of 8 x 8 field texels, the largest spring displacement
// the output stage's inertia low-pass can read from a pixel in that block. Where it is too small
// to show, the low-pass is known to be zero without reading the physics field nine times per pixel.
#pragma once

#include "fields/field_blocks.h"
#include "framework/pass_core/frame_pass.h"
#include "kit/render_target.h"
#include "kit/uniforms.h"

namespace fx {

class DisplacementReachPass : public FramePass {
 public:
  struct Uniforms {
    GLint src = -1, stage = -1, reachBlocks = -1;
  };
  static constexpr ffglex::UniformName<Uniforms> kUniforms[] = {
      {"src", &Uniforms::src}, {"stage", &Uniforms::stage}, {"reachBlocks", &Uniforms::reachBlocks}};

  bool Initialise(const PassBuilder& builder) override;
  bool EnsureTargets(const FrameContext& frame, bool* recreated) override;
  // Reads frame.physicsField; publishes frame.displacementReach.
  void Run(FrameContext& frame) override;
  void Release() override;

 private:
  const ffglex::ScreenQuad* quad_ = nullptr;
  ffglex::ShaderProgram program_;
  Uniforms uniforms_;
  ffglex::RenderTarget blocks_;  // each block's own largest displacement
  ffglex::RenderTarget reach_;   // widened by the reach
  Size field_;
};

// Field texels the low-pass disc reaches from its centre along x and y (its radius, 0.04 of the
// picture's height, plus the filtered read's neighbour and a margin), for a field of `field`
// texels under a picture of `internal` pixels.
Size DisplacementReachRadius(Size field, Size internal);
// The same reach in whole blocks: every block holding a texel within `radius` texels of a block.
Size DisplacementReachBlocks(Size radius);

const char* DisplacementReachFragmentShader();

}  // namespace fx
