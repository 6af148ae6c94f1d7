#pragma once
// Pixel counts for the canvas tests.
#include "surface/canvas.h"

namespace hm {

inline int CountColour(const Canvas& c, Colour col) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.GetPixel(x, y) == col.Packed()) ++n;
  return n;
}

// Pixels that are not black.
inline int CountPainted(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) n += c.GetPixel(x, y) != 0;
  return n;
}

}  // namespace hm
