/*
 * Turns each frame's input into the small mask field in a fixed chain of draws: mask, blur along
 * x, blur along y, then smoothing against last frame's result. The mask draw reads the prefilter's
 * blocks when they were published this frame, and the frame input otherwise. rawA_ and rawB_ are
 * rewritten on every run; only the smoothed pair carries history, so it flips once per run and
 * starts afresh when the targets are released. Run relies on the quad, programs and uniform
 * locations that Initialise sets up.
 */
#include "fields/mask_field.h"

#include <cmath>
#include <string>

#include "fields/program_text.h"
#include "fields_shader_text.h"

namespace fields {

// The prefilter calls this too, so both routes to the mask use the same mode. Below 0.5 the
// Mask_Source option is ignored.
float MaskMode(const FrameContext& frame) {
  return frame.params[FrameworkParam::Scope] < 0.5f ? 2.0f : frame.params[FrameworkParam::MaskSource];
}

float EdgeRetention(float edgeSmooth, float dtPrevious) {
  // Example for Edge_Smooth 1: a step of 1/60 s keeps 0.9, and a step of 1/30 s keeps 0.9² = 0.81,
  // the same as two short steps. A step of 0 keeps everything.
  return static_cast<float>(std::pow(0.9 * static_cast<double>(edgeSmooth), 60.0 * static_cast<double>(dtPrevious)));
}

bool MaskFieldPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(mask_, MaskFragmentShader()) || !builder.Compile(blur_, BlurFragmentShader()) ||
      !builder.Compile(smoothing_, FieldSmoothingFragmentShader()))
    return false;
  for (int i = 0; i < kBlocksPrograms; ++i) {
    BlocksProgram& blocks = blocks_[i];
    // Indices 0, 1, 2, 3 become 0, 2, 3, 4 pairs. BlocksProgramFor returns indices in this same
    // order, so the two must change together.
    if (!builder.Compile(blocks.program, MaskBlocksFragmentShader(i == 0 ? 0 : i + 1))) return false;
    gl_kit::ResolveUniforms(blocks.program, kBlocksUniforms, &blocks.uniforms);
    pass_core::BindSamplers(blocks.program, kBlocksSamplers);
    // A newly linked program starts with its uniforms at zero, so values remembered from an
    // earlier one must not count as already sent.
    blocks.contentPixels.Forget();
    blocks.fieldTexel.Forget();
  }
  gl_kit::ResolveUniforms(mask_, kMaskUniforms, &maskUniforms_);
  for (KeptUniform* kept : {&maxUV_, &fieldTexel_, &maskMode_, &lumaKey_}) kept->Forget();
  gl_kit::ResolveUniforms(blur_, kBlurUniforms, &blurUniforms_);
  gl_kit::ResolveUniforms(smoothing_, kSmoothingUniforms, &smoothingUniforms_);
  pass_core::BindSamplers(mask_, kMaskSamplers);
  pass_core::BindSamplers(blur_, kBlurSamplers);
  pass_core::BindSamplers(smoothing_, kSmoothingSamplers);
  return true;
}

