#include "debris/debris_passes.h"

#include "debris/uniform_buffer.h"
#include "framework/pass_core/pass_scope.h"
#include "kit/scoped_bindings.h"

namespace fx {

namespace {

// The passes' own units: each binds its sources to consecutive units from 0.
enum SimulationUnit : unsigned {
  kSimEffect = 0,
  kSimS0 = 1,
  kSimS1 = 2,
  kSimS2 = 3,
  kSimPhysics = 4,
  kSimField = 5,
  kSimMotion = 6,
  kSimS3 = 7,
};

// Binds the four state textures of `slot` on units first..first+3 as s0Tex..s3Tex.
void BindState(const ffglex::ShaderProgram& program, TextureUnits& units, const DebrisTargets& targets, int slot,
               unsigned first) {
  static const char* const kNames[4] = {"s0Tex", "s1Tex", "s2Tex", "s3Tex"};
  for (unsigned k = 0; k < 4; ++k) {
    units.Bind(first + k, targets.state[k][slot].GetTexture());
    program.SetInt(kNames[k], static_cast<int>(first + k));
  }
}

}  // namespace

void RunDebrisSimulation(const DebrisPrograms& programs, DebrisTargets& targets, const ffglex::ScreenQuad& quad,
                         const DebrisStep& step) {
  const ffglex::ShaderProgram& program = programs.simulation;
  const MaterialPreset& m = *step.material;
  const int j = targets.index;
  ffglex::ScopedShaderBinding binding(program.GetGLID());
  TextureUnits units;
  units.Bind(kSimEffect, targets.effectImage.GetTexture());
  units.Bind(kSimS0, targets.state[0][j].GetTexture());
  units.Bind(kSimS1, targets.state[1][j].GetTexture());
  units.Bind(kSimS2, targets.state[2][j].GetTexture());
  units.Bind(kSimPhysics, step.physicsField);
  units.Bind(kSimField, step.maskField);
  units.Bind(kSimMotion, step.motionField ? step.motionField : step.maskField);
  units.Bind(kSimS3, targets.state[3][j].GetTexture());
  program.SetInt("fxTex", kSimEffect);
  program.SetInt("s0Tex", kSimS0);
  program.SetInt("s1Tex", kSimS1);
  program.SetInt("s2Tex", kSimS2);
  program.SetInt("physTex", kSimPhysics);
  program.SetInt("fieldTex", kSimField);
  program.SetInt("motionTex", kSimMotion);
  program.SetInt("s3Tex", kSimS3);

  program.Set("useMotion", step.motionField ? 1.0f : 0.0f);
  program.Set("dt", step.dt);
  program.Set("amount", step.amount);
  program.Set("inertia", step.inertia);
  program.Set("seed", step.seed);
  program.Set("aspect", step.aspect);
  program.Set("mG", m.g);
  program.Set("mTau", m.tau);
  program.Set("mInherit", m.inherit);
  program.Set("mPop", m.pop);
  program.Set("mSpin", m.spin);
  program.Set("mLife", m.life);
  program.Set("mSizeMin", m.sizeMin);
  program.Set("mSizeMax", m.sizeMax);
  program.Set("mSpawn", m.spawn);
  program.Set("mDrip", m.drip);
  program.Set("mTurb", m.turb);
  program.Set("mSizeBy", m.sizeBy);
  program.Set("mRest", m.rest);
  program.Set("mFric", m.fric);
  program.Set("mCollide", step.collide * m.collide);
  program.Set("mFloor", step.ground);

  // All four draws read the same old state; each writes its quarter of the new one.
  for (int stage = 0; stage < 4; ++stage) {
    TargetScope target(targets.state[stage][j ^ 1], *step.host);
    program.Set("stage", static_cast<float>(stage));
    quad.Draw();
  }
}

void RunDebrisAtlas(const DebrisPrograms& programs, DebrisTargets& targets, const ffglex::ScreenQuad& quad,
                    const DebrisStep& step) {
  const ffglex::ShaderProgram& program = programs.atlas;
  const int j = targets.index;
  ffglex::ScopedShaderBinding binding(program.GetGLID());
  TextureUnits units;
  units.Bind(0, targets.effectImage.GetTexture());
  units.Bind(1, targets.atlas[j].GetTexture());
  units.Bind(2, targets.state[0][j ^ 1].GetTexture());
  units.Bind(3, targets.state[2][j ^ 1].GetTexture());
  program.SetInt("fxTex", 0);
  program.SetInt("prevAtlas", 1);
  program.SetInt("s0Tex", 2);
  program.SetInt("s2Tex", 3);
  program.Set("aspect", step.aspect);
  TargetScope target(targets.atlas[j ^ 1], *step.host);
  quad.Draw();
}

void RunDebrisPieceTable(const DebrisPrograms& programs, DebrisTargets& targets, const ffglex::ScreenQuad& quad,
                         const DebrisStep& step) {
  const ffglex::ShaderProgram& program = programs.pieces;
  const MaterialPreset& m = *step.material;
  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TextureUnits units;
    BindState(program, units, targets, targets.index, 0);
    units.Bind(4, targets.atlas[targets.index].GetTexture());
    program.SetInt("atlasTex", 4);
    program.Set("aspect", step.aspect);
    program.Set("lastDt", step.dt);
    program.Set("ptime", step.time);
    program.Set("mStretch", m.stretch);
    program.Set("mExpand", m.expand);
    program.Set("mFlutA", m.flutA);
    program.Set("mFlutW", m.flutW);
    program.Set("mLife", m.life);
    program.Set("mTwinkle", m.twinkle);
    program.Set("mQuant", m.quant);
    program.SetInt("mShape", m.shape);
    TargetScope target(targets.pieceTable, *step.host);
    quad.Draw();
  }
  targets.pieceTableBuffer.CopyFrom(targets.pieceTable);
}

