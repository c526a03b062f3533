/*
 * Keeps GPU pictures alive between passes and frames for effects that ask for them: a ring of past
 * input frames, a reduced-size pre-pass and a pair of state targets that feed back into each
 * other. Each Run method checks its setting, brings its targets to the size wanted now, draws, and
 * puts the host viewport back. A stored size of 0 × 0 marks a service without usable targets, and
 * the later steps test that size before they bind anything. RunState can read the pre-pass, so
 * RunPre has to come first in a frame, and BindForMain comes after all three.
 */
#include "fields/frame_memory.h"

#include <algorithm>

#include "kit/scoped_bindings.h"
#include "physics_memory_shader_text.h"

namespace fx {

namespace {

// A history older than this is no longer a recent past: every slot is captured again at once.
constexpr double kHistoryResetGap = 1.5;
// The smallest capture interval an effect's Delay parameter can ask for.
constexpr double kMinimumDelay = 0.02;
// After a longer gap (or a clock running backwards) the state starts again from black.
constexpr double kStateResetGap = 1.0;
// With no earlier time to measure from, the first step after a reset counts as one frame at 60
// fps.
constexpr float kStateFirstDt = 1.0f / 60.0f;
constexpr float kStateMinDt = 1.0f / 240.0f;
// Limits how far one step can advance the state: a stall of 0.5 s still counts as about 0.067 s.
constexpr float kStateMaxDt = 1.0f / 15.0f;

// Indexed by age, newest first, not by ring slot. A larger kMaxHistory would leave null names at
// the end.
const char* const kEchoNames[FrameMemory::kMaxHistory] = {"echoTex0", "echoTex1", "echoTex2", "echoTex3"};

void restoreHostViewport(const FrameContext& frame) {
  glViewport(frame.hostViewport[0], frame.hostViewport[1], frame.hostViewport[2], frame.hostViewport[3]);
}

}  // namespace

// Returns true only when the slots were just created, which RunHistory treats as a reset. False
// means either that nothing changed or that creation failed; the caller tells these apart by
// historySize_.
bool FrameMemory::ensureHistory(const FrameContext& frame, const FrameMemorySettings& settings) {
  const Size size = BudgetedViewportSize(frame.hostViewport[2], frame.hostViewport[3], settings.historyScale);
  if (size == historySize_ && history_[0].Exists()) return false;
  for (ffglex::RenderTarget& slot : history_) slot.Release();
  // Cleared before creation, so a failure below leaves 0 × 0 and the size test above fails again
  // on the next call, which retries.
  historySize_ = Size{};
  const int count = std::min(settings.historyCount, kMaxHistory);
  for (int i = 0; i < count; ++i) {
    if (!history_[i].Create(size.width, size.height, GL_RGBA8)) {
      // One failed slot gives up the whole ring, so the size is never set for a partly filled one.
      for (ffglex::RenderTarget& slot : history_) slot.Release();
      return false;
    }
  }
  historySize_ = size;
  return true;
}

// Captures the frame input at intervals rather than every frame. The early returns come before any
// drawing, so they have no viewport to restore.
void FrameMemory::RunHistory(const FrameContext& frame, const PassServices& services,
                             const FrameMemorySettings& settings, const ffglqs::Param* delay) {
  const ffglex::ShaderProgram& program = services.programs.inputCopy;
  const int count = std::min(settings.historyCount, kMaxHistory);
  if (count <= 0 || !program.IsReady()) return;

  bool reset = ensureHistory(frame, settings);
  if (historySize_.IsEmpty()) return;
  const double now = frame.hostTime;
  // A negative lastCapture_ means nothing was captured yet; a time before the last capture means
  // the host clock jumped back.
  if (lastCapture_ < 0.0 || now < lastCapture_ || now - lastCapture_ > kHistoryResetGap) reset = true;
  // The effect's Delay parameter, when there is one, replaces the interval from the settings.
  const double interval =
      delay ? std::max(kMinimumDelay, static_cast<double>(delay->GetValue())) : settings.historyInterval;
  if (!reset && now - lastCapture_ < interval) return;

  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TextureUnits units;
    units.Bind(kUnitInput, frame.frameInput);
    program.SetInt("inputTexture", kUnitInput);
    program.Set("maxUV", frame.maxU, frame.maxV);
    // A reset fills every slot with this frame, so no slot shows a picture from before the gap.
    const int first = reset ? 0 : historyWrite_;
    // In the normal case first and last are the same slot, so the loop draws once.
    const int last = reset ? count - 1 : historyWrite_;
    for (int slot = first; slot <= last; ++slot) {
      TargetScope target(history_[slot]);
      services.quad.Draw();
      captureTime_[slot] = now;
    }
  }
  // After a reset all slots hold the same picture, so writing can restart at 0. Otherwise the
  // index wraps: with a count of 3 it runs 0, 1, 2, 0.
  historyWrite_ = reset ? 0 : (historyWrite_ + 1) % count;
  lastCapture_ = now;
  restoreHostViewport(frame);
}

