// The pre-pass, a frame-memory service: the effect's `fxPre` drawn once a frame at a reduced size,
// for the smooth, costly part of an effect, and published for the later effect programs.
//
// An effect that tells which tiles may need its full work (`fxPreWork`) gets its pre-pass in
// tiles: one small draw marks the tiles, then the full program draws the marked ones and the light
// program (fxPre with FX_PRE_LIGHT 1) the rest.
#pragma once

#include <string>

#include "framework/effect_function_pass.h"
#include "framework/frame_memory_fields.h"
#include "framework/frame_memory_settings.h"
#include "gl_kit/vertex_array.h"
#include "pass_core/sampler_table.h"
#include "pass_core/target_table.h"
#include "pass_core/texture_units.h"

namespace framework {

// The texts of the pre-pass programs; `light` and `tiles` are empty unless it is drawn in tiles.
struct PreTexts {
  std::string full, light, tiles;
};

class PrePass : public EffectFunctionPass {
 public:
  // Side of a tile of the tiled pre-pass, in pixels of its target.
  static constexpr int kTileSide = 32;

  // `effect` completes the program texts and sends its uniforms. All three outlive the pass.
  PrePass(const FrameMemorySettings& settings, const ffgl_kit::Plugin& effect, const PreTexts& texts)
      : EffectFunctionPass(effect, texts.full), settings_(settings), texts_(texts) {}

  pass_core::FieldUse Fields() const override { return {{pass_core::kFrameInput}, {kPreImage}, readable_}; }
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // The pre size: the internal size times the pre scale, at least 720 rows, within the budget;
  // without it the pass skips the frame.
  pass_core::TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const pass_core::FrameContext& frame) const override;
  bool TargetsRequired() const override { return false; }
  bool Wanted(const pass_core::FrameContext& frame) const override;
  void Run(pass_core::FrameContext& frame) override;
  void Release() override;

  // 0 × 0 while the target is not usable; for tests.
  pass_core::Size StoredSize() const { return targets_.Base(); }
  bool Tiled() const { return tiled_; }
  // The tiles' marks (r 1: full work); for tests.
  const gl_kit::RenderTarget& WorkTiles() const { return workTiles_; }

  // What the pass sends the vertex stage of both tiled programs, besides preTexel and maxUV.
  struct TileUniforms {
    GLint tileColumns = -1, fullTiles = -1;
  };
  static constexpr gl_kit::UniformName<TileUniforms> kTileUniforms[] = {{"tileColumns", &TileUniforms::tileColumns},
                                                                         {"fullTiles", &TileUniforms::fullTiles}};

  // The tiles' marks, read by the vertex stage of both tiled programs on an internal pass's unit,
  // which effect programs leave free.
  static constexpr pass_core::SamplerBinding kTileSamplers[] = {{"workTiles", pass_core::kUnitSourceB}};

 private:
  // The kit's and the framework's uniforms and fields of any of the pass's programs, with the
  // internal size as its resolution and one pixel of the pre target as preTexel.
  void bindPreProgram(const EffectProgram& program, const pass_core::FrameContext& frame,
                      pass_core::TextureUnits& units) const;
  void drawTiled(pass_core::FrameContext& frame, pass_core::Size size);
  void drawTiles(const EffectProgram& program, const TileUniforms& uniforms, const pass_core::FrameContext& frame,
                 int columns, int count, int full) const;

  const FrameMemorySettings& settings_;
  const PreTexts& texts_;
  bool tiled_ = false;
  EffectProgram light_, marking_;
  TileUniforms fullTileUniforms_, lightTileUniforms_;
  gl_kit::VertexArray tileVertexArray_;
  gl_kit::RenderTarget pre_;
  gl_kit::RenderTarget workTiles_;  // R8, a texel per tile
  pass_core::TargetTable targets_;  // its format follows the settings, so it is set up with the program
};

// The vertex stage of the tiled pre-pass programs: a point per tile.
const char* PreTilesVertexShader();

}  // namespace framework