void RunDebrisTiles(const DebrisPrograms& programs, DebrisTargets& targets, const ffglex::ScreenQuad& quad,
                    const DebrisStep& step) {
  const ffglex::ShaderProgram& program = programs.tiles;
  const TileLayout layout = DebrisTileLayout(step.host->Width(), step.host->Height());
  ffglex::ScopedShaderBinding binding(program.GetGLID());
  ScopedUniformBlock table(kPieceTableBinding, targets.pieceTableBuffer.GetBuffer());
  program.Set("aspect", step.aspect);
  program.Set("tileGrid", layout.gridX, layout.gridY);
  TargetScope target(targets.tiles, *step.host);
  glViewport(0, 0, layout.columns, layout.rows);  // one texel per tile in use
  quad.Draw();
}

void RunDebrisRendering(const DebrisPrograms& programs, const DebrisTargets& targets, const ffglex::ScreenQuad&,
                        const DebrisStep& step) {
  const MaterialPreset& m = *step.material;
  const TileLayout layout = DebrisTileLayout(step.host->Width(), step.host->Height());
  step.host->RestoreViewport();
  ScopedUniformBlock table(kPieceTableBinding, targets.pieceTableBuffer.GetBuffer());
  ffglex::ScopedVAOBinding vertexArray(targets.tileVertexArray);
  TextureUnits units;
  units.Bind(0, targets.effectImage.GetTexture());
  units.Bind(1, targets.atlas[targets.index].GetTexture());
  units.Bind(2, targets.tiles.GetTexture());
  const GLsizei vertices = 6 * layout.columns * layout.rows;

  // Two draws over the same tiles, each keeping those its list suits: the pieces' own rendering
  // only where some can reach, a plain copy of the effect image everywhere else.
  for (int listed = 1; listed >= 0; --listed) {
    const ffglex::ShaderProgram& program = listed ? programs.Rendering(m.shape, m.additive) : programs.plain;
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    program.SetInt("fxTex", 0);
    program.SetInt("tileTex", 2);
    program.Set("tileGrid", layout.gridX, layout.gridY);
    program.SetInt("tileColumns", layout.columns);
    program.SetInt("listedTiles", listed);
    if (listed) {
      program.SetInt("atlasTex", 1);
      program.Set("aspect", step.aspect);
      program.Set("mStretch", m.stretch);
      program.Set("mAdditive", m.additive);
      program.Set("mQuant", m.quant);
    }
    glDrawArrays(GL_TRIANGLES, 0, vertices);
  }
}

}  // namespace fx
