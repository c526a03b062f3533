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
std::string DebrisRenderingFragment(int shape, bool lit) {
  return Assemble(debris_glsl::kDebrisRenderingFrag, true,
                  "#define DEBRIS_SHAPE " + std::to_string(shape) + "\n#define DEBRIS_LIT " + (lit ? "1" : "0") + "\n");
}
bool DebrisShapeLit(int shape, float additive) {
  // Drops light themselves; light and sparks always glow; a gas glows from mAdditive 0.5.
  if (shape == 3 || shape == 5 || shape == 6) return false;
  return shape != kGasShape || additive < 0.5f;
}
std::string DebrisPlainFragment() { return Assemble(debris_glsl::kDebrisPlainFrag, false); }
const char* DebrisVertexShader() { return debris_glsl::kDebrisVert; }
const char* DebrisTiledVertexShader() { return debris_glsl::kDebrisTiledVert; }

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
         BindPieceTable(tiles) && CompileRendering();
}

bool DebrisPrograms::CompileRendering() {
  const char* vertex = DebrisTiledVertexShader();
  if (!plain.Compile(vertex, DebrisPlainFragment())) return false;
  for (int shape = 0; shape < kShapeCount; ++shape)
    if (!rendering[shape].Compile(vertex, DebrisRenderingFragment(shape, DebrisShapeLit(shape, 1.0f))) ||
        !BindPieceTable(rendering[shape]))
      return false;
  return litGas.Compile(vertex, DebrisRenderingFragment(kGasShape, true)) && BindPieceTable(litGas);
}

const ffglex::ShaderProgram& DebrisPrograms::Rendering(int shape, float additive) const {
  if (shape == kGasShape && DebrisShapeLit(shape, additive)) return litGas;
  return rendering[shape >= 0 && shape < kShapeCount ? shape : kShapeCount - 1];
}

void DebrisPrograms::Release() {
  simulation.Release();
  atlas.Release();
  pieces.Release();
  tiles.Release();
  plain.Release();
  litGas.Release();
  for (ffglex::ShaderProgram& program : rendering) program.Release();
}

}  // namespace fx
