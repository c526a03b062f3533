// The mask prefilter: the mask and the alpha-weighted luma of every 2 × 2 block of the frame
// input's pixels, made where a field texel spans four input pixels or more on both axes (1920 ×
// 1080 and larger), so the mask pass weighs blocks instead of pixel pairs: a quarter of its reads.
//
//   r  mask of the block's mean   g  luma of the block's mean weighted by its alpha
//
// Published with the frame input's content in pixels (values x and y), from which the mask pass
// places its taps; not published when the frame input is too small for it (the stabilised copy of
// a reduced render scale, a small input) or the target could not be made: the mask pass then
// reads the input itself.
#pragma once

#include "fields/field_pass.h"

namespace fields {

inline constexpr pass_core::FieldInfo kMaskBlocksFieldInfo{"the mask prefilter's blocks", nullptr};
inline constexpr Field kMaskBlocksField = &kMaskBlocksFieldInfo;

class MaskPrefilterPass : public FramePass {
 public:
  bool Initialise(const PassBuilder& builder) override;
  // Half the host's input texture, rounded up: room for the blocks of any frame input, the host's
  // or its stabilised copy, which is never larger.
  TargetTable* Targets() override { return &targets_; }
  // Nothing for a host input too small to need it.
  size_t TargetsNeeded(const FrameContext& frame) const override;
  bool TargetsRequired() const override { return false; }
  bool Wanted(const FrameContext& frame) const override;
  // Draws and publishes the blocks when the frame input is large enough for them.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{pass_core::kFrameInput}, {kMaskBlocksField}}; }

  // Whether a field texel spans four content pixels or more on both axes.
  static bool Applies(float contentWidth, float contentHeight, const FrameContext& frame);

  // For tests and tools that inspect the blocks.
  const gl_kit::RenderTarget& Blocks() const { return blocks_; }

  struct Uniforms {
    GLint maxUV = -1, maskMode = -1, lumaKey = -1;
  };
  static constexpr gl_kit::UniformName<Uniforms> kUniforms[] = {
      {"maxUV", &Uniforms::maxUV}, {"maskMode", &Uniforms::maskMode}, {"lumaKey", &Uniforms::lumaKey}};
  static constexpr pass_core::SamplerBinding kSamplers[] = {{"inputTexture", pass_core::kUnitSourceA}};

 private:
  static Size HalfRoundedUp(Size input) { return Size{(input.width + 1) / 2, (input.height + 1) / 2}; }

  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  Uniforms uniforms_;
  KeptUniform maxUV_, maskMode_, lumaKey_;
  // Half floats hold a block's mask and luma as closely as the field itself keeps them.
  gl_kit::RenderTarget blocks_;
  pass_core::TargetTable targets_{
      {blocks_, GL_RG16F, pass_core::SizeRule(pass_core::SizeClass::HostInput, 1.0f, 0.0f, HalfRoundedUp)}};
};

const char* MaskPrefilterFragmentShader();

}  // namespace fields
