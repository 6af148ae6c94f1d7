#include "host/pictures/star.h"

#include <algorithm>
#include <cmath>

namespace hm::pictures {
namespace {

// Brightness of a dot on one ray: 1 at the root fading to just above 0 at the tip; 0 off it.
double RayBrightness(double along, double across, double length, double rootWidth) {
  if (along < 0 || along > length + 0.25) return 0;
  const double t = along / (length + 1);
  const double halfWidth = 0.5 + rootWidth * (1 - t) * (1 - t);
  if (across > halfWidth) return 0;
  return std::pow(1 - t, 0.9) * (1 - 0.45 * across / (halfWidth + 0.5));
}

}  // namespace

int StarLevel(const StarShape& s, int x, int y) {
  const double dx = x - s.cx, dy = y - s.cy;
  const double ax = std::abs(dx), ay = std::abs(dy);
  double v = 0;
  v = std::max(v, RayBrightness(ax, ay, s.armX, s.rootWidth));
  v = std::max(v, RayBrightness(ay, ax, s.armY, s.rootWidth));
  // Diagonals: distance along and across the nearest diagonal, measured in axis steps so
  // that armDiagonal counts dots.
  v = std::max(v, RayBrightness((ax + ay) / 2, std::abs(ax - ay) / std::sqrt(2.0), s.armDiagonal,
                                s.rootWidth * 0.6));
  const double r = std::hypot(dx, dy);
  if (r <= s.core) v = std::max(v, 1 - 0.25 * r / s.core);
  if (v <= 0) return 0;
  if (v >= 0.78) return 5;
  if (v >= 0.56) return 4;
  if (v >= 0.36) return 3;
  if (v >= 0.17) return 2;
  return 1;
}

void PaintStar(Canvas& canvas, const StarShape& star, const StarRamp& ramp, int left, int top,
               int width, int height) {
  const int oldWidth = canvas.DrawWidth;
  canvas.DrawWidth = 1;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (int level = StarLevel(star, x, y); level > 0) canvas.PSet(x, y, ramp[level - 1]);
  canvas.DrawWidth = oldWidth;
}

}  // namespace hm::pictures
