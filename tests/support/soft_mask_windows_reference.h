// What the soft-mask windows hold, computed on the CPU from the field texels: the block maxima
// (8 x 8 texels widened by one texel, clipped to the field) and, side by side, their window
// maxima over 1, 2, 4, 8 and 16 blocks. Rows from the bottom, one float per texel.
#pragma once

#include <algorithm>
#include <vector>

namespace probe {

struct SoftMaskWindowsReference {
  int blocksWide = 0;
  int blocksTall = 0;
  std::vector<float> blocks;   // blocksWide x blocksTall
  std::vector<float> windows;  // (5 blocksWide) x blocksTall

  // `soft` holds the soft mask of a width x height field.
  SoftMaskWindowsReference(const std::vector<float>& soft, int width, int height)
      : blocksWide((width + 7) / 8), blocksTall((height + 7) / 8) {
    blocks.assign(static_cast<size_t>(blocksWide * blocksTall), 0.0f);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int by = std::max(0, (y - 1) / 8); by <= std::min(blocksTall - 1, (y + 1) / 8); ++by)
          for (int bx = std::max(0, (x - 1) / 8); bx <= std::min(blocksWide - 1, (x + 1) / 8); ++bx) {
            float& most = blocks[static_cast<size_t>(by * blocksWide + bx)];
            most = std::max(most, soft[static_cast<size_t>(y * width + x)]);
          }
    windows.assign(static_cast<size_t>(5 * blocksWide * blocksTall), 0.0f);
    for (int level = 0; level < 5; ++level)
      for (int by = 0; by < blocksTall; ++by)
        for (int bx = 0; bx < blocksWide; ++bx) {
          float most = 0.0f;
          for (int y = by; y < std::min(by + (1 << level), blocksTall); ++y)
            for (int x = bx; x < std::min(bx + (1 << level), blocksWide); ++x)
              most = std::max(most, blocks[static_cast<size_t>(y * blocksWide + x)]);
          windows[static_cast<size_t>(by * 5 * blocksWide + level * blocksWide + bx)] = most;
        }
  }
};

}  // namespace probe
