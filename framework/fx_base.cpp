// FXBase's GL life cycle: every pass compiles its programs, and gives everything back again.
#include "framework/fx_base.h"

#include "framework_shader_text.h"
#include "gl_kit/diagnostics.h"
#include "pass_core/texture_units.h"

namespace framework {

namespace {
constexpr pass_core::SamplerBinding kCopySamplers[] = {{"src", pass_core::kUnitSourceA}};
}  // namespace

ffgl_kit::FFResult FXBase::Initialise() {
  if (!passOrderProblem_.empty()) {
    gl_kit::Report("Ruvo passes out of order: " + passOrderProblem_);
    return ffgl_kit::kFailure;
  }
  const pass_core::PassBuilder builder(Quad(), publishedFields_);
  // The first pass that fails ends the initialisation; what was compiled so far is released with
  // everything else by ReleaseGL.
  for (const Stage& stage : stages_)
    if (!stage.pass->Initialise(builder)) return ffgl_kit::kFailure;
  if (!builder.Compile(copy_, framework::glsl::kCopyFrag)) return ffgl_kit::kFailure;
  pass_core::BindSamplers(copy_, kCopySamplers);
  // The kit compiled the main program with every block; it is the full variant.
  mainVariants_[fullVariant_].fx = ResolveEffectUniforms(MainProgram(), publishedFields_);
  inputCheck_.Initialise();
  return ffgl_kit::kSuccess;
}

void FXBase::ReleaseGL() {
  for (const Stage& stage : stages_) stage.pass->Release();
  copy_.Release();
  for (int variant = 0; variant < kMainVariants; ++variant)
    if (variant != fullVariant_) mainVariants_[variant].Release();
  offScreen_.Release();
  offScreenSize_ = pass_core::Size{};
  perf_.Release();
  inputCheck_.Forget();
}

}  // namespace framework
