#include "trees/leaf_pair.h"

#include <cmath>

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/leaf_lens.h"

namespace hm {
namespace {

// One leaf; sign +1 points it to the lower right, -1 to the upper left (the point
// reflection through (x, y)). e is the first circle's centre offset: u R, never 0.
LeafLens Leaf(std::int32_t x, std::int32_t y, std::int32_t L, std::int32_t R, double u, double sign) {
  LeafLens leaf;
  double e = sign * u * R;
  if (e == 0) e = sign;
  const double s = sign * std::sqrt(double(R) * R - e * e);
  const double t = std::atan(s / e);
  // The angle at the leaf's start between its axis and the radius: one per tuft size, kept.
  thread_local std::int32_t lastL = 0, lastR = 0;
  thread_local double lastH = 0;
  if (L != lastL || R != lastR) {
    lastH = std::atan(std::sqrt(double(R) * R - double(L) * L / 4) / (L / 2.0));
    lastL = L;
    lastR = R;
  }
  const double h = lastH;
  const double a = h - t;
  leaf.e = e;
  leaf.s = s;
  leaf.dx = sign * L * std::cos(a);
  leaf.dy = sign * L * std::sin(a);
  leaf.tipX = CLng(x + leaf.dx);
  leaf.tipY = CLng(y + leaf.dy);
  // The circle centred at (x + e, y - s), from the leaf's start to its tip.
  leaf.first = {CLng(x + e - R), CLng(y - s - R), CLng(x + e + R), CLng(y - s + R), x, y, leaf.tipX, leaf.tipY};
  // Its mirror centred at (x + dx - e, y + dy + s), from the tip back to the start.
  const double cx = x + leaf.dx - e, cy = y + leaf.dy + s;
  leaf.second = {CLng(cx - R), CLng(cy - R), CLng(cx + R), CLng(cy + R), leaf.tipX, leaf.tipY, x, y};
  return leaf;
}

void DrawLeaf(Canvas& canvas, const LeafLens& leaf, const Pen& pen, const Brush& brush) {
  for (const LeafChord& c : {leaf.first, leaf.second})
    canvas.Chord(c.left, c.top, c.right, c.bottom, c.x1, c.y1, c.x2, c.y2, pen, brush);
}

}  // namespace

bool LeafSizeDrawable(std::int32_t length, std::int32_t radius) {
  return length >= 1 && radius >= 1 && length <= 2 * std::int64_t(radius);
}

LeafLens LowerRightLeaf(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t radius, double u) {
  return Leaf(x, y, length, radius, u, 1.0);
}

LeafLens UpperLeftLeaf(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t radius, double u2) {
  return Leaf(x, y, length, radius, u2, -1.0);
}

void PaintLeafPair(Saver& saver, std::int32_t x, std::int32_t y, std::int32_t leafKind) {
  // Outline pen P and fill brush B, drawn pen first; the fir's needle colours win over
  // the leaf kind. Kinds other than autumn and pale take the green colours.
  Colour pen, brush;
  if (saver.flags.FirMode || (leafKind != kLeafAutumn && leafKind != kLeafPale)) {
    const double penScale = saver.flags.FirMode ? 100 : 150;
    pen = {0, ColourComponent(penScale * saver.Rnd()), 0};
    brush = {ColourComponent(32 * saver.Rnd()), 32, 0};
  } else if (leafKind == kLeafAutumn) {
    pen = {140, 80, 0};
    brush = {155, ColourComponent(155 * saver.Rnd()), 50};
  } else {
    pen = {100, 80, 0};
    brush = {155, ColourComponent(100 + 55 * saver.Rnd()), 100};
  }
  const double u = saver.Rnd();
  const double u2 = saver.Rnd();

  // Before any tree has set a tuft size (a drift banked against the fence, say) there is
  // no lens to draw: the circles through both ends would not exist.
  const std::int32_t L = saver.trees.LeafLength, R = saver.trees.LeafRadius;
  if (!LeafSizeDrawable(L, R)) return;

  const Pen outline{0, pen};
  const Brush fill{brush};
  DrawLeaf(saver.form, LowerRightLeaf(x, y, L, R, u), outline, fill);
  DrawLeaf(saver.form, UpperLeftLeaf(x, y, L, R, u2), outline, fill);
}

void MaybeDeadLeaf(Saver& saver, std::int32_t x, std::int32_t y, double chance, std::int32_t leafKind) {
  const bool leaf = saver.Rnd() > chance;
  if (leaf && saver.flags.DeadLeaves) PaintLeafPair(saver, x, y, leafKind);
}

}  // namespace hm
