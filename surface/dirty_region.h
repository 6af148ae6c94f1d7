#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "surface/geometry.h"

namespace hm {

// The part of a canvas that changed since the host last presented it, kept as a map
// of small square tiles so that many small strokes (snowflakes) stay cheap to record
// and cheap to present. Recording a change costs one byte per tile it touches.
//
// Beside it, and untouched by presenting, the tiles changed since the last Mark(): for a
// painter that keeps a copy of the canvas up to date by copying only what changed.
class DirtyRegion {
 public:
  static constexpr int kTileShift = 4;  // 16 x 16 pixel tiles
  static constexpr int kTile = 1 << kTileShift;

  void Reset(int width, int height);  // new size, nothing changed
  void Add(int left, int top, int right, int bottom);  // clipped; right and bottom exclusive
  void Add(const Rect& r) { Add(r.left, r.top, r.right, r.bottom); }
  // One pixel (ignored off the canvas): the cheap form for strokes drawn pixel by pixel.
  void AddPoint(int x, int y) {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
      return;
    Touch(tiles_[static_cast<std::size_t>(y >> kTileShift) * cols_ + (x >> kTileShift)]);
  }
  void AddAll();
  bool Empty() const { return count_ == 0; }
  // The number of changed tiles.
  int TileCount() const { return count_; }
  // The changed region as rectangles (runs of changed tiles on each tile row, clipped to
  // the canvas; a run repeated on consecutive tile rows becomes one taller rectangle),
  // in top-to-bottom, left-to-right order of their top left corners; then forgets it.
  std::vector<Rect> Take() { return TakeJoined(0); }
  // As Take, but changed tiles on one tile row with at most joinTiles unchanged tiles
  // between them make one run: fewer, wider rectangles, for presenters whose every copy
  // costs more than the pixels it moves.
  std::vector<Rect> TakeJoined(int joinTiles);
  // Forgets the changed region without reporting it.
  void Clear();
  // The bounding rectangle of the changed region (empty rect when nothing changed).
  Rect Bounds() const;

  // Forgets the changes since the last mark (presenting keeps its own record).
  void Mark();
  // The tiles changed since the last mark (since the last Reset when never marked), as
  // rectangles in the form Take() gives; the record is kept.
  std::vector<Rect> ChangedSinceMark() const;

 private:
  static constexpr std::uint8_t kToPresent = 1, kSinceMark = 2;
  void Touch(std::uint8_t& t) {
    if (t != (kToPresent | kSinceMark)) {
      if (!(t & kToPresent)) ++count_;
      if (!(t & kSinceMark)) NoteSinceMark(&t);
      t = kToPresent | kSinceMark;
    }
  }
  // The tile rows changed since the mark lie within markTop_..markBottom_, so a painter
  // that marks often scans and clears only the rows it drew on.
  void NoteSinceMark(const std::uint8_t* t) {
    const int r = static_cast<int>((t - tiles_.data()) / cols_);
    markTop_ = std::min(markTop_, r);
    markBottom_ = std::max(markBottom_, r);
  }
  // Runs of tiles with the bit on tile rows firstRow..lastRow.
  std::vector<Rect> Runs(std::uint8_t bit, int joinTiles, int firstRow, int lastRow) const;

  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  int count_ = 0;
  int markTop_ = 0, markBottom_ = -1;
  std::vector<std::uint8_t> tiles_;
};

}  // namespace hm
