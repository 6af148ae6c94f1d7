#include "surface/scale_blocks.h"

#include <algorithm>
#include <cstring>

namespace hm {
namespace {

// `count` whole blocks of one row: each source pixel written S times. A fixed S lets the
// compiler turn the inner loop into wide stores.
template <int S>
void WholeBlocks(const std::uint32_t* source, std::uint32_t* to, int count) {
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < S; ++k) to[i * S + k] = source[i];
}

void WholeBlocks(const std::uint32_t* source, std::uint32_t* to, int count, int scale) {
  switch (scale) {
    case 1: std::memcpy(to, source, std::size_t(count) * 4); return;
    case 2: WholeBlocks<2>(source, to, count); return;
    case 3: WholeBlocks<3>(source, to, count); return;
    case 4: WholeBlocks<4>(source, to, count); return;
    default:
      for (int i = 0; i < count; ++i) std::fill_n(to + std::size_t(i) * scale, scale, source[i]);
  }
}

// Columns [left, right) of one enlarged row from the canvas row `source`: the part of a
// block it starts in, the whole blocks, then the part of the block it ends in.
void EnlargeRow(const std::uint32_t* source, int scale, int left, int right, std::uint32_t* to) {
  int column = left / scale;
  const int lead = std::min(right, (column + 1) * scale) - left;
  if (lead < scale) {
    std::fill_n(to, lead, source[column]);
    to += lead;
    left += lead;
    ++column;
  }
  const int whole = (right - left) / scale;
  WholeBlocks(source + column, to, whole, scale);
  to += std::size_t(whole) * scale;
  left += whole * scale;
  if (left < right) std::fill_n(to, right - left, source[column + whole]);
}

}  // namespace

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
    // One enlarged row; the block's other rows are copies of it.
    EnlargeRow(pixels + std::size_t(sourceRow) * canvasWidth, scale, area.left, area.right, row);
    for (int k = 1; k < rows; ++k) std::memcpy(row + std::size_t(k) * outStride, row, width * 4);
    y += rows;
  }
}

}  // namespace hm
