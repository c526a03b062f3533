// FXBase construction-time work: the service switches, the framework parameters and the
// assembly of the program texts.
#include <algorithm>

#include "framework/fx_base.h"
#include "framework/shader_assembly.h"

namespace {

using Options = ffglqs::ParamOption::Options;

// Declared only when the effect has no parameter of exactly this name: an effect that owns it
// runs its own motion logic.
const char* const kMotionSensitivity = "Motion_Sens";

}  // namespace

void FXBase::EnablePre(float scale, float pixelBudget, int fixedWidth, int fixedHeight) {
  memory_.preOn = true;
  memory_.preScale = scale;
  memory_.prePixelBudget = pixelBudget;
  memory_.preFixedWidth = fixedWidth;
  memory_.preFixedHeight = fixedHeight;
}

void FXBase::EnableState(float scale, int iterations) {
  memory_.stateOn = true;
  memory_.stateScale = scale;
  memory_.stateIterations = std::max(1, iterations);
}

void FXBase::EnableHistory(int count, float scale, float interval) {
  memory_.historyCount = std::clamp(count, 0, 4);
  memory_.historyScale = scale;
  memory_.historyInterval = interval;
}

void FXBase::SetupFX(const std::string& shaderText, bool make3D, int autoMaterialIndex, int scopeKind) {
  DeclareFrameworkParameters(make3D, autoMaterialIndex, scopeKind);
  FindFrameworkParams();

  fx::AssemblySwitches switches;
  switches.make3D = make3DOn_;
  switches.motionReveal = motionRevealOn_;
  switches.branding = brandingOn_;
  switches.preOn = memory_.preOn;
  switches.stateOn = memory_.stateOn;
  fx::AssembledPrograms programs = fx::AssemblePrograms(shaderText, switches, fx::LibraryPieces());
  SetFragmentShader(std::move(programs.main));
  preText_ = std::move(programs.pre);
  stateText_ = std::move(programs.state);
}

void FXBase::DeclareFrameworkParameters(bool make3D, int autoMaterialIndex, int scopeKind) {
  autoMaterialIndex_ = std::clamp(autoMaterialIndex, 0, 9);

  const bool effectOwnsMotion = FindParam(kMotionSensitivity) != nullptr;
  if (!effectOwnsMotion) {
    AddParam(ffglqs::ParamOption::Create("Motion_Mode", Options{{"No Motion"}, {"Motion"}}, 0));
    AddParam(ffglqs::ParamRange::Create("Motion", 1.0f, {0.0f, 1.0f}));
    AddParam(ffglqs::ParamRange::Create(kMotionSensitivity, 0.6f, {0.0f, 1.0f}));
    AddParam(ffglqs::ParamRange::Create("Motion_Decay", 0.92f, {0.0f, 0.99f}));
  }
  motionFieldOn_ = !effectOwnsMotion;
  motionRevealOn_ = !effectOwnsMotion;

  make3DOn_ = make3D;
  if (make3D) AddParam(ffglqs::ParamRange::Create("Studio_3D", 0.0f, {0.0f, 1.0f}));

  AddParam(ffglqs::ParamRange::Create("Debris", 0.35f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamRange::Create("Collide", 1.0f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamRange::Create("Ground", 1.0f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamOption::Create("Material",
                                       Options{{"None"}, {"Auto"}, {"Fragment"}, {"Solid"}, {"Leaf Paper"},
                                               {"Water"}, {"Viscous"}, {"Gas Fire"}, {"Light"}, {"Sparks"},
                                               {"Sand Dust"}, {"Digital"}},
                                       0));
  AddParam(ffglqs::ParamRange::Create("Edge_Smooth", 0.8f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamRange::Create("Inertia", 1.0f, {0.0f, 2.0f}));
  const uint32_t scopeDefault = scopeKind == 2 ? 0 : 1;       // "Full Frame" : "Person"
  const uint32_t maskSourceDefault = scopeKind == 1 ? 1 : 0;  // "Luma Key" : "Alpha (RuvoAlpha)"
  AddParam(ffglqs::ParamOption::Create("Scope", Options{{"Full Frame"}, {"Person"}}, scopeDefault));
  AddParam(ffglqs::ParamOption::Create("Mask_Source", Options{{"Alpha (RuvoAlpha)"}, {"Luma Key"}},
                                       maskSourceDefault));
  AddParam(ffglqs::ParamRange::Create("Luma_Key", 0.12f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamOption::Create("Render_Scale", Options{{"Auto"}, {"Full"}, {"75%"}, {"50%"}}, 0));

  // Hosts show the display name; programs and lookups keep the underscored name.
  for (const auto& param : GetParams()) {
    std::string displayName = param->GetName();
    std::replace(displayName.begin(), displayName.end(), '_', ' ');
    param->SetDisplayName(displayName);
  }
}

void FXBase::FindFrameworkParams() {
  params_.debris = FindParam("Debris").get();
  params_.material = FindParam("Material").get();
  params_.collide = FindParam("Collide").get();
  params_.ground = FindParam("Ground").get();
  params_.renderScale = FindParam("Render_Scale").get();
  params_.maskSource = FindParam("Mask_Source").get();
  params_.scope = FindParam("Scope").get();
  params_.lumaKey = FindParam("Luma_Key").get();
  params_.edgeSmooth = FindParam("Edge_Smooth").get();
  params_.inertia = FindParam("Inertia").get();
  params_.motionMode = FindParam("Motion_Mode").get();
  params_.motion = FindParam("Motion").get();
  params_.motionSensitivity = FindParam(kMotionSensitivity).get();
  params_.motionDecay = FindParam("Motion_Decay").get();
  params_.delay = FindParam("Delay").get();
}
