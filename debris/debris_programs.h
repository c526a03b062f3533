// The debris programs: simulation, atlas capture, tile lists and rendering, each assembled from
// the shared debris pieces and its own text.
#pragma once

#include <string>

#include "gl_kit/shader_program.h"
#include "gl_kit/uniform_buffer.h"
#include "gl_kit/uniforms.h"
#include "pass_core/sampler_table.h"

namespace debris {

// The uniform block binding points the piece table and the material row are read from.
constexpr unsigned kPieceTableBinding = 0;
constexpr unsigned kMaterialBinding = 1;
// Piece shapes, each with its own rendering program.
constexpr int kShapeCount = 9;
constexpr int kGasShape = 4;  // glows or is lit by its material's mAdditive

// The texture units each program reads its sources on, and its table of samplers on them.
enum DebrisSimulationUnit : unsigned {
  kSimEffect = 0,
  kSimS0 = 1,
  kSimS1 = 2,
  kSimS2 = 3,
  kSimPhysics = 4,
  kSimField = 5,
  kSimMotion = 6,
  kSimS3 = 7,
};
inline constexpr pass_core::SamplerBinding kDebrisSimulationSamplers[] = {
    {"fxTex", kSimEffect}, {"s0Tex", kSimS0},       {"s1Tex", kSimS1},        {"s2Tex", kSimS2},
    {"s3Tex", kSimS3},     {"physTex", kSimPhysics}, {"fieldTex", kSimField}, {"motionTex", kSimMotion}};

enum DebrisAtlasUnit : unsigned { kAtlasEffect = 0, kAtlasPrevious = 1, kAtlasS0 = 2, kAtlasS2 = 3 };
inline constexpr pass_core::SamplerBinding kDebrisAtlasSamplers[] = {
    {"fxTex", kAtlasEffect}, {"prevAtlas", kAtlasPrevious}, {"s0Tex", kAtlasS0}, {"s2Tex", kAtlasS2}};

enum DebrisPiecesUnit : unsigned { kPiecesFirstState = 0, kPiecesAtlas = 4 };  // s0..s3 on 0..3
inline constexpr pass_core::SamplerBinding kDebrisPiecesSamplers[] = {{"s0Tex", kPiecesFirstState},
                                                                      {"s1Tex", kPiecesFirstState + 1},
                                                                      {"s2Tex", kPiecesFirstState + 2},
                                                                      {"s3Tex", kPiecesFirstState + 3},
                                                                      {"atlasTex", kPiecesAtlas}};

enum DebrisRenderingUnit : unsigned { kRenderEffect = 0, kRenderAtlas = 1, kRenderTiles = 2 };
inline constexpr pass_core::SamplerBinding kDebrisRenderingSamplers[] = {
    {"fxTex", kRenderEffect}, {"atlasTex", kRenderAtlas}, {"tileTex", kRenderTiles}};

// The other uniforms of each debris program, resolved once after compiling.
// The material's values come from the Material block (see DebrisPrograms::materials).
struct DebrisSimulationUniforms {
  GLint useMotion = -1, dt = -1, amount = -1, inertia = -1, seed = -1, aspect = -1, collide = -1, mFloor = -1,
        stage = -1;
};
inline constexpr gl_kit::UniformName<DebrisSimulationUniforms> kDebrisSimulationUniforms[] = {
    {"useMotion", &DebrisSimulationUniforms::useMotion},
    {"dt", &DebrisSimulationUniforms::dt},
    {"amount", &DebrisSimulationUniforms::amount},
    {"inertia", &DebrisSimulationUniforms::inertia},
    {"seed", &DebrisSimulationUniforms::seed},
    {"aspect", &DebrisSimulationUniforms::aspect},
    {"collide", &DebrisSimulationUniforms::collide},
    {"mFloor", &DebrisSimulationUniforms::mFloor},
    {"stage", &DebrisSimulationUniforms::stage}};

struct DebrisAtlasUniforms {
  GLint aspect = -1;
};
inline constexpr gl_kit::UniformName<DebrisAtlasUniforms> kDebrisAtlasUniforms[] = {
    {"aspect", &DebrisAtlasUniforms::aspect}};

struct DebrisPiecesUniforms {
  GLint aspect = -1, lastDt = -1, ptime = -1;
};
inline constexpr gl_kit::UniformName<DebrisPiecesUniforms> kDebrisPiecesUniforms[] = {
    {"aspect", &DebrisPiecesUniforms::aspect},
    {"lastDt", &DebrisPiecesUniforms::lastDt},
    {"ptime", &DebrisPiecesUniforms::ptime}};

struct DebrisTilesUniforms {
  GLint aspect = -1, tileGrid = -1;
};
inline constexpr gl_kit::UniformName<DebrisTilesUniforms> kDebrisTilesUniforms[] = {
    {"aspect", &DebrisTilesUniforms::aspect},
    {"tileGrid", &DebrisTilesUniforms::tileGrid}};

struct DebrisRenderingUniforms {
  GLint viewOrigin = -1, viewSize = -1, tileSide = -1, tileColumns = -1, listedTiles = -1, aspect = -1;
};
inline constexpr gl_kit::UniformName<DebrisRenderingUniforms> kDebrisRenderingUniforms[] = {
    {"viewOrigin", &DebrisRenderingUniforms::viewOrigin},
    {"viewSize", &DebrisRenderingUniforms::viewSize},
    {"tileSide", &DebrisRenderingUniforms::tileSide},
    {"tileColumns", &DebrisRenderingUniforms::tileColumns},
    {"listedTiles", &DebrisRenderingUniforms::listedTiles},
    {"aspect", &DebrisRenderingUniforms::aspect}};

// A rendering program with its uniforms.
struct DebrisRenderingProgram {
  const gl_kit::ShaderProgram& program;
  const DebrisRenderingUniforms& uniforms;
};

struct DebrisPrograms {
  gl_kit::ShaderProgram simulation;
  gl_kit::ShaderProgram atlas;
  gl_kit::ShaderProgram pieces;
  gl_kit::ShaderProgram tiles;
  gl_kit::ShaderProgram rendering[kShapeCount];  // one per piece shape, for tiles with pieces
  gl_kit::ShaderProgram litGas;                  // the gas shape below mAdditive 0.5
  gl_kit::ShaderProgram plain;                   // the effect image alone, for tiles without
  gl_kit::ShaderProgram plainAligned;            // the same when the effect image has the output's size

