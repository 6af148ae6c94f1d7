#pragma once
#include <array>

#include "surface/canvas.h"

namespace hm::pictures {

// An eight-rayed star: four long rays along the axes and four shorter diagonal ones, each
// tapering from its root to a one-dot tip, around a bright core.
struct StarShape {
  int cx = 0, cy = 0;           // the centre dot
  double armX = 10, armY = 13;  // lengths of the horizontal and vertical rays, in dots
  double armDiagonal = 5;       // length of the diagonal rays, in dots along each axis
  double rootWidth = 1.4;       // half width of a ray where it leaves the core
  double core = 2.2;            // radius of the core
};

// Shades of one star from its tips (darkest, so that the star keeps an edge on snow)
// to its core.
using StarRamp = std::array<Colour, 5>;

// The shade of dot (x, y): 0 outside the star, else 1 (tips) to 5 (core).
int StarLevel(const StarShape& star, int x, int y);

// Paints the star's dots that lie in the box (left, top, width, height).
void PaintStar(Canvas& canvas, const StarShape& star, const StarRamp& ramp, int left, int top,
               int width, int height);

}  // namespace hm::pictures