// Both callers put `program` in use first, because the uniforms go to the current program. They
// also own `units`, so they can add textures of their own before drawing.
void FrameMemory::bindEffectPassInputs(const FrameContext& frame, const PassServices& services,
                                       const ffglex::ShaderProgram& program, const ffglqs::Plugin& effect,
                                       TextureUnits& units) const {
  effect.SendDefaultUniforms(program);
  effect.SendParams(program);
  units.Bind(kUnitInput, frame.frameInput);
  program.SetInt("inputTexture", kUnitInput);
  program.Set("maxUV", frame.maxU, frame.maxV);
  units.Bind(kUnitMaskField, services.fields.smoothedMask.Current().GetTexture());
  program.SetInt("maskField", kUnitMaskField);
  program.Set("fieldTexel", frame.fieldTexelX, frame.fieldTexelY);
  // The main pass of this frame may still count a bar boundary; the passes before it must not.
  program.Set("beatClock", frame.beatClockBeforeMain);
  // The motion field may not exist; its sampler is then left unset.
  if (services.fields.motion.Current().Exists()) {
    units.Bind(kUnitMotionField, services.fields.motion.Current().GetTexture());
    program.SetInt("motionField", kUnitMotionField);
  }
  units.Bind(kUnitPhysicsField, services.fields.physics.Current().GetTexture());
  program.SetInt("physField", kUnitPhysicsField);
}

// Redraws the pre-pass every frame it is on; nothing in it carries over from the frame before.
void FrameMemory::RunPre(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
                         const ffglqs::Plugin& effect) {
  const ffglex::ShaderProgram& program = services.programs.pre;
  if (!settings.preOn || !program.IsReady()) return;

  const bool fixed = settings.preFixedWidth > 0;
  const Size size = PreSize(frame.hostViewport[2], frame.hostViewport[3], frame.renderScale, settings.preScale,
                            settings.prePixelBudget, Size{settings.preFixedWidth, settings.preFixedHeight});
  // A failed creation stores 0 × 0, which differs from the size wanted, so the next frame tries
  // again.
  if (size != preSize_ || !pre_.Exists()) {
    pre_.Release();
    // A fixed size is for effects that keep precise values (positions, distances) in the pre-pass.
    preSize_ = pre_.Create(size.width, size.height, fixed ? GL_RGBA32F : GL_RGBA16F) ? size : Size{};
  }
  if (preSize_.IsEmpty()) return;

  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TextureUnits units;
    bindEffectPassInputs(frame, services, program, effect, units);
    // The pre-pass computes the effect at the main pass's resolution, only with fewer samples.
    program.Set("resolution", static_cast<float>(frame.internal.width), static_cast<float>(frame.internal.height));
    // This is the texel of the smaller target, while `resolution` above is that of the main pass;
    // the two don't describe the same grid.
    program.Set("preTexel", 1.0f / static_cast<float>(preSize_.width), 1.0f / static_cast<float>(preSize_.height));
    TargetScope target(pre_);
    services.quad.Draw();
  }
  restoreHostViewport(frame);
}

// As with the history, true means newly created targets, whose contents RunState must clear before
// reading. The pair exists as a whole or not at all, since each iteration needs one target to read
// and one to write.
bool FrameMemory::ensureState(const FrameContext& frame, const FrameMemorySettings& settings) {
  const Size size = BudgetedViewportSize(frame.hostViewport[2], frame.hostViewport[3], settings.stateScale);
  if (size == stateSize_ && state_[0].Exists()) return false;
  state_[0].Release();
  state_[1].Release();
  stateSize_ = Size{};
  if (!state_[0].Create(size.width, size.height, GL_RGBA16F) ||
      !state_[1].Create(size.width, size.height, GL_RGBA16F)) {
    state_[0].Release();
    state_[1].Release();
    return false;
  }
  stateSize_ = size;
  return true;
}

