// FXBase's GL life cycle: every pass compiles its programs, and gives everything back again.
#include "framework/fx_base.h"

#include "framework/pass_core/texture_units.h"
#include "kit/diagnostics.h"
#include "framework_shader_text.h"

FFResult FXBase::Initialise() {
  if (!passOrderProblem_.empty()) {
    ffglex::Report("Ruvo passes out of order: " + passOrderProblem_);
    return ffgl::kFailure;
  }
  const fx::PassBuilder builder(Quad());
  // The first pass that fails ends the initialisation; what was compiled so far is released with
  // everything else by ReleaseGL.
  for (fx::FramePass* pass : allPasses_)
    if (!pass->Initialise(builder)) return ffgl::kFailure;
  if (!builder.Compile(copy_, framework_glsl::kCopyFrag)) return ffgl::kFailure;
  fx::PassBuilder::SetSamplerUnits(copy_, {{copy_.Location("src"), fx::kUnitSourceA}});
  // The kit compiled the main program with every block; it is the full variant.
  mainVariants_[fullVariant_].fx = fx::ResolveEffectUniforms(MainProgram());
  if (!debris_.Initialise()) return ffgl::kFailure;
  inputCheck_.Initialise();
  return ffgl::kSuccess;
}

void FXBase::ReleaseGL() {
  for (fx::FramePass* pass : allPasses_) pass->Release();
  copy_.Release();
  for (int variant = 0; variant < kMainVariants; ++variant)
    if (variant != fullVariant_) mainVariants_[variant].Release();
  offScreen_.Release();
  offScreenSize_ = fx::Size{};
  perf_.Release();
  debris_.Release();
  inputCheck_.Forget();
}
