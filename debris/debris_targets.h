// The debris render targets: the four piece-state pairs, the atlas pair, the tile list and the
// piece table. Their sizes are fixed, so the pipeline creates them once and they survive resizes:
// pieces carry on where they were.
#pragma once

#include "gl_kit/render_target.h"
#include "gl_kit/uniform_buffer.h"
#include "gl_kit/vertex_array.h"
#include "pass_core/frame_sizes.h"
#include "pass_core/host_target.h"
#include "pass_core/ping_pong.h"
#include "pass_core/target_table.h"

namespace debris {

using pass_core::HostTarget;
using pass_core::Size;

constexpr int kPieceCount = 96;
constexpr int kAtlasWidth = 384, kAtlasHeight = 256;  // 12 x 8 cells of 32 x 32
// The output is cut into square tiles for the piece lists, at most this many each way.
constexpr int kMaxTileColumns = 256, kMaxTileRows = 256;

// The tiles of an output: squares of a multiple of 16 pixels, as small as the tile target
// allows. Whole 4 x 4 pixel blocks per tile keep the software rasteriser from shading blocks
// that straddle two tiles twice.
struct TileLayout {
  int side = 16;                         // in pixels
  int columns = 1, rows = 1;             // tiles in use, the last ones partly outside
  float gridX = 1.0f, gridY = 1.0f;      // the output's size in tiles
};
TileLayout DebrisTileLayout(int width, int height);
// Rows of per-piece values the piece table pass writes (one texel per piece and row).
constexpr int kPieceTableRows = 10;

// The sizes of the piece targets, whatever the frame's.
constexpr pass_core::SizeRule kPieceStateSize = pass_core::SizeRule::Fixed({kPieceCount, 1});
constexpr pass_core::SizeRule kAtlasSize = pass_core::SizeRule::Fixed({kAtlasWidth, kAtlasHeight});
constexpr pass_core::SizeRule kTilesSize = pass_core::SizeRule::Fixed({kMaxTileColumns, kMaxTileRows});
constexpr pass_core::SizeRule kPieceTableSize = pass_core::SizeRule::Fixed({kPieceCount, kPieceTableRows});

struct DebrisTargets {
  // s0..s3 and the atlas share one index: `index` names this frame's state once flipped.
  gl_kit::RenderTarget state[4][2];
  gl_kit::RenderTarget atlas[2];
  gl_kit::RenderTarget tiles;
  gl_kit::RenderTarget pieceTable;
  gl_kit::UniformBuffer pieceTableBuffer;  // the same values, read as a uniform block
  gl_kit::VertexArray tileVertexArray;  // empty: the tiles' corners come from the vertex number
  int index = 0;

  pass_core::TargetTable pieceTargets{
      {state[0][0], GL_RGBA32F, kPieceStateSize}, {state[1][0], GL_RGBA32F, kPieceStateSize},
      {state[2][0], GL_RGBA32F, kPieceStateSize}, {state[3][0], GL_RGBA32F, kPieceStateSize},
      {atlas[0], GL_RGBA8, kAtlasSize},           {state[0][1], GL_RGBA32F, kPieceStateSize},
      {state[1][1], GL_RGBA32F, kPieceStateSize}, {state[2][1], GL_RGBA32F, kPieceStateSize},
      {state[3][1], GL_RGBA32F, kPieceStateSize}, {atlas[1], GL_RGBA8, kAtlasSize},
      {tiles, GL_RGBA32F, kTilesSize},            {pieceTable, GL_RGBA32F, kPieceTableSize}};

  // What goes with the piece targets once the pipeline created them (the piece table's buffer and
  // the tiles' vertex array), and every target cleared. False (debris off for the frame) when a
  // creation fails; the buffer and vertex array are released again and the next frame tries anew.
  bool PieceTargetsCreated(const HostTarget& host);
  void Release();

  bool PiecesExist() const;
  const gl_kit::RenderTarget& CurrentState(int k) const { return state[k][index]; }
};

}  // namespace debris
