#include <gtest/gtest.h>

#include <set>

#include "host/rounding.h"
#include "tests/unit/surface_test_support.h"
#include "tests/unit/trees_test_support.h"
#include "trees/snow_on_trees.h"

namespace hm {
namespace {

using treetest::TreeSaver;

// --- Bark colours --------------------------------------------------------------------

TEST(BarkColour, ClosedRangesOverTheGetPixelValue) {
  struct Case {
    std::uint32_t value;
    bool bark;
  };
  const Case cases[] = {
      {201778, false},  {201779, true},  {335419, true},  {335420, false},
      {986800, false},  {986801, true},  {1648999, true}, {1649000, false},
      {3158000, false}, {3158001, true}, {3175999, true}, {3176000, false},
      {3635900, false}, {3635901, true}, {3684409, true}, {3684410, false},
      {0, false},       {kInvalidColour, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBarkColour(c.value), c.bark) << c.value;
}

TEST(BarkColour, TreeColoursInsideAndOutside) {
  struct Case {
    Colour colour;
    bool bark;
  };
  const Case cases[] = {
      {{50, 24, 3}, true},      // shadow stroke and twig brown
      {{55, 25, 5}, true},      // a darker fir branch brown
      {{67, 33, 5}, false},     // the lightest fir branch brown: blue 5 stops at green 30
      {{20, 20, 20}, true},     // birch's black mark
      {{56, 56, 56}, true},     // birch's dark grey
      {{50, 40, 25}, true},     // leaf tree's dark bark
      {{125, 125, 125}, false}, // birch white
      {{92, 52, 31}, false},    // fir's light brown
      {{120, 70, 0}, false},    // poplar's light bark
      {{0, 80, 0}, false},      // needles
      {{220, 240, 255}, false}, // snow
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsBarkColour(c.colour.Packed()), c.bark)
        << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
}

// --- Dusting bark ----------------------------------------------------------------------

// Level 5 snow: red 215 to 225, green 235 to 245, blue 255.
bool IsShade5(std::uint32_t rgb) {
  using namespace treetest;
  return Red(rgb) >= 215 && Red(rgb) <= 225 && Green(rgb) >= 235 && Green(rgb) <= 245 && Blue(rgb) == 255;
}

// Vertical stripes, two pixels wide, cycling through bark and other colours (the edges
// of the ranges among them).
void PaintStripes(Canvas& c) {
  const Colour stripes[] = {
      {50, 24, 3},    Colour::FromPacked(201778), {20, 20, 20},     Colour::FromPacked(335420),
      {56, 56, 56},   {125, 125, 125},            Colour::FromPacked(3158001), {0, 80, 0},
      {220, 240, 255}, Colour::FromPacked(3684410), {92, 52, 31},   Colour::FromPacked(986801),
  };
  constexpr int n = sizeof(stripes) / sizeof(stripes[0]);
  for (int x = 0; x < c.Width(); ++x)
    for (int y = 0; y < c.Height(); ++y) c.SetPixel(x, y, stripes[(x / 2) % n]);
}

TEST(DustBark, ChangesOnlyBarkPixelsToSnow) {
  for (std::int32_t direction : {-1, 1}) {
    TreeSaver t(400, 300, 99);
    Saver& s = t.saver;
    PaintStripes(s.form);
    const auto before = treetest::Snapshot(s.form);
    std::int32_t x = 200, y = 100, dir = direction, length = 10;
    DustBarkWithSnow(s, x, y, dir, length);
    const auto changed = treetest::Changed(s.form, before);
    EXPECT_GT(changed.size(), 20u);
    for (const auto& p : changed) {
      EXPECT_TRUE(IsBarkColour(Canvas::FromPixel(before[p.y * 400 + p.x]).Packed())) << p.x << "," << p.y;
      EXPECT_TRUE(IsShade5(p.rgb)) << p.x << "," << p.y;
    }
    EXPECT_TRUE(IsShade5(Canvas::ToPixel(s.form.FillColor)));
    EXPECT_EQ(s.form.DrawWidth, 1);
  }
}

TEST(DustBark, WalkEndsWhereTheStagesLeadIt) {
  struct Case {
    std::int32_t direction, length, x;
  };
  // Stage b moves x by b / 2, halves to even: 100.5 -> 100, 102.5 -> 102, 99.5 -> 100.
  const Case cases[] = {
      {-1, 5, 106}, {1, 5, 94}, {7, 5, 94}, {-1, 1, 100}, {1, 2, 99}, {-1, 0, 100}, {1, -3, 100},
  };
  for (const Case& c : cases) {
    TreeSaver t(400, 300, 5);
    std::int32_t x = 100, y = 50, dir = c.direction, length = c.length;
    DustBarkWithSnow(t.saver, x, y, dir, length);
    EXPECT_EQ(x, c.x) << "direction " << c.direction << " length " << c.length;
    EXPECT_GE(y, 50);
    EXPECT_LE(y, 50 + std::max(0, c.length) * (c.length + 1) / 4 + std::max(0, c.length));
    EXPECT_EQ(dir, c.direction);
    EXPECT_EQ(length, c.length);
    if (c.length <= 0) {
      EXPECT_EQ(y, 50);
      EXPECT_EQ(CountPainted(t.saver.form), 0);
    }
  }
}

// --- Branch snow -----------------------------------------------------------------------

TEST(BranchSnow, LumpCountsAndSides) {
  struct Case {
    bool fir, fence;
    std::int32_t direction, length;
    int draws;            // two or three a lump, one more for the fence's count
    int left, right;      // painted columns relative to x; left > right when none
  };
  const Case cases[] = {
      {false, false, 1, 1, 0, 1, 0},    // CLng(0.5) = 0 lumps
      {false, false, 1, 0, 0, 1, 0},
      {false, false, 1, -4, 0, 1, 0},
      {false, false, 1, 3, 6, -8, -1},  // lumps at x - 3 (r 1) and x - 6 (r 2), dots at x - 1, x - 2
      {false, false, -1, 3, 6, 1, 8},
      {false, false, 5, 3, 6, -8, -1},  // any direction but -1 runs left
      {true, false, 1, 3, 2, -2, 0},    // fir: CLng(1) = 1 lump of radius 1 at x - 1
      {true, false, -1, 3, 2, 0, 2},
      {true, false, 1, 1, 0, 1, 0},     // CLng(1 / 3) = 0
      {false, true, 1, 0, 1, 1, 0},     // the fence draws for its count even then: CLng(0)
  };
  for (const Case& c : cases) {
    TreeSaver t(200, 100, 31);
    Saver& s = t.saver;
    s.flags.FirMode = c.fir;
    s.flags.FencePainting = c.fence;
    s.form.DrawWidth = 3;
    const int x = 100, y = 50;
    EXPECT_EQ(treetest::DrawsUsed(s, [&] { PaintBranchSnow(s, x, y, c.direction, c.length); }), c.draws)
        << "length " << c.length << " fir " << c.fir;
    const auto b = treetest::BoundsOf(treetest::Changed(s.form, std::vector<std::uint32_t>(200 * 100, 0)));
    if (c.left > c.right) {
      EXPECT_TRUE(b.Empty()) << "length " << c.length << " fir " << c.fir;
    } else {
      EXPECT_EQ(b.left - x, c.left) << "length " << c.length << " fir " << c.fir << " dir " << c.direction;
      EXPECT_EQ(b.right - x, c.right) << "length " << c.length << " fir " << c.fir << " dir " << c.direction;
    }
    EXPECT_EQ(s.form.DrawWidth, 1);
  }
}

TEST(BranchSnow, MiddleLumpsAreLarger) {
  // Length 3 on a roof edge: the first lump has radius 1 (3 x 3), the second radius 2
  // (5 x 5). Each lump has its own colour.
  for (std::uint64_t seed : {31u, 3100u, 31000u}) {
    TreeSaver t(200, 100, seed);
    Saver& s = t.saver;
    Random r = s.rnd;
    const std::int32_t v1 = CLng(25 * r.Next());
    r.Next();
    r.Next();
    const std::int32_t v2 = CLng(25 * r.Next());
    if (v1 == v2) continue;
    PaintBranchSnow(s, 100, 50, 1, 3);
    std::vector<treetest::Pt> lump1, lump2;
    for (const auto& p : treetest::Changed(s.form, std::vector<std::uint32_t>(200 * 100, 0))) {
      if (p.x >= 99) continue;  // the first loose speck
      if (treetest::Red(p.rgb) == v1 + 215) lump1.push_back(p);
      if (treetest::Red(p.rgb) == v2 + 215 && p.x <= 96) lump2.push_back(p);
    }
    // The second lump covers part of the first lump's left column.
    const auto b1 = treetest::BoundsOf(lump1), b2 = treetest::BoundsOf(lump2);
    EXPECT_EQ(b1.right, 98) << seed;
    EXPECT_LE(lump1.size(), 9u) << seed;
    EXPECT_EQ(b1.bottom - b1.top + 1, 3) << seed;
    EXPECT_EQ(b2.right - b2.left + 1, 5) << seed;
    EXPECT_EQ(b2.bottom - b2.top + 1, 5) << seed;
    // Lump colours are bluish white: (v + 215, v + 215, v + 220).
    for (const auto& p : lump1) EXPECT_EQ(p.rgb, Canvas::ToPixel(Colour{std::uint8_t(v1 + 215), std::uint8_t(v1 + 215), std::uint8_t(v1 + 220)}));
  }
}

TEST(BranchSnow, RunsStayOnTheirSide) {
  struct Case {
    bool fir, fence;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    for (std::int32_t direction : {-1, 1}) {
      TreeSaver t(400, 300, 8);
      Saver& s = t.saver;
      s.flags.FirMode = c.fir;
      s.flags.FencePainting = c.fence;
      PaintBranchSnow(s, 200, 100, direction, 40);
      const auto b = treetest::BoundsOf(treetest::Changed(s.form, std::vector<std::uint32_t>(400 * 300, 0)));
      ASSERT_FALSE(b.Empty());
      // The first lump may reach two pixels back over x (radius 1 at one step away).
      if (direction == -1) {
        EXPECT_GE(b.left, 198) << c.fir << c.fence;
        EXPECT_GT(b.right, 210) << c.fir << c.fence;
      } else {
        EXPECT_LE(b.right, 202) << c.fir << c.fence;
        EXPECT_LT(b.left, 190) << c.fir << c.fence;
      }
      // The fir's lumps scatter upwards, the others' downwards.
      if (c.fir) {
        EXPECT_LE(b.bottom, 102);
      } else {
        EXPECT_GE(b.top, 98);
      }
    }
  }
}

// --- Drifts ----------------------------------------------------------------------------

TEST(SnowDrift, WriteBacksPerPass) {
  struct Case {
    bool deep;
    std::int32_t lumps, lumpsAfter;
  };
  // 128 -> 73 -> 42 -> 24 -> 14 -> 8; 7 -> 4 -> 2; 1 -> 1 -> 1.
  const Case cases[] = {
      {false, 128, 42}, {true, 128, 8}, {false, 7, 2}, {false, 1, 1}, {true, 0, 0},
  };
  for (const Case& c : cases) {
    TreeSaver t(400, 300, 17);
    std::int32_t x = 100, y = 200, lumps = c.lumps, shade = 3, leafKind = 2;
    t.saver.flags.DeepDrifts = c.deep;
    PaintSnowDrift(t.saver, x, y, lumps, shade, leafKind);
    EXPECT_EQ(x, 100 + 20 * (c.deep ? 5 : 2)) << "lumps " << c.lumps;
    EXPECT_EQ(y, 200);
    EXPECT_EQ(lumps, c.lumpsAfter) << "lumps " << c.lumps;
    EXPECT_EQ(shade, 7);
    EXPECT_EQ(leafKind, 2);
  }
}

// Level 0: green 210; levels 5 to 7: blue 255 with red 215 to 225 and green 235 to 245.
TEST(SnowDrift, SecondCallContinuesWithLevelSevenFurtherRight) {
  TreeSaver t(600, 300, 23);
  Saver& s = t.saver;
  std::int32_t x = 100, y = 150, lumps = 60, shade = 0, leafKind = 0;
  PaintSnowDrift(s, x, y, lumps, shade, leafKind);
  bool levelZero = false;
  for (const auto& p : treetest::Changed(s.form, std::vector<std::uint32_t>(600 * 300, 0)))
    levelZero = levelZero || treetest::Green(p.rgb) == 210;
  EXPECT_TRUE(levelZero);
  ASSERT_EQ(x, 140);
  ASSERT_EQ(lumps, 19);  // 60 -> 34 -> 19
  const auto before = treetest::Snapshot(s.form);
  PaintSnowDrift(s, x, y, lumps, shade, leafKind);
  EXPECT_EQ(x, 180);
  EXPECT_EQ(lumps, 6);  // 19 -> 11 -> 6
  const auto changed = treetest::Changed(s.form, before);
  ASSERT_FALSE(changed.empty());
  for (const auto& p : changed) EXPECT_TRUE(IsShade5(p.rgb)) << p.x << "," << p.y;
  // The second call's first pass starts at 140: a lump reaches at most 11 pixels left of
  // its centre, and a lump's centre at most 5 left of the one before.
  EXPECT_GE(treetest::BoundsOf(changed).left, 140 - 11 - 5 * 19);
}

TEST(SnowDrift, EndLumpsAreSmallAndMiddleLumpsFlatAndWide) {
  // A single lump is an end lump: radius 1 and a dot of 1 or 2 pixels.
  TreeSaver t(200, 100, 3);
  std::int32_t x = 50, y = 50, lumps = 1, shade = 5, leafKind = 0;
  PaintSnowDrift(t.saver, x, y, lumps, shade, leafKind);
  const auto all = treetest::Changed(t.saver.form, std::vector<std::uint32_t>(200 * 100, 0));
  std::vector<treetest::Pt> first, second;
  for (const auto& p : all) (p.x < 60 ? first : second).push_back(p);
  for (const auto& part : {first, second}) {
    const auto b = treetest::BoundsOf(part);
    ASSERT_FALSE(b.Empty());
    EXPECT_LE(b.right - b.left + 1, 3);
    EXPECT_LE(b.bottom - b.top + 1, 2);
  }
  // Five lumps: only the last is an end lump; the middle ones are flat ellipses of
  // radius 2 to 11, at most 2 x 11 + 1 wide and 2 x 4 + 1 high.
  TreeSaver w(400, 100, 4);
  std::int32_t x2 = 100, y2 = 50, lumps2 = 5, shade2 = 5, kind2 = 0;
  PaintSnowDrift(w.saver, x2, y2, lumps2, shade2, kind2);
  const auto b = treetest::BoundsOf(treetest::Changed(w.saver.form, std::vector<std::uint32_t>(400 * 100, 0)));
  EXPECT_LE(b.bottom - b.top + 1, 9 + 2 * 4);  // the base line wanders a pixel per lump
  EXPECT_GE(b.right - b.left + 1, 5);
}

TEST(SnowDrift, RareLeavesOnlyWithDeadLeaves) {
  struct Case {
    bool deadLeaves, firMode;
    std::int32_t leafKind;
  };
  for (const Case c : {Case{false, false, 2}, Case{true, false, 2}, Case{true, false, 1}, Case{true, true, 2}}) {
    TreeSaver t(1024, 300, 2024);
    Saver& s = t.saver;
    s.flags.DeadLeaves = c.deadLeaves;
    s.flags.FirMode = c.firMode;
    s.flags.DeepDrifts = true;
    s.trees.LeafLength = 12;
    s.trees.LeafRadius = 8;
    std::int32_t x = 50, y = 150, lumps = 200, shade = 3, kind = c.leafKind;
    PaintSnowDrift(s, x, y, lumps, shade, kind);
    int pale = 0, autumn = 0, needle = 0;
    for (int py = 0; py < 300; ++py)
      for (int px = 0; px < 1024; ++px) {
        const Colour col = Colour::FromPacked(s.form.GetPixel(px, py));
        pale += col.r == 155 && col.b == 100;
        autumn += col.r == 155 && col.b == 50;
        needle += col.g == 32 && col.b == 0 && col.r <= 32;
      }
    const bool leaves = c.deadLeaves && !c.firMode;
    EXPECT_EQ(pale > 0, leaves && c.leafKind == 2) << c.deadLeaves << c.firMode << c.leafKind;
    EXPECT_EQ(autumn > 0, leaves && c.leafKind == 1) << c.deadLeaves << c.firMode << c.leafKind;
    EXPECT_EQ(needle > 0, c.deadLeaves && c.firMode) << c.deadLeaves << c.firMode << c.leafKind;
  }
}

TEST(SnowDrift, LeafChanceIsDrawnEvenWithoutLeaves) {
  // Per lump: the shade's numbers (3 for level 3, 2 for level 7), the end or radius
  // number, the leaf chance and the two steps. 10 lumps at level 3, then 6 at level 7.
  TreeSaver t(400, 300, 12);
  std::int32_t x = 100, y = 150, lumps = 10, shade = 3, kind = 2;
  EXPECT_EQ(treetest::DrawsUsed(t.saver, [&] { PaintSnowDrift(t.saver, x, y, lumps, shade, kind); }),
            10 * 7 + 6 * 6);
}

}  // namespace
}  // namespace hm
