#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>

#include "host/rounding.h"
#include "host/runtime_error.h"
#include "host/saver.h"
#include "host/saver_window.h"
#include "painter_test_support.h"
#include "platform/headless/headless_host.h"
#include "trees/small_trees.h"
#include "trees/snow_on_trees.h"

namespace hm {
namespace {

// A full-screen drawing area of the given client size on the virtual clock.
using LandSaver = PainterSaver;

// The needles of the small conifers: red and blue 25, green 50 to 100.
bool IsEvergreen(std::uint32_t packed) {
  const Colour c = Colour::FromPacked(packed);
  return c.r == 25 && c.b == 25 && c.g >= 50 && c.g <= 100;
}

bool ColumnHasEvergreen(const Canvas& c, int x) {
  for (int y = 0; y < c.Height(); ++y)
    if (IsEvergreen(c.GetPixel(x, y))) return true;
  return false;
}

struct TreelineCase {
  int width, height;
};

class TreelineTest : public ::testing::TestWithParam<TreelineCase> {};

// Each call moves the caller's x by two pixels per tree, so a second call with the same
// variables carries the row on; the base line wanders by at most 2 pixels per tree.
TEST_P(TreelineTest, MovesXByTheRowAndASecondCallContinues) {
  const TreelineCase tc = GetParam();
  LandSaver s(tc.width, tc.height, 11);
  const std::int32_t trees = CLng(s.saver.window.HalfHeight * 1.75);
  const std::int32_t y0 = CLng(0.54 * s.saver.window.ScreenHeight);
  std::int32_t x = -25, y = y0;

  PaintTreeline(s.saver, x, y);
  EXPECT_EQ(x, -25 + 2 * trees);
  EXPECT_LE(std::abs(y - y0), 2 * trees);
  const std::int32_t firstEnd = x;

  PaintTreeline(s.saver, x, y);
  EXPECT_EQ(x, -25 + 4 * trees);

  // Together the two rows leave no column without needles up to where the second ended.
  const int lastColumn = std::min(s.saver.window.ScreenWidth, x - 10);
  for (int col = 0; col <= lastColumn; ++col) ASSERT_TRUE(ColumnHasEvergreen(s.saver.form, col)) << "column " << col;
  if (firstEnd < s.saver.window.ScreenWidth) {
    EXPECT_GT(lastColumn, firstEnd) << "the second row carries on";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TreelineTest,
                         ::testing::Values(TreelineCase{1024, 768}, TreelineCase{1920, 1080}, TreelineCase{640, 480}));

// The row of a single call stops short of the right edge on a wide screen.
TEST(Treeline, OneRowStopsShortOnAWideScreen) {
  LandSaver s(1920, 1080, 3);
  std::int32_t x = -25, y = 583;
  PaintTreeline(s.saver, x, y);
  EXPECT_FALSE(ColumnHasEvergreen(s.saver.form, s.saver.window.ScreenWidth));
  EXPECT_TRUE(ColumnHasEvergreen(s.saver.form, 100));
}

// Leftmost needle column of a small fir painted at x on a fresh canvas.
int LeftmostNeedle(double x, std::uint64_t seed, double* xAfter = nullptr) {
  LandSaver s(1024, 768, seed);
  double fx = x, fy = 500;
  PaintSmallFir(s.saver, fx, fy);
  if (xAfter) *xAfter = fx;
  for (int col = 0; col < s.saver.form.Width(); ++col)
    if (ColumnHasEvergreen(s.saver.form, col)) return col;
  return -1;
}

// The cone rows stand around CLng(x): x values that round alike give the same cone,
// one that rounds up by one moves it by one pixel.
TEST(SmallFir, ConeRowsStandAroundTheRoundedX) {
  struct Case {
    double x;
    int shift;  // against x = 100
  };
  const Case cases[] = {{100.0, 0}, {100.4, 0}, {99.6, 0}, {100.5, 0}, {100.6, 1}, {101.4, 1}, {98.7, -1}};
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const int base = LeftmostNeedle(100.0, seed);
    ASSERT_GT(base, 50);
    for (const Case& c : cases) EXPECT_EQ(LeftmostNeedle(c.x, seed), base + c.shift) << "x " << c.x << " seed " << seed;
  }
}

// The stalks start from the exact x: the caller's x moves by the same distance whatever
// fraction it carried, and a fir without snow leaves it exactly as it was.
TEST(SmallFir, StalksMoveTheExactXAndKeepItsFraction) {
  int withSnow = 0, without = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    double whole = 0;
    LeftmostNeedle(100.0, seed, &whole);
    const double moved = whole - 100.0;
    for (double x : {100.25, 100.5, 100.75, 99.125}) {
      double after = 0;
      LeftmostNeedle(x, seed, &after);
      EXPECT_DOUBLE_EQ(after - x, moved) << "x " << x << " seed " << seed;
    }
    if (moved == 0.0) {
      ++without;
    } else {
      ++withSnow;
      // At least three stalks, each at least two pixels further right.
      EXPECT_GE(moved, 6.0);
    }
  }
  EXPECT_GT(withSnow, 0);
  EXPECT_GT(without, 0);
}

// The tree stands on (x, y) and reaches 0.1 to 0.2 HalfHeight up.
TEST(SmallFir, HeightIsATenthToAFifthOfHalfHeight) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    LandSaver s(1024, 768, seed);
    double x = 500, y = 600;
    PaintSmallFir(s.saver, x, y);
    int top = -1;
    for (int row = 0; row < 768 && top < 0; ++row)
      for (int col = 400; col < 600; ++col)
        if (IsEvergreen(s.saver.form.GetPixel(col, row))) {
          top = row;
          break;
        }
    const double hh = s.saver.window.HalfHeight;
    EXPECT_GE(600 - top, 0.1 * hh - 4) << "seed " << seed;
    EXPECT_LE(600 - top, 0.2 * hh + 4) << "seed " << seed;
  }
}

