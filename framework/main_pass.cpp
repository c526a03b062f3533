#include "framework/main_pass.h"

#include <optional>

#include "pass_core/pass_scope.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::FrameworkParam;

void MainPass::SetVariants(const std::string (&texts)[kVariants], bool make3D, bool motionReveal) {
  make3D_ = make3D;
  motionReveal_ = motionReveal;
  fullVariant_ = (make3D ? 1 : 0) | (motionReveal ? 2 : 0);
  for (int variant = 0; variant < kVariants; ++variant) texts_[variant] = texts[variant];
}

bool MainPass::Initialise(const pass_core::PassBuilder& builder) {
  quad_ = &builder.Quad();
  fieldUnits_ = builder.EffectFields();
  return variants_[fullVariant_].Compile(effect_, texts_[fullVariant_], fieldUnits_);
}

const EffectProgram* MainPass::ChooseProgram(const FrameContext& frame) {
  // The same tests the output stage makes on the same float values, so a dropped block is one
  // that would not have run.
  const bool studio3D = make3D_ && frame.params[FrameworkParam::Studio3D] > 0.001f;
  const bool reveal = motionReveal_ && frame.params[FrameworkParam::MotionMode] > 0.5f &&
                      frame.params[FrameworkParam::Motion] > 0.001f;
  const int variant = (studio3D ? 1 : 0) | (reveal ? 2 : 0);
  EffectProgram& program = variants_[variant];
  if (!program.program.IsReady() && !program.Compile(effect_, texts_[variant], fieldUnits_)) return nullptr;
  return &program;
}

void MainPass::Run(FrameContext& frame) {
  const EffectProgram* main = ChooseProgram(frame);
  if (!main) {
    frame.refusal = "a main program variant did not compile";
    return;
  }
  const bool offScreen = frame.demanded.Has(pass_core::kEffectImage) && !targets_.Base().IsEmpty();
  const EffectUniforms& uniforms = main->fx;
  {
    pass_core::ProgramScope binding(main->program, frame.host);
    // The clock, the viewport and the parameters; a program keeps a parameter the user did not move.
    effect_.SendDefaultUniforms(main->kit);
    effect_.SendParams(main->kit);
    pass_core::TextureUnits units;
    BindPublishedFields(uniforms, frame, units);
    if (offScreen)
      gl_kit::SetUniform(uniforms.resolution, static_cast<float>(effectImage_.GetWidth()),
                         static_cast<float>(effectImage_.GetHeight()));
    gl_kit::SetUniform(uniforms.beatClock, beatClock_.Advance(frame.barPhase));
    // Off-screen, the main pass draws at the internal size into a cleared image; directly, it
    // overwrites the host's framebuffer within the host's viewport.
    std::optional<pass_core::TargetScope> target;
    if (offScreen) {
      target.emplace(effectImage_, frame.host);
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    quad_->Draw("main");
  }
  if (offScreen) frame.fields.Publish(pass_core::kEffectImage, effectImage_);
}

void MainPass::Release() {
  for (EffectProgram& variant : variants_) variant.Release();
  targets_.Release();
}

}  // namespace framework
