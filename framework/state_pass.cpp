/*
 * Advances a feedback image by alternating between two targets: each iteration reads
 * state_[index_], draws into the other and flips index_, which therefore names the image written
 * last. Run first settles the time step from the host clock and clears both images when they are
 * new or the clock has jumped. TargetsCreated only raises a flag that the next Run consumes.
 */
#include "framework/state_pass.h"

#include <algorithm>

#include "pass_core/pass_scope.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::Size;

namespace {

// After a longer gap (or a clock running backwards) the state starts again from black.
constexpr double kStateResetGap = 1.0;
constexpr float kStateFirstDt = 1.0f / 60.0f;
// A stopped clock gives a difference of 0 and still steps by 1/240; a gap of 0.5 s is cut to 1/15.
constexpr float kStateMinDt = 1.0f / 240.0f;
constexpr float kStateMaxDt = 1.0f / 15.0f;

}  // namespace

bool StatePass::Initialise(const pass_core::PassBuilder& builder) {
  if (!settings_.stateOn) return true;
  const pass_core::SizeRule rule(pass_core::SizeClass::HostBudgeted, settings_.stateScale, pass_core::kViewportBudget);
  targets_ = {{state_[0], GL_RGBA16F, rule}, {state_[1], GL_RGBA16F, rule}};
  return CompileProgram(builder);
}

size_t StatePass::TargetsNeeded(const FrameContext&) const {
  return settings_.stateOn && program_.program.IsReady() ? pass_core::kEveryTarget : 0;
}

bool StatePass::TargetsCreated(const FrameContext&) {
  created_ = true;
  return true;
}

bool StatePass::Wanted(const FrameContext&) const {
  return settings_.stateOn && program_.program.IsReady() && !targets_.Base().IsEmpty();
}

void StatePass::Run(FrameContext& frame) {
  const Size size = targets_.Base();
  const double now = frame.hostTime;
  if (created_ || lastTime_ < 0.0 || now < lastTime_ || now - lastTime_ > kStateResetGap) {
    // New targets hold garbage, and after a long gap the old state no longer follows the picture.
    stateDt_ = kStateFirstDt;
    // Clearing both images means index_ can keep its value, whichever one it names.
    pass_core::ClearTarget(state_[0], frame.host);
    pass_core::ClearTarget(state_[1], frame.host);
  } else {
    stateDt_ = std::clamp(static_cast<float>(now - lastTime_), kStateMinDt, kStateMaxDt);
  }
  created_ = false;
  lastTime_ = now;

  {
    const EffectUniforms& u = program_.fx;
    pass_core::ProgramScope binding(program_.program, frame.host);
    pass_core::TextureUnits units;
    BindEarlyEffectPass(effect_, program_, frame, units);
    gl_kit::SetUniform(u.resolution, static_cast<float>(frame.host.Width()), static_cast<float>(frame.host.Height()));
    gl_kit::SetUniform(u.stateTexel, 1.0f / static_cast<float>(size.width), 1.0f / static_cast<float>(size.height));
    // Each iteration gets the whole step; it is not divided by the iteration count.
    gl_kit::SetUniform(u.stateDt, stateDt_);
    // Each iteration reads what the one before wrote, when the program reads it.
    const unsigned stateUnit = u.sampled.UnitOf(kStateImage);
    // From index_ 0, three iterations write images 1, 0 and 1, and the next frame continues from
    // 1.
    for (int iteration = 0; iteration < settings_.stateIterations; ++iteration) {
      if (stateUnit != pass_core::FieldUnits::kNone) units.Bind(stateUnit, state_[index_].GetTexture());
      gl_kit::SetUniformInt(u.stateIter, iteration);
      {
        // This scope ends before the next iteration samples the image just drawn.
        pass_core::TargetScope target(state_[index_ ^ 1], frame.host);
        quad_->Draw("state");
      }
      index_ ^= 1;
    }
  }
  frame.fields.Publish(kStateImage, state_[index_], {stateDt_, 0.0f, 0.0f, 0.0f});
}

void StatePass::Release() {
  program_.Release();
  targets_.Release();
  // A negative time makes the next Run start again from black.
  lastTime_ = -1.0;
  created_ = false;
}

}  // namespace framework
