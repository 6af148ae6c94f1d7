// Rolling cloud bands and fluffy heaped clouds, painted left to right in view.
#include "scenery/clouds.h"

#include <algorithm>

#include "host/rounding.h"
#include "paint/shade.h"

namespace hm {
namespace {

// A grey-to-white tone drawn component by component: base + spread x Rnd each.
Colour Tone(Saver& s, double base, double spread) {
  const auto r = ColourComponent(base + spread * s.Rnd());
  const auto g = ColourComponent(base + spread * s.Rnd());
  const auto b = ColourComponent(base + spread * s.Rnd());
  return {r, g, b};
}

// The colour of a fluffy-cloud layer: greyish at the base, white from layer 4 up.
Colour LayerColour(Saver& s, std::int32_t layer) {
  switch (layer) {
    case 1:
      return Tone(s, 230, 10);
    case 2:
      return Tone(s, 240, 10);
    case 3:
      return Tone(s, 250, 5);
    default:
      return kWhite;
  }
}

}  // namespace

void PaintRollingClouds(Saver& s, std::int32_t x0, std::int32_t y0) {
  Canvas& form = s.form;
  const double halfHeight = s.window.HalfHeight;
  const std::int32_t a = CLng(0.05 * halfHeight);

  for (std::int32_t i = 1; i <= 2; ++i) {
    const double stepDraw = s.Rnd();
    std::int32_t step = CLng(4 + 3 * stepDraw);
    const double groupsDraw = s.Rnd();
    const std::int32_t groups = CLng(0.4 * halfHeight - 0.4 * halfHeight * groupsDraw);
    // Sums through CLng: a caller's far-off start fails with an overflow, never wraps.
    const std::int32_t start = CLng(double(y0) + double(a) * i);
    float x = static_cast<float>(x0);
    float y = static_cast<float>(start);
    const float base = static_cast<float>(start);
    const std::int32_t light = 2 * i + 1, dark = 2 * i;

    for (std::int32_t group = 0; group < groups; ++group) {
      // A cluster of three flat ellipses, five times, each 2 pixels on and step pixels up.
      for (int k = 0; k < 5; ++k) {
        form.DrawWidth = 1;
        float size = static_cast<float>(halfHeight / 10 + 15 - 30 * s.Rnd());
        size = std::max(size, 1.0f);

        form.FillColor = Shade(s, light);
        const Colour lightRim = Shade(s, light);
        form.Circle(x + 1.3 * size, y, 0.5 * size, lightRim, 0.4);

        form.FillColor = Shade(s, dark);
        const double jitter = s.Rnd();
        const Colour darkRim = Shade(s, dark);
        form.Circle(x + 1.3 * size + 10 * jitter, y + 4, 0.5 * size, darkRim, 0.3);

        form.FillColor = Shade(s, dark);
        const Colour lowRim = Shade(s, dark);
        form.Circle(x - size, y + 0.5 * size, size, lowRim, 0.3);

        s.host.DoEvents();
        y -= static_cast<float>(step);
        x += 2;
      }
      // Turn, settle back on the base line, or drop a little.
      const double turnDraw = s.Rnd();
      const float t = static_cast<float>(0.5 * base + (y0 + 0.5 * a * i) * turnDraw);
      if (t > y) {
        step = -step;
      } else if (y > base) {
        y = base;
        step = -step;
      } else {
        const double drop = s.Rnd();
        y = static_cast<float>(static_cast<double>(y) + a + 10 * drop);
      }
      s.host.WaitAndYield(s.settings.DrawSpeed * 5);
    }
  }
}

void PaintFluffyCloud(Saver& s, std::int32_t& x, std::int32_t& y) {
  Canvas& form = s.form;
  const double halfWidth = s.window.HalfWidth;
  std::int32_t ax = x, ay = y;  // where the second puff starts
  const std::int32_t n = CInt(0.025 * halfWidth);

  for (std::int32_t k = 1; k <= 2; ++k) {
    if (k == 2) {
      // Somewhat left of where the first puff's base layer ended.
      x = CLng(ax - 0.2 * halfWidth * s.Rnd());
      y = ay;
    }
    for (std::int32_t i = 1; i <= n; ++i) {
      // Each layer is shorter than the one below; only five layers have steps.
      const std::int32_t steps = i <= 5 ? n * (6 - i) : 0;
      std::int32_t gx = x, gy = y;
      for (std::int32_t j = 1; j <= steps; ++j) {
        const Colour c1 = LayerColour(s, i);
        const Colour c2 = LayerColour(s, i);
        form.DrawWidth = 1;
        // The big puff shrinks along the layer, the trailing one grows; never below 1.
        const double shrink = 2 + i - j / 4.0;
        const auto r1 = std::max(Int(25 * s.Rnd() + shrink), 1.0);
        form.FillColor = c1;
        form.Circle(gx, gy, r1, c1, 0.8);
        const auto r2 = std::max(Int(16 * s.Rnd() + shrink), 1.0);
        form.FillColor = c2;
        form.Circle(CLng(double(gx) + 10), CLng(double(gy) - 10), r2, c2, 1.4);
        const auto r3 = std::max(Int(2 + j / 4.0), 1.0);
        form.FillColor = c2;
        form.Circle(CLng(double(gx) - 20), CLng(double(gy) + 15), r3, c2);

        const double dx = s.Rnd();
        gx = CLng(double(gx) + 8 - 10 * dx);
        const double dy = s.Rnd();
        gy = CLng(double(gy) + 2 - 4 * dy);
        s.host.DoEvents();
        s.host.WaitAndYield(s.settings.DrawSpeed);
      }
      x = CLng(double(x) + 10);  // through CLng: a far-off start fails, never wraps
      y = CLng(double(y) - 10);
      s.host.DoEvents();
      if (i == 1) {
        ax = gx;
        ay = gy;
      }
    }
  }
}

}  // namespace hm
