// What debris pieces are made of: the ten material presets and the rule that picks one from the
// Material option. Constant data shared by every instance.
#pragma once

#include <cstddef>
#include <type_traits>

namespace debris {

// One material. It mirrors the programs' std140 `Material` block, whose members are these names
// with an `m` prefix, so a row of the table is uploaded as it is.
struct MaterialPreset {
  float g;         // gravity, uv/s²; 0 <= g < 0.5 draws a light per-piece gravity, negative rises
  float tau;       // drag time constant of a middle-sized piece, seconds
  float inherit;   // share of the body's velocity taken along at birth
  float pop;       // outward pop speed along the body's surface normal
  float spin;      // scale of the initial spin and tumble
  float flutA;     // flutter amplitude (sideways sway)
  float flutW;     // flutter angular frequency; above 0 also rocks angle and tilt
  float stretch;   // stretch along the direction of travel
  float expand;    // growth over the piece's life
  float twinkle;   // flicker strength of light and spark pieces
  float additive;  // glow share of gas pieces
  float life;      // lifetime in seconds (each piece lives 0.6..1.4 times this)
  float sizeMin;   // smallest typical size, frame heights
  float sizeMax;   // largest typical size
  float spawn;     // spawn rate factor
  float drip;      // above 0: slow undersides of the body drip
  float quant;     // above 0.5: pieces snap to a square grid
  float turb;      // strength of random velocity kicks
  int shape;       // 0 fragment, 1 faceted, 2 leaf, 3 drop, 4 gas, 5 light, 6 spark, 7 grain, 8 pixel
  float sizeBy;    // violent motion grows pieces towards sizeMax (>= 0) or shrinks them (< 0)
  float rest;      // restitution on the body, the floor and the frame sides
  float fric;      // friction
  float collide;   // collision strength, times the Collide parameter
};

// std140 places 4-byte scalars at 4-byte offsets in declaration order, as the struct does.
static_assert(std::is_standard_layout_v<MaterialPreset>);
static_assert(offsetof(MaterialPreset, g) == 0);
static_assert(offsetof(MaterialPreset, life) == 44);
static_assert(offsetof(MaterialPreset, shape) == 72);
static_assert(offsetof(MaterialPreset, sizeBy) == 76);
static_assert(offsetof(MaterialPreset, collide) == 88);
static_assert(sizeof(MaterialPreset) == 92);

constexpr int kMaterialCount = 10;

// Rows in the order of the Material options after "None" and "Auto".
extern const MaterialPreset kMaterialPresets[kMaterialCount];

// The Material parameter's option texts as MaterialRow reads them: "None", "Auto", then each
// preset's name in the order of the rows.
constexpr int kMaterialOptionCount = kMaterialCount + 2;
extern const char* const kMaterialOptions[kMaterialOptionCount];

// The preset row for the Material option value (rounded half away from zero): -1 for "None"
// (debris off), `autoRow` for "Auto"; any row is clamped to the table.
int MaterialRow(float materialValue, int autoRow);

// The preset for a row, clamped to the table.
const MaterialPreset& Material(int row);

}  // namespace debris
