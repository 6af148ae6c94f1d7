/*
 * Records changed pixels as one byte per 16 x 16 tile holding two independent bits: kToPresent,
 * cleared by Clear and TakeJoined, and kSinceMark, cleared by Mark. count_ counts the tiles
 * holding kToPresent, and markTop_..markBottom_ bound the rows that may hold kSinceMark, so Mark
 * and ChangedSinceMark scan only those rows. Runs turns either bit into rectangles, merging equal
 * runs on consecutive rows and, when asked, runs across short gaps.
 */
#include "surface/dirty_region.h"

#include <algorithm>
#include <cstring>

namespace hm {

void DirtyRegion::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Counts round up so a partial edge tile is kept: width 33 gives (33 + 15) >> 4 = 3 columns.
  cols_ = (width_ + kTile - 1) >> kTileShift;
  rows_ = (height_ + kTile - 1) >> kTileShift;
  count_ = 0;
  // markTop_ above markBottom_ is the empty band, so Mark and ChangedSinceMark scan no rows.
  markTop_ = rows_;
  markBottom_ = -1;
  tiles_.assign(static_cast<std::size_t>(cols_) * rows_, 0);
}

void DirtyRegion::Add(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  // right and bottom are exclusive, so the last tile comes from right - 1: left 10, right 40
  // touches columns 0 to 2.
  const int c0 = left >> kTileShift, c1 = (right - 1) >> kTileShift;
  const int r0 = top >> kTileShift, r1 = (bottom - 1) >> kTileShift;
  for (int r = r0; r <= r1; ++r) {
    std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * cols_;
    for (int c = c0; c <= c1; ++c) Touch(row[c]);
  }
}

void DirtyRegion::AddAll() {
  if (tiles_.empty()) return;
  // Both bits on every tile, so count_ covers all tiles and the mark band all rows.
  std::memset(tiles_.data(), kToPresent | kSinceMark, tiles_.size());
  count_ = static_cast<int>(tiles_.size());
  markTop_ = 0;
  markBottom_ = rows_ - 1;
}

void DirtyRegion::Clear() {
  // count_ is zero only when no tile holds kToPresent, leaving nothing to clear.
  if (count_ == 0) return;
  // Only the present bit goes; the since-mark bits and their band are left for Mark.
  for (std::uint8_t& t : tiles_) t &= static_cast<std::uint8_t>(~kToPresent);
  count_ = 0;
}

void DirtyRegion::Mark() {
  for (int r = markTop_; r <= markBottom_; ++r) {
    std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * cols_;
    for (int c = 0; c < cols_; ++c) row[c] &= static_cast<std::uint8_t>(~kSinceMark);
  }
  markTop_ = rows_;
  markBottom_ = -1;
}

std::vector<Rect> DirtyRegion::ChangedSinceMark() const { return Runs(kSinceMark, 0, markTop_, markBottom_); }

std::vector<Rect> DirtyRegion::TakeJoined(int joinTiles) {
  if (count_ == 0) return {};
  // A negative join counts as 0; the rectangles are gathered before Clear drops the bit.
  std::vector<Rect> out = Runs(kToPresent, std::max(joinTiles, 0), 0, rows_ - 1);
  Clear();
  return out;
}

std::vector<Rect> DirtyRegion::Runs(std::uint8_t bit, int joinTiles, int firstRow, int lastRow) const {
  std::vector<Rect> out;
  // Rectangles still open at the bottom of the previous tile row, in left-to-right order;
  // a run on this row with the same columns extends one of them downwards.
  std::vector<std::size_t> open, next;
  for (int r = std::max(firstRow, 0); r <= std::min(lastRow, rows_ - 1); ++r) {
    const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * cols_;
    const int top = r << kTileShift;
    const int bottom = std::min(top + kTile, height_);
    next.clear();
    std::size_t k = 0;  // index into open
    int c = 0;
    while (c < cols_) {
      if (!(row[c] & bit)) {
        ++c;
        continue;
      }
      // The run ends at the first gap of more than joinTiles unchanged tiles (or the edge).
      int e = c;
      for (;;) {
        while (e < cols_ && (row[e] & bit)) ++e;
        int g = e;
        while (g < cols_ && !(row[g] & bit) && g - e <= joinTiles) ++g;
        // With joinTiles 1 and tiles 1 1 0 1 0 0 1, the run bridges the single gap to cover tiles
        // 0 to 3 and stops at the double gap; tile 6 starts its own run.
        if (g < cols_ && (row[g] & bit) && g - e <= joinTiles) {
          e = g;
          continue;
        }
        break;
      }
      const int left = c << kTileShift;
      const int right = std::min(e << kTileShift, width_);
      while (k < open.size() && out[open[k]].left < left) ++k;
      // open is in left order, so k only moves forward; a rectangle grows only when this run has
      // exactly its left and right, and one not copied into next can grow no further.
      if (k < open.size() && out[open[k]].left == left && out[open[k]].right == right) {
        out[open[k]].bottom = bottom;
        next.push_back(open[k]);
        ++k;
      } else {
        out.push_back(Rect{left, top, right, bottom});
        next.push_back(out.size() - 1);
      }
      c = e;
    }
    open.swap(next);
  }
  std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  return out;
}

Rect DirtyRegion::Bounds() const {
  if (count_ == 0) return Rect{};
  int c0 = cols_, c1 = -1, r0 = rows_, r1 = -1;
  for (int r = 0; r < rows_; ++r) {
    const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * cols_;
    for (int c = 0; c < cols_; ++c) {
      if (row[c] & kToPresent) {
        c0 = std::min(c0, c);
        c1 = std::max(c1, c);
        r0 = std::min(r0, r);
        // Rows are scanned in increasing order, so the last row that holds a tile is the largest.
        r1 = r;
      }
    }
  }
  // Edges are tile-aligned and clipped to the canvas: a change in column 2 of a 40-pixel-wide
  // canvas gives right min(48, 40) = 40.
  return Rect{c0 << kTileShift, r0 << kTileShift, std::min((c1 + 1) << kTileShift, width_),
              std::min((r1 + 1) << kTileShift, height_)};
}

}  // namespace hm
