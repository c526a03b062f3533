/*
 * Draws the effect's pre-pass program into a reduced-size texture and publishes it as kPreImage
 * for later passes. Initialise picks the size and format, then compiles one program, or three when
 * a light text is present. In the tiled case Run first writes a mark per tile into workTiles_; two
 * point draws over the same tiles then read the marks and divide pre_ between the full and light
 * programs. Both paths send their uniforms through bindPreProgram, so resolution and preTexel
 * agree across the programs.
 */
#include "framework/pre_pass.h"

#include <algorithm>

#include "framework_shader_text.h"
#include "gl_kit/draw_names.h"
#include "gl_kit/scoped_bindings.h"
#include "pass_core/pass_scope.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::Size;

namespace {

// Rounds up, so a partial tile at the far edge still counts: 1280 × 720 with a side of 32 gives 40
// × 23, the last row covering only 16 pixels. An empty size stays 0 × 0.
Size TileCount(Size pre) {
  return {(pre.width + PrePass::kTileSide - 1) / PrePass::kTileSide,
          (pre.height + PrePass::kTileSide - 1) / PrePass::kTileSide};
}

}  // namespace

bool PrePass::Initialise(const pass_core::PassBuilder& builder) {
  if (!settings_.preOn) return true;
  // A fixed size is for effects that keep precise values (positions, distances) in the pre-pass.
  // The budget never goes below 64 × 64 pixels.
  const bool fixed = settings_.preFixedWidth > 0;
  const pass_core::SizeRule rule =
      fixed ? pass_core::SizeRule::Fixed({settings_.preFixedWidth, settings_.preFixedHeight})
            : pass_core::SizeRule(pass_core::SizeClass::Internal, settings_.preScale,
                                  std::max(4096.0f, settings_.prePixelBudget));
  // Half floats keep 11 significant bits, so between 2048 and 4096 they step by 2; a fixed-size
  // pre-pass holding positions gets full floats instead.
  const GLenum format = fixed ? GLenum{GL_RGBA32F} : GLenum{GL_RGBA16F};
  tiled_ = !texts_.light.empty();
  if (!tiled_) {
    targets_ = {{pre_, format, rule}};
    return CompileProgram(builder);
  }
  pass_core::SizeRule tilesRule = rule;  // a texel per tile of the pre size
  tilesRule.derive = TileCount;
  targets_ = {{pre_, format, rule}, {workTiles_, GL_R8, tilesRule}};
  const char* tileVertex = PreTilesVertexShader();
  // The marking program takes no tile vertex stage, because the quad draws it with one fragment
  // per tile. The first failure skips the remaining steps, and Release then drops whatever was
  // already built.
  if (!CompileProgram(builder, tileVertex) ||
      !light_.Compile(effect_, texts_.light, builder.EffectFields(), tileVertex) ||
      !marking_.Compile(effect_, texts_.tiles, builder.EffectFields()) || !tileVertexArray_.Create()) {
    Release();
    return false;
  }
  // Locations belong to one linked program, so the same two names are resolved once for each.
  gl_kit::ResolveUniforms(program_.program, kTileUniforms, &fullTileUniforms_);
  gl_kit::ResolveUniforms(light_.program, kTileUniforms, &lightTileUniforms_);
  for (const EffectProgram* program : {&program_, &light_})
    pass_core::BindSamplers(program->program, kTileSamplers);
  // The tile side never changes, so each program gets it once, as its samplers their units.
  for (const EffectProgram* program : {&program_, &light_, &marking_}) {
    // A uniform is written to the program in use, so each one is bound in turn.
    gl_kit::ScopedShaderBinding binding(program->program.GetGLID());
    gl_kit::SetUniform(program->program.Location("tileSide"), static_cast<float>(kTileSide));
  }
  return true;
}

size_t PrePass::TargetsNeeded(const FrameContext&) const {
  return settings_.preOn && program_.program.IsReady() ? pass_core::kEveryTarget : 0;
}

bool PrePass::Wanted(const FrameContext&) const {
  return settings_.preOn && program_.program.IsReady() && !targets_.Base().IsEmpty();
}

void PrePass::Run(FrameContext& frame) {
  const Size size = targets_.Base();
  if (tiled_) {
    drawTiled(frame, size);
  } else {
    pass_core::ProgramScope binding(program_.program, frame.host);
    pass_core::TextureUnits units;
    bindPreProgram(program_, frame, units);
    pass_core::TargetScope target(pre_, frame.host);
    quad_->Draw("pre");
  }
  frame.fields.Publish(kPreImage, pre_);
}

void PrePass::bindPreProgram(const EffectProgram& program, const FrameContext& frame,
                             pass_core::TextureUnits& units) const {
  const Size size = targets_.Base();
  // This comes first, so the resolution and preTexel sent below are the values that stand.
  BindEarlyEffectPass(effect_, program, frame, units);
  // The pre-pass computes the effect at the main pass's resolution, only with fewer samples.
  gl_kit::SetUniform(program.fx.resolution, static_cast<float>(frame.internal.width),
                     static_cast<float>(frame.internal.height));
  // Wanted has ruled out an empty target, so neither division is by zero. The marking shader
  // inverts this to recover the size: 1/640 becomes 640 again after rounding.
  gl_kit::SetUniform(program.fx.preTexel, 1.0f / static_cast<float>(size.width),
                     1.0f / static_cast<float>(size.height));
}

void PrePass::drawTiled(FrameContext& frame, Size size) {
  const Size tiles = TileCount(size);
  {
    // This block closes before the tile draws, so workTiles_ is no longer being drawn into when
    // they sample it.
    pass_core::ProgramScope binding(marking_.program, frame.host);
    pass_core::TextureUnits units;
    bindPreProgram(marking_, frame, units);
    pass_core::TargetScope target(workTiles_, frame.host);
    quad_->Draw("pre tiles");
  }
  pass_core::TargetScope target(pre_, frame.host);
  // The core profile refuses draws without a vertex array, even though no attributes are set up
  // here.
  glBindVertexArray(tileVertexArray_.Get());
  glEnable(GL_PROGRAM_POINT_SIZE);  // each tile is a point of the tile's side
  // Both draws submit every tile, 920 points for 40 × 23; the last argument tells the vertex stage
  // which marks to keep.
  drawTiles(program_, fullTileUniforms_, frame, tiles.width, tiles.width * tiles.height, 1);
  drawTiles(light_, lightTileUniforms_, frame, tiles.width, tiles.width * tiles.height, 0);
  glDisable(GL_PROGRAM_POINT_SIZE);  // as the frame has it; the host's own comes back with the frame's end
  // The tile array displaced the quad's own, which later quad draws rely on.
  quad_->RestoreBinding();
}

void PrePass::drawTiles(const EffectProgram& program, const TileUniforms& uniforms, const FrameContext& frame,
                        int columns, int count, int full) const {
  pass_core::ProgramScope binding(program.program, frame.host);
  pass_core::TextureUnits units;
  bindPreProgram(program, frame, units);
  units.Bind(pass_core::kUnitSourceB, workTiles_.GetTexture());
  gl_kit::SetUniformInt(uniforms.tileColumns, columns);
  gl_kit::SetUniformInt(uniforms.fullTiles, full);
  gl_kit::AnnounceDraw(full ? "pre full tiles" : "pre light tiles");
  glDrawArrays(GL_POINTS, 0, count);
}

void PrePass::Release() {
  program_.Release();
  light_.Release();
  marking_.Release();
  tileVertexArray_.Release();
  targets_.Release();
}

const char* PreTilesVertexShader() { return glsl::kPreTilesVert; }

}  // namespace framework
