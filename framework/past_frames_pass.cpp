/*
 * Copies the frame input into a ring of textures and publishes the ring on each run, whether or
 * not that run captured. Initialise sets up the target table and the copy program, and Wanted
 * holds the pass back until both are usable. TargetsCreated leaves a flag that the next Run
 * consumes; the write position and capture times carry over between frames.
 */
#include "framework/past_frames_pass.h"

#include <algorithm>

#include "framework_shader_text.h"
#include "pass_core/pass_scope.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::Size;

namespace {

// A history older than this is no longer a recent past: every slot is captured again at once.
constexpr double kHistoryResetGap = 1.5;
// The smallest capture interval an effect's Delay parameter can ask for.
constexpr double kMinimumDelay = 0.02;

}  // namespace

int PastFramesPass::Count() const { return std::min(settings_.historyCount, kMaxPastFrames); }

bool PastFramesPass::Initialise(const pass_core::PassBuilder& builder) {
  quad_ = &builder.Quad();
  delay_ = effect_.FindParam("Delay").get();
  // With no slots asked for, the program stays uncompiled: set-up succeeds, but Wanted refuses the
  // frames.
  if (Count() <= 0) return true;
  const pass_core::SizeRule rule(pass_core::SizeClass::HostBudgeted, settings_.historyScale, pass_core::kViewportBudget);
  targets_ = {{slots_[0], GL_RGBA8, rule}, {slots_[1], GL_RGBA8, rule}, {slots_[2], GL_RGBA8, rule},
              {slots_[3], GL_RGBA8, rule}};
  if (!builder.Compile(inputCopy_, InputCopyFragmentShader())) return false;
  gl_kit::ResolveUniforms(inputCopy_, kInputCopyUniforms, &inputCopyUniforms_);
  pass_core::BindSamplers(inputCopy_, kInputCopySamplers);
  return true;
}

size_t PastFramesPass::TargetsNeeded(const FrameContext&) const {
  return Count() > 0 && inputCopy_.IsReady() ? static_cast<size_t>(Count()) : 0;
}

bool PastFramesPass::TargetsCreated(const FrameContext&) {
  created_ = true;
  return true;
}

bool PastFramesPass::Wanted(const FrameContext&) const {
  return Count() > 0 && inputCopy_.IsReady() && !targets_.Base().IsEmpty();
}

void PastFramesPass::Run(FrameContext& frame) {
  const int count = Count();
  const double now = frame.hostTime;
  // A clock that ran backwards counts as a gap too, since stored capture times would lie in the
  // future.
  const bool reset = created_ || lastCapture_ < 0.0 || now < lastCapture_ || now - lastCapture_ > kHistoryResetGap;
  created_ = false;
  // A declared Delay replaces the settings' interval and is read on each run; a value of 0 gives
  // 0.02.
  const double interval =
      delay_ ? std::max(kMinimumDelay, static_cast<double>(delay_->GetValue())) : settings_.historyInterval;
  if (reset || now - lastCapture_ >= interval) {
    {
      pass_core::ProgramScope binding(inputCopy_, frame.host);
      pass_core::TextureUnits units;
      units.Bind(pass_core::kUnitSourceA, frame.fields[pass_core::kFrameInput]);
      gl_kit::SetUniform(inputCopyUniforms_.maxUV, frame.maxU, frame.maxV);
      // A reset fills every slot with this frame, so no slot shows a picture from before the gap.
      const int first = reset ? 0 : write_;
      const int last = reset ? count - 1 : write_;
      for (int slot = first; slot <= last; ++slot) {
        pass_core::TargetScope target(slots_[slot], frame.host);
        quad_->Draw("history copy");
        captureTime_[slot] = now;
      }
    }
    // The next slot to overwrite is the oldest one; after a reset all slots are equal, so it
    // restarts at 0.
    write_ = reset ? 0 : (write_ + 1) % count;
    lastCapture_ = now;
  }

  // Newest first; names beyond the count repeat the oldest slot.
  for (int i = 0; i < kMaxPastFrames; ++i) {
    // Steps back from the last written slot; adding count brings a negative remainder into range.
    // With count 3 and write_ 1, i = 0 to 3 gives slots 0, 2, 1, 1.
    const int slot = ((write_ - std::min(i, count - 1) - 1) % count + count) % count;
    const float age = static_cast<float>(std::max(0.0, now - captureTime_[slot]));
    frame.fields.Publish(kPastFrames[i], slots_[slot], {age, static_cast<float>(count), 0.0f, 0.0f});
  }
}

void PastFramesPass::Release() {
  inputCopy_.Release();
  targets_.Release();
  write_ = 0;
  // A negative time makes the next Run fill every slot.
  lastCapture_ = -1.0;
  created_ = false;
}

const char* InputCopyFragmentShader() { return framework::glsl::kInputCopyFrag; }

}  // namespace framework