void MaskFieldPass::drawMask(const FrameContext& frame) {
  ProgramScope binding(mask_, frame.host);
  TargetScope target(rawA_, frame.host);
  TextureUnits units;
  units.Bind(kUnitSourceA, frame.fields[pass_core::kFrameInput]);
  maxUV_.Send(maskUniforms_.maxUV, frame.maxU, frame.maxV);
  fieldTexel_.Send(maskUniforms_.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  maskMode_.Send(maskUniforms_.maskMode, MaskMode(frame));
  lumaKey_.Send(maskUniforms_.lumaKey, frame.params[FrameworkParam::LumaKey]);
  quad_->Draw("mask");
}

// Writes the same target as drawMask, so the blurs don't depend on which of the two ran.
void MaskFieldPass::drawMaskFromBlocks(const FrameContext& frame, const pass_core::FieldTable::Entry& blocks) {
  // The prefilter publishes the content's size in input pixels in these two values. Multiplied by
  // the field texel's size they give pixels per field texel: 1920 across 480 texels is 4.
  const float contentWidth = blocks.values[0], contentHeight = blocks.values[1];
  BlocksProgram& program =
      blocks_[BlocksProgramFor(contentWidth * frame.fieldTexelX, contentHeight * frame.fieldTexelY)];
  ProgramScope binding(program.program, frame.host);
  TargetScope target(rawA_, frame.host);
  TextureUnits units;
  units.Bind(kUnitSourceA, blocks.texture);
  program.contentPixels.Send(program.uniforms.contentPixels, contentWidth, contentHeight);
  program.fieldTexel.Send(program.uniforms.fieldTexel, frame.fieldTexelX, frame.fieldTexelY);
  quad_->Draw("mask");
}

// The prefilter has to run earlier in the frame for its blocks to be found here.
void MaskFieldPass::Run(FrameContext& frame) {
  // Mask pass: frame input (or its blocks) -> raw field A (mask in r, luma in a).
  const pass_core::FieldTable::Entry* blocks = frame.fields.Find(kMaskBlocksField);
  if (blocks && blocks->texture)
    drawMaskFromBlocks(frame, *blocks);
  else
    drawMask(frame);

  // The two blur passes: A -> B along x, B -> A along y; A then holds the finished raw field.
  const struct {
    const gl_kit::RenderTarget& source;
    const gl_kit::RenderTarget& target;
    float passIndex;
    const char* name;
  } blurs[] = {{rawA_, rawB_, 0.0f, "blur x"}, {rawB_, rawA_, 1.0f, "blur y"}};
  {
    ProgramScope binding(blur_, frame.host);
    // The order matters: the second blur reads what the first wrote, and its result replaces the
    // unblurred mask in rawA_.
    for (const auto& blur : blurs) {
      TargetScope target(blur.target, frame.host);
      TextureUnits units;
      units.Bind(kUnitSourceA, blur.source.GetTexture());
      SetUniform(blurUniforms_.passIndex, blur.passIndex);
      quad_->Draw(blur.name);
    }
  }

  // Field smoothing: raw field A and last frame's smoothed field -> the other smoothed target.
  {
    ProgramScope binding(smoothing_, frame.host);
    // Drawn into Next while Current is read, so the history is never sampled from the target being
    // written.
    TargetScope target(smoothed_.Next(), frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, rawA_.GetTexture());
    units.Bind(kUnitSourceB, smoothed_.Current().GetTexture());
    const float edgeSmooth = frame.params[FrameworkParam::EdgeSmooth];
    const bool smoothing = edgeSmooth > 0.001f;
    // What is left after the share kept from last frame: 1 - 0.9 = 0.1 for Edge_Smooth 1 at 60
    // fps. With the setting at or near zero it is 1.
    SetUniform(smoothingUniforms_.amin, smoothing ? 1.0f - EdgeRetention(edgeSmooth, frame.dtPrevious) : 1.0f);
    SetUniform(smoothingUniforms_.warm, smoothed_.IsWarm() ? 1.0f : 0.0f);
    quad_->Draw("mask smoothing");
  }
  // After the flip Current is the target just drawn and Next holds last frame's field. The two
  // textures swap roles each frame, so both are published again every time, and the older one is
  // overwritten by the next run.
  smoothed_.Flip();
  smoothed_.CoolDown();
  frame.fields.Publish(kMaskField, smoothed_.Current().GetTexture());
  frame.fields.Publish(kMaskBeforeField, smoothed_.Next().GetTexture());
}

void MaskFieldPass::Release() {
  mask_.Release();
  for (BlocksProgram& blocks : blocks_) blocks.program.Release();
  blur_.Release();
  smoothing_.Release();
  ReleaseTargets();
}

// The history goes with the targets, so the warm-up has to restart with them.
void MaskFieldPass::ReleaseTargets() {
  targets_.Release();
  smoothed_.RestartWarmup();
}

const char* MaskFragmentShader() {
  // Built on the first call and kept static, so the returned pointer stays valid after the
  // function returns.
  static const std::string text = WithPieces(fields::glsl::kMaskFrag, {fields::glsl::kMaskValueGlsl});
  return text.c_str();
}
const char* MaskBlocksFragmentShader(int pairs) {
  static const std::string texts[] = {
      fields::glsl::kMaskBlocksFrag, WithPieces(fields::glsl::kMaskBlocksFrag, {"#define PAIRS 2"}),
      WithPieces(fields::glsl::kMaskBlocksFrag, {"#define PAIRS 3"}),
      WithPieces(fields::glsl::kMaskBlocksFrag, {"#define PAIRS 4"})};
  // Pairs 2, 3, 4 pick entries 1, 2, 3; any other number gets the general text at 0.
  return texts[pairs >= 2 && pairs <= 4 ? pairs - 1 : 0].c_str();
}

// Picks the unrolled program only when both axes need the same number of pairs.
int BlocksProgramFor(float texelPixelsX, float texelPixelsY) {
  // The blocks strictly inside a tent two texels wide number at most its width in blocks
  // (texelPixels), rounded up; whole ratios must not round up for the size of a float's error.
  const auto pairs = [](float texelPixels) { return (static_cast<int>(std::ceil(texelPixels - 0.001f)) + 1) / 2; };
  // 4 pixels a texel give (4 + 1) / 2 = 2 pairs, 5.33 round up to 6 and give 3, and 8 give 4.
  // Without the 0.001, a ratio of 4.000001 would round up to 5 and ask for 3 pairs.
  const int x = pairs(texelPixelsX), y = pairs(texelPixelsY);
  // Pairs 2 to 4 map to programs 1 to 3. Ten pixels a texel need 5 pairs and fall back to 0, as do
  // unequal axes.
  return x == y && x >= 2 && x <= 4 ? x - 1 : 0;
}
const char* BlurFragmentShader() { return fields::glsl::kBlurFrag; }
const char* FieldSmoothingFragmentShader() { return fields::glsl::kFieldSmoothingFrag; }

}  // namespace fields
