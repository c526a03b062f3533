#include "framework/pre_pass.h"

#include <algorithm>

#include "pass_core/pass_scope.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::Size;

bool PrePass::Initialise(const pass_core::PassBuilder& builder) {
  if (!settings_.preOn) return true;
  // A fixed size is for effects that keep precise values (positions, distances) in the pre-pass.
  // The budget never goes below 64 × 64 pixels.
  const bool fixed = settings_.preFixedWidth > 0;
  const pass_core::SizeRule rule =
      fixed ? pass_core::SizeRule::Fixed({settings_.preFixedWidth, settings_.preFixedHeight})
            : pass_core::SizeRule(pass_core::SizeClass::Internal, settings_.preScale,
                                  std::max(4096.0f, settings_.prePixelBudget));
  targets_ = {{pre_, fixed ? GLenum{GL_RGBA32F} : GLenum{GL_RGBA16F}, rule}};
  return CompileProgram(builder);
}

size_t PrePass::TargetsNeeded(const FrameContext&) const {
  return settings_.preOn && program_.program.IsReady() ? pass_core::kEveryTarget : 0;
}

bool PrePass::Wanted(const FrameContext&) const {
  return settings_.preOn && program_.program.IsReady() && !targets_.Base().IsEmpty();
}

void PrePass::Run(FrameContext& frame) {
  const Size size = targets_.Base();
  {
    pass_core::ProgramScope binding(program_.program, frame.host);
    pass_core::TextureUnits units;
    BindEarlyEffectPass(effect_, program_, frame, units);
    // The pre-pass computes the effect at the main pass's resolution, only with fewer samples.
    gl_kit::SetUniform(program_.fx.resolution, static_cast<float>(frame.internal.width),
                       static_cast<float>(frame.internal.height));
    gl_kit::SetUniform(program_.fx.preTexel, 1.0f / static_cast<float>(size.width),
                       1.0f / static_cast<float>(size.height));
    pass_core::TargetScope target(pre_, frame.host);
    quad_->Draw("pre");
  }
  frame.fields.Publish(kPreImage, pre_);
}

void PrePass::Release() {
  program_.Release();
  targets_.Release();
}

}  // namespace framework
