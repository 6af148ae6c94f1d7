#include "trees/small_trees.h"

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/bark_colours.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// One one-pixel branch stroke from (x, y) by (dx, dy) in dark grey.
void BranchStroke(Saver& s, double x, double y, double dx, double dy) {
  const Colour c = BirchGrey(s);
  s.form.DrawWidth = 1;
  s.form.LineStep(x, y, dx, dy, c);
}

// The segments of one birch branch, starting at the tip (px, py) of the branch stroke
// with that stroke's offsets (dx, dy). Left branches lean up and left, right branches
// up and right; twigs are three short strokes chained from the tip.
void BranchSegments(Saver& s, bool right, std::int32_t i, std::int32_t n, double px, double py, std::int32_t dx,
                    std::int32_t dy) {
  const double dir = right ? 1.0 : -1.0;
  for (std::int32_t seg = 1; seg <= n; ++seg) {
    if (!right || i > 25 || seg == 1) {
      // Twig 1 from the tip, twigs 2 and 3 each from the end of the one before.
      const std::int32_t t1x = CLng(dx + dir * 5 * s.Rnd());
      const std::int32_t t1y = CLng(dy - 5.4 * s.Rnd());
      BranchStroke(s, px, py, t1x, t1y);
      double ex = px + t1x, ey = py + t1y;
      for (int t = 2; t <= 3; ++t) {
        const std::int32_t tx = CLng(dir * 5 * s.Rnd());
        const std::int32_t ty = CLng(-5.4 * s.Rnd());
        BranchStroke(s, ex, ey, tx, ty);
        ex += tx;
        ey += ty;
      }
    }
    // The next segment grows on from the tip.
    dx = CLng(dir * 6 * s.Rnd());
    dy = CLng((right ? -5.4 : -3.6) * s.Rnd());
    BranchStroke(s, px, py, dx, dy);
    px += dx;
    py += dy;
    s.host.DoEvents();
  }
}

}  // namespace

void PaintSmallFir(Saver& s, double& x, double& y) {
  Canvas& f = s.form;
  const double hh = s.window.HalfHeight;
  const std::int32_t bx = CLng(x);
  const double r = s.Rnd();
  const std::int32_t ty = CLng(y - hh * 0.1 - hh * 0.1 * r);
  const double h = y - ty;

  // Trunk, slightly leaning.
  f.DrawWidth = 2;
  {
    const double tipX = x + 2 - 4 * s.Rnd();
    f.Line(x, y, tipX, ty, Shade(s, kShadeEvergreen));
  }

  // Needle rows: each spreads up to i / 2 pixels to either side, a ragged cone.
  for (std::int32_t i = 1; i <= h; ++i) {
    f.DrawWidth = 1;
    const double r1 = s.Rnd(), r2 = s.Rnd(), r3 = s.Rnd(), r4 = s.Rnd(), r5 = s.Rnd(), r6 = s.Rnd();
    const double half = i / 2.0;
    const double x1 = double(bx) + 2 - 4 * r1 - half * r2;
    const double y1 = double(ty) + 2 - 4 * r3 + i;
    const double x2 = double(bx) + 2 - 4 * r4 + half * r5;
    const double y2 = double(ty) + 2 - 6 * r6 + i;
    f.Line(x1, y1, x2, y2, Shade(s, kShadeEvergreen));
    s.host.DoEvents();
  }

  if (s.Rnd() <= 0.55) return;

  // Dark stalks to the right; x ends at the last one.
  const std::int32_t k = CLng(3 + 5 * s.Rnd());
  for (std::int32_t st = 1; st <= k; ++st) {
    x = x + 2 + s.Rnd() * st;
    f.DrawWidth = CInt(1 + s.Rnd());
    const double ex = x + 2 - 4 * s.Rnd();
    const double ey = y - hh * 0.02 - hh * 0.07 * s.Rnd();
    f.Line(x, y, ex, ey, Shade(s, kShadeNearBlack));
  }

  // A heap of snow at the last stalk's foot.
  auto heap = [&] {
    {
      const double ex = x + 5 + 10 * s.Rnd();
      const double ey = y + 2 - 4 * s.Rnd();
      f.Line(x, y - hh * 0.02, ex, ey, Shade(s, 3));
    }
    {
      const double sx = x - 5 - 10 * s.Rnd();
      const double ex = x + 5 + 10 * s.Rnd();
      const double ey = y + 2 - 4 * s.Rnd();
      f.Line(sx, y - hh * 0.01, ex, ey, Shade(s, 5));
    }
  };
  f.DrawWidth = CInt(3 + s.Rnd());
  heap();
  {
    const double ex = x + 5 + 10 * s.Rnd();
    const double ey = y + 2 - 4 * s.Rnd();
    f.Line(x, y, ex, ey, Shade(s, kShadeNearBlack));
  }
  f.DrawWidth = CInt(3 + s.Rnd());
  heap();
}

