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

bool DebrisTargets::Ensure(Size internal, const HostTarget& host) {
  if (internal.IsEmpty()) return false;
  if (internal != effectSize || !effectImage.Exists()) {
    effectImage.Release();
    effectSize = Size{};
    if (!effectImage.Create(internal.width, internal.height, GL_RGBA8)) return false;
  }
  if (!PiecesExist() && !CreatePieceTargets(host)) return false;
  effectSize = internal;
  return true;
}

bool DebrisTargets::PiecesExist() const {
  for (const auto& pair : state)
    if (!pair[0].Exists() || !pair[1].Exists()) return false;
  return atlas[0].Exists() && atlas[1].Exists() && tiles.Exists() && pieceTable.Exists() &&
         pieceTableBuffer.Exists() && tileVertexArray.Exists();
}

bool DebrisTargets::CreatePieceTargets(const HostTarget& host) {
  // A partly created group is never used: anything missing releases the whole group.
  ReleasePieceTargets();
  bool created = true;
  for (int j = 0; j < 2 && created; ++j) {
    for (auto& pair : state) created = created && pair[j].Create(kPieceCount, 1, GL_RGBA32F);
    created = created && atlas[j].Create(kAtlasWidth, kAtlasHeight, GL_RGBA8);
  }
  created = created && tiles.Create(kMaxTileColumns, kMaxTileRows, GL_RGBA32F) &&
            pieceTable.Create(kPieceCount, kPieceTableRows, GL_RGBA32F) &&
            pieceTableBuffer.Create(GLsizeiptr{kPieceCount} * kPieceTableRows * 4 * GLsizeiptr{sizeof(float)});
  created = created && tileVertexArray.Create();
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
  for (auto& pair : state)
    for (auto& target : pair) target.Release();
  for (auto& target : atlas) target.Release();
  tiles.Release();
  pieceTable.Release();
  pieceTableBuffer.Release();
  tileVertexArray.Release();
}

void DebrisTargets::Release() {
  effectImage.Release();
  effectSize = Size{};
  ReleasePieceTargets();
}

}  // namespace debris
