/*
 * Sizes the tile grid and looks after the GL objects that accompany the piece targets.
 * PieceTargetsCreated runs after the pipeline has made the targets, and PiecesExist reports
 * whether the whole group is there.
 */
#include "debris/debris_targets.h"

#include "pass_core/pass_scope.h"

namespace debris {

using pass_core::ClearTarget;
using pass_core::HostTarget;
using pass_core::Size;

TileLayout DebrisTileLayout(int width, int height) {
  TileLayout layout;
  if (width < 1 || height < 1) return layout;
  // A width of 4096 fits in 256 columns of 16 pixels; 4112 would need 257, so the side grows to 32
  // and 129 columns remain.
  int side = 16;
  while ((width + side - 1) / side > kMaxTileColumns || (height + side - 1) / side > kMaxTileRows) side += 16;
  layout.side = side;
  layout.columns = (width + side - 1) / side;
  layout.rows = (height + side - 1) / side;
  // The grid keeps the fraction that the rounded-up counts lose: 1080 pixels are 67.5 tiles but 68
  // rows.
  layout.gridX = static_cast<float>(width) / static_cast<float>(side);
  layout.gridY = static_cast<float>(height) / static_cast<float>(side);
  return layout;
}

bool DebrisTargets::PiecesExist() const {
  return !pieceTargets.Base().IsEmpty() && pieceTableBuffer.Exists() && tileVertexArray.Exists();
}

// The buffer takes 96 * 10 * 16 = 15360 bytes. GL guarantees uniform blocks of only 16384, which
// an eleventh table row would exceed.
bool DebrisTargets::PieceTargetsCreated(const HostTarget& host) {
  // A partly created group is never used: anything missing releases the whole group (the
  // pipeline releases the targets).
  const bool created =
      pieceTableBuffer.Create(GLsizeiptr{kPieceCount} * kPieceTableRows * 4 * GLsizeiptr{sizeof(float)}) &&
      tileVertexArray.Create();
  if (!created) {
    pieceTableBuffer.Release();
    tileVertexArray.Release();
    return false;
  }
  // All pieces dead, every atlas cell transparent.
  for (auto& pair : state)
    for (auto& target : pair) ClearTarget(target, host);
  for (auto& target : atlas) ClearTarget(target, host);
  // The piece table is not cleared, since each run draws it before anything reads it.
  ClearTarget(tiles, host);
  return true;
}

void DebrisTargets::Release() {
  pieceTargets.Release();
  pieceTableBuffer.Release();
  tileVertexArray.Release();
}

}  // namespace debris
