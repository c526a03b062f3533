/*
 * Gives the effect's main program three kinds of extra input: a ring of past input pictures, a
 * pre-pass image and a state image that develops from frame to frame. Run refreshes those the
 * settings switch on, and BindForMain then hands them over with their texel sizes, ages and time
 * step. The pre-pass image also feeds the state pass. History and state both follow the host
 * clock, and a jump in it restarts them. Initialise has to succeed first.
 */
#include "framework/frame_memory.h"

#include <algorithm>

#include "framework_shader_text.h"
#include "gl_kit/scoped_bindings.h"
#include "pass_core/pass_scope.h"
#include "pass_core/texture_units.h"

namespace framework {

using pass_core::BudgetedViewportSize;
using pass_core::ClearTarget;
using pass_core::Field;
using pass_core::FrameContext;
using pass_core::PassBuilder;
using pass_core::PreSize;
using pass_core::ProgramScope;
using pass_core::Size;
using pass_core::TargetScope;
using pass_core::TargetTable;
using pass_core::TextureUnits;
using pass_core::kUnitFirstEcho;
using pass_core::kUnitPre;
using pass_core::kUnitSourceA;
using pass_core::kUnitState;
using perf::PassSlot;
using perf::PassTimer;

namespace {

// A history older than this is no longer a recent past: every slot is captured again at once.
constexpr double kHistoryResetGap = 1.5;
// The smallest capture interval an effect's Delay parameter can ask for.
constexpr double kMinimumDelay = 0.02;
// After a longer gap (or a clock running backwards) the state starts again from black.
constexpr double kStateResetGap = 1.0;
// The step after a restart, and the limits for all others. A frame 0.002 s after the last advances
// the state by 1/240 s, and one 0.5 s after it by 1/15 s, so uneven frame times cannot make the
// simulation leap.
constexpr float kStateFirstDt = 1.0f / 60.0f;
constexpr float kStateMinDt = 1.0f / 240.0f;
constexpr float kStateMaxDt = 1.0f / 15.0f;

}  // namespace

using gl_kit::SetUniform;
using gl_kit::SetUniformInt;

bool FrameMemory::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  // A bare pointer that owns nothing: the effect's parameter has to live as long as this pass uses
  // it. Null is allowed and selects the interval from the settings.
  delay_ = effect_.FindParam("Delay").get();
  // A service that is switched on without a program text fails here, before the pointer is
  // dereferenced.
  if (settings_.stateOn && !(stateText_ && stateProgram_.Compile(effect_, *stateText_, builder.Published()))) return false;
  if (settings_.preOn && !(preText_ && preProgram_.Compile(effect_, *preText_, builder.Published()))) return false;
  // A fixed size is for effects that keep precise values (positions, distances) in the pre-pass.
  preTargets_ = {{pre_, settings_.preFixedWidth > 0 ? GLenum{GL_RGBA32F} : GLenum{GL_RGBA16F}}};
  if (settings_.historyCount > 0) {
    if (!builder.Compile(inputCopy_, InputCopyFragmentShader())) return false;
    gl_kit::ResolveUniforms(inputCopy_, kInputCopyUniforms, &inputCopyUniforms_);
    pass_core::BindSamplers(inputCopy_, kInputCopySamplers);
  }
  return true;
}

// The pre-pass has to run before the state, which samples the pre-pass image of the same frame.
void FrameMemory::Run(FrameContext& frame) {
  // Each service is timed on its own.
  PassTimer& timer = perf::ProcessPassTimer();
  timer.Mark(PassSlot::Hist);
  if (settings_.historyCount > 0) runHistory(frame);
  timer.Mark(PassSlot::Pre);
  if (settings_.preOn) runPre(frame);
  timer.Mark(PassSlot::State);
  if (settings_.stateOn) runState(frame);
}

