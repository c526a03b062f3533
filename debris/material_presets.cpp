/*
 * Holds the constant material table and its option texts, and turns a Material option value into a
 * row of that table. MaterialRow picks the row and Material fetches the preset for it. The -1 that
 * MaterialRow gives for "None" has to be tested before calling Material, which would clamp it to
 * row 0, the Fragment preset.
 */
#include "debris/material_presets.h"

#include <algorithm>

#include "pass_core/frame_sizes.h"

namespace debris {

using pass_core::RoundHalfAway;

// Option i + 2 names table row i, so a preset that moves must move in both arrays: "Gas Fire" is
// option 7 and row 5.
const char* const kMaterialOptions[kMaterialOptionCount] = {
    "None", "Auto", "Fragment", "Solid", "Leaf Paper", "Water", "Viscous", "Gas Fire", "Light", "Sparks", "Sand Dust",
    "Digital"};

// clang-format off
const MaterialPreset kMaterialPresets[kMaterialCount] = {
  //  g     tau   inh  pop   spin flutA flutW str   exp  twk  add  life sizeMin sizeMax spawn drip q  turb shape sizeBy rest  fric collide
  {0.03f, 0.3f,  2.0f, 0.13f, 3.5f, 0.0f,  0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 1.8f, 0.012f, 0.034f, 1.0f, 0.0f, 0, 0.0f,  0, 0.3f,  0.25f, 0.4f,  1.0f},  // Fragment
  {4.9f,  2.5f,  1.2f, 0.35f, 6.0f, 0.0f,  0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 2.2f, 0.012f, 0.03f,  1.0f, 0.0f, 0, 0.0f,  1, 1.0f,  0.45f, 0.3f,  1.0f},  // Solid
  {4.9f,  0.09f, 1.4f, 0.2f,  1.5f, 0.28f, 5.0f, 0.0f,  0.0f, 0.0f, 0.0f, 3.0f, 0.016f, 0.032f, 1.0f, 0.0f, 0, 0.0f,  2, 0.5f,  0.1f,  0.6f,  1.0f},  // Leaf Paper
  {4.9f,  1.5f,  1.3f, 0.45f, 0.0f, 0.0f,  0.0f, 0.12f, 0.0f, 0.0f, 0.0f, 1.4f, 0.004f, 0.012f, 2.2f, 1.0f, 0, 0.0f,  3, -1.0f, 0.05f, 0.25f, 1.0f},  // Water
  {4.9f,  0.9f,  0.9f, 0.15f, 0.0f, 0.0f,  0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 1.6f, 0.008f, 0.022f, 1.0f, 1.0f, 0, 0.0f,  3, -0.5f, 0.0f,  0.9f,  1.0f},  // Viscous
  {-0.9f, 0.45f, 0.8f, 0.1f,  0.8f, 0.0f,  0.0f, 0.0f,  2.2f, 0.0f, 0.5f, 2.0f, 0.02f,  0.045f, 1.2f, 0.0f, 0, 0.25f, 4, 1.0f,  0.0f,  0.05f, 1.0f},  // Gas Fire
  {0.0f,  0.35f, 0.7f, 0.08f, 0.0f, 0.0f,  0.0f, 0.0f,  0.0f, 1.0f, 1.0f, 1.0f, 0.006f, 0.016f, 1.6f, 0.0f, 0, 0.05f, 5, 0.0f,  0.0f,  0.0f,  0.0f},  // Light
  {2.2f,  0.7f,  1.6f, 0.3f,  0.0f, 0.0f,  0.0f, 0.35f, 0.0f, 0.3f, 1.0f, 0.9f, 0.004f, 0.01f,  2.0f, 0.0f, 0, 0.0f,  6, -0.3f, 0.5f,  0.2f,  1.0f},  // Sparks
  {4.9f,  0.22f, 1.1f, 0.15f, 0.0f, 0.0f,  0.0f, 0.05f, 0.0f, 0.0f, 0.0f, 1.6f, 0.003f, 0.007f, 3.0f, 0.0f, 0, 0.02f, 7, 0.0f,  0.2f,  0.5f,  1.0f},  // Sand Dust
  {3.0f,  0.6f,  1.0f, 0.12f, 0.0f, 0.0f,  0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 1.2f, 0.008f, 0.02f,  1.2f, 0.0f, 1, 0.0f,  8, 0.5f,  0.3f,  0.3f,  1.0f},  // Digital
};
// clang-format on

int MaterialRow(float materialValue, int autoRow) {
  const int option = RoundHalfAway(materialValue);
  // Leaves before the clamp below, which would turn -1 into a valid row.
  if (option == 0) return -1;
  // Skips the two leading options: 7 gives row 5, and 12 gives row 10, which is clamped to 9.
  // Option 1 takes autoRow, and so does a negative one.
  const int row = option > 1 ? option - 2 : autoRow;
  return std::clamp(row, 0, kMaterialCount - 1);
}

const MaterialPreset& Material(int row) { return kMaterialPresets[std::clamp(row, 0, kMaterialCount - 1)]; }

}  // namespace debris
