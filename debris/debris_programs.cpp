#include "debris/debris_programs.h"

#include "kit/diagnostics.h"

#include <string>

#include "debris_shader_text.h"

namespace fx {

namespace {

// The version line, then the shared pieces, then the pass, each with a #line so a compile error
// names the right line of its own piece (1 common, 2 piece table, 3 the pass).
std::string Assemble(const char* pass, bool withTable, const std::string& defines = "") {
  std::string text = "#version 410 core\n" + defines + "#line 1 1\n";
  text += debris_glsl::kDebrisCommonGlsl;
  if (withTable) {
    text += "\n#line 1 2\n";
    text += debris_glsl::kDebrisTableGlsl;
  }
  text += "\n#line 1 3\n";
  text += pass;
  return text;
}

}  // namespace

std::string DebrisSimulationFragment() { return Assemble(debris_glsl::kDebrisSimulationFrag, false); }
std::string DebrisAtlasFragment() { return Assemble(debris_glsl::kDebrisAtlasFrag, false); }
std::string DebrisPiecesFragment() { return Assemble(debris_glsl::kDebrisPiecesFrag, true); }
std::string DebrisTilesFragment() { return Assemble(debris_glsl::kDebrisTilesFrag, true); }
std::string DebrisRenderingFragment(int shape) {
  return Assemble(debris_glsl::kDebrisRenderingFrag, true, "#define DEBRIS_SHAPE " + std::to_string(shape) + "\n");
}
const char* DebrisVertexShader() { return debris_glsl::kDebrisVert; }

namespace {

// Points the program's piece table block at its binding point (GLSL 4.10 cannot say so itself).
bool BindPieceTable(const ffglex::ShaderProgram& program) {
  const GLuint block = glGetUniformBlockIndex(program.GetGLID(), "PieceTable");
  if (block == GL_INVALID_INDEX) {
    ffglex::Report("Debris program without a PieceTable block");
    return false;
  }
  glUniformBlockBinding(program.GetGLID(), block, kPieceTableBinding);
  return true;
}

}  // namespace

bool DebrisPrograms::Compile() {
  const char* vertex = DebrisVertexShader();
  return simulation.Compile(vertex, DebrisSimulationFragment()) && atlas.Compile(vertex, DebrisAtlasFragment()) &&
         pieces.Compile(vertex, DebrisPiecesFragment()) && tiles.Compile(vertex, DebrisTilesFragment()) &&
         BindPieceTable(tiles) && CompileRendering(vertex);
}

bool DebrisPrograms::CompileRendering(const char* vertex) {
  for (int shape = 0; shape < kShapeCount; ++shape)
    if (!rendering[shape].Compile(vertex, DebrisRenderingFragment(shape)) || !BindPieceTable(rendering[shape]))
      return false;
  return true;
}

const ffglex::ShaderProgram& DebrisPrograms::Rendering(int shape) const {
  return rendering[shape >= 0 && shape < kShapeCount ? shape : kShapeCount - 1];
}

void DebrisPrograms::Release() {
  simulation.Release();
  atlas.Release();
  pieces.Release();
  tiles.Release();
  for (ffglex::ShaderProgram& program : rendering) program.Release();
}

}  // namespace fx
