#include "surface/scale_blocks.h"

#include <algorithm>
#include <cstring>

namespace hm {

void ScaleBlocks(const Canvas& canvas, int scale, const Rect& area, std::uint32_t* out,
                 std::size_t outStride) {
  if (scale < 1 || area.IsEmpty()) return;
  const std::size_t width = std::size_t(area.Width());
  const std::uint32_t* pixels = canvas.Pixels();
  const std::size_t canvasWidth = std::size_t(canvas.Width());
  for (int y = area.top; y < area.bottom;) {
    const int sourceRow = y / scale;
    const int rows = std::min(area.bottom, (sourceRow + 1) * scale) - y;
    std::uint32_t* row = out + std::size_t(y - area.top) * outStride;
    const std::uint32_t* source = pixels + std::size_t(sourceRow) * canvasWidth;
    // One enlarged row, block by block; the block's other rows are copies of it.
    std::uint32_t* to = row;
    for (int x = area.left; x < area.right;) {
      const int sourceColumn = x / scale;
      const int run = std::min(area.right, (sourceColumn + 1) * scale) - x;
      std::fill_n(to, run, source[sourceColumn]);
      to += run;
      x += run;
    }
    for (int k = 1; k < rows; ++k) std::memcpy(row + std::size_t(k) * outStride, row, width * 4);
    y += rows;
  }
}

}  // namespace hm
