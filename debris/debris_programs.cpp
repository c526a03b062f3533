/*
 * Builds the GLSL text of the debris programs and brings them to a state where a pass only has to
 * bind and draw. Compile links each program, points its uniform blocks at their binding points,
 * uploads the material presets as rows of one buffer, and only then resolves uniform locations and
 * samplers, which need linked programs. At draw time Rendering picks the program for a shape and
 * glow, and MaterialOffset with the stride picks the row to bind. Release undoes Compile, which
 * can then run again.
 */
#include "debris/debris_programs.h"

#include "gl_kit/diagnostics.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "debris/material_presets.h"
#include "debris_shader_text.h"

namespace debris {

namespace {

// The shared pieces a pass reads besides the common one.
enum Pieces : unsigned { kCommonOnly = 0, kTable = 1, kMaterial = 2 };

// The version line, then the shared pieces, then the pass, each with a #line so a compile error
// names the right line of its own piece (1 common, 2 piece table, 3 the pass, 4 material).
std::string Assemble(const char* pass, unsigned pieces, const std::string& defines = "") {
  // GLSL wants #version ahead of everything but comments and white space, so the defines follow
  // it. The #line after them restarts the count, so extra defines do not shift the line numbers
  // reported for the common piece.
  std::string text = "#version 410 core\n" + defines + "#line 1 1\n";
  text += debris::glsl::kDebrisCommonGlsl;
  // The shared pieces precede the pass because GLSL needs a declaration before its use. Each #line
  // is given a newline in front, since a directive must start its own line and the text before it
  // may not end with one.
  if (pieces & kTable) {
    text += "\n#line 1 2\n";
    text += debris::glsl::kDebrisTableGlsl;
  }
  if (pieces & kMaterial) {
    text += "\n#line 1 4\n";
    text += debris::glsl::kDebrisMaterialGlsl;
  }
  text += "\n#line 1 3\n";
  text += pass;
  return text;
}

}  // namespace

std::string DebrisSimulationFragment() { return Assemble(debris::glsl::kDebrisSimulationFrag, kMaterial); }
std::string DebrisAtlasFragment() { return Assemble(debris::glsl::kDebrisAtlasFrag, kCommonOnly); }
std::string DebrisPiecesFragment() { return Assemble(debris::glsl::kDebrisPiecesFrag, kTable | kMaterial); }
std::string DebrisTilesFragment() { return Assemble(debris::glsl::kDebrisTilesFrag, kTable); }
std::string DebrisRenderingFragment(int shape, bool lit) {
  return Assemble(debris::glsl::kDebrisRenderingFrag, kTable | kMaterial,
                  "#define DEBRIS_SHAPE " + std::to_string(shape) + "\n#define DEBRIS_LIT " + (lit ? "1" : "0") + "\n");
}
bool DebrisShapeLit(int shape, float additive) {
  // Drops light themselves; light and sparks always glow; a gas glows from mAdditive 0.5.
  if (shape == 3 || shape == 5 || shape == 6) return false;
  // For gas, an additive of 0.49 gives lit and 0.5 gives glowing; the other shapes that get this
  // far are lit whatever the value.
  return shape != kGasShape || additive < 0.5f;
}
std::string DebrisPlainFragment(bool aligned) {
  return Assemble(debris::glsl::kDebrisPlainFrag, kCommonOnly, aligned ? "#define TEXEL_ALIGNED 1\n" : "");
}
const char* DebrisVertexShader() { return debris::glsl::kDebrisVert; }
const char* DebrisTiledVertexShader() { return debris::glsl::kDebrisTiledVert; }

namespace {

// Points a program's uniform block at its binding point (GLSL 4.10 cannot say so itself).
bool BindBlock(const gl_kit::ShaderProgram& program, const char* name, unsigned point) {
  // The lookup works by name, so renaming a block in the GLSL without changing the string here
  // makes Compile fail. Linking resets block bindings to zero, which is why this follows each
  // program's compile.
  const GLuint block = glGetUniformBlockIndex(program.GetGLID(), name);
  if (block == GL_INVALID_INDEX) {
    gl_kit::Report(std::string("Debris program without a ") + name + " block");
    return false;
  }
  glUniformBlockBinding(program.GetGLID(), block, point);
  return true;
}

bool BindPieceTable(const gl_kit::ShaderProgram& program) {
  return BindBlock(program, "PieceTable", kPieceTableBinding);
}
bool BindMaterial(const gl_kit::ShaderProgram& program) { return BindBlock(program, "Material", kMaterialBinding); }

}  // namespace

bool DebrisPrograms::Compile() {
  const char* vertex = DebrisVertexShader();
  // The chain stops at the first failure, so a program's blocks are looked up only once it has
  // compiled.
  if (!simulation.Compile(vertex, DebrisSimulationFragment()) || !BindMaterial(simulation) ||
      !atlas.Compile(vertex, DebrisAtlasFragment()) || !pieces.Compile(vertex, DebrisPiecesFragment()) ||
      !BindMaterial(pieces) || !tiles.Compile(vertex, DebrisTilesFragment()) || !BindPieceTable(tiles) ||
      !CompileRendering() || !UploadMaterials())
    return false;
  ResolveUniforms();
  return true;
}

bool DebrisPrograms::UploadMaterials() {
  // Rows at a stride of whole vec4s (a std140 block's size) rounded up to the offset alignment.
  GLint alignment = 0;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  // A preset of 72 bytes, for example, pads to a row of 80, and with an offset alignment of 256
  // the stride becomes 256. The lower bound of 1 on the alignment keeps the division valid if the
  // query leaves it at 0.
  const GLsizeiptr row = (GLsizeiptr{sizeof(MaterialPreset)} + 15) / 16 * 16;
  const GLsizeiptr step = std::max<GLsizeiptr>(alignment, 1);
  materialStride_ = (row + step - 1) / step * step;
  // Zero filling gives the padding between rows defined contents. The presets are copied in byte
  // for byte, so the field order and layout of MaterialPreset must agree with the std140 Material
  // block.
  std::vector<unsigned char> rows(static_cast<size_t>(materialStride_) * kMaterialCount, 0);
  for (int k = 0; k < kMaterialCount; ++k)
    std::memcpy(rows.data() + static_cast<size_t>(materialStride_) * k, &kMaterialPresets[k], sizeof(MaterialPreset));
  return materials.CreateWithData(rows.data(), static_cast<GLsizeiptr>(rows.size()));
}

// Row -1 gives offset 0, and a row past the end gives the last preset, so the offset stays inside
// the buffer.
GLintptr DebrisPrograms::MaterialOffset(int row) const {
  return GLintptr{std::clamp(row, 0, kMaterialCount - 1)} * materialStride_;
}

void DebrisPrograms::ResolveUniforms() {
  using gl_kit::ResolveUniforms;
  ResolveUniforms(simulation, kDebrisSimulationUniforms, &simulationUniforms);
  ResolveUniforms(atlas, kDebrisAtlasUniforms, &atlasUniforms);
  ResolveUniforms(pieces, kDebrisPiecesUniforms, &piecesUniforms);
  ResolveUniforms(tiles, kDebrisTilesUniforms, &tilesUniforms);
  // Programs and locations are parallel arrays: Rendering returns both by the same index, so they
  // must be filled alike.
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
  // The plain programs share the rendering's sampler table because RunDebrisRendering binds its
  // textures once for both draws.
  for (const gl_kit::ShaderProgram* program : {&litGas, &plain, &plainAligned})
    pass_core::BindSamplers(*program, kDebrisRenderingSamplers);
}

bool DebrisPrograms::CompileRendering() {
  const char* vertex = DebrisTiledVertexShader();
  if (!plain.Compile(vertex, DebrisPlainFragment(false)) || !plainAligned.Compile(vertex, DebrisPlainFragment(true)))
    return false;
  // Passing an additive of 1.0 makes the gas entry of this array the glowing variant; its lit
  // counterpart is compiled separately as litGas below.
  for (int shape = 0; shape < kShapeCount; ++shape)
    if (!rendering[shape].Compile(vertex, DebrisRenderingFragment(shape, DebrisShapeLit(shape, 1.0f))) ||
        !BindPieceTable(rendering[shape]) || !BindMaterial(rendering[shape]))
      return false;
  return litGas.Compile(vertex, DebrisRenderingFragment(kGasShape, true)) && BindPieceTable(litGas) &&
         BindMaterial(litGas);
}

// Gas with additive 0.2 gets litGas, with 0.8 rendering[4]; shapes -1 and 12 both get
// rendering[8]. The result holds references into this object, so it must not outlive it.
DebrisRenderingProgram DebrisPrograms::Rendering(int shape, float additive) const {
  if (shape == kGasShape && DebrisShapeLit(shape, additive)) return {litGas, litGasUniforms};
  const int k = shape >= 0 && shape < kShapeCount ? shape : kShapeCount - 1;
  return {rendering[k], renderingUniforms[k]};
}

// The uniform locations keep their old values here and mean nothing until the next Compile
// resolves them again.
void DebrisPrograms::Release() {
  simulation.Release();
  atlas.Release();
  pieces.Release();
  tiles.Release();
  plain.Release();
  plainAligned.Release();
  litGas.Release();
  for (gl_kit::ShaderProgram& program : rendering) program.Release();
  materials.Release();
  materialStride_ = 0;
}

}  // namespace debris
