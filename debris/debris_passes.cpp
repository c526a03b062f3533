/*
 * Turns one DebrisStep into the GL draws that move the pieces and put them on screen.
 * RunDebrisSimulation and RunDebrisAtlas write the half of each ping-pong pair at index ^ 1; the
 * caller then flips targets.index, and the later functions take that fresh half as the current
 * one. Piece data goes from the state textures through the piece table's uniform buffer into the
 * tile list and the final picture, so the order of the calls matters.
 */
#include "debris/debris_passes.h"

#include "gl_kit/draw_names.h"
#include "gl_kit/scoped_bindings.h"
#include "gl_kit/uniform_buffer.h"
#include "pass_core/pass_scope.h"

namespace debris {

using pass_core::HostTarget;
using pass_core::ProgramScope;
using pass_core::TargetScope;
using pass_core::TextureUnits;

using gl_kit::SetUniform;
using gl_kit::SetUniformInt;

namespace {

// The step's material row as the programs' Material block, for a scope.
gl_kit::ScopedUniformBlock BindMaterial(const DebrisPrograms& programs, const DebrisStep& step) {
  // The range bound is one stride long. A stride is never smaller than a preset padded to whole
  // vec4s, so the range covers the entire row.
  return {kMaterialBinding, programs.materials.GetBuffer(), programs.MaterialOffset(step.materialRow),
          programs.MaterialStride()};
}

}  // namespace

void RunDebrisSimulation(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                         const DebrisStep& step) {
  const DebrisSimulationUniforms& u = programs.simulationUniforms;
  const int j = targets.index;
  ProgramScope binding(programs.simulation, *step.host);
  const gl_kit::ScopedUniformBlock material = BindMaterial(programs, step);
  TextureUnits units;
  units.Bind(kSimEffect, step.effectImage);
  units.Bind(kSimS0, targets.state[0][j].GetTexture());
  units.Bind(kSimS1, targets.state[1][j].GetTexture());
  units.Bind(kSimS2, targets.state[2][j].GetTexture());
  units.Bind(kSimPhysics, step.physicsField);
  units.Bind(kSimField, step.maskField);
  // The mask stands in for a missing motion field so that the unit still has a texture to sample;
  // useMotion at 0.0 tells the shader which case it has.
  units.Bind(kSimMotion, step.motionField ? step.motionField : step.maskField);
  units.Bind(kSimS3, targets.state[3][j].GetTexture());

  SetUniform(u.useMotion, step.motionField ? 1.0f : 0.0f);
  SetUniform(u.dt, step.dt);
  SetUniform(u.amount, step.amount);
  SetUniform(u.inertia, step.inertia);
  SetUniform(u.seed, step.seed);
  SetUniform(u.aspect, step.aspect);
  // The frame's setting multiplies the preset's own strength: 0.5 on a material with 0.8 sends
  // 0.4.
  SetUniform(u.collide, step.collide * Material(step.materialRow).collide);
  SetUniform(u.mFloor, step.ground);

  // All four draws read the same old state; each writes its quarter of the new one.
  for (int stage = 0; stage < 4; ++stage) {
    // With j at 0 the draws sample half 0 and write half 1. Sampling a texture while rendering
    // into it is undefined in GL, so the index must not flip before all four stages are done.
    TargetScope target(targets.state[stage][j ^ 1], *step.host);
    SetUniform(u.stage, static_cast<float>(stage));
    quad.Draw("debris state");
  }
}

// Has to run after the simulation and before the flip: the piece state comes from the new half (j
// ^ 1), the previous atlas from the old one (j), and the result lands in the atlas half that the
// flip makes current.
void RunDebrisAtlas(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                    const DebrisStep& step) {
  const int j = targets.index;
  ProgramScope binding(programs.atlas, *step.host);
  TextureUnits units;
  units.Bind(kAtlasEffect, step.effectImage);
  units.Bind(kAtlasPrevious, targets.atlas[j].GetTexture());
  units.Bind(kAtlasS0, targets.state[0][j ^ 1].GetTexture());
  units.Bind(kAtlasS2, targets.state[2][j ^ 1].GetTexture());
  SetUniform(programs.atlasUniforms.aspect, step.aspect);
  TargetScope target(targets.atlas[j ^ 1], *step.host);
  quad.Draw("debris atlas");
}

void RunDebrisPieceTable(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                         const DebrisStep& step) {
  const DebrisPiecesUniforms& u = programs.piecesUniforms;
  {
    ProgramScope binding(programs.pieces, *step.host);
    const gl_kit::ScopedUniformBlock material = BindMaterial(programs, step);
    TextureUnits units;
    for (unsigned k = 0; k < 4; ++k)
      units.Bind(kPiecesFirstState + k, targets.state[k][targets.index].GetTexture());
    units.Bind(kPiecesAtlas, targets.atlas[targets.index].GetTexture());
    SetUniform(u.aspect, step.aspect);
    SetUniform(u.lastDt, step.dt);
    SetUniform(u.ptime, step.time);
    TargetScope target(targets.pieceTable, *step.host);
    quad.Draw("debris pieces");
  }
  // The tile and rendering passes read the table as a uniform block, not as a texture. The copy
  // waits for the scopes above to close and must precede RunDebrisTiles, which would otherwise
  // work from the last frame's pieces.
  targets.pieceTableBuffer.CopyFrom(targets.pieceTable);
}

void RunDebrisTiles(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                    const DebrisStep& step) {
  const TileLayout layout = DebrisTileLayout(step.host->Width(), step.host->Height());
  ProgramScope binding(programs.tiles, *step.host);
  gl_kit::ScopedUniformBlock table(kPieceTableBinding, targets.pieceTableBuffer.GetBuffer());
  SetUniform(programs.tilesUniforms.aspect, step.aspect);
  SetUniform(programs.tilesUniforms.tileGrid, layout.gridX, layout.gridY);
  TargetScope target(targets.tiles, *step.host);
  // The tile target is fixed at 256 x 256, while a 1920 x 1080 output uses 120 x 68 of it. Texels
  // outside this viewport are not rewritten; RunDebrisRendering derives the same layout and draws
  // just columns * rows points.
  glViewport(0, 0, layout.columns, layout.rows);  // one texel per tile in use
  quad.Draw("debris tiles");
}

void RunDebrisRendering(const DebrisPrograms& programs, const DebrisTargets& targets, const gl_kit::ScreenQuad&,
                        const DebrisStep& step) {
  const MaterialPreset& m = Material(step.materialRow);
  const HostTarget& host = *step.host;
  const TileLayout layout = DebrisTileLayout(host.Width(), host.Height());
  host.RestoreViewport();
  gl_kit::ScopedUniformBlock table(kPieceTableBinding, targets.pieceTableBuffer.GetBuffer());
  const gl_kit::ScopedUniformBlock material = BindMaterial(programs, step);
  // A core profile context refuses to draw without a vertex array bound, even when no attributes
  // are read.
  gl_kit::ScopedVAOBinding vertexArray(targets.tileVertexArray.Get());
  TextureUnits units;
  units.Bind(kRenderEffect, step.effectImage);
  units.Bind(kRenderAtlas, targets.atlas[targets.index].GetTexture());
  units.Bind(kRenderTiles, targets.tiles.GetTexture());
  const GLsizei tiles = layout.columns * layout.rows;
  // Without this state GL ignores the point size a vertex shader writes and uses the glPointSize
  // value.
  glEnable(GL_PROGRAM_POINT_SIZE);  // each tile is a point of the tile's side

  // Two draws over the same tiles, each keeping those its list suits: the pieces' own rendering
  // only where some can reach, a plain copy of the effect image everywhere else.
  const bool aligned = step.effectSize == pass_core::Size{host.Width(), host.Height()};
  // Both dimensions must match exactly, because the aligned program reads texel by texel; a
  // difference of one pixel selects the other program.
  const DebrisRenderingProgram plain = aligned ? DebrisRenderingProgram{programs.plainAligned, programs.plainAlignedUniforms}
                                               : DebrisRenderingProgram{programs.plain, programs.plainUniforms};
  for (int listed = 1; listed >= 0; --listed) {
    const DebrisRenderingProgram rendering = listed ? programs.Rendering(m.shape, m.additive) : plain;
    const DebrisRenderingUniforms& u = rendering.uniforms;
    ProgramScope binding(rendering.program, *step.host);
    SetUniform(u.viewOrigin, static_cast<float>(host.viewport[0]), static_cast<float>(host.viewport[1]));
    SetUniform(u.viewSize, static_cast<float>(host.Width()), static_cast<float>(host.Height()));
    SetUniform(u.tileSide, static_cast<float>(layout.side));
    SetUniformInt(u.tileColumns, layout.columns);
    SetUniformInt(u.listedTiles, listed);
    if (listed) SetUniform(u.aspect, step.aspect);
    gl_kit::AnnounceDraw(listed ? "debris rendering" : "debris plain tiles");
    glDrawArrays(GL_POINTS, 0, tiles);
  }
  glDisable(GL_PROGRAM_POINT_SIZE);  // as the frame has it; the host's own comes back with the frame's end
}

}  // namespace debris
