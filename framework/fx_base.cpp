// FXBase's GL life cycle: compiling the internal programs and releasing everything again.
#include "framework/fx_base.h"

FFResult FXBase::Initialise() {
  const char* vertex = fx::FrameworkVertexShader();
  auto internal = [vertex](ffglex::ShaderProgram& program, const char* fragment) {
    return program.Compile(vertex, fragment);
  };
  // The effect's own passes are completed like the main program and use the kit's vertex stage.
  auto effect = [this](ffglex::ShaderProgram& program, const std::string& text) {
    return program.Compile(kVertexShader, CompleteFragment(text));
  };

  // A fixed order; the first program that fails ends the initialisation (what was compiled so
  // far is released with everything else by ReleaseGL).
  const bool compiled = (!memory_.stateOn || effect(programs_.state, stateText_)) &&
                        (!memory_.preOn || effect(programs_.pre, preText_)) &&
                        internal(programs_.copy, fx::CopyFragmentShader());
  return compiled ? ffgl::kSuccess : ffgl::kFailure;
}

void FXBase::ReleaseGL() {
  programs_.ReleaseAll();
  fields_.Release();
  offScreen_.Release();
  offScreenSize_ = fx::Size{};
}
