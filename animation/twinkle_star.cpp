// The Holiday Star's flash: short rays around a point.
#include <cmath>

#include "animation/snowfall.h"

namespace hm {

void PaintTwinkleStar(Saver& saver, double r, double x, double y, Colour colour, int step) {
  if (step <= 0) return;
  constexpr double kPi = 3.141593;
  const double limit = 360.0 / step;
  // The angle runs in steps of `step` degrees while its value in radians stays within
  // 360 / step: five rays for a step of 71.
  for (int k = 0;; ++k) {
    const double theta = k * step * kPi / 180.0;
    if (theta > limit) break;
    const double c = std::cos(theta), s = std::sin(theta);
    saver.form.Line(x + r * c, y + r * s, x + 2 * r * c, y + 2 * r * s, colour);
  }
}

}  // namespace hm
