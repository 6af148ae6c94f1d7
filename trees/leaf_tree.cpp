#include "trees/leaf_tree.h"

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/bark_colours.h"
#include "trees/leaf_pair.h"
#include "trees/snow_on_trees.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

Colour TrunkLight(Saver& s) { return VariedColour(s, 115, 85, -8, 40); }
Colour TrunkDark(Saver& s) { return VariedColour(s, 50, 40, 15, 25); }
Colour Stripe(Saver& s) { return VariedColour(s, 50, 30, 15, 25); }
Colour BranchLight(Saver& s) { return VariedColour(s, 90, 65, -8, 30); }
Colour LeftBranchDark(Saver& s) { return VariedColour(s, 50, 30, 15, 25); }
Colour RightBranchDark(Saver& s) { return VariedColour(s, 50, 40, 15, 25); }
Colour BarkLine(Saver& s) { return VariedColour(s, 50, 40, 15, 25); }
Colour LeftSegmentLine(Saver& s) { return VariedColour(s, 50, 24, 8, 3); }

void Stroke(Saver& s, int width, double x, double y, double dx, double dy, Colour c) {
  s.form.DrawWidth = width;
  s.form.LineStep(x, y, dx, dy, c);
}

// What one call keeps from branch to branch.
struct LeafTreeState {
  bool rightSide = true;  // the first branch grows to the right, then they alternate
  std::int32_t n = 0;     // segments of a branch; kept where the depth sets none
  std::int32_t tdx = 0;   // the last twig's offsets
  std::int32_t tdy = 0;
};

// Left branches: two thin twigs at each joint, segments leaning up and left.
void LeftSegments(Saver& s, LeafTreeState& st, std::int32_t i, std::int32_t R, Colour c, std::int32_t px,
                  std::int32_t py, std::int32_t dx, std::int32_t dy) {
  for (std::int32_t seg = 1; seg <= st.n; ++seg) {
    std::int32_t ex = px, ey = py;
    for (int t = 1; t <= 2; ++t) {
      if (i <= 24) {
        // Near the crown both twigs sprout from the joint.
        ex = px;
        ey = py;
        st.tdx = CLng(dx - 4 * s.Rnd());
        st.tdy = CLng(dy - 3.6 * s.Rnd());
      } else if (t == 1) {
        st.tdx = CLng(dx - 15 * s.Rnd());
        st.tdy = CLng(dy - 3.6 * s.Rnd());
      } else {
        st.tdx = CLng(-25 * s.Rnd());
        st.tdy = CLng(-5.4 * s.Rnd());
      }
      Stroke(s, 1, ex, ey, st.tdx, st.tdy, BarkLine(s));
      ex = CLng(double(ex) + st.tdx);
      ey = CLng(double(ey) + st.tdy);
      MaybeDeadLeaf(s, ex, ey, 0.98, kLeafPale);
    }
    dx = CLng(-20 * s.Rnd());
    dy = CLng(-21.6 * s.Rnd());
    const bool wide = !(seg == st.n || i < R * 0.25);
    Stroke(s, wide ? 2 : 1, px, py, dx, dy, c);
    if (wide) Stroke(s, 1, px, py, dx, dy, LeftSegmentLine(s));
    px = CLng(double(px) + dx);
    py = CLng(double(py) + dy);
    MaybeDeadLeaf(s, px, py, 0.98, kLeafPale);
    // The walk has as many stages as the last twig reached to the right; twigs on this
    // side mostly reach left, so this seldom dusts.
    if (s.Rnd() > 0.95 && px > 5 && py > 5) DustBarkAt(s, px, py, 1, st.tdx);
  }
}

// Right branches: three twigs at each joint, the first two with a dark centre line.
void RightSegments(Saver& s, LeafTreeState& st, std::int32_t i, std::int32_t R, Colour c, std::int32_t px,
                   std::int32_t py, std::int32_t dx, std::int32_t dy) {
  for (std::int32_t seg = 1; seg <= st.n; ++seg) {
    std::int32_t ex = px, ey = py;
    for (int t = 1; t <= 3; ++t) {
      if (i <= 24) {
        ex = px;
        ey = py;
        st.tdx = CLng(dx + 4 * s.Rnd());
        st.tdy = CLng(dy - 3.6 * s.Rnd());
      } else if (t == 1) {
        st.tdx = CLng(dx + 15 * s.Rnd());
        st.tdy = CLng(dy - 3.6 * s.Rnd());
      } else {
        st.tdx = CLng(25 * s.Rnd());
        st.tdy = CLng(-9 * s.Rnd());
      }
      if (t < 3) {
        Stroke(s, 2, ex, ey, st.tdx, st.tdy, c);
        Stroke(s, 1, ex, ey, st.tdx, st.tdy, BarkLine(s));
      } else {
        Stroke(s, 1, ex, ey, st.tdx, st.tdy, c);
      }
      ex = CLng(double(ex) + st.tdx);
      ey = CLng(double(ey) + st.tdy);
      MaybeDeadLeaf(s, ex, ey, 0.98, kLeafPale);
    }
    dx = CLng(20 * s.Rnd());
    dy = CLng(-21.6 * s.Rnd());
    const bool wide = !(seg == st.n || i < R * 0.25);
    Stroke(s, wide ? 2 : 1, px, py, dx, dy, c);
    if (wide) Stroke(s, 1, px, py, dx, dy, ShadowBrown(s));
    px = CLng(double(px) + dx);
    py = CLng(double(py) + dy);
  }
}

