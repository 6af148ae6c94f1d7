#pragma once

namespace hm {

// A scene is painted on a logical canvas and each of its pixels shown as a scale x scale
// block of device pixels, so that large and high-DPI monitors get the picture's intended
// look and pace instead of ever more, ever smaller strokes.

// The automatic scale of a monitor: the DPI's share of 96 (rounded up from three quarters,
// so 150 % stays 1 and 175 % becomes 2) or enough to bring the height to 1440 rows or
// fewer, whichever is larger; at least 1.
int AutomaticPictureScale(int dpi, int height);

// The scale a setting gives on a monitor: 0 automatic, 1 to 4 that factor; anything else
// is treated as automatic.
int PictureScale(int setting, int dpi, int height);

// A device area of width x height shown at a scale: the canvas size (whole blocks only,
// at least one pixel) and where its pixel (0, 0) lies in the area. The rows and columns
// that do not make a whole block are black bands, split evenly (the odd one right and
// below).
struct ScaledArea {
  int canvasWidth = 0, canvasHeight = 0;
  int left = 0, top = 0;
  int scale = 1;
};
ScaledArea ScaleArea(int width, int height, int scale);

}  // namespace hm