  DebrisSimulationUniforms simulationUniforms;
  DebrisAtlasUniforms atlasUniforms;
  DebrisPiecesUniforms piecesUniforms;
  DebrisTilesUniforms tilesUniforms;
  DebrisRenderingUniforms renderingUniforms[kShapeCount];
  DebrisRenderingUniforms litGasUniforms;
  DebrisRenderingUniforms plainUniforms;
  DebrisRenderingUniforms plainAlignedUniforms;

  // Every material preset, a row each, for the programs' Material block: constant, so it is
  // uploaded once and a frame only binds its material's row.
  gl_kit::UniformBuffer materials;

  // The rendering program for a material's shape and glow (shapes beyond the table draw as pixels).
  DebrisRenderingProgram Rendering(int shape, float additive) const;
  // Where a material row (clamped to the table) starts in `materials`, and the rows' stride, which
  // keeps every row's offset a multiple of the GL's uniform buffer offset alignment.
  GLintptr MaterialOffset(int row) const;
  GLsizeiptr MaterialStride() const { return materialStride_; }

  // Compiles every program and uploads the materials; false at the first failure (whatever was
  // made stays for Release).
  bool Compile();
  void Release();

 private:
  bool CompileRendering();
  void ResolveUniforms();
  bool UploadMaterials();

  GLsizeiptr materialStride_ = 0;
};

// The complete fragment texts, for validation by other compilers.
std::string DebrisSimulationFragment();
std::string DebrisAtlasFragment();
std::string DebrisPiecesFragment();
std::string DebrisTilesFragment();
std::string DebrisRenderingFragment(int shape, bool lit);
// Whether pieces of a shape are lit by the key light and the effect (the glowing ones are not).
bool DebrisShapeLit(int shape, float additive);
// `aligned`: for an effect image of the output's size, read texel by texel.
std::string DebrisPlainFragment(bool aligned);
const char* DebrisVertexShader();
const char* DebrisTiledVertexShader();  // the rendering's: one quad per output tile

}  // namespace debris
