// The coarse fields (block maxima, soft-mask windows, displacement reach) hold one texel per
// square block of field texels; all of them use the same block.
#pragma once

namespace fields {

// Field texels per block side.
constexpr int kFieldBlock = 8;

// Blocks covering `texels` field texels along one side; the last block may be partial.
constexpr int FieldBlocks(int texels) { return (texels + kFieldBlock - 1) / kFieldBlock; }

}  // namespace fields
