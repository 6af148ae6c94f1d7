/*
 * Supplies the placement, sizing, pacing, tuft-size and foot-snow rules that the tree painters
 * share. A painter resolves its x with ChooseTreeX, or with CentralTreeX, and its size with
 * ChooseTreeTopAndRows; each falls back to the rule functions only when the caller passed a value
 * below 1. Placement reads and writes the per-kind TreeSide slot in the shared Saver state, so
 * consecutive trees of one kind land on opposite halves. PaintTreeFoot finishes a planted tree
 * with a mound and the drift described by TreeFootDriftOf.
 */
#include "trees/tree_conventions.h"

#include <stdexcept>

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/leaf_pair.h"
#include "trees/snow_on_trees.h"

namespace hm {

double TreeSideFactor(int kind) { return (kind == kPoplarTree || kind == kLeafTree) ? 1.1 : 1.0; }

std::int32_t AlternateTreeX(Saver& saver, int kind) {
  const auto& w = saver.window;
  const double f = TreeSideFactor(kind);
  std::int32_t& side = saver.trees.TreeSide.at(kind);
  std::int32_t x;
  // Side 1 sends this tree right, within HalfWidth x f of the right edge. With ScreenWidth 800,
  // HalfWidth 400, f 1.1 and Rnd 0.5, x = 800 - 220 = 580. The factor 1.1 lets a poplar or leaf
  // tree cross the middle by a tenth.
  if (side == 1) {
    x = CLng(w.ScreenWidth - w.HalfWidth * f * saver.Rnd());
    side = 2;
  } else {
    x = CLng(w.HalfWidth * f * saver.Rnd());
    side = 1;
  }
  return x;
}

std::int32_t PlaceTreeX(Saver& saver, int kind) {
  // Only ordinal 1 is placed anywhere; ordinal 0 and later ordinals alternate.
  if (saver.decor.TreeOrdinal != 1) return AlternateTreeX(saver, kind);
  const auto& w = saver.window;
  const std::int32_t x = CLng(double(saver.Rnd()) * w.ScreenWidth);
  // The side is derived from x so the next tree alternates against it; x exactly at HalfWidth
  // counts as the left half.
  saver.trees.TreeSide.at(kind) = x > w.HalfWidth ? 2 : 1;
  return x;
}

void ChooseTreeX(Saver& saver, int kind, std::int32_t& x) {
  // Any positive x is kept as given, and TreeSide is then left unchanged.
  if (x < 1) x = PlaceTreeX(saver, kind);
}

std::int32_t CentralTreeX(Saver& saver) {
  const auto& w = saver.window;
  return CLng(w.HalfWidth + (0.5 - saver.Rnd()) * w.ScreenWidth);
}

std::int32_t DefaultTreeTop(const Saver& saver, TreePainter painter) {
  const double H = saver.window.ScreenHeight, HH = saver.window.HalfHeight;
  const auto& next = saver.settings.NextTreeOrdinal;
  switch (painter) {
    case TreePainter::Birch: return 0;
    case TreePainter::Fir: return 2;
    case TreePainter::SmallBirch: return 2;
    // Each ordinal lowers the top by 2% of HalfHeight: H 600, HH 300, next 3 gives 60 + 18 = 78.
    case TreePainter::Leaf: return CLng(H * 0.1 + next[kLeafTree] * HH * 0.02);
    case TreePainter::Poplar: return CLng(H * 0.2 + next[kPoplarTree] * HH * 0.02);
    case TreePainter::Holiday:
      // A holiday table value below 2 takes the fixed top 2 instead of the ordinal-based one.
      if (saver.settings.TreeCountPlus1[kHolidayTree] < 2) return 2;
      return CLng(H * 0.1 + next[kHolidayTree] * HH * 0.02);
  }
  // Reached only for a value outside the enum.
  throw std::invalid_argument("unknown tree painter");
}

std::int32_t DefaultTreeRows(const Saver& saver, TreePainter painter) {
  const double HH = saver.window.HalfHeight;
  const double ord = saver.decor.TreeOrdinal;
  switch (painter) {
    case TreePainter::Birch:
    case TreePainter::Fir:
    // Ordinal 2 with HH 300 gives 100 + 300 = 400 rows.
    case TreePainter::SmallBirch: return CLng(ord * HH / 6 + HH);
    case TreePainter::Leaf: return CLng(ord * HH * 0.2 + HH * 0.6);
    case TreePainter::Poplar: return CLng(ord * HH / 6 + HH * 0.6);
    case TreePainter::Holiday:
      if (saver.settings.TreeCountPlus1[kHolidayTree] < 2) return CLng(ord * HH / 5 + HH * 0.82);
      return CLng(ord * HH * 0.2 + HH * 0.75);
  }
  throw std::invalid_argument("unknown tree painter");
}

void ChooseTreeTopAndRows(const Saver& saver, TreePainter painter, std::int32_t& top, std::int32_t& rows) {
  // The birch's top is overwritten even when positive; rows keep a positive caller value for every
  // painter.
  if (painter == TreePainter::Birch || top < 1) top = DefaultTreeTop(saver, painter);
  if (rows < 1) rows = DefaultTreeRows(saver, painter);
}

std::int32_t TrunkRowLeft(std::int32_t x, std::int32_t i, double jitter) { return CLng(x - 0.02 * i - jitter); }

std::int32_t TrunkRowLength(double base, std::int32_t i, double extra) { return CLng(base + 0.02 * i + extra); }

void PaceAfterTrunkRow(Saver& saver, TreePainter painter) {
  saver.host.DoEvents();
  const std::int32_t perRow = painter == TreePainter::SmallBirch ? 5 : 10;
  saver.host.WaitAndYield(saver.settings.DrawSpeed * perRow);
}

void SetLeafSize(Saver& saver, TreePainter painter) {
  auto& t = saver.trees;
  switch (painter) {
    case TreePainter::Fir:
    case TreePainter::Holiday:
      t.LeafLength = CLng(10 + 5 * saver.Rnd());
      t.LeafRadius = 30;
      break;
    case TreePainter::Birch:
      t.LeafLength = CLng(20 + 5 * saver.Rnd());
      t.LeafRadius = 20;
      break;
    case TreePainter::Poplar:
      t.LeafLength = 7;
      t.LeafRadius = 4;
      break;
    case TreePainter::Leaf:
      t.LeafLength = 12;
      t.LeafRadius = 8;
      break;
    // LeafLength and LeafRadius keep whatever an earlier painter left.
    case TreePainter::SmallBirch: break;
  }
}

// The conifers' drifts are shade 4 with needles, the others' shade 3 with dead leaves
// (autumn-coloured under the birch, pale under the poplar and the leaf tree).
TreeFootDrift TreeFootDriftOf(const Saver& saver, int kind, std::int32_t mx) {
  const double HW = saver.window.HalfWidth, HH = saver.window.HalfHeight;
  switch (kind) {
    case kFirTree: return {CLng(mx - HW / 5), CLng(HH / 3), 4, kLeafGreen};
    case kHolidayTree: return {CLng(mx - HW * 0.7), CLng(HH * 0.8), 4, kLeafGreen};
    case kBirchTree: return {CLng(mx - HW / 5), CLng(HH / 3), 3, kLeafAutumn};
    case kPoplarTree:
    case kLeafTree: return {CLng(mx - HW / 5), CLng(HH / 3), 3, kLeafPale};
  }
  throw std::invalid_argument("unknown tree kind");
}

bool TreeHasMound(int kind) { return kind != kPoplarTree; }

void PaintTreeFoot(Saver& saver, int kind, std::int32_t mx, std::int32_t y0) {
  TreeFootDrift d = TreeFootDriftOf(saver, kind, mx);
  Canvas& form = saver.form;
  form.DrawWidth = 1;
  // The fill is set before the circle so the mound is filled with shade 5; aspect 0.4 flattens
  // radius 20 into an ellipse.
  form.FillColor = Shade(saver, 5);
  if (TreeHasMound(kind)) {
    const Colour outline = Shade(saver, 5);
    form.Circle(mx, y0, 20, outline, 0.4);
  }
  std::int32_t y = y0;
  PaintSnowDrift(saver, d.x, y, d.lumps, d.shade, d.leafKind);
}

void PaintTrunkRow(Saver& saver, std::int32_t tl, std::int32_t y, std::int32_t tw, Colour bark, int width,
                   Colour (*stripe)(Saver&)) {
  Canvas& f = saver.form;
  f.DrawWidth = width;
  f.LineStep(tl, y, tw, 0, bark);
  // The share is drawn before the stripe colour, so the draw order stays fixed. The stripe covers
  // tw x (1 - r) pixels.
  const double r = saver.Rnd();
  f.LineStep(tl, y, tw - tw * r, 0, stripe(saver));
}

void MaybeDustTrunkRow(Saver& saver, double chance, std::int32_t tl, std::int32_t tw, std::int32_t y,
                       std::int32_t i) {
  // i - 0.99 i is 0.01 i, so the start is tl - 100 tw / i: with tw 5 it is 500 pixels left at row
  // 1 and 5 at row 100. A larger chance makes dusting rarer.
  if (saver.Rnd() > chance) DustBarkAt(saver, CLng(tl - tw / (i - i * 0.99)), y, -1, 1);
}

}  // namespace hm
