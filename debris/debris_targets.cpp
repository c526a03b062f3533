#include "debris/debris_targets.h"

#include "pass_core/pass_scope.h"

namespace debris {

using pass_core::ClearTarget;
using pass_core::HostTarget;
using pass_core::Size;

TileLayout DebrisTileLayout(int width, int height) {
  TileLayout layout;
  if (width < 1 || height < 1) return layout;
  int side = 16;
  while ((width + side - 1) / side > kMaxTileColumns || (height + side - 1) / side > kMaxTileRows) side += 16;
  layout.side = side;
  layout.columns = (width + side - 1) / side;
  layout.rows = (height + side - 1) / side;
  layout.gridX = static_cast<float>(width) / static_cast<float>(side);
  layout.gridY = static_cast<float>(height) / static_cast<float>(side);
  return layout;
}

bool DebrisTargets::Ensure(const HostTarget& host) { return PiecesExist() || CreatePieceTargets(host); }

bool DebrisTargets::PiecesExist() const {
  return !pieceTargets.Base().IsEmpty() && pieceTableBuffer.Exists() && tileVertexArray.Exists();
}

bool DebrisTargets::CreatePieceTargets(const HostTarget& host) {
  // A partly created group is never used: anything missing releases the whole group.
  ReleasePieceTargets();
  const bool created =
      pieceTargets.Ensure(pass_core::FrameSizes{}) == pass_core::TargetTable::Result::Created &&
      pieceTableBuffer.Create(GLsizeiptr{kPieceCount} * kPieceTableRows * 4 * GLsizeiptr{sizeof(float)}) &&
      tileVertexArray.Create();
  if (!created) {
    ReleasePieceTargets();
    return false;
  }
  // All pieces dead, every atlas cell transparent.
  for (auto& pair : state)
    for (auto& target : pair) ClearTarget(target, host);
  for (auto& target : atlas) ClearTarget(target, host);
  ClearTarget(tiles, host);
  return true;
}

void DebrisTargets::ReleasePieceTargets() {
  pieceTargets.Release();
  pieceTableBuffer.Release();
  tileVertexArray.Release();
}

void DebrisTargets::Release() { ReleasePieceTargets(); }

}  // namespace debris
