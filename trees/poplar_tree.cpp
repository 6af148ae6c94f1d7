#include "trees/poplar_tree.h"

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/bark_colours.h"
#include "trees/leaf_pair.h"
#include "trees/snow_on_trees.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// The poplar's browns; every use draws fresh random numbers.
Colour LightBark(Saver& s) {
  return VariedColour(s, 120, 70, -8, 0);
}
Colour DarkBark(Saver& s) {
  return VariedColour(s, 100, 50, -8, 0);
}
Colour TwigBrown(Saver& s) {
  return VariedColour(s, 60, 24, -8, 3);
}

// A branch's segments are dark bark about a third of the time, else light bark.
Colour SegmentColour(Saver& s) { return s.Rnd() > 0.65 ? DarkBark(s) : LightBark(s); }

// A one-pixel stroke.
void Thin(Saver& s, double x, double y, double dx, double dy, Colour c) {
  s.form.DrawWidth = 1;
  s.form.LineStep(x, y, dx, dy, c);
}

// What one call keeps from branch to branch.
struct PoplarState {
  bool rightSide = true;  // the first branch grows to the right, then they alternate
  std::int32_t n = 0;     // segments of a branch
  std::int32_t tdx = 0;   // the last twig's offsets
  std::int32_t tdy = 0;
};

// The segments of a branch from its tip (px, py), whose stroke had offsets (dx, dy); all
// lengths are fractions of the tree's height R. At each joint (at every joint below the
// top 8 %) a chain of three twigs climbs outwards; at the very top of a tall tree twigs
// and segments go straight up.
void BranchSegments(Saver& s, PoplarState& st, bool right, std::int32_t i, std::int32_t R, Colour c, std::int32_t px,
                    std::int32_t py, std::int32_t dx, std::int32_t dy) {
  const double dir = right ? 1.0 : -1.0;
  const std::int32_t direction = right ? 1 : -1;
  const bool topmost = i < R * 0.02;
  for (std::int32_t seg = 1; seg <= st.n; ++seg) {
    if (seg == 1 || i > R * 0.08) {
      std::int32_t ex = px, ey = py;
      for (int t = 1; t <= 3; ++t) {
        if (t == 1 && !right && topmost) {
          st.tdx = 0;
          st.tdy = CLng(-3 * s.Rnd() * R * 0.02);
        } else if (t == 1) {
          st.tdx = CLng(dx + dir * s.Rnd() * R * 0.03);
          st.tdy = CLng(dy - 3 * s.Rnd() * R * 0.02);
        } else {
          st.tdx = CLng(dir * s.Rnd() * R * 0.05);
          st.tdy = CLng(-3 * s.Rnd() * R * 0.02);
        }
        Thin(s, ex, ey, st.tdx, st.tdy, TwigBrown(s));
        ex = CLng(double(ex) + st.tdx);
        ey = CLng(double(ey) + st.tdy);
        MaybeDeadLeaf(s, ex, ey, 0.92, kLeafAutumn);
        if (t == 3 && s.Rnd() > 0.9) DustBarkAt(s, ex, ey, direction, right ? st.tdx : -st.tdx);
      }
    }
    dx = topmost ? 0 : CLng(dir * s.Rnd() * R * 0.05);
    dy = CLng(-3 * s.Rnd() * R * 0.02);
    Thin(s, px, py, dx, dy, c);
    px = CLng(double(px) + dx);
    py = CLng(double(py) + dy);
  }
}

void Branch(Saver& s, PoplarState& st, bool right, std::int32_t i, std::int32_t R, std::int32_t tl, std::int32_t tw,
            std::int32_t y, Colour c, std::int32_t dy) {
  // Longer branches below the upper two fifths; in the top tenth a left "branch" is a
  // stub pointing right.
  const double k = i < R * 0.4 ? 0.04 : 0.06;
  std::int32_t dx = tw;
  if (i >= R * 0.1) dx = right ? CLng(tw + s.Rnd() * R * k) : CLng(tw - s.Rnd() * R * k);
  Thin(s, tl, y, dx, dy, TwigBrown(s));
  const std::int32_t gx = CLng(double(tl) + dx), gy = CLng(double(y) + dy);
  MaybeDeadLeaf(s, gx, gy, 0.92, kLeafAutumn);
  if (right) {
    // As many stages as the last twig reached to the right: none after a left branch.
    if (s.Rnd() > 0.9 && gx > 5 && gy > 5) DustBarkAt(s, gx, gy, 1, st.tdx);
  } else {
    if (s.Rnd() > 0.9 && gx > 25 && gy > 25) DustBarkAt(s, gx, gy, -1, -dx);
    s.host.DoEvents();
  }

  if (i < R * 0.1)
    st.n = 1;
  else if (i < R * 0.4)
    st.n = 2;
  else if (i < R * 0.8)
    st.n = 4;
  BranchSegments(s, st, right, i, R, c, gx, gy, dx, dy);
  if (!right) s.host.DoEvents();
}

}  // namespace

void PaintPoplarTree(Saver& s, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  s.host.DoEvents();
  SetLeafSize(s, TreePainter::Poplar);
  ChooseTreeX(s, kPoplarTree, x);
  ChooseTreeTopAndRows(s, TreePainter::Poplar, top, rows);

  PoplarState st;
  const std::int32_t R = rows;
  for (std::int32_t i = 1; i <= R; ++i) {
    const std::int32_t y = CLng(double(top) + i);
    const std::int32_t tw = TrunkRowLength(1, i);
    const std::int32_t tl = TrunkRowLeft(x, i);

    // Trunk row: light bark two pixels wide, a quarter of the time dark bark one pixel
    // wide, then a darker stripe.
    if (s.Rnd() > 0.75)
      PaintTrunkRow(s, tl, y, tw, DarkBark(s), 1, DarkBarkBrown);
    else
      PaintTrunkRow(s, tl, y, tw, LightBark(s), 2, DarkBarkBrown);

    MaybeDustTrunkRow(s, 0.9, tl, tw, y, i);

    const bool grows = s.Rnd() > 0.55;
    if (grows && i < R - R * 0.2) {
      const Colour c = SegmentColour(s);
      const std::int32_t dy = CLng(-2 * s.Rnd() * R * 0.02);
      if (st.rightSide)
        Branch(s, st, true, i, R, tl, tw, y, SegmentColour(s), dy);
      else
        Branch(s, st, false, i, R, tl, tw, y, c, dy);
      st.rightSide = !st.rightSide;
    }

    PaceAfterTrunkRow(s, TreePainter::Poplar);
  }

  PaintTreeFoot(s, kPoplarTree, x, CLng(double(top) + R + 1));
}

}  // namespace hm
