#include "fields/mask_prefilter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fields/mask_field.h"
#include "fields/program_text.h"
#include "fields_shader_text.h"

namespace fields {

bool MaskPrefilterPass::Applies(float contentWidth, float contentHeight, const FrameContext& frame) {
  // Whole ratios such as 1920 / 480 must count, whatever the rounding of the texel's size.
  constexpr float kLeast = 4.0f - 0.001f;
  return contentWidth * frame.fieldTexelX >= kLeast && contentHeight * frame.fieldTexelY >= kLeast;
}

size_t MaskPrefilterPass::TargetsNeeded(const FrameContext& frame) const {
  return Wanted(frame) ? pass_core::kEveryTarget : 0;
}

bool MaskPrefilterPass::Wanted(const FrameContext& frame) const {
  // The stabilised copy is never larger than the host's input.
  return Applies(static_cast<float>(frame.inputWidth), static_cast<float>(frame.inputHeight), frame);
}

bool MaskPrefilterPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, MaskPrefilterFragmentShader())) return false;
  gl_kit::ResolveUniforms(program_, kUniforms, &uniforms_);
  for (KeptUniform* kept : {&maxUV_, &maskMode_, &lumaKey_}) kept->Forget();
  pass_core::BindSamplers(program_, kSamplers);
  return true;
}

void MaskPrefilterPass::Run(FrameContext& frame) {
  const pass_core::FieldTable::Entry* input = frame.fields.Find(pass_core::kFrameInput);
  if (!input || input->size.IsEmpty() || !blocks_.Exists()) return;
  const float contentWidth = static_cast<float>(input->size.width) * frame.maxU;
  const float contentHeight = static_cast<float>(input->size.height) * frame.maxV;
  if (!Applies(contentWidth, contentHeight, frame)) return;
  // The content's blocks and one more column and row, which repeat its edge: a tap the mask pass
  // clamps to the last block's centre may still give its neighbour a rounding's weight.
  const Size drawn{std::min(blocks_.GetWidth(), static_cast<int>(std::ceil(contentWidth * 0.5f)) + 1),
                   std::min(blocks_.GetHeight(), static_cast<int>(std::ceil(contentHeight * 0.5f)) + 1)};
  {
    ProgramScope binding(program_, frame.host);
    TargetScope target(blocks_.GetFramebuffer(), drawn, frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, input->texture);
    maxUV_.Send(uniforms_.maxUV, frame.maxU, frame.maxV);
    maskMode_.Send(uniforms_.maskMode, MaskMode(frame));
    lumaKey_.Send(uniforms_.lumaKey, frame.params[FrameworkParam::LumaKey]);
    quad_->Draw("mask prefilter");
  }
  frame.fields.Publish(kMaskBlocksField, blocks_, {contentWidth, contentHeight, 0.0f, 0.0f});
}

void MaskPrefilterPass::Release() {
  program_.Release();
  targets_.Release();
}

const char* MaskPrefilterFragmentShader() {
  static const std::string text = WithPieces(fields::glsl::kMaskPrefilterFrag, {fields::glsl::kMaskValueGlsl});
  return text.c_str();
}

}  // namespace fields
