/*
 * Picks the canvas pixel's block size from the setting or the monitor, then centres the
 * whole-block canvas in the device area.
 */
#include "host/picture_scale.h"

#include <algorithm>

namespace hm {

int AutomaticPictureScale(int dpi, int height) {
  dpi = std::max(0, dpi);
  height = std::max(0, height);
  const int byDpi = (4 * dpi + 96) / 384;  // floor(dpi / 96 + 0.25)
  // Ceiling of height / 1440: 2160 rows gives 3599 / 1440 = 2.
  const int byHeight = (height + 1439) / 1440;
  return std::max({byDpi, byHeight, 1});
}

int PictureScale(int setting, int dpi, int height) {
  if (setting >= 1 && setting <= 4) return setting;
  return AutomaticPictureScale(dpi, height);
}

ScaledArea ScaleArea(int width, int height, int scale) {
  ScaledArea a;
  a.scale = std::max(1, scale);
  width = std::max(0, width);
  height = std::max(0, height);
  a.canvasWidth = std::max(1, width / a.scale);
  a.canvasHeight = std::max(1, height / a.scale);
  // 1921 wide at scale 2: canvas 960, left (1921 - 1920) / 2 = 0.
  a.left = (width - a.canvasWidth * a.scale) / 2;
  a.top = (height - a.canvasHeight * a.scale) / 2;
  return a;
}

}  // namespace hm
