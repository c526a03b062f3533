#include "effects/fire/fire.h"

#include "fire_shader_text.h"

namespace {

using Options = ffglqs::ParamOption::Options;

// The pre-pass carries the flame noise, which is smooth: half the internal size is enough, but a
// 4K output may keep a full 1080p pre-pass.
constexpr float kPreScale = 0.5f;
constexpr float kPrePixelBudget = 1920.0f * 1080.0f;

constexpr bool kMake3D = true;
constexpr int kAutoMaterialGasFire = 5;
constexpr int kScopePersonByAlpha = 0;

}  // namespace

Fire::Fire() {
  AddParam(ffglqs::ParamOption::Create(
      "Palette", Options{{"Fire"}, {"Blue Flame"}, {"Toxic"}, {"Plasma"}, {"White Hot"}}, 0));
  AddParam(ffglqs::ParamRange::Create("Height", 0.85f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamRange::Create("Intensity", 1.3f, {0.0f, 2.0f}));
  AddParam(ffglqs::ParamRange::Create("Flame_Scale", 1.0f, {0.3f, 4.0f}));
  AddParam(ffglqs::ParamRange::Create("Turbulence", 0.6f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamRange::Create("Speed", 1.0f, {0.0f, 3.0f}));
  AddParam(ffglqs::ParamRange::Create("Body_Burn", 0.8f, {0.0f, 1.0f}));
  AddParam(ffglqs::ParamRange::Create("Sparks", 0.9f, {0.0f, 1.0f}));

  EnablePre(kPreScale, kPrePixelBudget);
  SetupFX(fire::kFireGlsl, kMake3D, kAutoMaterialGasFire, kScopePersonByAlpha);
}
