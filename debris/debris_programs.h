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

}  // namespace fx

namespace fx {

struct DebrisPrograms {
  ffglex::ShaderProgram simulation;
  ffglex::ShaderProgram atlas;
  ffglex::ShaderProgram pieces;
  ffglex::ShaderProgram tiles;
  ffglex::ShaderProgram rendering[kShapeCount];  // one per piece shape

  // The rendering program for a material's shape (shapes beyond the table draw as pixels).
  const ffglex::ShaderProgram& Rendering(int shape) const;

  bool Compile();  // false at the first program that fails (the others stay for Release)
  void Release();

 private:
  bool CompileRendering(const char* vertex);
};

// The complete fragment texts, for validation by other compilers.
std::string DebrisSimulationFragment();
std::string DebrisAtlasFragment();
std::string DebrisPiecesFragment();
std::string DebrisTilesFragment();
std::string DebrisRenderingFragment(int shape);
const char* DebrisVertexShader();

}  // namespace fx
