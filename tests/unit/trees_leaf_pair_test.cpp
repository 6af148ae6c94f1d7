#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "host/rounding.h"
#include "tests/unit/surface_test_support.h"
#include "tests/unit/trees_test_support.h"
#include "trees/leaf_lens.h"
#include "trees/leaf_pair.h"

namespace hm {
namespace {

using treetest::TreeSaver;

// Both circles of a leaf pass through its start and its tip (to rounding).
void ExpectCirclesThroughBothEnds(const LeafLens& leaf, std::int32_t x, std::int32_t y, std::int32_t R) {
  for (const LeafChord& c : {leaf.first, leaf.second}) {
    const double cx = (c.left + c.right) / 2.0, cy = (c.top + c.bottom) / 2.0;
    EXPECT_EQ(c.right - c.left, 2 * R);
    EXPECT_EQ(c.bottom - c.top, 2 * R);
    EXPECT_NEAR(std::hypot(x - cx, y - cy), R, 1.5);
    EXPECT_NEAR(std::hypot(leaf.tipX - cx, leaf.tipY - cy), R, 1.5);
  }
  // The first chord runs from the start to the tip, the second back.
  EXPECT_EQ(leaf.first.x1, x);
  EXPECT_EQ(leaf.first.y1, y);
  EXPECT_EQ(leaf.first.x2, leaf.tipX);
  EXPECT_EQ(leaf.second.x1, leaf.tipX);
  EXPECT_EQ(leaf.second.x2, x);
}

TEST(LeafLensGeometry, BothCirclesPassThroughBothEnds) {
  struct Case {
    std::int32_t L, R;
  };
  for (const Case c : {Case{10, 30}, Case{15, 30}, Case{20, 20}, Case{25, 20}, Case{7, 4}, Case{12, 8}}) {
    for (double u : {0.0, 1e-7, 0.1, 0.5, 0.9, 0.99999994}) {
      const LeafLens low = LowerRightLeaf(100, 200, c.L, c.R, u);
      const LeafLens up = UpperLeftLeaf(100, 200, c.L, c.R, u);
      ExpectCirclesThroughBothEnds(low, 100, 200, c.R);
      ExpectCirclesThroughBothEnds(up, 100, 200, c.R);
      EXPECT_NEAR(std::hypot(low.dx, low.dy), c.L, 1e-9);
      // The upper-left leaf is the point reflection of a lower-right one with the same u.
      EXPECT_NEAR(up.dx, -low.dx, 1e-9);
      EXPECT_NEAR(up.dy, -low.dy, 1e-9);
    }
  }
}

TEST(LeafLensGeometry, ZeroRandomNumberTakesOffsetOneWithoutDividingByZero) {
  const LeafLens low = LowerRightLeaf(50, 60, 15, 30, 0.0);
  const LeafLens up = UpperLeftLeaf(50, 60, 15, 30, 0.0);
  EXPECT_EQ(low.e, 1.0);
  EXPECT_EQ(up.e, -1.0);
  for (const LeafLens& leaf : {low, up}) {
    EXPECT_TRUE(std::isfinite(leaf.s));
    EXPECT_TRUE(std::isfinite(leaf.dx));
    EXPECT_TRUE(std::isfinite(leaf.dy));
  }
  // e = 1: the first circle's centre is 1 right of the start, the box CLng(50 + 1 - 30).
  EXPECT_EQ(low.first.left, 21);
  EXPECT_EQ(low.first.right, 81);
  EXPECT_EQ(up.first.left, 19);
  EXPECT_EQ(up.first.right, 79);
}

TEST(LeafLensGeometry, FirNeedleAnglesSpanFromAboveToSteeplyBelow) {
  // a = arccos(L / 2R) - arccos(u): for L = 15, R = 30 from about -14 to +76 degrees.
  const double deg = 180 / std::numbers::pi;
  const LeafLens flat = LowerRightLeaf(0, 0, 15, 30, 0.0);
  const LeafLens steep = LowerRightLeaf(0, 0, 15, 30, 0.99999994);
  // u = 0 gives e = 1, a little less steep than the limit of u towards 0.
  EXPECT_NEAR(std::atan2(flat.dy, flat.dx) * deg, -12.6, 0.5);
  EXPECT_NEAR(std::atan2(steep.dy, steep.dx) * deg, 75.5, 0.5);
  const LeafLens nearZero = LowerRightLeaf(0, 0, 15, 30, 1e-6);
  EXPECT_NEAR(std::atan2(nearZero.dy, nearZero.dx) * deg, -14.5, 0.5);
}

TEST(LeafLensGeometry, SizesThatHaveNoLens) {
  struct Case {
    std::int32_t L, R;
    bool drawable;
  };
  for (const Case c : {Case{0, 0, false}, Case{5, 0, false}, Case{0, 8, false}, Case{17, 8, false},
                       Case{16, 8, true}, Case{1, 1, true}, Case{12, 8, true}}) {
    EXPECT_EQ(LeafSizeDrawable(c.L, c.R), c.drawable) << c.L << " / " << c.R;
  }
}

// The painted pixels of a leaf pair, split into the two leaves, each measured by its
// thickness in pixels across its main direction (column or row counts) over its middle
// third.
struct PaintedPair {
  double widthLow = 0, widthUp = 0;
};

double WidthAcross(const std::vector<treetest::Pt>& pts, int x, int y, double dx, double dy) {
  const double len = std::hypot(dx, dy);
  const bool columns = std::abs(dx) >= std::abs(dy);  // mostly horizontal: count each column
  std::map<int, int> counts;
  for (const auto& p : pts) {
    const double along = ((p.x - x) * dx + (p.y - y) * dy) / len;
    if (along < len / 3 || along > 2 * len / 3) continue;
    ++counts[columns ? p.x : p.y];
  }
  int widest = 0;
  for (const auto& [line, n] : counts) widest = std::max(widest, n);
  // A count along a column is the thickness across the leaf divided by the cosine of
  // the leaf's slope: turn it back into pixels across the leaf.
  return widest * std::max(std::abs(dx), std::abs(dy)) / len;
}

PaintedPair PaintAndMeasure(TreeSaver& t, std::int32_t L, std::int32_t R, std::int32_t kind, int colourDraws) {
  Saver& s = t.saver;
  s.trees.LeafLength = L;
  s.trees.LeafRadius = R;
  Random copy = s.rnd;
  for (int i = 0; i < colourDraws; ++i) copy.Next();
  const double u = copy.Next(), u2 = copy.Next();
  const int x = 200, y = 150;
  const auto before = treetest::Snapshot(s.form);
  PaintLeafPair(s, x, y, kind);
  const auto pts = treetest::Changed(s.form, before);
  const LeafLens low = LowerRightLeaf(x, y, L, R, u), up = UpperLeftLeaf(x, y, L, R, u2);
  std::vector<treetest::Pt> lowPts, upPts;
  for (const auto& p : pts) ((p.x - x) * low.dx + (p.y - y) * low.dy > 0 ? lowPts : upPts).push_back(p);
  return {WidthAcross(lowPts, x, y, low.dx, low.dy), WidthAcross(upPts, x, y, up.dx, up.dy)};
}

// The painted width includes the one-pixel outline and the rounding of the circles' boxes
// and of the tip, so it runs up to about two pixels over the lens's geometric width
// 2 (R - sqrt(R^2 - L^2 / 4)): 0.8 and 1.9 for the fir's needles, 5.4 and 8.8 for the
// birch's leaves.
TEST(LeafPair, FirNeedlesAreThinAndBirchLeavesBroad) {
  struct Case {
    const char* what;
    std::int32_t L, R;
    double minWidth, maxWidth, maxMean;
  };
  const Case cases[] = {
      {"fir needle", 10, 30, 0.9, 3.5, 2.5},  {"fir needle", 15, 30, 0.9, 5, 3.5},
      {"birch leaf", 20, 20, 5, 8, 7},      {"birch leaf", 25, 20, 7.5, 11.5, 10.5},
  };
  for (const Case& c : cases) {
    double sum = 0;
    int n = 0;
    for (std::uint64_t seed = 1000; seed <= 40000; seed += 1000) {
      TreeSaver t(400, 300, seed);
      const PaintedPair p = PaintAndMeasure(t, c.L, c.R, kLeafGreen, 2);
      for (double w : {p.widthLow, p.widthUp}) {
        EXPECT_GE(w, c.minWidth) << c.what << " L " << c.L << " seed " << seed;
        EXPECT_LE(w, c.maxWidth) << c.what << " L " << c.L << " seed " << seed;
        sum += w;
        ++n;
      }
    }
    EXPECT_LE(sum / n, c.maxMean) << c.what << " L " << c.L;
  }
}

std::uint8_t b(double v) { return std::uint8_t(CInt(v)); }

// Colours are drawn first (pen, then brush), then one random number for each leaf.
TEST(LeafPair, ColoursByKindAndFirMode) {
  struct Case {
    bool firMode;
    std::int32_t kind;
    int draws;
    Colour (*pen)(Random&);
    Colour (*brush)(Random&);
  };
  const Case cases[] = {
      {false, kLeafGreen, 4, [](Random& r) { return Colour{0, b(150 * r.Next()), 0}; },
       [](Random& r) { return Colour{b(32 * r.Next()), 32, 0}; }},
      {false, kLeafAutumn, 3, [](Random&) { return Colour{140, 80, 0}; },
       [](Random& r) { return Colour{155, b(155 * r.Next()), 50}; }},
      {false, kLeafPale, 3, [](Random&) { return Colour{100, 80, 0}; },
       [](Random& r) { return Colour{155, b(100 + 55 * r.Next()), 100}; }},
  };
  const auto firPen = [](Random& r) { return Colour{0, b(100 * r.Next()), 0}; };
  const auto firBrush = [](Random& r) { return Colour{b(32 * r.Next()), 32, 0}; };
  for (const Case& c : cases) {
    for (bool firMode : {false, true}) {
      for (std::uint64_t seed : {3000u, 5000u, 8000u}) {
        TreeSaver t(200, 150, seed);
        Saver& s = t.saver;
        s.flags.FirMode = firMode;
        s.trees.LeafLength = 22;  // a birch leaf: room for the brush inside the outline
        s.trees.LeafRadius = 20;
        Random expect = s.rnd;
        const Colour pen = firMode ? firPen(expect) : c.pen(expect);
        const Colour brush = firMode ? firBrush(expect) : c.brush(expect);
        EXPECT_EQ(treetest::DrawsUsed(s, [&] { PaintLeafPair(s, 100, 75, c.kind); }), firMode ? 4 : c.draws);
        std::set<std::uint32_t> seen;
        for (int y = 0; y < 150; ++y)
          for (int x = 0; x < 200; ++x)
            if (const auto p = s.form.GetPixel(x, y)) seen.insert(p);
        std::set<std::uint32_t> want{pen.Packed(), brush.Packed()};
        want.erase(0);  // a black pen or brush does not show on the black canvas
        EXPECT_EQ(seen, want) << "kind " << c.kind << " fir " << firMode << " seed " << seed;
      }
    }
  }
}

TEST(LeafPair, WithFirModeTheKindMakesNoDifference) {
  std::vector<std::uint32_t> first;
  for (std::int32_t kind : {kLeafGreen, kLeafAutumn, kLeafPale}) {
    TreeSaver t(200, 150, 4242);
    t.saver.flags.FirMode = true;
    t.saver.trees.LeafLength = 13;
    t.saver.trees.LeafRadius = 30;
    for (int i = 0; i < 5; ++i) PaintLeafPair(t.saver, 30 + 30 * i, 75, kind);
    const auto now = treetest::Snapshot(t.saver.form);
    if (first.empty())
      first = now;
    else
      EXPECT_EQ(now, first) << "kind " << kind;
  }
}

TEST(LeafPair, NoTuftSizeYetPaintsNothing) {
  // At program start no tree has set a size; a drift with dead leaves may still ask.
  struct Case {
    std::int32_t L, R;
  };
  for (const Case c : {Case{0, 0}, Case{12, 0}, Case{20, 8}}) {
    TreeSaver t(100, 80, 77);
    t.saver.trees.LeafLength = c.L;
    t.saver.trees.LeafRadius = c.R;
    EXPECT_EQ(treetest::DrawsUsed(t.saver, [&] { PaintLeafPair(t.saver, 50, 40, kLeafPale); }), 3);
    EXPECT_EQ(CountPainted(t.saver.form), 0);
  }
}

}  // namespace
}  // namespace hm
