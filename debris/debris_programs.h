// The debris programs: simulation, atlas capture, tile lists and rendering, each assembled from
// the shared debris pieces and its own text.
#pragma once

#include <string>

#include "kit/shader_program.h"

namespace fx {

// The uniform block binding point the piece table is read from.
constexpr unsigned kPieceTableBinding = 0;

}  // namespace fx

namespace fx {

struct DebrisPrograms {
  ffglex::ShaderProgram simulation;
  ffglex::ShaderProgram atlas;
  ffglex::ShaderProgram pieces;
  ffglex::ShaderProgram tiles;
  ffglex::ShaderProgram rendering;

  bool Compile();  // false at the first program that fails (the others stay for Release)
  void Release();
};

// The complete fragment texts, for validation by other compilers.
std::string DebrisSimulationFragment();
std::string DebrisAtlasFragment();
std::string DebrisPiecesFragment();
std::string DebrisTilesFragment();
std::string DebrisRenderingFragment();
const char* DebrisVertexShader();

}  // namespace fx
