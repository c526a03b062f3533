// FXBase: the framework every effect derives from. It turns the effect's one fragment shader
// into the frame's renderer. An effect's constructor declares its own parameters, switches on the
// services it wants, and calls SetupFX last.
#pragma once

#include <string>

#include "debris/debris_system.h"
#include "fields/frame_memory.h"
#include "fields/stabilisation_chain.h"
#include "framework/field_targets.h"
#include "framework/frame_context.h"
#include "framework/frame_memory_settings.h"
#include "framework/frame_timing.h"
#include "framework/internal_programs.h"
#include "kit/qs_effect.h"

class FXBase : public ffglqs::Effect {
 public:
  ~FXBase() override = default;

  using FrameMemorySettings = fx::FrameMemorySettings;

  const FrameMemorySettings& GetFrameMemorySettings() const { return memory_; }
  bool IsMotionFieldOn() const { return motionFieldOn_; }
  bool IsMotionRevealOn() const { return motionRevealOn_; }
  bool IsMake3DOn() const { return make3DOn_; }
  bool IsBrandingOn() const { return brandingOn_; }
  int GetAutoMaterialIndex() const { return autoMaterialIndex_; }
  const std::string& GetPreProgramText() const { return preText_; }
  const std::string& GetStateProgramText() const { return stateText_; }

  // The framework's per-instance GL state, for tests and tools that inspect it.
  const fx::FieldTargets& Fields() const { return fields_; }
  const fx::FrameTimeStep& FrameTime() const { return frameTime_; }
  const ffglex::RenderTarget& OffScreenTarget() const { return offScreen_; }
  const fx::DebrisSystem& Debris() const { return debris_; }

 protected:
  FXBase() = default;

  // Frame-memory services; call before SetupFX, which builds the programs they need.
  void EnablePre(float scale = 0.5f, float pixelBudget = 1036800.0f, int fixedWidth = 0, int fixedHeight = 0);
  void EnableState(float scale = 1.0f, int iterations = 1);
  void EnableHistory(int count, float scale = 0.5f, float interval = 0.1f);

  // Appends the framework parameters after the effect's own and assembles the program texts.
  // `make3D` declares Studio_3D and compiles the Studio 3D stage in; `autoMaterialIndex` is the
  // debris material that "Auto" picks (clamped to 0..9); `scopeKind` picks the defaults of Scope
  // and Mask_Source (1: luma key, 2: full frame, anything else: person by alpha).
  void SetupFX(const std::string& shaderText, bool make3D, int autoMaterialIndex, int scopeKind);

  FFResult Initialise() override;
  FFResult RenderFrame(const ffgl::ProcessOpenGLStruct& frame) override;
  void ReleaseGL() override;

  // Hooks an effect may override; the framework's do nothing.
  virtual void OnBeforeMain() {}
  virtual void OnAfterMain() {}
  virtual void OnFieldsReady() {}
  virtual void OnBrandBegin(GLuint mainProgram) { (void)mainProgram; }
  virtual void OnBrandEnd() {}

 private:
  enum class OutputPath { Direct, OffScreen, Debris };

  // The framework parameters read every frame, found once after set-up (null when not declared).
  struct FrameworkParams {
    const ffglqs::Param* debris = nullptr;
    const ffglqs::Param* material = nullptr;
    const ffglqs::Param* collide = nullptr;
    const ffglqs::Param* ground = nullptr;
    const ffglqs::Param* renderScale = nullptr;
    const ffglqs::Param* maskSource = nullptr;
    const ffglqs::Param* scope = nullptr;
    const ffglqs::Param* lumaKey = nullptr;
    const ffglqs::Param* edgeSmooth = nullptr;
    const ffglqs::Param* inertia = nullptr;
    const ffglqs::Param* motionMode = nullptr;
    const ffglqs::Param* motion = nullptr;
    const ffglqs::Param* motionSensitivity = nullptr;
    const ffglqs::Param* motionDecay = nullptr;
    const ffglqs::Param* delay = nullptr;  // an effect's own past-frame interval
  };

  void DeclareFrameworkParameters(bool make3D, int autoMaterialIndex, int scopeKind);
  void FindFrameworkParams();
  void ReadFrameParams(fx::FrameContext& frame) const;
  fx::PassServices Services() { return {programs_, Quad(), fields_}; }

  OutputPath ChooseOutputPath(const fx::FrameContext& frame);
  void RunMainPass(const fx::FrameContext& frame, OutputPath path);
  void Blit(const fx::FrameContext& frame);

  // Debris (fx_debris.cpp): whether this frame takes the debris path, and its passes.
  bool UseDebrisPath(const fx::FrameContext& frame);
  void RunDebris(const fx::FrameContext& frame);

  FrameMemorySettings memory_;
  bool motionFieldOn_ = false;
  bool motionRevealOn_ = false;
  bool make3DOn_ = false;
  bool brandingOn_ = false;
  int autoMaterialIndex_ = 0;
  std::string preText_;
  std::string stateText_;
  FrameworkParams params_;

  // GL state between Initialise and ReleaseGL.
  fx::InternalPrograms programs_;
  fx::FieldTargets fields_;
  fx::StabilisationChain stabilisation_;
  fx::FrameMemory frameMemory_;
  ffglex::RenderTarget offScreen_;
  fx::Size offScreenSize_;
  fx::DebrisSystem debris_;

  // Kept from frame to frame.
  fx::FrameTimeStep frameTime_;
  fx::BeatClock beatClock_;
};
