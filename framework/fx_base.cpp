// FXBase's GL life cycle: compiling the internal programs and releasing everything again.
#include "framework/fx_base.h"

#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"

FFResult FXBase::Initialise() {
  const char* vertex = fx::FrameworkVertexShader();
  // A pass whose shader is not written yet has no source; it is skipped and its pass never runs.
  auto internal = [vertex](ffglex::ShaderProgram& program, const char* fragment) {
    return !fragment || program.Compile(vertex, fragment);
  };
  // The effect's own passes are completed like the main program and use the kit's vertex stage.
  auto effect = [this](ffglex::ShaderProgram& program, const std::string& text) {
    return program.Compile(kVertexShader, CompleteFragment(text));
  };

  // A fixed order; the first program that fails ends the initialisation (what was compiled so
  // far is released with everything else by ReleaseGL).
  const bool compiled = internal(programs_.mask, fx::MaskFragmentShader()) &&
                        internal(programs_.blur, fx::BlurFragmentShader()) &&
                        (!motionFieldOn_ || internal(programs_.motion, fx::MotionFragmentShader())) &&
                        (!memory_.stateOn || effect(programs_.state, stateText_)) &&
                        (!memory_.preOn || effect(programs_.pre, preText_)) &&
                        (memory_.historyCount <= 0 || internal(programs_.inputCopy, fx::InputCopyFragmentShader())) &&
                        internal(programs_.physics, fx::PhysicsFragmentShader()) &&
                        internal(programs_.stabilisation, fx::StabilisationFragmentShader()) &&
                        internal(programs_.fieldSmoothing, fx::FieldSmoothingFragmentShader()) &&
                        internal(programs_.reveal, fx::RevealFragmentShader()) &&
                        internal(programs_.copy, fx::CopyFragmentShader()) && debris_.Initialise();
  return compiled ? ffgl::kSuccess : ffgl::kFailure;
}

void FXBase::ReleaseGL() {
  programs_.ReleaseAll();
  fields_.Release();
  stabilisation_.Release();
  frameMemory_.Release();
  offScreen_.Release();
  offScreenSize_ = fx::Size{};
  debris_.Release();
}
