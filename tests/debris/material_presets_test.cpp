// The material table and the rule that picks a row from the Material option; and the debris
// programs, which must pass an independent GLSL compiler (Mesa accepts more than some drivers)
// and declare exactly the plain uniforms their passes set (GL ignores a misspelt name silently).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "debris/debris_programs.h"
#include "debris/material_presets.h"
#include "tests/support/glsl_validator.h"
#include "tests/support/uniform_names.h"

namespace {

TEST(MaterialRow, PicksTheRowForTheOption) {
  const struct {
    float option;
    int autoRow;
    int row;
  } cases[] = {
      {0.0f, 5, -1},   // None: no debris
      {0.49f, 5, -1},  // rounds to None
      {0.5f, 5, 5},    // halves round away from zero: Auto
      {1.0f, 5, 5},    // Auto on the fire effect: Gas Fire
      {1.0f, 0, 0},    // Auto for an effect that names Fragment
      {1.0f, 42, 9},   // an automatic row outside the table is clamped
      {1.0f, -3, 0},
      {2.0f, 5, 0},    // Fragment
      {3.0f, 5, 1},    // Solid
      {7.0f, 0, 5},    // Gas Fire
      {11.0f, 5, 9},   // Digital
      {11.6f, 5, 9},   // beyond the list: clamped to the last row
      {40.0f, 5, 9},
  };
  for (const auto& c : cases)
    EXPECT_EQ(debris::MaterialRow(c.option, c.autoRow), c.row) << "option " << c.option << ", auto " << c.autoRow;
}

TEST(MaterialPresets, RowsCarryTheirMaterials) {
  // A row out of place or a column shifted shows up in the fields that make a material what it is.
  const struct {
    int row;
    const char* name;
    int shape;
    float g;
    float collide;
    float quant;
    float drip;
  } rows[] = {
      {0, "Fragment", 0, 0.03f, 1.0f, 0.0f, 0.0f}, {1, "Solid", 1, 4.9f, 1.0f, 0.0f, 0.0f},
      {2, "Leaf Paper", 2, 4.9f, 1.0f, 0.0f, 0.0f}, {3, "Water", 3, 4.9f, 1.0f, 0.0f, 1.0f},
      {4, "Viscous", 3, 4.9f, 1.0f, 0.0f, 1.0f},   {5, "Gas Fire", 4, -0.9f, 1.0f, 0.0f, 0.0f},
      {6, "Light", 5, 0.0f, 0.0f, 0.0f, 0.0f},     {7, "Sparks", 6, 2.2f, 1.0f, 0.0f, 0.0f},
      {8, "Sand Dust", 7, 4.9f, 1.0f, 0.0f, 0.0f}, {9, "Digital", 8, 3.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const auto& r : rows) {
    const debris::MaterialPreset& m = debris::Material(r.row);
    EXPECT_EQ(m.shape, r.shape) << r.name;
    EXPECT_FLOAT_EQ(m.g, r.g) << r.name;
    EXPECT_FLOAT_EQ(m.collide, r.collide) << r.name;
    EXPECT_FLOAT_EQ(m.quant, r.quant) << r.name;
    EXPECT_FLOAT_EQ(m.drip, r.drip) << r.name;
    EXPECT_LT(m.sizeMin, m.sizeMax) << r.name;
    EXPECT_GT(m.tau, 0.0f) << r.name;
    EXPECT_GT(m.life, 0.0f) << r.name;
  }
  // The last columns, where a shift would land first.
  EXPECT_FLOAT_EQ(debris::Material(5).expand, 2.2f);
  EXPECT_FLOAT_EQ(debris::Material(5).additive, 0.5f);
  EXPECT_FLOAT_EQ(debris::Material(5).turb, 0.25f);
  EXPECT_FLOAT_EQ(debris::Material(3).sizeBy, -1.0f);
  EXPECT_FLOAT_EQ(debris::Material(7).rest, 0.5f);
  EXPECT_FLOAT_EQ(debris::Material(4).fric, 0.9f);
  EXPECT_FLOAT_EQ(debris::Material(2).flutW, 5.0f);
  EXPECT_FLOAT_EQ(debris::Material(8).spawn, 3.0f);
  // Out-of-range rows read the nearest end of the table instead of memory beside it.
  EXPECT_EQ(&debris::Material(-1), &debris::Material(0));
  EXPECT_EQ(&debris::Material(10), &debris::Material(9));
}

TEST(DebrisShaders, PassAnIndependentCompiler) {
  const struct {
    const char* name;
    std::string text;
  } shaders[] = {{"debris_simulation.frag", debris::DebrisSimulationFragment()},
                 {"debris_atlas.frag", debris::DebrisAtlasFragment()},
                 {"debris_pieces.frag", debris::DebrisPiecesFragment()},
                 {"debris_tiles.frag", debris::DebrisTilesFragment()},
                 {"debris_rendering_shape0.frag", debris::DebrisRenderingFragment(0, true)},
                 {"debris_rendering_shape3.frag", debris::DebrisRenderingFragment(3, false)},
                 {"debris_rendering_shape4.frag", debris::DebrisRenderingFragment(4, false)},
                 {"debris_rendering_shape4_lit.frag", debris::DebrisRenderingFragment(4, true)},
                 {"debris_rendering_shape8.frag", debris::DebrisRenderingFragment(8, true)},
                 {"debris_plain.frag", debris::DebrisPlainFragment(false)},
                 {"debris_plain_aligned.frag", debris::DebrisPlainFragment(true)},
                 {"debris.vert", debris::DebrisVertexShader()},
                 {"debris_tiled.vert", debris::DebrisTiledVertexShader()}};
  for (const auto& shader : shaders) {
    const validator::Result result = validator::Validate(shader.name, shader.text);
    EXPECT_EQ(result.exitCode, 0) << shader.name << ":\n" << result.log;
  }
}

using uniform_names::Names;
using uniform_names::declaredUniforms;
using uniform_names::namesOf;
using uniform_names::operator+;

TEST(DebrisShaders, EachDeclaresExactlyTheUniformsItsPassSets) {
  // The rendering's vertex stage reads the tile uniforms, set through the same table.
  const Names rendering = namesOf(debris::kDebrisRenderingUniforms) + namesOf(debris::kDebrisRenderingSamplers);
  const Names tiledVertex = declaredUniforms(debris::DebrisTiledVertexShader());
  const struct {
    const char* name;
    Names declared;
    Names set;
  } programs[] = {
      {"simulation", declaredUniforms(debris::DebrisSimulationFragment()),
       namesOf(debris::kDebrisSimulationUniforms) + namesOf(debris::kDebrisSimulationSamplers)},
      {"atlas", declaredUniforms(debris::DebrisAtlasFragment()),
       namesOf(debris::kDebrisAtlasUniforms) + namesOf(debris::kDebrisAtlasSamplers)},
      {"pieces", declaredUniforms(debris::DebrisPiecesFragment()),
       namesOf(debris::kDebrisPiecesUniforms) + namesOf(debris::kDebrisPiecesSamplers)},
      {"tiles", declaredUniforms(debris::DebrisTilesFragment()), namesOf(debris::kDebrisTilesUniforms)},
      {"rendering shape 0", declaredUniforms(debris::DebrisRenderingFragment(0, true)) + tiledVertex, rendering},
      {"rendering shape 4 lit", declaredUniforms(debris::DebrisRenderingFragment(4, true)) + tiledVertex, rendering},
  };
  for (const auto& program : programs) EXPECT_EQ(program.declared, program.set) << program.name;
  // The plain copy sets a subset of the rendering's table; whatever it declares must be in it.
  for (const bool aligned : {false, true})
    for (const std::string& uniform : declaredUniforms(debris::DebrisPlainFragment(aligned)) + tiledVertex)
      EXPECT_TRUE(rendering.count(uniform)) << uniform << " is declared by the plain copy but never set";
}

}  // namespace
