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
#include "framework/call_stage.h"
#include "framework/effect_program.h"
#include "framework/frame_memory.h"
#include "framework/frame_memory_settings.h"
#include "framework/frame_timing.h"
#include "framework/input_texture_check.h"
#include "pass_core/frame_context.h"
#include "pass_core/framework_parameters.h"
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
  bool IsBrandingOn() const { return brandingOn_; }
  int GetAutoMaterialIndex() const { return autoMaterialIndex_; }
  const std::string& GetPreProgramText() const { return preText_; }
  const std::string& GetStateProgramText() const { return stateText_; }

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
  const FrameMemory& Memory() const { return frameMemory_; }
  const FrameTimeStep& FrameTime() const { return frameTime_; }
  const gl_kit::RenderTarget& OffScreenTarget() const { return offScreen_; }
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

  // An analysis pass of the effect's own, run after the framework's; call before SetupFX. Effect
  // programs read the fields it publishes like the framework's.
  template <class Pass, class... Args>
  Pass* AddFieldPass(Args&&... args) {
    effectPasses_.push_back(std::make_unique<Pass>(std::forward<Args>(args)...));
    return static_cast<Pass*>(effectPasses_.back().get());
  }

  // Hooks an effect may override; the framework's do nothing.
  virtual void OnBeforeMain() {}
  virtual void OnAfterMain() {}
  virtual void OnFieldsReady() {}
  virtual void OnBrandBegin(GLuint mainProgram) { (void)mainProgram; }
  virtual void OnBrandEnd() {}

 private:
  enum class OutputPath { Direct, OffScreen, Debris };

  // One step of the frame: a pass, the timer slot it starts (none: the running slot goes on) and
  // whether it draws with the host's target set aside.
  struct Stage {
    pass_core::FramePass* pass;
    std::optional<perf::PassSlot> starts;
    bool offScreen;
  };

  // The list of the frame's passes, in order; checked once for the fields they read.
  void BuildPassList(const std::string& shaderText);
  template <class Pass>
  Pass* AddAnalysisPass() {
    frameworkPasses_.push_back(std::make_unique<Pass>());
    return static_cast<Pass*>(frameworkPasses_.back().get());
  }
  // The main pass's stage: the program and output path for this frame's switches, the draw and,
  // off-screen, the blit to the host.
  void RunMainStage(pass_core::FrameContext& frame);

  void DeclareFrameworkParameters(bool make3D, int autoMaterialIndex, int scopeKind);
  // The parameter's value, or its fixed default when the effect did not declare it.
  float ParamValue(pass_core::FrameworkParam id) const;
  void ReadFrameParams(pass_core::FrameContext& frame) const;
  // Creates every analysis pass's targets at this frame's sizes; false when one failed.
  bool EnsureFieldTargets(const pass_core::FrameContext& frame, bool* recreated);
  void ReportRefusal(const char* reason);

  // The main program for this frame's switches: a block of the output stage that the parameters
  // switch off is compiled out of the program, so it costs nothing; the program with every block
  // the effect asked for is the kit's own. Null when a variant fails to compile.
  const EffectProgram* ChooseMainProgram(const pass_core::FrameContext& frame);
  // The GL program of a variant: the kit's own for the full one.
  const gl_kit::ShaderProgram& variantOrKit(const EffectProgram& main) const;
  OutputPath ChooseOutputPath(const pass_core::FrameContext& frame);
  void RunMainPass(const pass_core::FrameContext& frame, const EffectProgram& main, OutputPath path);
  void Blit(const pass_core::FrameContext& frame);

  // Debris (fx_debris.cpp): whether this frame takes the debris path, with its targets made.
  bool UseDebrisPath(const pass_core::FrameContext& frame);

  FrameMemorySettings memory_;
  bool motionFieldOn_ = false;
  bool motionRevealOn_ = false;
  bool make3DOn_ = false;
  bool brandingOn_ = false;
  int autoMaterialIndex_ = 0;
  std::string preText_;
  std::string stateText_;
  // The framework parameters the effect declared, by FrameworkParam; null when not declared.
  std::array<const ffgl_kit::Param*, pass_core::kFrameworkParamCount> params_{};

  // The passes, each owning its programs and targets between Initialise and ReleaseGL: the
  // analysis passes (the framework's, then the effect's own), the effect's hook, frame memory, the
  // main pass and debris.
  std::vector<std::unique_ptr<pass_core::FramePass>> frameworkPasses_;
  std::vector<std::unique_ptr<pass_core::FramePass>> effectPasses_;
  CallStage fieldsReady_;
  FrameMemory frameMemory_;
  CallStage mainStage_;
  debris::DebrisSystem debris_;
  std::vector<Stage> stages_;
  pass_core::FieldSet publishedFields_;  // every field a pass of the list publishes
  const char* stageRefusal_ = nullptr;  // why a stage could not draw this frame
  // Set when a pass of the list reads a field no pass before it publishes; instantiation fails.
  std::string passOrderProblem_;

  // The main pass and its output paths. Variants by switch: bit 0 Studio 3D, bit 1 motion reveal.
  static constexpr int kMainVariants = 4;
  std::string mainVariantTexts_[kMainVariants];
  EffectProgram mainVariants_[kMainVariants];  // compiled on first use; the full one is the kit's
  int fullVariant_ = 0;
  gl_kit::ShaderProgram copy_;
  gl_kit::RenderTarget offScreen_;
  pass_core::Size offScreenSize_;

  InputTextureCheck inputCheck_;

  // Kept from frame to frame.
  FrameTimeStep frameTime_;
  BeatClock beatClock_;
  const char* lastRefusal_ = nullptr;  // reported once until a frame succeeds again

  // Measuring (off unless asked for; see perf/).
  perf::PerfMonitor perf_;
};

}  // namespace framework