// Where the tree stands. In a user scene over rolling snow the first two leaf trees stand
// near the right edge and later ones alternate, whatever x the caller gave.
void ChooseLeafTreeX(Saver& s, std::int32_t& x) {
  const bool rollingSnow = s.settings.SceneIndex >= 9 && s.settings.UserBackground[1];
  if (!rollingSnow) {
    ChooseTreeX(s, kLeafTree, x);
    return;
  }
  const std::int16_t ordinal = s.settings.NextTreeOrdinal[kLeafTree];
  if (ordinal == 1 || ordinal == 2) {
    x = CLng(s.window.ScreenWidth - s.window.HalfHeight * s.Rnd());
    s.trees.TreeSide[kLeafTree] = x > s.window.HalfWidth ? 2 : 1;
  } else {
    x = AlternateTreeX(s, kLeafTree);
  }
}

}  // namespace

void PaintLeafTree(Saver& s, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
  s.host.DoEvents();
  SetLeafSize(s, TreePainter::Leaf);
  ChooseLeafTreeX(s, x);
  ChooseTreeTopAndRows(s, TreePainter::Leaf, top, rows);

  LeafTreeState st;
  const std::int32_t R = rows;
  for (std::int32_t i = 1; i <= R; ++i) {
    const std::int32_t y = CLng(double(top) + i);
    const std::int32_t tw = TrunkRowLength(2, i);
    const std::int32_t tl = TrunkRowLeft(x, i);

    // Trunk row: light greyish brown, now and then dark, thicker below the top fifth.
    const Colour bark = s.Rnd() > 0.8 ? TrunkDark(s) : TrunkLight(s);
    PaintTrunkRow(s, tl, y, tw, bark, i < R * 0.2 ? 2 : 4, Stripe);

    MaybeDustTrunkRow(s, 0.95, tl, tw, y, i);

    const bool grows = s.Rnd() > 0.75;
    if (grows && i < R - R * 0.25) {
      const Colour leftColour = s.Rnd() > 0.8 ? LeftBranchDark(s) : BranchLight(s);
      const bool right = st.rightSide;
      const Colour c = right ? (s.Rnd() > 0.8 ? RightBranchDark(s) : BranchLight(s)) : leftColour;

      // Near the crown every branch shoots straight up; lower down they spread outwards.
      std::int32_t dx = 1, dy = -20;
      if (i >= 20) {
        dy = -5;
        dx = right ? CLng(tw + 10 * s.Rnd()) : CLng(tw - 10 * s.Rnd());
      }
      const std::int32_t gx = CLng(double(tl) + dx), gy = CLng(double(y) + dy);

      if (!right) {
        Stroke(s, i < R * 0.25 ? 1 : (i < R * 0.5 ? 2 : 3), tl, y, dx, dy, c);
        Stroke(s, 1, tl, y, dx, dy, BarkLine(s));
        MaybeDeadLeaf(s, gx, gy, 0.98, kLeafPale);
        if (i < R * 0.25)
          st.n = 3;
        else if (i < R * 0.5)
          st.n = 5;
        LeftSegments(s, st, i, R, c, gx, gy, dx, dy);
        s.host.DoEvents();
      } else {
        Stroke(s, 2, tl, y, dx, dy, c);
        MaybeDeadLeaf(s, gx, gy, 0.98, kLeafPale);
        // As many stages as the last twig reached to the right: none after a left branch.
        if (s.Rnd() > 0.95 && gx > 5 && gy > 5) DustBarkAt(s, gx, gy, 1, st.tdx);
        Stroke(s, 1, tl, y, dx, dy, BarkLine(s));
        if (s.Rnd() > 0.95 && gx > 5 && gy > 5) DustBarkAt(s, gx, gy, 1, st.tdx);
        if (i < R * 0.25)
          st.n = 3;
        else if (i < R * 0.5)
          st.n = 4;
        else if (i < R * 0.75)
          st.n = 7;
        RightSegments(s, st, i, R, c, gx, gy, dx, dy);
      }
      st.rightSide = !st.rightSide;
    }

    PaceAfterTrunkRow(s, TreePainter::Leaf);
  }

  PaintTreeFoot(s, kLeafTree, x, CLng(double(top) + R + 1));
}

}  // namespace hm
