#include "effects/fire/fire.h"

#include <algorithm>
#include <cmath>

#include "fire_shader_text.h"

namespace effects {

namespace {

using Options = ffgl_kit::ParamOption::Options;

// The pre-pass carries the flame noise, which is smooth: half the internal size is enough, but a
// 4K output may keep a full 1080p pre-pass.
constexpr float kPreScale = 0.5f;
constexpr float kPrePixelBudget = 1920.0f * 1080.0f;

// The spark table: one texel per spark cell over the picture, for the smaller cells of the two
// layers (0.022 of the picture's height, as fire.glsl lays them), one cell to spare on each axis
// for the grid's motion and one for rounding, the two layers' rows one above the other. A picture
// wider than 90 times its height (a host's strip) keeps sparks on its first 4096 columns of cells,
// within what every GL can hold.
constexpr float kSmallestSparkCell = 0.022f;
constexpr int kMostSparkColumns = 4096;
constexpr pass_core::FieldInfo kSparkCellsInfo{"the spark cells", "sparkCells"};

pass_core::Size SparkTableSize(pass_core::Size picture) {
  const float aspect = static_cast<float>(picture.width) / static_cast<float>(std::max(picture.height, 1));
  const int columns = std::min(static_cast<int>(std::ceil(aspect / kSmallestSparkCell)) + 2, kMostSparkColumns);
  const int rows = static_cast<int>(std::ceil(1.0f / kSmallestSparkCell)) + 2;
  return {columns, 2 * rows};
}

constexpr bool kMake3D = true;
constexpr int kAutoMaterialGasFire = 5;
constexpr int kScopePersonByAlpha = 0;

}  // namespace

Fire::Fire() {
  AddParam(ffgl_kit::ParamOption::Create("Palette", Options{{"Fire"}, {"Blue Flame"}, {"Toxic"}, {"Plasma"}, {"White Hot"}},
                                       0, "The colours the body and the flames burn in"));
  AddParam(ffgl_kit::ParamRange::Create("Height", 0.85f, {0.0f, 1.0f},
                                      "How high the flames rise above the body's upper edges"));
  AddParam(ffgl_kit::ParamRange::Create("Intensity", 1.3f, {0.0f, 2.0f}, "How strong and solid the flames are"));
  AddParam(ffgl_kit::ParamRange::Create("Flame_Scale", 1.0f, {0.3f, 4.0f},
                                      "How fine the flames are: higher makes more and smaller tongues"));
  AddParam(ffgl_kit::ParamRange::Create("Turbulence", 0.6f, {0.0f, 1.0f},
                                      "How much the flames sway and waver sideways as they rise"));
  AddParam(ffgl_kit::ParamRange::Create("Speed", 1.0f, {0.0f, 3.0f},
                                      "How fast the flames rise and flicker and the sparks fly"));
  AddParam(ffgl_kit::ParamRange::Create("Body_Burn", 0.8f, {0.0f, 1.0f},
                                      "How far the body itself takes on the palette's colours; 0 keeps its own"));
  AddParam(ffgl_kit::ParamRange::Create("Sparks", 0.9f, {0.0f, 1.0f}, "How many sparks rise from the body's outline"));

  EnablePre(kPreScale, kPrePixelBudget);
  AddTable({&kSparkCellsInfo, "fxSparkCells", SparkTableSize});
  SetupFX(glsl::kFireGlsl, kMake3D, kAutoMaterialGasFire, kScopePersonByAlpha);
}

}  // namespace effects
