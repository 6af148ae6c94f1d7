#pragma once

namespace hm {

// Rectangles come in two forms here, each its own type so the convention is plain from the
// name (the rasteriser's PaintedBounds, inclusive first and last pixels, stays inside it):
//
//   Rect           edges: left and top inside, right and bottom just outside, so
//                  Width() is right - left. Canvas changes, monitors, windows, bands.
//   SizedRect<U>   a corner and a size: left, top, width and height in the unit U (twips
//                  or pixels). The dialogs' control tables.

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A corner and a size in the unit `Unit` (a tag type): twips and pixels stay different
// types, so one is never passed for the other.
template <typename Unit>
struct SizedRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const SizedRect&, const SizedRect&) = default;
};

}  // namespace hm
