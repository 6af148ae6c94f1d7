#pragma once
#include <cstdint>

namespace hm {

// One chord of a leaf: the bounding box of a circle of the tuft radius and the two radial
// points, in the order the chord's arc runs (counter-clockwise on screen).
struct LeafChord {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A lens-shaped leaf from (x, y) to its tip: two circles of radius R through both ends,
// centred on opposite sides of the segment, each filling the small segment it cuts off.
// e is the first circle's centre offset along x from (x, y), s its height above (x, y).
struct LeafLens {
  double e = 0, s = 0, dx = 0, dy = 0;
  std::int32_t tipX = 0, tipY = 0;
  LeafChord first, second;
};

// The geometry is drawable when 1 <= L <= 2R: the circles through both ends exist.
bool LeafSizeDrawable(std::int32_t length, std::int32_t radius);

// The leaf pointing to the lower right for the random number u (e = u R, or 1 when that
// is 0), and the one pointing to the upper left for u2 (e = -u2 R, or -1 when that is 0).
// Only for drawable sizes.
LeafLens LowerRightLeaf(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t radius, double u);
LeafLens UpperLeftLeaf(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t radius, double u2);

}  // namespace hm
