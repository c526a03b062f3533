// The debris programs: simulation, atlas capture, tile lists and rendering, each assembled from
// the shared debris pieces and its own text.
#pragma once

#include <string>

#include "kit/shader_program.h"

namespace fx {

// The uniform block binding point the piece table is read from.
constexpr unsigned kPieceTableBinding = 0;
// Piece shapes, each with its own rendering program.
constexpr int kShapeCount = 9;
constexpr int kGasShape = 4;  // glows or is lit by its material's mAdditive

}  // namespace fx

namespace fx {

struct DebrisPrograms {
  ffglex::ShaderProgram simulation;
  ffglex::ShaderProgram atlas;
  ffglex::ShaderProgram pieces;
  ffglex::ShaderProgram tiles;
  ffglex::ShaderProgram rendering[kShapeCount];  // one per piece shape, for tiles with pieces
  ffglex::ShaderProgram litGas;                  // the gas shape below mAdditive 0.5
  ffglex::ShaderProgram plain;                   // the effect image alone, for tiles without

  // The rendering program for a material's shape and glow (shapes beyond the table draw as pixels).
  const ffglex::ShaderProgram& Rendering(int shape, float additive) const;

  bool Compile();  // false at the first program that fails (the others stay for Release)
  void Release();

 private:
  bool CompileRendering();
};

// The complete fragment texts, for validation by other compilers.
std::string DebrisSimulationFragment();
std::string DebrisAtlasFragment();
std::string DebrisPiecesFragment();
std::string DebrisTilesFragment();
std::string DebrisRenderingFragment(int shape, bool lit);
// Whether pieces of a shape are lit by the key light and the effect (the glowing ones are not).
bool DebrisShapeLit(int shape, float additive);
std::string DebrisPlainFragment();
const char* DebrisVertexShader();
const char* DebrisTiledVertexShader();  // the rendering's: one quad per output tile

}  // namespace fx
