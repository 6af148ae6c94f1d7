// The birch, the poplar and the leaf tree: where they stand, how tall they are, what they
// write back, the snow at their feet and their dead leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "host/runtime_error.h"
#include "trees/birch_tree.h"
#include "trees/leaf_tree.h"
#include "trees/poplar_tree.h"
#include "trees/snow_on_trees.h"
#include "trees/tree_conventions.h"
#include "trees_test_support.h"

namespace hm {
namespace {

using treetest::TreeSaver;

using TreePaint = void (*)(Saver&, std::int32_t&, std::int32_t&, std::int32_t&);

struct Painter {
  const char* name;
  TreePaint paint;
  int kind;
};
const Painter kBirch{"birch", PaintBirchTree, kBirchTree};
const Painter kPoplar{"poplar", PaintPoplarTree, kPoplarTree};
const Painter kLeaf{"leaf tree", PaintLeafTree, kLeafTree};
const Painter kAll[] = {kBirch, kPoplar, kLeaf};

// A planted tree: its ordinal among the trees of its kind, as the planting routine sets it.
void Plant(Saver& s, const Painter& p, std::int16_t ordinal) {
  s.decor.TreeOrdinal = ordinal;
  s.settings.NextTreeOrdinal[p.kind] = ordinal;
}

// At 1024 x 768: ScreenHeight 767, HalfWidth 511, HalfHeight 383.
TEST(DeciduousTrees, ChosenAndGivenValuesAreWrittenBack) {
  struct Case {
    Painter p;
    std::int16_t ordinal;
    std::int32_t x, top, rows;       // on entry
    std::int32_t wantTop, wantRows;  // after the call
  } cases[] = {
      {kBirch, 1, 0, 0, 0, 0, 447},       // 383 / 6 + 383 = 446.83
      {kBirch, 3, 0, 0, 0, 0, 574},       // 574.5, half to even
      {kBirch, 2, 300, 50, 100, 0, 100},  // a given top is still replaced by 0
      {kPoplar, 1, 0, 0, 0, 161, 294},    // 153.4 + 7.66; 63.83 + 229.8
      {kPoplar, 3, 0, -4, -1, 176, 421},  // 153.4 + 22.98; 191.5 + 229.8
      {kPoplar, 2, 300, 30, 40, 30, 40},  // given values stay
      {kLeaf, 2, 0, 0, 0, 92, 383},       // 76.7 + 15.32; 153.2 + 229.8
      {kLeaf, 1, 700, 20, 60, 20, 60},
  };
  for (const Case& c : cases) {
    TreeSaver t;
    Saver& s = t.saver;
    Plant(s, c.p, c.ordinal);
    std::int32_t x = c.x, top = c.top, rows = c.rows;
    c.p.paint(s, x, top, rows);
    const std::string what = std::string(c.p.name) + " ordinal " + std::to_string(c.ordinal);
    EXPECT_EQ(top, c.wantTop) << what;
    EXPECT_EQ(rows, c.wantRows) << what;
    if (c.x >= 1) {
      EXPECT_EQ(x, c.x) << what;
    } else {
      EXPECT_GE(x, 0) << what;
      EXPECT_LE(x, s.window.ScreenWidth) << what;
    }
    // The trunk stands at x from the first row to the last.
    EXPECT_NE(s.form.GetPixel(x, top + 1), 0u) << what;
    EXPECT_NE(s.form.GetPixel(x, top + rows), 0u) << what;
  }
}

// The first tree of a kind may stand anywhere; the second goes to the other half, the
// third back again; a tree painted directly (ordinal 0) continues from the side before.
// The poplar and the leaf tree may reach 1.1 half-widths from their edge.
TEST(DeciduousTrees, LaterTreesAlternateHalvesPerKind) {
  for (const Painter& p : kAll) {
    TreeSaver t(1024, 768, 5);
    Saver& s = t.saver;
    const auto& w = s.window;
    const double reach = TreeSideFactor(p.kind) * w.HalfWidth;
    s.trees.TreeSide = {7, 7, 7, 7, 7};
    std::int32_t lastSide = 0;
    for (std::int16_t ordinal : {1, 2, 3, 0}) {
      Plant(s, p, ordinal);
      std::int32_t x = 0, top = 0, rows = 40;
      p.paint(s, x, top, rows);
      const std::int32_t side = s.trees.TreeSide[p.kind];
      const std::string what = std::string(p.name) + " ordinal " + std::to_string(ordinal);
      if (ordinal == 1) {
        EXPECT_EQ(side, x > w.HalfWidth ? 2 : 1) << what;
      } else {
        EXPECT_EQ(side, 3 - lastSide) << what;
        if (side == 1) {
          EXPECT_LE(x, reach + 0.5) << what;
        } else {
          EXPECT_GE(x, w.ScreenWidth - reach - 0.5) << what;
        }
      }
      lastSide = side;
      for (int other = 0; other < kTreeKinds; ++other) {
        if (other != p.kind) {
          EXPECT_EQ(s.trees.TreeSide[other], 7) << what << ", kind " << other;
        }
      }
    }
    // A given position leaves the side alone.
    std::int32_t x = 400, top = 0, rows = 40;
    p.paint(s, x, top, rows);
    EXPECT_EQ(s.trees.TreeSide[p.kind], lastSide) << p.name;
  }
}

// In a user scene over rolling snow the first two leaf trees stand within a HalfHeight
// of the right edge whatever x the caller gave; later ones alternate, also replacing the
// caller's x. Elsewhere a given x stays.
TEST(DeciduousTrees, LeafTreesOverRollingSnowStandNearTheRightEdge) {
  enum Want { kNearRightEdge, kAlternatesLeft, kGivenX };
  struct Case {
    std::int32_t sceneIndex;
    bool rollingSnow;
    std::int16_t ordinal;
    std::int32_t x;
    Want want;
  } cases[] = {
      {9, true, 1, 0, kNearRightEdge},    {9, true, 2, 200, kNearRightEdge},
      {12, true, 1, 1, kNearRightEdge},   {9, true, 3, 900, kAlternatesLeft},
      {9, true, 0, 900, kAlternatesLeft}, {4, true, 1, 200, kGivenX},  // a built-in scene
      {9, false, 1, 200, kGivenX},                                     // another background
  };
  for (const Case& c : cases) {
    TreeSaver t(1024, 768, 3);
    Saver& s = t.saver;
    s.settings.SceneIndex = c.sceneIndex;
    s.settings.UserBackground[1] = c.rollingSnow;
    s.trees.TreeSide[kLeafTree] = 2;  // the last leaf tree stood on the right
    s.trees.TreeSide[kPoplarTree] = 7;
    Plant(s, kLeaf, c.ordinal);
    std::int32_t x = c.x, top = 0, rows = 30;
    PaintLeafTree(s, x, top, rows);
    const std::string what = "scene " + std::to_string(c.sceneIndex) + " ordinal " + std::to_string(c.ordinal);
    switch (c.want) {
      case kNearRightEdge:
        EXPECT_GE(x, s.window.ScreenWidth - s.window.HalfHeight) << what;
        EXPECT_LE(x, s.window.ScreenWidth) << what;
        EXPECT_EQ(s.trees.TreeSide[kLeafTree], 2) << what;
        break;
      case kAlternatesLeft:
        EXPECT_LE(x, 1.1 * s.window.HalfWidth + 0.5) << what;
        EXPECT_EQ(s.trees.TreeSide[kLeafTree], 1) << what;
        break;
      case kGivenX:
        EXPECT_EQ(x, c.x) << what;
        EXPECT_EQ(s.trees.TreeSide[kLeafTree], 2) << what;
        break;
    }
    EXPECT_EQ(s.trees.TreeSide[kPoplarTree], 7) << what;
  }
}

// The mound: a flat ellipse 40 wide and 16 high centred on x on the line below the last
// trunk row, under every tree but the poplar. With HalfHeight 0 the drift has no lumps
// and no bark is dusted, so below the trunk only the mound shows.
TEST(DeciduousTrees, MoundUnderTheTrunkExceptForThePoplar) {
  for (const Painter& p : kAll) {
    TreeSaver t(400, 300);
    Saver& s = t.saver;
    s.window.HalfHeight = 0;
    std::int32_t x = 200, top = 40, rows = 150;
    const auto before = treetest::Snapshot(s.form);
    p.paint(s, x, top, rows);
    const std::int32_t y0 = top + rows + 1;  // the birch's top is 0 by now
    std::vector<treetest::Pt> below;
    for (const treetest::Pt& pt : treetest::Changed(s.form, before))
      if (pt.y >= y0 + 2) below.push_back(pt);
    const treetest::Bounds b = treetest::BoundsOf(below);
    if (p.kind == kPoplarTree) {
      EXPECT_TRUE(b.Empty()) << p.name;
      continue;
    }
    EXPECT_EQ(b.left, x - 19) << p.name;
    EXPECT_EQ(b.right, x + 19) << p.name;
    EXPECT_EQ(b.bottom, y0 + 8) << p.name;
  }
}

// The drift starts a fifth of a HalfWidth left of the trunk on the line below the last
// row, in the pale blue of shade 3, and runs right from there.
TEST(DeciduousTrees, DriftStartsLeftOfTheTrunk) {
  for (const Painter& p : kAll) {
    TreeSaver t(1024, 768, 9);
    Saver& s = t.saver;
    std::int32_t x = 500, top = 100, rows = 200;
    p.paint(s, x, top, rows);
    const std::int32_t y0 = top + rows + 1;
    const std::int32_t start = x - 102;  // 511 / 5 = 102.2
    const Colour c = t.At(start, y0);
    EXPECT_TRUE(c.r >= 200 && c.r <= 210 && c.g >= 225 && c.g <= 235 && c.b >= 240 && c.b <= 250)
        << p.name << ": (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
    // Nothing of the tree or its foot far left of the start on the ground line.
    for (int col = 0; col < start - 20; ++col) ASSERT_EQ(s.form.GetPixel(col, y0), 0u) << p.name << " at " << col;
  }
}

// Dead leaves only with the option: autumn leaves on the birch and its drift, autumn on
// the poplar's branches and pale in its drift, pale everywhere on the leaf tree.
TEST(DeciduousTrees, DeadLeavesOnlyWithTheOptionAndInTheTreesColours) {
  const Colour autumnPen{140, 80, 0}, palePen{100, 80, 0};
  struct Case {
    Painter p;
    bool deadLeaves;
    bool autumnOnTree, paleInDrift;
  } cases[] = {
      {kBirch, false, false, false}, {kPoplar, false, false, false}, {kLeaf, false, false, false},
      {kBirch, true, true, false},   {kPoplar, true, true, true},    {kLeaf, true, false, true},
  };
  for (const Case& c : cases) {
    TreeSaver t(1024, 768, 21);
    Saver& s = t.saver;
    s.flags.DeadLeaves = c.deadLeaves;
    s.flags.DeepDrifts = true;  // five passes: room for the rare drift leaves
    std::int32_t x = 500, top = 100, rows = 500;
    c.p.paint(s, x, top, rows);
    const std::int32_t y0 = top + rows + 1;
    int autumnAbove = 0, autumnBelow = 0, paleAbove = 0, paleBelow = 0;
    for (int y = 0; y < s.form.Height(); ++y)
      for (int col = 0; col < s.form.Width(); ++col) {
        const Colour px = t.At(col, y);
        const bool inDrift = y > y0 - 60;  // the lowest branch is far above
        if (px == autumnPen) ++(inDrift ? autumnBelow : autumnAbove);
        if (px == palePen) ++(inDrift ? paleBelow : paleAbove);
      }
    const std::string what = std::string(c.p.name) + (c.deadLeaves ? " with" : " without") + " dead leaves";
    EXPECT_EQ(autumnAbove > 0, c.autumnOnTree) << what;
    EXPECT_EQ(paleBelow > 0, c.paleInDrift) << what;
    // Never the other kind's colour in either place.
    const int wrongKind = c.p.kind == kBirchTree  ? paleAbove + paleBelow
                          : c.p.kind == kLeafTree ? autumnAbove + autumnBelow
                                                  : paleAbove + autumnBelow;
    EXPECT_EQ(wrongKind, 0) << what;
    if (!c.deadLeaves) {
      EXPECT_EQ(autumnAbove + autumnBelow + paleAbove + paleBelow, 0) << what;
    }
  }
}

// The birch's first rows dust bark far to the left of the trunk (2 / 0.01 = 200 pixels at
// row 1, 100 at row 2, ...): a dark grey patch 200 pixels out gets snow specks, the
// non-bark colour beside it none. A birch of 19 rows grows no branches whose own dusting
// could reach the patch.
TEST(DeciduousTrees, BirchTopRowsDustBarkFarLeftOfTheTrunk) {
  const Colour notBark{50, 50, 57}, bark{50, 50, 56};
  ASSERT_FALSE(IsBarkColour(notBark.Packed()));
  ASSERT_TRUE(IsBarkColour(bark.Packed()));
  TreeSaver t(1024, 768, 4);
  Saver& s = t.saver;
  t.FillWith(notBark);
  s.form.FillColor = bark;
  s.form.Box(370, 0, 450, 8, bark);
  std::int32_t x = 600, top = 0, rows = 19;
  PaintBirchTree(s, x, top, rows);
  auto isSnow = [](Colour c) { return c.b == 255 && c.r >= 215 && c.r <= 225 && c.g >= 235 && c.g <= 245; };
  int onPatch = 0, offPatch = 0;
  for (int y = 0; y <= 8; ++y)
    for (int col = 300; col <= 450; ++col) (col < 370 ? offPatch : onPatch) += isSnow(t.At(col, y));
  EXPECT_GT(onPatch, 0);
  EXPECT_EQ(offPatch, 0);
}

// A trunk at the far end of the 32-bit range: the first branch tip out of range fails with
// an overflow instead of wrapping round to the other side of the screen.
TEST(DeciduousTrees, PositionOutOfRangeFailsWithAnOverflow) {
  for (const Painter& p : kAll) {
    TreeSaver t(400, 300);
    std::int32_t x = std::numeric_limits<std::int32_t>::max(), top = 10, rows = 200;
    try {
      p.paint(t.saver, x, top, rows);
      ADD_FAILURE() << p.name << ": no failure";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), kErrOverflow) << p.name;
    }
  }
}

}  // namespace
}  // namespace hm