// Captures the input into the ring when the interval has passed. historyWrite_ is the slot to
// overwrite next, so the newest picture lies one slot behind it.
void FrameMemory::runHistory(const FrameContext& frame) {
  const int count = std::min(settings_.historyCount, kMaxHistory);
  if (count <= 0 || !inputCopy_.IsReady()) return;

  const Size size = BudgetedViewportSize(frame.host.viewport[2], frame.host.viewport[3], settings_.historyScale);
  const TargetTable::Result result = historyTargets_.Ensure(size, static_cast<size_t>(count));
  if (result == TargetTable::Result::Failed) return;
  bool reset = result == TargetTable::Result::Created;
  const double now = frame.hostTime;
  // A negative lastCapture_ means nothing has been captured yet. A clock that ran backwards also
  // resets, since the stored capture times would then lie in the future.
  if (lastCapture_ < 0.0 || now < lastCapture_ || now - lastCapture_ > kHistoryResetGap) reset = true;
  const double interval =
      delay_ ? std::max(kMinimumDelay, static_cast<double>(delay_->GetValue())) : settings_.historyInterval;
  // With an interval of 0.1 s and the last capture at 2.00, a frame at 2.05 leaves the ring alone
  // and one at 2.12 captures.
  if (!reset && now - lastCapture_ < interval) return;

  {
    ProgramScope binding(inputCopy_, frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.fields[pass_core::kFrameInput]);
    SetUniform(inputCopyUniforms_.maxUV, frame.maxU, frame.maxV);
    // A reset fills every slot with this frame, so no slot shows a picture from before the gap.
    const int first = reset ? 0 : historyWrite_;
    const int last = reset ? count - 1 : historyWrite_;
    for (int slot = first; slot <= last; ++slot) {
      TargetScope target(history_[slot], frame.host);
      quad_->Draw();
      captureTime_[slot] = now;
    }
  }
  // With three slots, captures after a reset go to 0, 1, 2 and then 0 again, each replacing the
  // oldest picture.
  historyWrite_ = reset ? 0 : (historyWrite_ + 1) % count;
  lastCapture_ = now;
}

// The program must already be in use, because the uniforms go to the current one. Shared by the
// pre-pass and the state pass.
void FrameMemory::bindEffectPassInputs(const FrameContext& frame, const EffectProgram& program,
                                       TextureUnits& units) const {
  effect_.SendDefaultUniforms(program.kit);
  effect_.SendParams(program.kit);
  BindAnalysisFields(program.fx, frame, units);
  // The main pass of this frame may still count a bar boundary; the passes before it must not.
  SetUniform(program.fx.beatClock, frame.beatClockBeforeMain);
}

void FrameMemory::runPre(const FrameContext& frame) {
  const FrameMemorySettings& settings = settings_;
  const EffectProgram& program = preProgram_;
  if (!program.program.IsReady()) return;

  const Size size = PreSize(frame.host.viewport[2], frame.host.viewport[3], frame.renderScale, settings.preScale,
                            settings.prePixelBudget, Size{settings.preFixedWidth, settings.preFixedHeight});
  if (preTargets_.Ensure(size) == TargetTable::Result::Failed) return;
  const Size preSize = preTargets_.Base();

  {
    ProgramScope binding(program.program, frame.host);
    TextureUnits units;
    bindEffectPassInputs(frame, program, units);
    // The pre-pass computes the effect at the main pass's resolution, only with fewer samples.
    SetUniform(program.fx.resolution, static_cast<float>(frame.internal.width),
               static_cast<float>(frame.internal.height));
    SetUniform(program.fx.preTexel, 1.0f / static_cast<float>(preSize.width),
               1.0f / static_cast<float>(preSize.height));
    TargetScope target(pre_, frame.host);
    quad_->Draw();
  }
}

