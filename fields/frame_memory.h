// The optional frame-memory services: past frames, the state feedback passes and the reduced-size
// pre-pass, each switched on by the effect in its constructor.
#pragma once

#include "fields/pass_services.h"
#include "framework/frame_memory_settings.h"
#include "kit/params.h"
#include "kit/qs_plugin.h"

namespace fx {

class FrameMemory {
 public:
  static constexpr int kMaxHistory = 4;

  // `effect` sends its standard and parameter uniforms to the pre and state programs.
  void RunHistory(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
                  const ffglqs::Param* delay);
  void RunPre(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
              const ffglqs::Plugin& effect);
  void RunState(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
                const ffglqs::Plugin& effect);

  // Binds what exists of the services for the main pass (the main program is in use).
  void BindForMain(const FrameContext& frame, const ffglex::ShaderProgram& main, TextureUnits& units,
                   const FrameMemorySettings& settings) const;

  // Releases the textures and resets the sizes and clocks that ReleaseGL resets.
  void Release();

  // What the services hold, for tests and tools that inspect them. 0 × 0 while a service has no
  // usable target.
  Size StoredHistorySize() const { return historySize_; }
  Size StoredPreSize() const { return preSize_; }
  Size StoredStateSize() const { return stateSize_; }
  float StateDt() const { return stateDt_; }
  const ffglex::RenderTarget& HistorySlot(int slot) const { return history_[slot]; }
  const ffglex::RenderTarget& PreTarget() const { return pre_; }
  // The state target the main pass reads: the one written last.
  const ffglex::RenderTarget& CurrentState() const { return state_[stateIndex_]; }

 private:
  bool ensureHistory(const FrameContext& frame, const FrameMemorySettings& settings);
  bool ensureState(const FrameContext& frame, const FrameMemorySettings& settings);
  // Binds the analysis fields and the uniforms the pre and state programs share.
  void bindEffectPassInputs(const FrameContext& frame, const PassServices& services,
                            const ffglex::ShaderProgram& program, const ffglqs::Plugin& effect,
                            TextureUnits& units) const;

  // Past frames: slots 0..count-1 of a ring, written at `historyWrite_`.
  ffglex::RenderTarget history_[kMaxHistory];
  double captureTime_[kMaxHistory] = {0.0, 0.0, 0.0, 0.0};
  int historyWrite_ = 0;
  double lastCapture_ = -1.0;  // none yet
  Size historySize_;

  ffglex::RenderTarget state_[2];
  int stateIndex_ = 0;
  double lastStateTime_ = -1.0;  // none yet
  float stateDt_ = 1.0f / 60.0f;
  Size stateSize_;

  ffglex::RenderTarget pre_;
  Size preSize_;
};

const char* InputCopyFragmentShader();

}  // namespace fx
