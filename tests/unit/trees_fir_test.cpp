#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "host/rounding.h"
#include "host/sprite_sheets.h"
#include "trees/fir_trees.h"
#include "trees/ornaments.h"
#include "trees/tree_conventions.h"
#include "trees_test_support.h"

namespace hm {
namespace {

using treetest::TreeSaver;

struct ConiferSaver : TreeSaver {
  explicit ConiferSaver(int w = 1024, int h = 768, std::uint64_t seed = 11) : TreeSaver(w, h, seed) {
    LoadSpriteSheets(saver);
  }
  void Paint(bool holiday, std::int32_t& x, std::int32_t& top, std::int32_t& rows) {
    if (holiday)
      PaintHolidayTree(saver, x, top, rows);
    else
      PaintFirTree(saver, x, top, rows);
  }
  void Enable(std::initializer_list<int> kinds) {
    saver.settings.OrnamentKinds = {};
    for (int k : kinds) saver.settings.OrnamentKinds[k] = 1;
  }
  int Recorded(int kind) const {
    int n = 0;
    for (int slot = 0; slot < kOrnamentSlots; ++slot)
      n += saver.decor.OrnamentX[slot][kind] != 0 || saver.decor.OrnamentY[slot][kind] != 0;
    return n;
  }
};

// Values below 1 are chosen and written back; the rest are used as given.
TEST(ConiferPlacement, ChosenValuesAreWrittenBack) {
  struct Case {
    const char* name;
    bool holiday;
    std::int16_t ordinal;
    bool big;
    std::int16_t holidayCountPlus1;
    std::int32_t sideBefore;
    std::int32_t x, top, rows;  // in; 0 asks for a choice
  };
  const Case cases[] = {
      {"first fir", false, 1, false, 0, 0, 0, 0, 0},
      {"second fir, after one on the left", false, 2, false, 0, 1, 0, 0, 0},
      {"big holiday tree", true, 1, true, 2, 0, 0, 0, 0},
      {"lone holiday tree", true, 1, false, 1, 0, 0, 0, 0},
      {"second of three holiday trees", true, 2, false, 4, 2, 0, 0, 0},
      {"given values", true, 1, false, 4, 0, 300, 50, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConiferSaver s(400, 300);
    Saver& v = s.saver;
    const int kind = c.holiday ? kHolidayTree : kFirTree;
    v.decor.TreeOrdinal = c.ordinal;
    v.settings.NextTreeOrdinal[kind] = c.ordinal;
    v.settings.BigHolidayTree = c.big;
    v.settings.TreeCountPlus1[kHolidayTree] = c.holidayCountPlus1;
    v.trees.TreeSide[kind] = c.sideBefore;
    const double W = v.window.ScreenWidth, H = v.window.ScreenHeight;
    const double HW = v.window.HalfWidth, HH = v.window.HalfHeight, ord = c.ordinal;
    Random probe = v.rnd;
    const double r = probe.Next();  // the first draw of the call

    std::int32_t x = c.x, top = c.top, rows = c.rows;
    s.Paint(c.holiday, x, top, rows);

    std::int32_t wantX = c.x, wantTop = c.top, wantRows = c.rows, wantSide = c.sideBefore;
    if (c.x == 0) {
      if (c.big) {
        wantX = CLng(HW / 2);
      } else if (c.holiday && c.holidayCountPlus1 < 2) {
        wantX = CLng(HW + (0.5 - r) * W);
      } else if (c.ordinal == 1) {
        wantX = CLng(r * W);
        wantSide = wantX > HW ? 2 : 1;
      } else {
        wantX = c.sideBefore == 1 ? CLng(W - HW * r) : CLng(HW * r);
        wantSide = c.sideBefore == 1 ? 2 : 1;
      }
    }
    if (c.top == 0) wantTop = (c.holiday && c.holidayCountPlus1 >= 2) ? CLng(H * 0.1 + ord * HH * 0.02) : 2;
    if (c.rows == 0) {
      if (!c.holiday)
        wantRows = CLng(ord * HH / 6 + HH);
      else if (c.holidayCountPlus1 < 2)
        wantRows = CLng(ord * HH / 5 + HH * 0.82);
      else
        wantRows = CLng(ord * HH * 0.2 + HH * 0.75);
    }
    EXPECT_EQ(x, wantX);
    EXPECT_EQ(top, wantTop);
    EXPECT_EQ(rows, wantRows);
    EXPECT_EQ(v.trees.TreeSide[kind], wantSide);
  }
}

// The fir paints with FirMode set (from just after its first event pass), needles and
// drift included, and clears it at the end; the holiday tree leaves it as it finds it while
// painting and clears it at the end.
TEST(ConiferPainting, FirModeTrueWhileAFirIsPaintedAndFalseAfter) {
  struct Case {
    bool holiday, before, during;
  } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.holiday << c.before);
    ConiferSaver s(400, 300);
    s.saver.flags.FirMode = c.before;
    std::vector<bool> seen;
    s.host.SetEventHook([&](HeadlessHost&) { seen.push_back(s.saver.flags.FirMode); });
    std::int32_t x = 200, top = 20, rows = 120;
    s.Paint(c.holiday, x, top, rows);
    s.host.SetEventHook(nullptr);
    ASSERT_GT(seen.size(), 2u);
    EXPECT_EQ(seen.front(), c.before);
    for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_EQ(seen[i], c.during) << i;
    EXPECT_FALSE(s.saver.flags.FirMode);
  }
}

// A fir of 66 rows or fewer grows no branch: its mound stands at x = 0 and its drift
// starts left of the screen, far from the trunk.
TEST(ConiferPainting, ABranchlessFirHasItsFootAtTheLeftEdge) {
  for (std::int32_t r : {30, 66}) {
    SCOPED_TRACE(r);
    ConiferSaver s;
    std::int32_t x = 500, top = 100, rows = r;
    s.Paint(false, x, top, rows);
    const std::int32_t y0 = top + rows + 1;
    EXPECT_NE(s.saver.form.GetPixel(0, y0), kBlack.Packed()) << "the mound";
    EXPECT_NE(s.saver.form.GetPixel(15, y0), kBlack.Packed()) << "the mound";
    for (int py = y0 - 5; py <= y0 + 10; ++py)
      for (int px = 430; px <= 480; ++px) ASSERT_EQ(s.saver.form.GetPixel(px, py), kBlack.Packed()) << px << "," << py;
  }
}

// Ornaments are recorded only with OrnamentsOn and only for enabled kinds, in the part of
// the tree where they belong, and each enabled kind is hung once (101 paced slots).
TEST(ConiferOrnaments, RecordedAndHungOnlyForEnabledKindsWhenOn) {
  struct Case {
    const char* name;
    bool holiday, on;
    std::vector<int> kinds;
    int hungKinds;
  };
  const Case cases[] = {
      {"off", true, false, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"on, no kind", true, true, {}, 0},
      {"holiday, two kinds", true, true, {2, 7}, 2},
      {"fir, three kinds", false, true, {0, 4, 8}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConiferSaver s(1024, 560);  // a short screen: more ornaments on the branches
    s.saver.flags.OrnamentsOn = c.on;
    s.saver.settings.OrnamentKinds = {};
    for (int k : c.kinds) s.saver.settings.OrnamentKinds[k] = 1;
    const std::int64_t waited = s.host.WaitedMs();
    std::int32_t x = 500, top = 40, rows = 400;
    s.Paint(c.holiday, x, top, rows);

    const int perRow = s.saver.settings.DrawSpeed * 10;
    EXPECT_EQ(s.host.WaitedMs() - waited, std::int64_t(perRow) * (rows + kOrnamentSlots * c.hungKinds));
    const int cellH = s.saver.window.CellHeight[kOrnamentSheet];
    for (int k = 0; k < kOrnamentKinds; ++k) {
      const bool wanted = c.on && s.saver.settings.OrnamentKinds[k] == 1;
      if (!wanted) {
        EXPECT_EQ(s.Recorded(k), 0) << k;
        continue;
      }
      EXPECT_GT(s.Recorded(k), 0) << k;
      for (int slot = 0; slot < s.Recorded(k); ++slot) {
        const int oy = s.saver.decor.OrnamentY[slot][k];
        EXPECT_GE(oy, top + 1 - cellH) << k;
        EXPECT_LT(oy, top + rows * 0.9) << k << " only on the upper nine tenths";
      }
    }
  }
}

// However tall the tree, no kind gets more than 101 ornaments: the rest are dropped and
// the tree is finished.
TEST(ConiferOrnaments, ATallTreeFillsEverySlotAndStops) {
  ConiferSaver s(640, 480);
  s.saver.flags.OrnamentsOn = true;
  s.saver.settings.DrawSpeed = 1;
  s.Enable({0, 1, 2, 3, 4, 5, 6, 7, 8});
  std::int32_t x = 320, top = 10, rows = 1100;
  s.Paint(false, x, top, rows);
  for (int k = 0; k < kOrnamentKinds; ++k) EXPECT_EQ(s.Recorded(k), kOrnamentSlots) << k;
  EXPECT_FALSE(s.saver.flags.FirMode);
}

}  // namespace
}  // namespace hm
