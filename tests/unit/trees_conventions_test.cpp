/*
 * Checks the tree-placement and sizing helpers from tree_conventions, each on a fresh TreeSaver
 * built for a given screen size and seed. Horizontal placement keeps a side per tree kind in
 * TreeSide: 1 for the left band, 2 for the right, 0 while unplaced. Each later ordinal flips that
 * side. Sizes, trunk rows, pacing and foot drifts are compared with numbers worked by hand at 1024
 * x 768. The foot tests read changed pixels back from the form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/rounding.h"
#include "tests/unit/trees_test_support.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

using treetest::TreeSaver;

// The half a tree stands in, checked against its side's bounds: within f x HalfWidth of
// the screen edge of that half.
void ExpectWithinSide(const Saver& s, int kind, std::int32_t x) {
  const auto& w = s.window;
  // The band is reach pixels wide and sits at the edge of the chosen side: [0, reach] on the left,
  // [ScreenWidth - reach, ScreenWidth] on the right, with both inner bounds rounded by CLng.
  const double reach = w.HalfWidth * TreeSideFactor(kind);
  if (s.trees.TreeSide[kind] == 1) {
    EXPECT_GE(x, 0);
    EXPECT_LE(x, CLng(reach));
  } else {
    // ASSERT rather than EXPECT, so a side of 0 or any other value stops here instead of being
    // checked as the right band.
    ASSERT_EQ(s.trees.TreeSide[kind], 2);
    EXPECT_GE(x, CLng(w.ScreenWidth - reach));
    EXPECT_LE(x, w.ScreenWidth);
  }
}

TEST(TreePosition, FirstTreeAnywhereThenAlternatingHalves) {
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
      TreeSaver t(1024, 768, seed);
      Saver& s = t.saver;
      // Ordinal 1 places a tree anywhere on the screen. Its side then follows the half its x falls
      // in.
      s.decor.TreeOrdinal = 1;
      std::int32_t x = 0;
      ChooseTreeX(s, kind, x);
      EXPECT_GE(x, 0);
      EXPECT_LE(x, s.window.ScreenWidth);
      // An x exactly at HalfWidth still counts as the left side.
      EXPECT_EQ(s.trees.TreeSide[kind], x > s.window.HalfWidth ? 2 : 1) << "kind " << kind;
      // Every later placement flips the side, whether the ordinal is 2, 3 or 0. The expression 3 -
      // before maps 1 to 2 and 2 to 1.
      for (std::int16_t ordinal : {2, 3, 0, 0}) {
        const std::int32_t before = s.trees.TreeSide[kind];
        s.decor.TreeOrdinal = ordinal;
        x = -5;  // anything below 1 asks for a position
        ChooseTreeX(s, kind, x);
        EXPECT_EQ(s.trees.TreeSide[kind], 3 - before) << "kind " << kind << " ordinal " << ordinal;
        ExpectWithinSide(s, kind, x);
      }
      // Other kinds keep their own sides.
      for (int other = 0; other < kTreeKinds; ++other) {
        if (other != kind) {
          // Kinds never placed keep the side of 0 they start with.
          EXPECT_EQ(s.trees.TreeSide[other], 0);
        }
      }
    }
  }
}

TEST(TreePosition, OrdinalZeroContinuesFromAnEarlierScene) {
  struct Case {
    std::int32_t sideBefore, sideAfter;
  };
  // Ordinal 0 flips a side left by an earlier scene. When that side is 0, it starts on the left.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 1}}) {
    TreeSaver t;
    Saver& s = t.saver;
    s.trees.TreeSide[kLeafTree] = c.sideBefore;
    s.decor.TreeOrdinal = 0;
    const std::int32_t x = PlaceTreeX(s, kLeafTree);
    EXPECT_EQ(s.trees.TreeSide[kLeafTree], c.sideAfter) << "from side " << c.sideBefore;
    ExpectWithinSide(s, kLeafTree, x);
  }
}

TEST(TreePosition, WiderFactorLetsPoplarAndLeafTreesCrossTheMiddle) {
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    TreeSaver t;
    Saver& s = t.saver;
    s.decor.TreeOrdinal = 2;
    bool crossed = false;
    for (int i = 0; i < 400; ++i) {
      // Resetting the side to 2 before each draw makes all 400 placements left-band ones.
      s.trees.TreeSide[kind] = 2;  // the next goes left
      const std::int32_t x = AlternateTreeX(s, kind);
      ExpectWithinSide(s, kind, x);
      crossed = crossed || x > s.window.HalfWidth;
    }
    // Poplar and leaf trees are expected to reach past HalfWidth from the left band at least once
    // in 400 draws. The other kinds never do.
    EXPECT_EQ(crossed, kind == kPoplarTree || kind == kLeafTree) << "kind " << kind;
  }
}

TEST(TreePosition, GivenPositionIsKeptWithoutDrawing) {
  TreeSaver t;
  Saver& s = t.saver;
  s.decor.TreeOrdinal = 1;
  s.trees.TreeSide[kFirTree] = 2;
  std::int32_t x = 1;
  // An x of 1 or more is taken as given: no random draw is used, and both x and the side stay as
  // they were.
  EXPECT_EQ(treetest::DrawsUsed(s, [&] { ChooseTreeX(s, kFirTree, x); }), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(s.trees.TreeSide[kFirTree], 2);
}

TEST(TreePosition, CentralTreeStaysWithinHalfAScreenOfTheMiddle) {
  TreeSaver t;
  Saver& s = t.saver;
  for (int i = 0; i < 200; ++i) {
    const std::int32_t x = CentralTreeX(s);
    // The bounds allow one pixel either side of half a screen around the middle, as slack for
    // rounding.
    EXPECT_GE(x, s.window.HalfWidth - s.window.ScreenWidth / 2 - 1);
    EXPECT_LE(x, s.window.HalfWidth + s.window.ScreenWidth / 2 + 1);
  }
  // Central placement touches no kind's side.
  EXPECT_EQ(s.trees.TreeSide, (std::array<std::int32_t, kTreeKinds>{}));
}

// At 1024 x 768: ScreenHeight 767, HalfHeight 383.
TEST(TreeSize, TopAndRowsFromTheTable) {
  struct Case {
    TreePainter painter;
    std::int16_t ordinal, next, holidayCountPlus1;
    std::int32_t top, rows;
  };
  const Case cases[] = {
      {TreePainter::Birch, 2, 2, 0, 0, 511},        // 2 x 383 / 6 + 383 = 510.67
      {TreePainter::Birch, 3, 3, 0, 0, 574},        // 574.5, half to even
      {TreePainter::Fir, 1, 1, 0, 2, 447},          // 446.83
      {TreePainter::SmallBirch, 0, 0, 0, 2, 383},   // ordinal 0: HalfHeight
      {TreePainter::Leaf, 3, 3, 0, 100, 460},       // 76.7 + 22.98; 229.8 + 229.8
      {TreePainter::Poplar, 2, 2, 0, 169, 357},     // 153.4 + 15.32; 127.67 + 229.8
      {TreePainter::Holiday, 0, 0, 1, 2, 314},      // lone: 383 x 0.82 = 314.06
      {TreePainter::Holiday, 1, 1, 0, 2, 391},      // lone: 76.6 + 314.06
      {TreePainter::Holiday, 2, 2, 3, 92, 440},     // 76.7 + 15.32; 153.2 + 287.25
  };
  for (const Case& c : cases) {
    TreeSaver t;
    Saver& s = t.saver;
    s.decor.TreeOrdinal = c.ordinal;
    // Every kind's next ordinal is set alike, so the case does not depend on which entry the
    // painter reads.
    s.settings.NextTreeOrdinal.fill(c.next);
    s.settings.TreeCountPlus1[kHolidayTree] = c.holidayCountPlus1;
    // A top of 0 and rows of -1 are replaced by the chosen values. Fir, for example, returns a top
    // of 2.
    std::int32_t top = 0, rows = -1;
    ChooseTreeTopAndRows(s, c.painter, top, rows);
    EXPECT_EQ(top, c.top) << "painter " << int(c.painter) << " ordinal " << c.ordinal;
    EXPECT_EQ(rows, c.rows) << "painter " << int(c.painter) << " ordinal " << c.ordinal;
  }
}

TEST(TreeSize, GivenValuesAreKeptButTheBirchAlwaysStartsAtTheTop) {
  for (TreePainter p : {TreePainter::Birch, TreePainter::Fir, TreePainter::Leaf, TreePainter::Poplar,
                        TreePainter::Holiday, TreePainter::SmallBirch}) {
    TreeSaver t;
    std::int32_t top = 40, rows = 120;
    ChooseTreeTopAndRows(t.saver, p, top, rows);
    // The given 40 and 120 survive for every painter except the birch's top, which is forced to 0.
    EXPECT_EQ(top, p == TreePainter::Birch ? 0 : 40);
    EXPECT_EQ(rows, 120);
  }
}

TEST(TreeTrunk, RowLeftEndAndLengthWidenDownwards) {
  struct Case {
    std::int32_t x, i;
    double jitter;
    std::int32_t left;
  };
  // 100 - 0.5 rounds to even (100); 100 - 1.5 to 98.
  for (const Case c : {Case{100, 1, 0, 100}, Case{100, 25, 0, 100}, Case{100, 75, 0, 98},
                       Case{100, 50, 1.2, 98}, Case{100, 200, 2, 94}}) {
    // The left end is x - i / 50 - jitter, rounded half to even. For x = 100, i = 200 and jitter
    // 2: 100 - 4 - 2 = 94. For i = 50 and jitter 1.2: 97.8 rounds to 98.
    EXPECT_EQ(TrunkRowLeft(c.x, c.i, c.jitter), c.left) << c.i;
  }
  struct LengthCase {
    double base;
    std::int32_t i;
    double extra;
    std::int32_t length;
  };
  for (const LengthCase c : {LengthCase{2, 1, 0, 2}, LengthCase{2, 75, 0, 4}, LengthCase{1, 150, 0, 4},
                             LengthCase{2, 100, 1.7, 6}, LengthCase{2, 25, 0, 2}}) {
    // The length is base + i / 50 + extra, rounded half to even. So 2 + 25 / 50 = 2.5 gives 2, 2 +
    // 75 / 50 = 3.5 gives 4, and 2 + 2 + 1.7 = 5.7 gives 6.
    EXPECT_EQ(TrunkRowLength(c.base, c.i, c.extra), c.length) << c.i;
  }
}

TEST(TreePacing, LetsEventsRunThenWaitsPerDrawSpeed) {
  struct Case {
    TreePainter painter;
    std::int32_t drawSpeed, waited;
  };
  for (const Case c : {Case{TreePainter::Fir, 2, 20}, Case{TreePainter::Birch, 10, 100},
                       Case{TreePainter::SmallBirch, 2, 10}, Case{TreePainter::SmallBirch, 7, 35}}) {
    TreeSaver t;
    t.saver.settings.DrawSpeed = c.drawSpeed;
    PaceAfterTrunkRow(t.saver, c.painter);
    EXPECT_EQ(t.host.DoEventsCount(), 1);
    EXPECT_EQ(t.host.WaitCount(), 1);
    // One DoEvents and one wait per trunk row. The wait is 10 ms per DrawSpeed step for fir and
    // birch (2 gives 20), but 5 ms for the small birch (7 gives 35).
    EXPECT_EQ(t.host.WaitedMs(), c.waited);
  }
}

TEST(TreeTufts, LeafSizePerPainter) {
  struct Case {
    TreePainter painter;
    std::int32_t minLength, maxLength, radius;
    int draws;
  };
  const Case cases[] = {
      {TreePainter::Fir, 10, 15, 30, 1},    {TreePainter::Holiday, 10, 15, 30, 1},
      {TreePainter::Birch, 20, 25, 20, 1},  {TreePainter::Poplar, 7, 7, 4, 0},
      {TreePainter::Leaf, 12, 12, 8, 0},    {TreePainter::SmallBirch, 3, 3, 5, 0},  // unchanged
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      TreeSaver t(64, 48, seed);
      // These preset values are the ones the small birch must leave unchanged. Poplar and leaf
      // trees overwrite them with fixed sizes and use no draw. Fir, holiday and birch trees draw
      // once for a length within a range.
      t.saver.trees.LeafLength = 3;
      t.saver.trees.LeafRadius = 5;
      EXPECT_EQ(treetest::DrawsUsed(t.saver, [&] { SetLeafSize(t.saver, c.painter); }), c.draws);
      EXPECT_GE(t.saver.trees.LeafLength, c.minLength);
      EXPECT_LE(t.saver.trees.LeafLength, c.maxLength);
      EXPECT_EQ(t.saver.trees.LeafRadius, c.radius);
      // Across all painters and seeds, the leaf length stays below twice the radius.
      EXPECT_LT(t.saver.trees.LeafLength, 2 * t.saver.trees.LeafRadius);
    }
  }
}

// At 1024 x 768: HalfWidth 511, HalfHeight 383.
TEST(TreeFoot, DriftValuesPerKind) {
  struct Case {
    int kind;
    std::int32_t mx;
    TreeFootDrift drift;
    bool mound;
  };
  // At HalfWidth 511 and HalfHeight 383, the offsets are 0.2 x 511 = 102.2 for fir, birch and leaf
  // trees and 0.7 x 511 = 357.7 for the holiday tree. The lumps are 383 / 3 = 127.67 rounded to
  // 128, or 0.8 x 383 = 306.4 for the holiday tree.
  const Case cases[] = {
      {kFirTree, 300, {198, 128, 4, 0}, true},       // 300 - 102.2; 127.67
      {kFirTree, 0, {-102, 128, 4, 0}, true},        // no branch: mound at 0
      {kHolidayTree, 600, {242, 306, 4, 0}, true},   // 600 - 357.7; 306.4
      {kBirchTree, 500, {398, 128, 3, 1}, true},
      {kPoplarTree, 500, {398, 128, 3, 2}, false},
      {kLeafTree, 40, {-62, 128, 3, 2}, true},
  };
  TreeSaver t;
  for (const Case& c : cases) {
    const TreeFootDrift d = TreeFootDriftOf(t.saver, c.kind, c.mx);
    EXPECT_EQ(d.x, c.drift.x) << "kind " << c.kind;
    EXPECT_EQ(d.lumps, c.drift.lumps) << "kind " << c.kind;
    EXPECT_EQ(d.shade, c.drift.shade) << "kind " << c.kind;
    EXPECT_EQ(d.leafKind, c.drift.leafKind) << "kind " << c.kind;
    EXPECT_EQ(TreeHasMound(c.kind), c.mound) << "kind " << c.kind;
  }
}

TEST(TreeFoot, MoundIsAFlatEllipseExceptUnderThePoplar) {
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    TreeSaver t(200, 100);
    Saver& s = t.saver;
    // A canvas too low for any drift lump (HalfHeight 0 gives drifts of no lumps), so
    // only the mound shows.
    s.window.ScreenHeight = 0;
    s.window.HalfHeight = 0;
    const auto before = treetest::Snapshot(s.form);
    PaintTreeFoot(s, kind, 100, 50);
    const treetest::Bounds b = treetest::BoundsOf(treetest::Changed(s.form, before));
    if (kind == kPoplarTree) {
      EXPECT_TRUE(b.Empty());
      continue;
    }
    // The mound spans 20 pixels either side of x = 100 and 8 above and below y = 50. DrawWidth is
    // back at 1 afterwards.
    EXPECT_EQ(b.left, 80) << "kind " << kind;
    EXPECT_EQ(b.right, 120) << "kind " << kind;
    EXPECT_EQ(b.top, 42) << "kind " << kind;
    EXPECT_EQ(b.bottom, 58) << "kind " << kind;
    EXPECT_EQ(s.form.DrawWidth, 1);
  }
}

TEST(TreeFoot, DriftStartsWhereTheTableSays) {
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    TreeSaver t;
    Saver& s = t.saver;
    const std::int32_t mx = 600, y0 = 700;
    const TreeFootDrift d = TreeFootDriftOf(s, kind, mx);
    PaintTreeFoot(s, kind, mx, y0);
    // The first lump of the first pass lies on (d.x, y0).
    EXPECT_NE(s.form.GetPixel(d.x, y0), 0u) << "kind " << kind;
    // Passes start 20 pixels apart and move right by 2.5 pixels a lump on average:
    // nothing lies far left of the start.
    const treetest::Bounds b = treetest::BoundsOf(treetest::Changed(s.form, std::vector<std::uint32_t>(
                                                                              std::size_t(1024) * 768, 0)));
    EXPECT_GE(b.left, d.x - 60) << "kind " << kind;
    // The drift reaches further right than its start plus its lump count.
    EXPECT_GT(b.right, d.x + d.lumps) << "kind " << kind;
  }
}

}  // namespace
}  // namespace hm