// Advances the state by one frame's time step, in one or more iterations that alternate between
// two targets. The clock is updated even when there is no target to draw into.
void FrameMemory::runState(const FrameContext& frame) {
  const FrameMemorySettings& settings = settings_;
  const EffectProgram& program = stateProgram_;

  const Size size = BudgetedViewportSize(frame.host.viewport[2], frame.host.viewport[3], settings.stateScale);
  const bool created = stateTargets_.Ensure(size) == TargetTable::Result::Created;
  const Size stateSize = stateTargets_.Base();
  const double now = frame.hostTime;
  if (created || lastStateTime_ < 0.0 || now < lastStateTime_ || now - lastStateTime_ > kStateResetGap) {
    // New targets hold garbage, and after a long gap the old state no longer follows the picture.
    stateDt_ = kStateFirstDt;
    // Both targets are cleared, so it does not matter which one stateIndex_ names as current.
    if (!stateSize.IsEmpty()) {
      ClearTarget(state_[0], frame.host);
      ClearTarget(state_[1], frame.host);
    }
  } else {
    stateDt_ = std::clamp(static_cast<float>(now - lastStateTime_), kStateMinDt, kStateMaxDt);
  }
  lastStateTime_ = now;

  if (!stateSize.IsEmpty() && program.program.IsReady()) {
    const EffectUniforms& u = program.fx;
    ProgramScope binding(program.program, frame.host);
    TextureUnits units;
    bindEffectPassInputs(frame, program, units);
    // The state gets the host's size as its resolution, where the pre-pass gets the internal size.
    SetUniform(u.resolution, static_cast<float>(frame.host.Width()), static_cast<float>(frame.host.Height()));
    SetUniform(u.stateTexel, 1.0f / static_cast<float>(stateSize.width), 1.0f / static_cast<float>(stateSize.height));
    SetUniform(u.stateDt, stateDt_);
    const Size preSize = preTargets_.Base();
    if (settings.preOn && !preSize.IsEmpty()) {
      units.Bind(kUnitPre, pre_.GetTexture());
      SetUniform(u.preTexel, 1.0f / static_cast<float>(preSize.width), 1.0f / static_cast<float>(preSize.height));
    }
    // Each iteration reads what the one before wrote.
    for (int iteration = 0; iteration < settings.stateIterations; ++iteration) {
      // stateIndex_ names the image written last. Starting at 0, three iterations read 0 and write
      // 1, read 1 and write 0, then read 0 and write 1, leaving the index at 1. The flip must
      // follow the draw, or a pass would sample the texture it is drawing into.
      units.Bind(kUnitState, state_[stateIndex_].GetTexture());
      SetUniformInt(u.stateIter, iteration);
      {
        TargetScope target(state_[stateIndex_ ^ 1], frame.host);
        quad_->Draw();
      }
      stateIndex_ ^= 1;
    }
  }
}

// Call this after Run and with the main program in use. A service that is off or has no targets is
// skipped, and its uniforms are not sent.
void FrameMemory::BindForMain(const FrameContext& frame, const EffectUniforms& main, TextureUnits& units) const {
  const FrameMemorySettings& settings = settings_;
  const Size preSize = preTargets_.Base();
  const Size stateSize = stateTargets_.Base();
  if (settings.preOn && !preSize.IsEmpty()) {
    units.Bind(kUnitPre, pre_.GetTexture());
    SetUniform(main.preTexel, 1.0f / static_cast<float>(preSize.width), 1.0f / static_cast<float>(preSize.height));
  }
  if (settings.stateOn && !stateSize.IsEmpty()) {
    units.Bind(kUnitState, state_[stateIndex_].GetTexture());
    SetUniform(main.stateTexel, 1.0f / static_cast<float>(stateSize.width),
               1.0f / static_cast<float>(stateSize.height));
    SetUniform(main.stateDt, stateDt_);
  }
  const int count = std::min(settings.historyCount, kMaxHistory);
  if (count > 0 && !historyTargets_.Base().IsEmpty()) {
    // Newest first; units beyond the count repeat the oldest slot.
    float ages[kMaxHistory];
    for (int i = 0; i < kMaxHistory; ++i) {
      // Adding count before the second modulo keeps the slot from going negative. With count 3 and
      // historyWrite_ 1, i from 0 to 3 gives slots 0, 2, 1 and 1.
      const int slot = ((historyWrite_ - std::min(i, count - 1) - 1) % count + count) % count;
      units.Bind(kUnitFirstEcho + static_cast<unsigned>(i), history_[slot].GetTexture());
      // Ages are in seconds of host time and never drop below zero.
      ages[i] = static_cast<float>(std::max(0.0, frame.hostTime - captureTime_[slot]));
    }
    SetUniform(main.echoAge, ages[0], ages[1], ages[2], ages[3]);
    SetUniformInt(main.echoCount, count);
  }
}

// The negative times make the next run refill every history slot and clear the state. stateIndex_
// can stay as it is, because that clear covers both images.
void FrameMemory::Release() {
  inputCopy_.Release();
  preProgram_.Release();
  stateProgram_.Release();
  historyTargets_.Release();
  historyWrite_ = 0;
  lastCapture_ = -1.0;
  stateTargets_.Release();
  lastStateTime_ = -1.0;
  preTargets_.Release();
}

const char* InputCopyFragmentShader() { return framework::glsl::kInputCopyFrag; }

}  // namespace framework
