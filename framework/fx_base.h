// FXBase: the framework every effect derives from. It turns the effect's one fragment shader
// into the frame's renderer. An effect's constructor declares its own parameters, switches on the
// services it wants, and calls SetupFX last.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debris/debris_system.h"
#include "ffgl_kit/qs_effect.h"
#include "framework/blit_pass.h"
#include "framework/effect_table_pass.h"
#include "framework/frame_memory_settings.h"
#include "framework/frame_timing.h"
#include "framework/input_texture_check.h"
#include "framework/main_pass.h"
#include "framework/past_frames_pass.h"
#include "framework/pre_pass.h"
#include "framework/state_pass.h"
#include "pass_core/frame_context.h"
#include "pass_core/framework_values.h"
#include "pass_core/texture_units.h"
#include "perf/pass_timer.h"
#include "perf/perf_monitor.h"

namespace framework {

class FXBase : public ffgl_kit::Effect {
 public:
  ~FXBase() override = default;

  const FrameMemorySettings& GetFrameMemorySettings() const { return memory_; }
  bool IsMotionFieldOn() const { return motionFieldOn_; }
  bool IsMotionRevealOn() const { return motionRevealOn_; }
  bool IsMake3DOn() const { return make3DOn_; }
  int GetAutoMaterialIndex() const { return autoMaterialIndex_; }
  const std::string& GetPreProgramText() const { return preTexts_.full; }
  const PreTexts& GetPrePrograms() const { return preTexts_; }
  const std::string& GetStateProgramText() const { return stateText_; }
  // The programs of the effect's tables, in the order they were added.
  const std::vector<std::string>& GetTableProgramTexts() const { return tableTexts_; }

  // The frame's passes in order, and the one of a type (null when the list has none), for tests
  // and tools that inspect their GL state.
  std::vector<const pass_core::FramePass*> Passes() const;
  template <class Pass>
  const Pass* FindPass() const {
    for (const Stage& stage : stages_)
      if (const auto* pass = dynamic_cast<const Pass*>(stage.pass)) return pass;
    return nullptr;
  }
  const std::string& PassOrderProblem() const { return passOrderProblem_; }
  const FrameTimeStep& FrameTime() const { return frameTime_; }
  // The main pass's picture when it is drawn off-screen (below full render scale, for debris).
  const gl_kit::RenderTarget& EffectImage() const { return mainPass_.EffectImage(); }
  const perf::PerfMonitor& Perf() const { return perf_; }
  const debris::DebrisSystem& Debris() const { return debris_; }

 protected:
  FXBase();

  // Frame-memory services; call before SetupFX, which builds the programs they need.
  void EnablePre(float scale = 0.5f, float pixelBudget = 1036800.0f, int fixedWidth = 0, int fixedHeight = 0);
  void EnableState(float scale = 1.0f, int iterations = 1);
  void EnableHistory(int count, float scale = 0.5f, float interval = 0.1f);

  // Appends the framework parameters after the effect's own and assembles the program texts.
  // `make3D` declares Studio_3D and compiles the Studio 3D stage in; `autoMaterialIndex` is the
  // debris material that "Auto" picks (clamped to 0..9); `scopeKind` picks the defaults of Scope
  // and Mask_Source (1: luma key, 2: full frame, anything else: person by alpha).
  void SetupFX(const std::string& shaderText, bool make3D, int autoMaterialIndex, int scopeKind);

  ffgl_kit::FFResult Initialise() override;
  ffgl_kit::FFResult RenderFrame(const ffgl_kit::ProcessOpenGLStruct& frame) override;
  void ReleaseGL() override;

  // A table of the effect's own (EffectTable), filled before the main pass; call before SetupFX.
  void AddTable(const EffectTable& table) { tables_.push_back(table); }

  // An analysis pass of the effect's own, run after the framework's; call before SetupFX. Effect
  // programs read the fields it publishes like the framework's.
  template <class Pass, class... Args>
  Pass* AddFieldPass(Args&&... args) {
    effectPasses_.push_back(std::make_unique<Pass>(std::forward<Args>(args)...));
    return static_cast<Pass*>(effectPasses_.back().get());
  }

 private:
  // One step of the frame: a pass, the timer slot it starts (none: the running slot goes on),
  // whether it draws with the host's target set aside, and whether it draws this frame.
  struct Stage {
    pass_core::FramePass* pass;
    std::optional<perf::PassSlot> starts;
    bool offScreen;
    bool runs = true;
  };

  // The list of the frame's passes, in order; checked once for the fields they read.
  void BuildPassList(const std::string& shaderText);
  template <class Pass>
  Pass* AddAnalysisPass() {
    frameworkPasses_.push_back(std::make_unique<Pass>());
    return static_cast<Pass*>(frameworkPasses_.back().get());
  }
  void DeclareFrameworkParameters(bool make3D, int autoMaterialIndex, int scopeKind);
  // The parameter's value, or its fixed default when the effect did not declare it.
  float ParamValue(pass_core::FrameworkParam id) const;
  void ReadFrameParams(pass_core::FrameContext& frame) const;
  // Every target of every pass for this frame, each from its size rule, in one step before the
  // first pass draws: from the last pass to the first, so each knows what the passes after it
  // read (frame.demanded), and which passes draw. False when a target the frame cannot do
  // without failed.
  bool EnsureTargets(pass_core::FrameContext& frame, bool* fieldsRecreated);
  void ReportRefusal(const char* reason);

  FrameMemorySettings memory_;
  bool motionFieldOn_ = false;
  bool motionRevealOn_ = false;
  bool make3DOn_ = false;
  int autoMaterialIndex_ = 0;
  PreTexts preTexts_;
  std::string stateText_;
  std::vector<EffectTable> tables_;
  std::vector<std::string> tableTexts_;  // reserved before the passes that refer to them are made
  // The framework parameters the effect declared, by FrameworkParam; null when not declared.
  std::array<const ffgl_kit::Param*, pass_core::kFrameworkParamCount> params_{};

  // Kept from frame to frame.
  FrameTimeStep frameTime_;
  BeatClock beatClock_;

  // The passes, each owning its programs and targets between Initialise and ReleaseGL: the
  // analysis passes (the framework's, then the effect's own), frame memory's services, the main
  // pass, the blit and debris.
  std::vector<std::unique_ptr<pass_core::FramePass>> frameworkPasses_;
  std::vector<std::unique_ptr<pass_core::FramePass>> effectPasses_;
  std::vector<std::unique_ptr<EffectTablePass>> tablePasses_;
  PastFramesPass pastFrames_;
  PrePass prePass_;
  StatePass statePass_;
  MainPass mainPass_;
  BlitPass blit_;
  debris::DebrisSystem debris_;
  std::vector<Stage> stages_;
  // Every field with a sampler a pass of the list publishes, on the unit effect programs read it.
  pass_core::FieldUnits fieldUnits_;
  // Set when a pass of the list reads a field no pass before it publishes, or a field cannot have
  // the texture unit it asks for; instantiation fails.
  std::string passOrderProblem_;

  InputTextureCheck inputCheck_;
  const char* lastRefusal_ = nullptr;  // reported once until a frame succeeds again

  // Measuring (off unless asked for; see perf/).
  perf::PerfMonitor perf_;
};

}  // namespace framework