// Advances the feedback state by one frame in `stateIterations` draws. The clock is handled before
// the program is checked, so stateDt_ stays current even when nothing is drawn.
void FrameMemory::RunState(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
                           const ffglqs::Plugin& effect) {
  const ffglex::ShaderProgram& program = services.programs.state;
  if (!settings.stateOn) return;

  const bool created = ensureState(frame, settings);
  const double now = frame.hostTime;
  if (created || lastStateTime_ < 0.0 || now < lastStateTime_ || now - lastStateTime_ > kStateResetGap) {
    // New targets hold garbage, and after a long gap the old state no longer follows the picture.
    stateDt_ = kStateFirstDt;
    if (!stateSize_.IsEmpty()) {
      ClearTarget(state_[0]);
      ClearTarget(state_[1]);
    }
  } else {
    // The subtraction is done in double and only the small difference becomes a float; a large
    // host time held in a float would lose the frame step.
    stateDt_ = std::clamp(static_cast<float>(now - lastStateTime_), kStateMinDt, kStateMaxDt);
  }
  // Stored on every call that gets this far, so the next step measures one call's gap and not the
  // time since the last draw.
  lastStateTime_ = now;

  if (!stateSize_.IsEmpty() && program.IsReady()) {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TextureUnits units;
    bindEffectPassInputs(frame, services, program, effect, units);
    program.Set("resolution", static_cast<float>(frame.hostViewport[2]), static_cast<float>(frame.hostViewport[3]));
    program.SetInt("stateTex", kUnitState);
    program.Set("stateTexel", 1.0f / static_cast<float>(stateSize_.width),
                1.0f / static_cast<float>(stateSize_.height));
    // Set once for the whole loop: each iteration sees the full frame step, not a share of it.
    program.Set("stateDt", stateDt_);
    if (settings.preOn && !preSize_.IsEmpty()) {
      units.Bind(kUnitPre, pre_.GetTexture());
      program.SetInt("preTex", kUnitPre);
      program.Set("preTexel", 1.0f / static_cast<float>(preSize_.width), 1.0f / static_cast<float>(preSize_.height));
    }
    // Each iteration reads what the one before wrote.
    for (int iteration = 0; iteration < settings.stateIterations; ++iteration) {
      // stateIndex_ names the target written last. Reading it while drawing into the other avoids
      // sampling a texture that is being rendered to, which OpenGL leaves undefined.
      units.Bind(kUnitState, state_[stateIndex_].GetTexture());
      program.SetInt("stateIter", iteration);
      {
        TargetScope target(state_[stateIndex_ ^ 1]);
        services.quad.Draw();
      }
      // Flipped after each draw, so the index ends on the newest result. Starting from 0, three
      // iterations write targets 1, 0, 1 and leave the index at 1.
      stateIndex_ ^= 1;
    }
  }
  restoreHostViewport(frame);
}

// Uniforms of a service that is off or has no targets are not touched, so the main program keeps
// whatever values they had.
void FrameMemory::BindForMain(const FrameContext& frame, const ffglex::ShaderProgram& main, TextureUnits& units,
                              const FrameMemorySettings& settings) const {
  if (settings.preOn && !preSize_.IsEmpty()) {
    units.Bind(kUnitPre, pre_.GetTexture());
    main.SetInt("preTex", kUnitPre);
    main.Set("preTexel", 1.0f / static_cast<float>(preSize_.width), 1.0f / static_cast<float>(preSize_.height));
  }
  if (settings.stateOn && !stateSize_.IsEmpty()) {
    units.Bind(kUnitState, state_[stateIndex_].GetTexture());
    main.SetInt("stateTex", kUnitState);
    main.Set("stateTexel", 1.0f / static_cast<float>(stateSize_.width), 1.0f / static_cast<float>(stateSize_.height));
    main.Set("stateDt", stateDt_);
  }
  const int count = std::min(settings.historyCount, kMaxHistory);
  if (count > 0 && !historySize_.IsEmpty()) {
    // Newest first; names beyond the count repeat the oldest slot.
    float ages[kMaxHistory];
    for (int i = 0; i < kMaxHistory; ++i) {
      // The slot before historyWrite_ is the newest. The second modulo is needed because % keeps
      // the sign in C++: with a count of 3 and historyWrite_ at 1, i = 0 to 3 gives slots 0, 2, 1,
      // 1.
      const int slot = ((historyWrite_ - std::min(i, count - 1) - 1) % count + count) % count;
      units.Bind(kUnitFirstEcho + static_cast<unsigned>(i), history_[slot].GetTexture());
      main.SetInt(kEchoNames[i], static_cast<int>(kUnitFirstEcho) + i);
      // Clamped so that a host clock behind the capture time can't give a negative age.
      ages[i] = static_cast<float>(std::max(0.0, frame.hostTime - captureTime_[slot]));
    }
    main.Set("echoAge", ages[0], ages[1], ages[2], ages[3]);
    main.SetInt("echoCount", count);
  }
}

// stateIndex_, stateDt_ and the capture times stay as they are: the clocks at -1 force a reset on
// the next run, which rewrites the times and clears both state targets, so either may be read
// first.
void FrameMemory::Release() {
  for (ffglex::RenderTarget& slot : history_) slot.Release();
  historySize_ = Size{};
  historyWrite_ = 0;
  lastCapture_ = -1.0;
  state_[0].Release();
  state_[1].Release();
  stateSize_ = Size{};
  lastStateTime_ = -1.0;
  pre_.Release();
  preSize_ = Size{};
}

const char* InputCopyFragmentShader() { return fields_glsl::kInputCopyFrag; }

}  // namespace fx