void PaintTreeline(Saver& s, std::int32_t& x, std::int32_t& y) {
  const std::int32_t count = CLng(s.window.HalfHeight * 1.75);
  for (std::int32_t i = 1; i <= count; ++i) {
    s.form.DrawWidth = 2;
    double fx = x, fy = y;
    PaintSmallFir(s, fx, fy);
    // 32-bit sums: out of range is an overflow error, not a wrap.
    x = CLng(double(x) + 2);
    y = CLng(double(y) + 2 - 4 * s.Rnd());
    s.host.DoEvents();
  }
}

void PaintSmallBirch(Saver& s, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  Canvas& f = s.form;
  const WindowState& w = s.window;
  s.host.DoEvents();
  if (x < 1) x = CLng(w.HalfWidth + (0.5 - s.Rnd()) * w.ScreenWidth);
  if (top < 1) top = 2;
  if (rows < 1) rows = CLng(s.decor.TreeOrdinal * w.HalfHeight / 6.0 + w.HalfHeight);

  const std::int32_t R = rows;
  bool rightSide = true;  // the first branch grows to the right, then they alternate
  std::int32_t n = 0;     // segment count, carried from branch to branch
  for (std::int32_t i = 1; i <= R; ++i) {
    const std::int32_t y = CLng(double(top) + i);
    const std::int32_t tw = TrunkRowLength(1, i);
    const std::int32_t tl = TrunkRowLeft(x, i);

    // Trunk row: white bark, sometimes a black mark, then a dark grey stripe.
    if (s.Rnd() > 0.75)
      PaintTrunkRow(s, tl, y, tw, BirchBlack(s), 1, BirchGrey);
    else
      PaintTrunkRow(s, tl, y, tw, BirchWhite(s), 2, BirchGrey);

    // A branch now and then, none in the lowest fifth.
    const bool grows = s.Rnd() > 0.55;
    if (grows && i < R - R * 0.2) {
      const std::int32_t dy = CLng(-9 * s.Rnd());
      if (!rightSide) {
        const std::int32_t dx = CLng(tw - 5 * s.Rnd());
        BranchStroke(s, tl, y, dx, dy);
        s.host.DoEvents();
        n = i < R * 0.4 ? 2 : 4;
        BranchSegments(s, false, i, n, double(tl) + dx, double(y) + dy, dx, dy);
      } else {
        const std::int32_t dx = CLng(tw + 5 * s.Rnd());
        BranchStroke(s, tl, y, dx, dy);
        // Deep rows keep the count of the branch before.
        if (i < 25)
          n = 3;
        else if (i < 50)
          n = 5;
        BranchSegments(s, true, i, n, double(tl) + dx, double(y) + dy, dx, dy);
      }
      rightSide = !rightSide;
    }

    s.host.DoEvents();
    s.host.WaitAndYield(s.settings.DrawSpeed * 5);
  }
  f.DrawWidth = 1;
  f.FillColor = Shade(s, 5);
}

}  // namespace hm
