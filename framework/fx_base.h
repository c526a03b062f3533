// FXBase: the framework every effect derives from. It turns the effect's one fragment shader
// into the frame's renderer. An effect's constructor declares its own parameters, switches on the
// services it wants, and calls SetupFX last.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "debris/debris_system.h"
#include "ffgl_kit/qs_effect.h"
#include "fields/body_inertia.h"
#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "fields/soft_mask_windows.h"
#include "fields/stabilisation_chain.h"
#include "framework/effect_program.h"
#include "framework/frame_memory.h"
#include "framework/frame_memory_settings.h"
#include "framework/frame_timing.h"
#include "framework/input_texture_check.h"
#include "pass_core/frame_context.h"
#include "pass_core/framework_parameters.h"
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

  // The framework's passes, for tests and tools that inspect their GL state.
  const fields::StabilisationChain& Stabilisation() const { return stabilisation_; }
  const fields::MaskFieldPass& MaskField() const { return maskField_; }
  const fields::MotionFieldPass& MotionField() const { return motionField_; }
  const fields::PhysicsFieldPass& PhysicsField() const { return physicsField_; }
  const fields::BodyInertiaPass& BodyInertia() const { return bodyInertia_; }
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

  // Hooks an effect may override; the framework's do nothing.
  virtual void OnBeforeMain() {}
  virtual void OnAfterMain() {}
  virtual void OnFieldsReady() {}
  virtual void OnBrandBegin(GLuint mainProgram) { (void)mainProgram; }
  virtual void OnBrandEnd() {}

 private:
  enum class OutputPath { Direct, OffScreen, Debris };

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

  // Debris (fx_debris.cpp): whether this frame takes the debris path, and its passes.
  bool UseDebrisPath(const pass_core::FrameContext& frame);
  void RunDebris(const pass_core::FrameContext& frame);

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

  // The passes, each owning its programs and targets between Initialise and ReleaseGL.
  fields::StabilisationChain stabilisation_;
  fields::MaskFieldPass maskField_;
  fields::MotionFieldPass motionField_;
  fields::PhysicsFieldPass physicsField_;
  fields::BodyInertiaPass bodyInertia_;
  fields::SoftMaskWindowsPass softMaskWindows_;
  FrameMemory frameMemory_;
  // The analysis passes in the frame's order, then the frame-memory services; built by SetupFX.
  std::vector<pass_core::FramePass*> fieldPasses_;
  std::vector<pass_core::FramePass*> allPasses_;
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
  debris::DebrisSystem debris_;

  InputTextureCheck inputCheck_;

  // Kept from frame to frame.
  FrameTimeStep frameTime_;
  BeatClock beatClock_;
  const char* lastRefusal_ = nullptr;  // reported once until a frame succeeds again

  // Measuring (off unless asked for; see framework/perf/).
  perf::PerfMonitor perf_;
};

}  // namespace framework
