#include "debris/debris_programs.h"

#include "gl_kit/diagnostics.h"

#include <string>

#include "debris_shader_text.h"

namespace debris {

namespace {

// The version line, then the shared pieces, then the pass, each with a #line so a compile error
// names the right line of its own piece (1 common, 2 piece table, 3 the pass).
std::string Assemble(const char* pass, bool withTable, const std::string& defines = "") {
  std::string text = "#version 410 core\n" + defines + "#line 1 1\n";
  text += debris::glsl::kDebrisCommonGlsl;
  if (withTable) {
    text += "\n#line 1 2\n";
    text += debris::glsl::kDebrisTableGlsl;
  }
  text += "\n#line 1 3\n";
  text += pass;
  return text;
}

}  // namespace

std::string DebrisSimulationFragment() { return Assemble(debris::glsl::kDebrisSimulationFrag, false); }
std::string DebrisAtlasFragment() { return Assemble(debris::glsl::kDebrisAtlasFrag, false); }
std::string DebrisPiecesFragment() { return Assemble(debris::glsl::kDebrisPiecesFrag, true); }
std::string DebrisTilesFragment() { return Assemble(debris::glsl::kDebrisTilesFrag, true); }
std::string DebrisRenderingFragment(int shape, bool lit) {
  return Assemble(debris::glsl::kDebrisRenderingFrag, true,
                  "#define DEBRIS_SHAPE " + std::to_string(shape) + "\n#define DEBRIS_LIT " + (lit ? "1" : "0") + "\n");
}
bool DebrisShapeLit(int shape, float additive) {
  // Drops light themselves; light and sparks always glow; a gas glows from mAdditive 0.5.
  if (shape == 3 || shape == 5 || shape == 6) return false;
  return shape != kGasShape || additive < 0.5f;
}
std::string DebrisPlainFragment(bool aligned) {
  return Assemble(debris::glsl::kDebrisPlainFrag, false, aligned ? "#define TEXEL_ALIGNED 1\n" : "");
}
const char* DebrisVertexShader() { return debris::glsl::kDebrisVert; }
const char* DebrisTiledVertexShader() { return debris::glsl::kDebrisTiledVert; }

namespace {

// Points the program's piece table block at its binding point (GLSL 4.10 cannot say so itself).
bool BindPieceTable(const gl_kit::ShaderProgram& program) {
  const GLuint block = glGetUniformBlockIndex(program.GetGLID(), "PieceTable");
  if (block == GL_INVALID_INDEX) {
    gl_kit::Report("Debris program without a PieceTable block");
    return false;
  }
  glUniformBlockBinding(program.GetGLID(), block, kPieceTableBinding);
  return true;
}

}  // namespace

bool DebrisPrograms::Compile() {
  const char* vertex = DebrisVertexShader();
  if (!simulation.Compile(vertex, DebrisSimulationFragment()) || !atlas.Compile(vertex, DebrisAtlasFragment()) ||
      !pieces.Compile(vertex, DebrisPiecesFragment()) || !tiles.Compile(vertex, DebrisTilesFragment()) ||
      !BindPieceTable(tiles) || !CompileRendering())
    return false;
  ResolveUniforms();
  return true;
}

void DebrisPrograms::ResolveUniforms() {
  using gl_kit::ResolveUniforms;
  ResolveUniforms(simulation, kDebrisSimulationUniforms, &simulationUniforms);
  ResolveUniforms(atlas, kDebrisAtlasUniforms, &atlasUniforms);
  ResolveUniforms(pieces, kDebrisPiecesUniforms, &piecesUniforms);
  ResolveUniforms(tiles, kDebrisTilesUniforms, &tilesUniforms);
  for (int shape = 0; shape < kShapeCount; ++shape)
    ResolveUniforms(rendering[shape], kDebrisRenderingUniforms, &renderingUniforms[shape]);
  ResolveUniforms(litGas, kDebrisRenderingUniforms, &litGasUniforms);
  ResolveUniforms(plain, kDebrisRenderingUniforms, &plainUniforms);
  ResolveUniforms(plainAligned, kDebrisRenderingUniforms, &plainAlignedUniforms);

  // The units never change, so the samplers are pointed at them once.
  pass_core::BindSamplers(simulation, kDebrisSimulationSamplers);
  pass_core::BindSamplers(atlas, kDebrisAtlasSamplers);
  pass_core::BindSamplers(pieces, kDebrisPiecesSamplers);
  for (const gl_kit::ShaderProgram& program : rendering) pass_core::BindSamplers(program, kDebrisRenderingSamplers);
  for (const gl_kit::ShaderProgram* program : {&litGas, &plain, &plainAligned})
    pass_core::BindSamplers(*program, kDebrisRenderingSamplers);
}

bool DebrisPrograms::CompileRendering() {
  const char* vertex = DebrisTiledVertexShader();
  if (!plain.Compile(vertex, DebrisPlainFragment(false)) || !plainAligned.Compile(vertex, DebrisPlainFragment(true)))
    return false;
  for (int shape = 0; shape < kShapeCount; ++shape)
    if (!rendering[shape].Compile(vertex, DebrisRenderingFragment(shape, DebrisShapeLit(shape, 1.0f))) ||
        !BindPieceTable(rendering[shape]))
      return false;
  return litGas.Compile(vertex, DebrisRenderingFragment(kGasShape, true)) && BindPieceTable(litGas);
}

DebrisRenderingProgram DebrisPrograms::Rendering(int shape, float additive) const {
  if (shape == kGasShape && DebrisShapeLit(shape, additive)) return {litGas, litGasUniforms};
  const int k = shape >= 0 && shape < kShapeCount ? shape : kShapeCount - 1;
  return {rendering[k], renderingUniforms[k]};
}

void DebrisPrograms::Release() {
  simulation.Release();
  atlas.Release();
  pieces.Release();
  tiles.Release();
  plain.Release();
  plainAligned.Release();
  litGas.Release();
  for (gl_kit::ShaderProgram& program : rendering) program.Release();
}

}  // namespace debris
