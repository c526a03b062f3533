// The mask field: the body separated from the background (by alpha, a luma key, or the whole
// frame), condensed into the 480-texel field with two blurs and smoothed over time.
//
//   r  body mask (coverage 0..1)     g  small blur of the mask (sigma 2 texels)
//   b  large blur (sigma about 12)   a  luma of the input weighted by its alpha
#pragma once

#include "fields/field_pass.h"
#include "fields/mask_prefilter.h"

namespace fields {

// What the pass publishes; effect programs read a field through its sampler on its unit.
inline constexpr pass_core::FieldInfo kMaskFieldInfo{"the mask field", "maskField"};
inline constexpr Field kMaskField = &kMaskFieldInfo;
inline constexpr pass_core::FieldInfo kMaskBeforeFieldInfo{"last frame's mask field", nullptr};
inline constexpr Field kMaskBeforeField = &kMaskBeforeFieldInfo;

class MaskFieldPass : public FramePass {
 public:
  bool Initialise(const PassBuilder& builder) override;
  TargetTable* Targets() override { return &targets_; }
  // Mask pass (from the mask prefilter's blocks when they were made this frame, else from the
  // frame input), horizontal and vertical blur, field smoothing; publishes the mask field and last
  // frame's mask field.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override {
    return {{pass_core::kFrameInput}, {kMaskField, kMaskBeforeField}, {kMaskBlocksField}};
  }
  // The targets alone, as a new field size would: the next frame starts a new history.
  void ReleaseTargets();

  // For tests and tools that inspect the field.
  const gl_kit::RenderTarget& RawField() const { return rawA_; }
  const PingPong& SmoothedField() const { return smoothed_; }
  PingPong& SmoothedField() { return smoothed_; }

  struct MaskUniforms {
    GLint maxUV = -1, fieldTexel = -1, maskMode = -1, lumaKey = -1;
  };
  struct BlocksUniforms {
    GLint contentPixels = -1, fieldTexel = -1;
  };
  struct BlurUniforms {
    GLint passIndex = -1;
  };
  struct SmoothingUniforms {
    GLint amin = -1, warm = -1;
  };
  static constexpr gl_kit::UniformName<MaskUniforms> kMaskUniforms[] = {
      {"maxUV", &MaskUniforms::maxUV},
      {"fieldTexel", &MaskUniforms::fieldTexel},
      {"maskMode", &MaskUniforms::maskMode},
      {"lumaKey", &MaskUniforms::lumaKey}};
  // The programs over the blocks: the first takes as many pairs of blocks a side as each texel's
  // tent holds; the others take 2, 3 and 4 pairs on both axes, their loops unrolled, for the
  // sizes where the widest tent holds that many (1920 × 1080, 2560 × 1440, 3840 × 2160).
  static constexpr int kBlocksPrograms = 4;
  static constexpr gl_kit::UniformName<BlocksUniforms> kBlocksUniforms[] = {
      {"contentPixels", &BlocksUniforms::contentPixels}, {"fieldTexel", &BlocksUniforms::fieldTexel}};
  static constexpr gl_kit::UniformName<BlurUniforms> kBlurUniforms[] = {{"passIndex", &BlurUniforms::passIndex}};
  static constexpr gl_kit::UniformName<SmoothingUniforms> kSmoothingUniforms[] = {
      {"amin", &SmoothingUniforms::amin}, {"warm", &SmoothingUniforms::warm}};
  static constexpr pass_core::SamplerBinding kMaskSamplers[] = {{"inputTexture", pass_core::kUnitSourceA}};
  static constexpr pass_core::SamplerBinding kBlocksSamplers[] = {{"blocks", pass_core::kUnitSourceA}};
  static constexpr pass_core::SamplerBinding kBlurSamplers[] = {{"src", pass_core::kUnitSourceA}};
  static constexpr pass_core::SamplerBinding kSmoothingSamplers[] = {{"curTex", pass_core::kUnitSourceA},
                                                                     {"prevTex", pass_core::kUnitSourceB}};

 private:
  // Draws the mask pass from the frame input.
  void drawMask(const FrameContext& frame);
  // Draws the mask pass from the prefilter's blocks.
  void drawMaskFromBlocks(const FrameContext& frame, const pass_core::FieldTable::Entry& blocks);

  struct BlocksProgram {
    gl_kit::ShaderProgram program;
    BlocksUniforms uniforms;
    KeptUniform contentPixels, fieldTexel;
  };

  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram mask_, blur_, smoothing_;
  MaskUniforms maskUniforms_;
  KeptUniform maxUV_, fieldTexel_, maskMode_, lumaKey_;  // of the mask program
  BlocksProgram blocks_[kBlocksPrograms];
  BlurUniforms blurUniforms_;
  SmoothingUniforms smoothingUniforms_;

  gl_kit::RenderTarget rawA_;  // the mask pass writes it; the vertical blur writes the raw field back
  gl_kit::RenderTarget rawB_;  // horizontal blur scratch
  PingPong smoothed_;          // what everybody reads as the mask field
  pass_core::TargetTable targets_{{rawA_, GL_RGBA16F}, {rawB_, GL_RGBA16F}, {smoothed_, GL_RGBA16F}};
};

// The `maskMode` the mask pass gets: 2 (whole frame) when Scope is "Full Frame", else the
// Mask_Source option (0 alpha, 1 luma key).
float MaskMode(const FrameContext& frame);

// The share of last frame's value an Edge_Smooth temporal filter keeps per frame, for the
// previous frame's time step: (0.9 × edgeSmooth)^(60 × dtPrevious), so the smoothing looks the
// same at any frame rate (0.9 at 60 fps for Edge_Smooth 1).
float EdgeRetention(float edgeSmooth, float dtPrevious);

const char* MaskFragmentShader();
// The program over the blocks for `pairs` taps a side (2 to 4), or as many as each texel needs
// (0).
const char* MaskBlocksFragmentShader(int pairs);

// The index of the program over the blocks for a field texel of `texelPixelsX` × `texelPixelsY`
// content pixels: an unrolled one where one fits, else 0, the one that fits every size.
int BlocksProgramFor(float texelPixelsX, float texelPixelsY);
const char* BlurFragmentShader();
const char* FieldSmoothingFragmentShader();

}  // namespace fields
