#include "scenery/grounds.h"

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/small_trees.h"

namespace hm {
namespace {

constexpr Colour kDistantWoods{114, 137, 158};
constexpr Colour kNightHill{5, 10, 15};
constexpr Colour kFadeEnd{107, 107, 181};

// Short strokes of snow grass leaning left and up along the line at b, one per column.
void GrassStrokes(Saver& s, std::int32_t b) {
  for (std::int32_t x = -1; x <= s.window.ScreenWidth; ++x) {
    const double y1 = b - 5 * s.Rnd();
    const double x2 = x - 20 * s.Rnd();
    const double y2 = b - 5 * s.Rnd();
    s.form.Line(x, y1, x2, y2, Shade(s, 3));
  }
}

}  // namespace

void PaintSnowfield(Saver& s, std::int32_t& x0, std::int32_t& y0) {
  Canvas& f = s.form;
  const WindowState& w = s.window;
  const std::int32_t levels = CLng(0.06 * w.HalfWidth);
  const std::int32_t perRow = CLng(0.04 * w.HalfWidth);
  for (std::int32_t level = 1; level <= levels; ++level) {
    std::int32_t x = x0, y = y0;
    for (std::int32_t k = 1; k <= perRow; ++k) {
      const Colour col = Shade(s, level);
      const std::int32_t rad = CLng(Int(0.3 * w.ScreenWidth * s.Rnd() + 2));
      f.DrawWidth = 1;
      f.FillColor = col;
      f.Circle(x, y, rad, col, 0.4);
      x = CLng(x + 0.1 * w.ScreenWidth);
      y = CLng(double(y) + 2 - 4 * s.Rnd());
      y = CLng(double(y) + 2 - 4 * s.Rnd());
      s.host.DoEvents();
    }
    y0 = CLng(y0 + 0.03 * w.HalfWidth);
    s.host.DoEvents();
  }
}

void PaintSolsticeGround(Saver& s) {
  Canvas& f = s.form;
  const WindowState& w = s.window;
  const std::int32_t hh = w.HalfHeight;

  // Distant woods: a blue-grey band of ragged columns.
  f.DrawWidth = 1;
  const std::int32_t b1 = CLng(1.3 * hh);
  for (std::int32_t x = -1; x <= w.ScreenWidth; ++x) {
    const double top = b1 - 0.3 * hh - 10 * s.Rnd();
    f.Line(x, b1, x, top, kDistantWoods);
  }

  const std::int32_t b2 = CLng(1.31 * hh);
  GrassStrokes(s, b2);

  // Trees: a lone fir (just beyond the right edge in the first pass), then a small
  // birch with a fir just right of it.
  const std::int32_t n = CLng(5 + 5 * s.Rnd());
  std::int32_t tx = w.ScreenWidth + 1;
  for (std::int32_t pass = 1; pass <= n; ++pass) {
    {
      double fx = tx, fy = b2;
      PaintSmallFir(s, fx, fy);
    }
    tx = CLng(w.ScreenWidth * s.Rnd());
    {
      std::int32_t top = CLng(b2 - 0.2 * hh), rows = CLng(0.2 * hh);
      PaintSmallBirch(s, tx, top, rows);
    }
    {
      double fx = tx + 0.15 * w.HalfWidth, fy = b2;
      PaintSmallFir(s, fx, fy);
    }
    tx = CLng(w.ScreenWidth * s.Rnd());
  }

  // The second line of grass is as thin as the first, whatever pen the last fir left.
  f.DrawWidth = 1;
  GrassStrokes(s, CLng(1.32 * hh));

  if (s.flags.DaySky) return;

  // Under a night sky the foreground fades from white to lavender.
  std::int32_t y = CLng(0.55 * w.ScreenWidth);
  f.DrawWidth = w.ScreenWidth > 1200 ? 2 : 1;
  const std::int32_t lines = w.ScreenHeight - CLng(0.55 * w.ScreenWidth) + 5;
  for (std::int32_t j = 1; j <= lines; ++j) {
    Colour c = kFadeEnd;
    if (j < 149)
      c = {static_cast<std::uint8_t>(255 - j), static_cast<std::uint8_t>(255 - j),
           ColourComponent(255 - j / 2.0)};
    f.LineStep(-1, y, w.ScreenWidth + 5, 0, c);
    y = y + f.DrawWidth;
    s.host.WaitAndYield(s.settings.DrawSpeed * 2);
  }
}

void PaintNightGround(Saver& s) {
  Canvas& f = s.form;
  const WindowState& w = s.window;
  std::int32_t x = CLng(-0.01 * w.HalfHeight);
  std::int32_t h = w.ScreenHeight;
  const std::int32_t b = CLng(1 + 5 * s.Rnd());
  std::int32_t trend = -1, d = 1;
  f.DrawWidth = 2;
  for (std::int32_t column = 1; column <= w.ScreenWidth + 2; ++column) {
    f.Line(x, w.ScreenHeight, x, h - 1.1 * w.HalfHeight, kNightHill);
    h = CLng(h + d * s.Rnd());
    // Flat stretches alternate with slopes; the trend turns every 140 columns.
    if (column % 23 == b) {
      d = d != 0 ? 0 : -trend;
    } else if (column % 140 == 1) {
      trend = -trend;
      d = trend;
    }
    s.host.DoEvents();
    x = x + 2;
  }
}

void PaintSnowGroundBox(Saver& s) {
  // Filled with the line colour itself: the form's FillColor is neither used nor changed.
  Canvas& f = s.form;
  const Colour fill = f.FillColor;
  f.FillColor = kWhite;
  f.Box(0, 1.2 * s.window.HalfHeight, s.window.ScreenWidth, s.window.ScreenHeight, kWhite);
  f.FillColor = fill;
}

}  // namespace hm
