// FXBase's GL life cycle: every pass compiles its programs, and gives everything back again.
#include "framework/fx_base.h"

#include "gl_kit/diagnostics.h"

namespace framework {

ffgl_kit::FFResult FXBase::Initialise() {
  if (!passOrderProblem_.empty()) {
    gl_kit::Report("Ruvo pass list refused: " + passOrderProblem_);
    return ffgl_kit::kFailure;
  }
  const pass_core::PassBuilder builder(Quad(), fieldUnits_);
  // The first pass that fails ends the initialisation; what was compiled so far is released with
  // everything else by ReleaseGL.
  for (const Stage& stage : stages_)
    if (!stage.pass->Initialise(builder)) return ffgl_kit::kFailure;
  inputCheck_.Initialise();
  return ffgl_kit::kSuccess;
}

void FXBase::ReleaseGL() {
  for (const Stage& stage : stages_) stage.pass->Release();
  perf_.Release();
  inputCheck_.Forget();
}

}  // namespace framework
