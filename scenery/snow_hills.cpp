#include "scenery/snow_hills.h"

#include <algorithm>

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/small_trees.h"

namespace hm {
namespace {

// A filled ellipse whose fill and outline are two separate Shade draws of one level
// (fill first), which gives the snow its grain. The position is taken after the fill's
// draws, so any random offset in it comes in between.
template <class Position>
void ShadedEllipse(Saver& s, std::int32_t level, Position position, double r, double aspect) {
  s.form.FillColor = Shade(s, level);
  double cx = 0, cy = 0;
  position(cx, cy);
  s.form.Circle(cx, cy, r, Shade(s, level), aspect);
}

// The three nested foreground mounds below and left of (x, y), brightest lowest.
void ForegroundMounds(Saver& s, double x, double y, double size) {
  const auto at = [](double px, double py) { return [=](double& cx, double& cy) { cx = px, cy = py; }; };
  ShadedEllipse(s, 5, at(x - 3 * size, y + 3 * size), 4 * size, 0.4);
  ShadedEllipse(s, 8, at(x - 7 * size, y + 7 * size), 8 * size, 0.4);
  ShadedEllipse(s, 10, at(x - 11 * size, y + 15 * size), 15 * size, 0.5);
}

}  // namespace

void PaintMountains(Saver& s, std::int32_t& x, std::int32_t& y) {
  Canvas& f = s.form;
  const std::int32_t hh = s.window.HalfHeight, sh = s.window.ScreenHeight;

  // The ridge: tall white ellipses along a zig-zag walk over a shadowed body.
  std::int32_t step = CLng(4 + 3 * s.Rnd());
  const std::int32_t groups = CLng(0.15 * hh);
  std::int32_t bx = -2;
  const double rad = hh / 3.0;
  for (std::int32_t g = 1; g <= groups; ++g) {
    for (int k = 0; k < 5; ++k) {
      f.DrawWidth = 1;
      ShadedEllipse(s, 10, [&](double& cx, double& cy) { cx = x + 7 * s.Rnd(), cy = y; }, rad, 1.9);
      ShadedEllipse(s, 1, [&](double& cx, double& cy) { cx = x - 10 * s.Rnd(), cy = CLng(double(y) + 4); }, rad, 1.5);
      // The body: a vertical band rad wide from the middle of the screen down.
      f.DrawWidth = CInt(rad);
      f.Line(bx, hh, bx, sh, Shade(s, 1));
      // Sums through CLng: a caller's far-off start fails with an overflow, never wraps.
      x = CLng(double(x) + 10);
      y = CLng(double(y) - step);
      bx = CLng(double(bx) + 10);
    }
    const double t = 0.6 * hh + 0.6 * hh * s.Rnd();
    if (t > y) {
      step = -step;
    } else if (y > hh) {
      y = hh;
      step = -step;
    } else {
      y = CLng(double(y) + 10 + 10 * s.Rnd());
    }
    s.host.DoEvents();
  }

  // The foreground bank: small firs along its upper edge, mounds reaching down-left.
  // The mounds keep whatever pen width the fir left set.
  // 1.75 x HalfHeight steps of 2 pixels cross a 4:3 screen; on wider screens the bank
  // carries on until its last step stands at the right edge, so that it does not stop
  // short and bare a strip of the mountain body there.
  x = -25;
  y = CLng(0.44 * sh);
  const std::int32_t count = std::max(CLng(1.75 * hh), (s.window.ScreenWidth + 25) / 2 + 1);
  for (std::int32_t i = 1; i <= count; ++i) {
    f.DrawWidth = 2;
    {
      double fx = x, fy = y;
      PaintSmallFir(s, fx, fy);
    }
    const double sz = static_cast<float>(hh / 20.0 - 5 + 10 * s.Rnd());  // single precision
    ShadedEllipse(s, 3, [&](double& cx, double& cy) { cx = x - sz, cy = y + 0.5 * sz; }, 2.0 * sz, 0.3);
    ForegroundMounds(s, x, y, sz);
    x = CLng(double(x) + 2);
    y = CLng(double(y) + 2 - 4 * s.Rnd());
    s.host.DoEvents();
  }
}

void PaintRollingSnow(Saver& s, std::int32_t x0, std::int32_t y0) {
  Canvas& f = s.form;
  const std::int32_t hh = s.window.HalfHeight;
  const std::int32_t groups = CLng(0.4 * hh);

  for (int row = 1; row <= 10; ++row) {
    const std::int32_t a = CLng(row * hh * 0.07);
    const std::int32_t base = CLng(double(a) + y0);
    std::int32_t step = CLng(4 + 3 * s.Rnd());
    float x = static_cast<float>(x0);
    float y = static_cast<float>(base);

    for (std::int32_t g = 1; g <= groups; ++g) {
      for (int k = 0; k < 5; ++k) {
        f.DrawWidth = 2;
        const double r = s.Rnd();
        if (s.Rnd() > 0.55) {
          double fx = CLng(x), fy = CLng(y);
          PaintSmallFir(s, fx, fy);
        }
        f.DrawWidth = 1;
        // On canvases under 300 pixels high the size can come out negative; it is kept
        // at least 1 so that the drifts stay small snow heaps in their usual places.
        const double sz = std::max(static_cast<float>(hh / 10.0 + 15 - 30.0 * r), 1.0f);
        const float m = static_cast<float>(x + 1.3 * sz);
        ShadedEllipse(s, 10, [&](double& cx, double& cy) { cx = m, cy = y; }, 0.5 * sz, 0.4);
        ShadedEllipse(s, 3, [&](double& cx, double& cy) { cx = m + 10 * s.Rnd(), cy = y + 4.0; }, 0.5 * sz, 0.3);
        ShadedEllipse(s, 3, [&](double& cx, double& cy) { cx = x - sz, cy = y + 0.5 * sz; }, sz, 0.3);
        if (row == 10) ForegroundMounds(s, x, y, sz);
        s.host.DoEvents();
        y = static_cast<float>(static_cast<double>(y) - step);
        x = x + 2;
      }
      const double t = 0.5 * base + (y0 + 0.5 * a) * s.Rnd();
      if (t > y) {
        step = -step;
      } else if (y > base) {
        y = static_cast<float>(base);
        step = -step;
      } else {
        y = static_cast<float>(static_cast<double>(y) + 10 + 10 * s.Rnd());
      }
      s.host.DoEvents();
    }
  }
}

}  // namespace hm
