#include "host/pictures/star.h"
#include "host/sprite_sheets.h"

namespace hm {

// The twinkle flashed over a sparkle: a white eight-rayed star with long rays along the
// axes and a bright core, on dark grey (16, 16, 16).
Canvas StarGlint() {
  constexpr Colour kBackground{16, 16, 16};
  Canvas glint(24, 30);
  glint.FillColor = kBackground;
  glint.Box(0, 0, 23, 29, kBackground);

  pictures::StarShape star;
  star.cx = 12;  // the centre of an ornament cell composed at the same place
  star.cy = 15;
  star.armX = 11;
  star.armY = 14;
  star.armDiagonal = 5;
  star.rootWidth = 1.2;
  star.core = 2.5;
  const pictures::StarRamp ramp{{{104, 116, 152}, {164, 176, 208}, {214, 222, 240}, {242, 245, 252},
                                 {255, 255, 255}}};
  pictures::PaintStar(glint, star, ramp, 0, 0, 24, 30);
  return glint;
}

}  // namespace hm
