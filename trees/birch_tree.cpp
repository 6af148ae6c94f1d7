#include "trees/birch_tree.h"

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/bark_colours.h"
#include "trees/leaf_pair.h"
#include "trees/snow_on_trees.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// A branch is mid grey, or near-black about a third of the time.
Colour BranchColour(Saver& s) {
  if (s.Rnd() > 0.65) return BirchBlack(s);
  return VariedColour(s, 100, 100, -8, 100);
}

// A stroke two pixels wide in c with a dark grey centre line, or one pixel wide in c.
void Stroke(Saver& s, bool wide, double x, double y, double dx, double dy, Colour c) {
  Canvas& f = s.form;
  f.DrawWidth = wide ? 2 : 1;
  f.LineStep(x, y, dx, dy, c);
  if (wide) {
    f.DrawWidth = 1;
    f.LineStep(x, y, dx, dy, BirchGrey(s));
  }
}

// What one call keeps from branch to branch.
struct BirchState {
  bool rightSide = true;  // the first branch grows to the right, then they alternate
  std::int32_t n = 0;     // further segments of a branch; kept where the depth sets none
  std::int32_t tdx = 0;   // the last twig's offsets
  std::int32_t tdy = 0;
};

// The segments of a branch from its tip (px, py), whose stroke had offsets (dx, dy). At
// each joint a chain of twigs fans upwards: four to the left on every segment, five to
// the right on the first segment (on every one below row 100).
void BranchSegments(Saver& s, BirchState& st, bool right, std::int32_t i, Colour c, std::int32_t px, std::int32_t py,
                    std::int32_t dx, std::int32_t dy) {
  const double dir = right ? 1.0 : -1.0;
  const std::int32_t direction = right ? 1 : -1;
  const int twigs = right ? 5 : 4;
  for (std::int32_t seg = 1; seg <= st.n; ++seg) {
    if (!right || i > 100 || seg == 1) {
      std::int32_t ex = px, ey = py;
      for (int t = 1; t <= twigs; ++t) {
        if (t == 1) {
          st.tdx = CLng(dx + dir * 20 * s.Rnd());
          st.tdy = CLng(dy - 9 * s.Rnd());
        } else {
          st.tdx = CLng(dir * 20 * s.Rnd());
          st.tdy = CLng(-9 * s.Rnd());
        }
        Stroke(s, t < twigs, ex, ey, st.tdx, st.tdy, c);
        ex = CLng(double(ex) + st.tdx);
        ey = CLng(double(ey) + st.tdy);
        MaybeDeadLeaf(s, ex, ey, 0.92, kLeafAutumn);
        if (t >= 3) DustBarkAt(s, ex, ey, direction, right ? st.tdx : -st.tdx);
      }
    }
    dx = CLng(dir * 35 * s.Rnd());
    dy = CLng(-54 * s.Rnd());
    Stroke(s, seg != st.n, px, py, dx, dy, c);
    px = CLng(double(px) + dx);
    py = CLng(double(py) + dy);
  }
}

void LeftBranch(Saver& s, BirchState& st, std::int32_t i, std::int32_t tl, std::int32_t tw, std::int32_t y, Colour c,
                std::int32_t dy) {
  Canvas& f = s.form;
  const std::int32_t dx = CLng(tw - 20 * s.Rnd());
  f.DrawWidth = 2;
  f.LineStep(tl, y, dx, dy, c);
  const std::int32_t gx = CLng(double(tl) + dx), gy = CLng(double(y) + dy);
  // Tips close to the left or top edge get no snow.
  const bool nearEdge = gx < 26 || gy < 26;
  if (!nearEdge) DustBarkAt(s, gx, gy, -1, -dx);
  f.DrawWidth = 1;
  f.LineStep(tl, y, dx, dy, BirchGrey(s));
  MaybeDeadLeaf(s, gx, gy, 0.92, kLeafAutumn);
  if (!nearEdge) DustBarkAt(s, gx, gy, -1, -dx);
  s.host.DoEvents();

  if (i < 75)
    st.n = 3;
  else if (i < 150)
    st.n = 5;
  BranchSegments(s, st, false, i, c, gx, gy, dx, dy);
  s.host.DoEvents();
}

void RightBranch(Saver& s, BirchState& st, std::int32_t i, std::int32_t tl, std::int32_t tw, std::int32_t y,
                 std::int32_t dy) {
  Canvas& f = s.form;
  const Colour c = BranchColour(s);
  const std::int32_t dx = CLng(tw + 20 * s.Rnd());
  f.DrawWidth = 2;
  f.LineStep(tl, y, dx, dy, c);
  const std::int32_t gx = CLng(double(tl) + dx), gy = CLng(double(y) + dy);
  MaybeDeadLeaf(s, gx, gy, 0.92, kLeafAutumn);
  // The dusting walks as many stages as the last twig reached to the right: none after
  // a left branch, whose twigs reach left.
  if (s.Rnd() > 0.8 && gx > 5 && gy > 5) DustBarkAt(s, gx, gy, 1, st.tdx);
  f.DrawWidth = 1;
  f.LineStep(tl, y, dx, dy, BirchGrey(s));
  if (s.Rnd() > 0.8 && gx > 5 && gy > 5) DustBarkAt(s, gx, gy, 1, st.tdx);

  if (i <= 74)
    st.n = 4;
  else if (i < 150)
    st.n = 6;
  else if (i < 250)
    st.n = 10;
  BranchSegments(s, st, true, i, c, gx, gy, dx, dy);
}

}  // namespace

void PaintBirchTree(Saver& s, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  s.host.DoEvents();
  ChooseTreeX(s, kBirchTree, x);
  ChooseTreeTopAndRows(s, TreePainter::Birch, top, rows);

  BirchState st;
  const std::int32_t R = rows;
  for (std::int32_t i = 1; i <= R; ++i) {
    const std::int32_t y = CLng(double(top) + i);
    const std::int32_t tw = TrunkRowLength(2, i);
    const std::int32_t tl = TrunkRowLeft(x, i);

    // Trunk row: white bark, a black mark a quarter of the time, then a dark grey stripe.
    if (s.Rnd() > 0.75)
      PaintTrunkRow(s, tl, y, tw, BirchBlack(s), 4, BirchGrey);
    else
      PaintTrunkRow(s, tl, y, tw, BirchWhite(s), 6, BirchGrey);

    // Snow on bark: far to the left near the top of the tree, at the trunk further down.
    MaybeDustTrunkRow(s, 0.3, tl, tw, y, i);

    SetLeafSize(s, TreePainter::Birch);

    const bool grows = s.Rnd() > 0.94;
    if (grows && i > 15 && i < R - R * 0.2) {
      const Colour c = BranchColour(s);
      const std::int32_t dy = CLng(-27 * s.Rnd());
      if (st.rightSide)
        RightBranch(s, st, i, tl, tw, y, dy);
      else
        LeftBranch(s, st, i, tl, tw, y, c, dy);
      st.rightSide = !st.rightSide;
    }

    PaceAfterTrunkRow(s, TreePainter::Birch);
  }

  PaintTreeFoot(s, kBirchTree, x, CLng(double(top) + R + 1));
}

}  // namespace hm