struct BirchChoiceCase {
  std::int16_t ordinal;
};

class SmallBirchChoiceTest : public ::testing::TestWithParam<BirchChoiceCase> {};

// Values below 1 are chosen and written back: x within half a screen width of the middle,
// top 2, rows from the tree ordinal; the birch pauses DrawSpeed x 5 ms after every row.
TEST_P(SmallBirchChoiceTest, ChoosesWritesBackAndPacesRows) {
  LandSaver s(1024, 768, 5 + GetParam().ordinal);
  s.saver.decor.TreeOrdinal = GetParam().ordinal;
  s.saver.settings.DrawSpeed = 3;
  const WindowState& w = s.saver.window;
  std::int32_t x = 0, top = -4, rows = 0;
  PaintSmallBirch(s.saver, x, top, rows);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(rows, CLng(GetParam().ordinal * w.HalfHeight / 6.0 + w.HalfHeight));
  EXPECT_GE(x, w.HalfWidth - w.ScreenWidth / 2);
  EXPECT_LE(x, w.HalfWidth + w.ScreenWidth / 2);
  EXPECT_EQ(s.host.WaitCount(), rows);
  EXPECT_EQ(s.host.WaitedMs(), rows * 3 * 5);
  // The pen is left one pixel wide and the brush light snow.
  EXPECT_EQ(s.saver.form.DrawWidth, 1);
  EXPECT_EQ(s.saver.form.FillColor.b, 255);
  EXPECT_GE(s.saver.form.FillColor.r, 215);
}

INSTANTIATE_TEST_SUITE_P(Ordinals, SmallBirchChoiceTest,
                         ::testing::Values(BirchChoiceCase{0}, BirchChoiceCase{1}, BirchChoiceCase{2}, BirchChoiceCase{3}));

// Values of 1 or more are used as given; the trunk runs from top + 1 down to top + rows
// and the branches stay above the lowest fifth.
TEST(SmallBirch, GivenValuesAreKeptAndTheTrunkFillsTheRows) {
  LandSaver s(1024, 768, 9);
  Canvas& f = s.saver.form;
  std::int32_t x = 300, top = 200, rows = 77;
  PaintSmallBirch(s.saver, x, top, rows);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(top, 200);
  EXPECT_EQ(rows, 77);
  for (int y = top + 1; y <= top + rows; ++y) EXPECT_NE(f.GetPixel(x, y), 0u) << "row " << y;
  for (int y = top + rows + 1; y < f.Height(); ++y)
    for (int col = 0; col < f.Width(); ++col) ASSERT_EQ(f.GetPixel(col, y), 0u) << col << "," << y;
  // No branch strokes beside the trunk in the lowest fifth.
  for (int y = top + rows - 10; y <= top + rows; ++y) {
    for (int col = 0; col < x - 3; ++col) ASSERT_EQ(f.GetPixel(col, y), 0u) << col << "," << y;
    for (int col = x + 5; col < f.Width(); ++col) ASSERT_EQ(f.GetPixel(col, y), 0u) << col << "," << y;
  }
}


// Positions are 32-bit integers: a sum that leaves their range is a run-time overflow
// error (number 6), as every CLng conversion is, never a silent wrap to the far side.
TEST(TreePositions, SumsOutOfRangeAreOverflowErrors) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* name;
    std::function<void(Saver&)> call;
  };
  const Case cases[] = {
      {"treeline x", [](Saver& s) {
         std::int32_t x = kMax - 60, y = 80;
         PaintTreeline(s, x, y);
       }},
      {"small birch rows", [](Saver& s) {
         std::int32_t x = 60, top = kMax - 5, rows = 20;
         PaintSmallBirch(s, x, top, rows);
       }},
      {"drift passes", [](Saver& s) {
         std::int32_t x = kMax - 30, y = 60, lumps = 0, shade = 3, leafKind = 0;
         PaintSnowDrift(s, x, y, lumps, shade, leafKind);
       }},
  };
  for (const Case& c : cases) {
    LandSaver s(160, 120, 4);
    int number = 0;
    try {
      c.call(s.saver);
    } catch (const std::exception& e) {
      number = ErrorNumberOf(e);
    }
    EXPECT_EQ(number, kErrOverflow) << c.name;
  }
}

}  // namespace
}  // namespace hm
