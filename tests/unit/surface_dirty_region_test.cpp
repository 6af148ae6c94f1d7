// The dirty region: what each canvas operation records, and what Take() reports.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "surface/canvas.h"
#include "surface/dirty_region.h"

namespace hm {
namespace {

constexpr Colour kRed{255, 0, 0};

// A canvas whose construction-time "everything changed" has been taken.
Canvas Fresh(int w, int h) {
  Canvas c(w, h);
  // Take clears what is pending, so the tests below see only the tiles their own calls record.
  c.Dirty().Take();
  return c;
}

TEST(SurfaceDirtyRegion, ResizeMarksEverythingAndTakeForgets) {
  Canvas c(40, 20);
  EXPECT_FALSE(c.Dirty().Empty());
  // With 16-pixel tiles, a 40 x 20 canvas has 3 x 2 tiles.
  const std::vector<Rect> all = c.Dirty().Take();
  // Runs of tiles per tile row, merged down the rows, clipped to the canvas (not 48 x 32).
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (Rect{0, 0, 40, 20}));
  EXPECT_TRUE(c.Dirty().Empty());
  EXPECT_TRUE(c.Dirty().Take().empty());
  // Resizing records the whole new size again, here 33 x 17.
  c.Resize(33, 17);
  ASSERT_EQ(c.Dirty().Take(), (std::vector<Rect>{{0, 0, 33, 17}}));
}

TEST(SurfaceDirtyRegion, ClsMarksEverything) {
  Canvas c = Fresh(50, 30);
  c.Cls();
  EXPECT_EQ(c.Dirty().Take(), (std::vector<Rect>{{0, 0, 50, 30}}));
}

TEST(SurfaceDirtyRegion, SinglePixelDirtiesItsTile) {
  Canvas c = Fresh(64, 64);
  // (20, 37) falls in tile column 20 / 16 = 1 and tile row 37 / 16 = 2, so its tile spans x 16-32
  // and y 32-48.
  c.SetPixel(20, 37, kRed);
  EXPECT_EQ(c.Dirty().TileCount(), 1);
  EXPECT_EQ(c.Dirty().Bounds(), (Rect{16, 32, 32, 48}));
  EXPECT_EQ(c.Dirty().Take(), (std::vector<Rect>{{16, 32, 32, 48}}));
  EXPECT_TRUE(c.Dirty().Empty());
}

// paint receives a fresh 100 x 80 canvas; rects is the exact list Take must return, in its order.
struct StrokeCase {
  const char* name;
  void (*paint)(Canvas&);
  std::vector<Rect> rects;
};
class SurfaceDirtyStroke : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(SurfaceDirtyStroke, SmallStrokeDirtiesOnlyItsTiles) {
  const StrokeCase& k = GetParam();
  Canvas c = Fresh(100, 80);
  k.paint(c);
  EXPECT_EQ(c.Dirty().Take(), k.rects) << k.name;
  EXPECT_TRUE(c.Dirty().Empty());
}

// The case lambdas are plain function pointers and cannot capture, so the blit source is a
// function-local static shared by all of them.
Canvas& Cell() {
  static Canvas cell(5, 5);
  return cell;
}

// The blit at (30, 46) spans x 30-34 and y 46-50, which is tile columns 1-2 on tile rows 2-3,
// merged into one rectangle. The blit at (97, 77) is cut at the 100 x 80 edge. The diagonal line's
// tiles differ on each row, so none of them merge.
INSTANTIATE_TEST_SUITE_P(
    Strokes, SurfaceDirtyStroke,
    ::testing::Values(
        StrokeCase{"blit_in_one_tile", [](Canvas& c) { c.BitBlt(18, 18, 5, 5, Cell(), 0, 0, RasterOp::SrcCopy); },
                   {{16, 16, 32, 32}}},
        StrokeCase{"blit_across_four_tiles",
                   [](Canvas& c) { c.BitBlt(30, 46, 5, 5, Cell(), 0, 0, RasterOp::SrcInvert); },
                   {{16, 32, 48, 64}}},
        StrokeCase{"blit_clipped_at_the_corner",
                   [](Canvas& c) { c.BitBlt(97, 77, 5, 5, Cell(), 0, 0, RasterOp::SrcAnd); },
                   {{96, 64, 100, 80}}},
        StrokeCase{"short_line", [](Canvas& c) { c.Line(35, 3, 45, 3, kRed); }, {{32, 0, 48, 16}}},
        StrokeCase{"diagonal_line", [](Canvas& c) { c.Line(0, 0, 47, 47, kRed); },
                   {{0, 0, 16, 16}, {16, 16, 32, 32}, {32, 32, 48, 48}}},
        StrokeCase{"dot", [](Canvas& c) { c.DrawWidth = 3; c.PSet(50, 50, kRed); }, {{48, 48, 64, 64}}},
        StrokeCase{"circle", [](Canvas& c) { c.Circle(40, 40, 5, kRed); }, {{32, 32, 48, 48}}},
        StrokeCase{"box", [](Canvas& c) { c.Box(17, 17, 40, 20, kRed); }, {{16, 16, 48, 32}}},
        StrokeCase{"chord",
                   [](Canvas& c) { c.Chord(66, 2, 76, 12, 66, 7, 76, 7, Pen{1, kRed}, Brush{kRed}); },
                   {{64, 0, 80, 16}}},
        StrokeCase{"polygon",
                   [](Canvas& c) {
                     const IntPoint p[] = {{2, 66}, {12, 66}, {7, 78}};
                     c.Polygon(p, Pen{1, kRed}, Brush{kRed});
                   },
                   {{0, 64, 16, 80}}},
        StrokeCase{"two_runs_on_one_row",
                   [](Canvas& c) {
                     // x 1 and x 17 sit in adjacent tiles 0 and 1 and form one run; x 60 in tile 3
                     // starts a second run because tile 2 stays clean.
                     c.SetPixel(1, 1, kRed);
                     c.SetPixel(17, 1, kRed);
                     c.SetPixel(60, 1, kRed);
                   },
                   {{0, 0, 32, 16}, {48, 0, 64, 16}}},
        StrokeCase{"off_canvas_dirties_nothing",
                   [](Canvas& c) {
                     // Every call here lands wholly off the canvas: x 100 is one past the last
                     // column, and the NaN point is dropped.
                     c.Line(-50, -50, -10, 300, kRed);
                     c.BitBlt(-20, 5, 5, 5, Cell(), 0, 0, RasterOp::SrcCopy);
                     c.Circle(1e9, 1e9, 10, kRed);
                     c.SetPixel(100, 0, kRed);
                     c.PSet(NAN, 3, kRed);
                   },
                   {}}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST(SurfaceDirtyRegion, SmallBlitTouchesAtMostFourTiles) {
  // A 5 x 5 blit is smaller than a 16-pixel tile, so it can straddle at most two tile columns and
  // two tile rows.
  Canvas screen = Fresh(1920, 1080);
  const Canvas cell(5, 5);
  for (int i = 0; i < 200; ++i) {
    screen.BitBlt((i * 37) % 1920, (i * 53) % 1080, 5, 5, cell, 0, 0, RasterOp::SrcCopy);
    EXPECT_LE(screen.Dirty().TileCount(), 4);
    // Taking after each blit keeps TileCount to the latest blit alone.
    screen.Dirty().Take();
  }
}

TEST(SurfaceDirtyRegion, AddIsClipped) {
  DirtyRegion d;
  d.Reset(40, 30);
  EXPECT_TRUE(d.Empty());
  // Add takes left, top, right and bottom; this call is clipped to x and y 0-5, inside tile 0.
  d.Add(-100, -100, 5, 5);
  EXPECT_EQ(d.Take(), (std::vector<Rect>{{0, 0, 16, 16}}));
  // This is clipped to x 35-40 and y 25-30: tile column 2, tile row 1, with the tile cut at the
  // canvas edge.
  d.Add(35, 25, 1000, 1000);
  EXPECT_EQ(d.Take(), (std::vector<Rect>{{32, 16, 40, 30}}));
  d.Add(40, 0, 50, 10);   // right of the canvas
  d.Add(0, 30, 10, 40);   // below it
  // A right edge equal to the left covers no pixel.
  d.Add(10, 10, 10, 20);  // empty
  // Coordinates this far left of the canvas must clip without overflow and record nothing.
  d.Add(INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX);
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(d.Bounds(), Rect{});
  // The whole int range covers all 3 x 2 tiles of the 40 x 30 region.
  d.Add(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(d.TileCount(), 3 * 2);
  EXPECT_EQ(d.Take(), (std::vector<Rect>{{0, 0, 40, 30}}));
}

TEST(SurfaceDirtyRegion, RunsMergeDownOnlyWhenTheyMatch) {
  DirtyRegion d;
  d.Reset(64, 64);
  d.Add(0, 0, 32, 40);   // tiles 0-1 on rows 0-2
  d.Add(48, 20, 64, 30); // tile 3 on row 1
  d.Add(0, 50, 10, 60);  // tile 0 on row 3
  EXPECT_EQ(d.Bounds(), (Rect{0, 0, 64, 64}));
  // Columns 0-1 on rows 0-2 stack into one rectangle ending at y 48, since y 40 lies in row 2. Row
  // 3's run is column 0 alone, so it stays separate.
  EXPECT_EQ(d.Take(), (std::vector<Rect>{{0, 0, 32, 48}, {48, 16, 64, 32}, {0, 48, 16, 64}}));
}

TEST(SurfaceDirtyRegion, TakenRectsCoverEveryChangedPixel) {
  Canvas c = Fresh(90, 70);
  // A copy taken before drawing, used to find the pixels that changed.
  Canvas before = c;
  c.DrawWidth = 4;
  c.Line(3, 60, 85, 5, kRed);
  c.FillColor = kWhite;
  c.Circle(20, 20, 9, kRed, 0.5);
  const IntPoint p[] = {{50, 50}, {80, 66}, {60, 69}};
  c.Polygon(p, Pen{2, kRed}, Brush{kRed});
  const std::vector<Rect> rects = c.Dirty().Take();
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 90; ++x) {
      if (c.GetPixel(x, y) == before.GetPixel(x, y)) continue;
      bool covered = false;
      // Rects are half-open: right and bottom are excluded.
      for (const Rect& r : rects) covered |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      EXPECT_TRUE(covered) << x << "," << y;
    }
  for (const Rect& r : rects) {
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 90);
    EXPECT_LE(r.bottom, 70);
    EXPECT_FALSE(r.IsEmpty());
  }
}

// On a 0 x 0 region every add, AddAll included, records nothing.
TEST(SurfaceDirtyRegion, ZeroSizedRegion) {
  DirtyRegion d;
  d.Reset(0, 0);
  d.AddAll();
  d.Add(0, 0, 10, 10);
  d.AddPoint(0, 0);
  EXPECT_TRUE(d.Empty());
  EXPECT_TRUE(d.Take().empty());
}

// Joined runs: changed tiles (columns of 16-pixel tiles, marked per tile row) and the
// rectangles TakeJoined reports for a given gap.
struct JoinCase {
  const char* name;
  // join is the largest number of clean tiles allowed between two changed tiles on a row for them
  // to share one rectangle. With join 2, tiles 0, 3 and 6 join, while tiles 0 and 4 do not.
  int width, height, join;
  std::vector<std::vector<int>> tileRows;  // changed tile columns, one list per tile row
  std::vector<Rect> rects;
};
class SurfaceDirtyJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(SurfaceDirtyJoin, JoinsRunsAtMostTheGapApartAndCoversEveryChangedTile) {
  const JoinCase& k = GetParam();
  DirtyRegion d;
  d.Reset(k.width, k.height);
  for (std::size_t r = 0; r < k.tileRows.size(); ++r)
    for (int col : k.tileRows[r]) d.AddPoint(col * DirtyRegion::kTile, int(r) * DirtyRegion::kTile);
  EXPECT_EQ(d.TakeJoined(k.join), k.rects) << k.name;
  EXPECT_TRUE(d.Empty());
}

// In rows_of_scattered_flakes with gap 4, tiles 0, 5 and 10 join into x 0-176, but tile 19 is
// eight tiles past 10 and stands alone. In joined_rows_stack, rows 0 and 1 both join to x 16-80
// and stack.
INSTANTIATE_TEST_SUITE_P(
    Gaps, SurfaceDirtyJoin,
    ::testing::Values(
        // No gap allowed: the same rectangles as Take.
        JoinCase{"zero_gap_is_take", 160, 16, 0, {{0, 2, 3, 9}}, {{0, 0, 16, 16}, {32, 0, 64, 16}, {144, 0, 160, 16}}},
        JoinCase{"gap_equal_to_the_limit_joins", 160, 16, 2, {{0, 3, 6}}, {{0, 0, 112, 16}}},
        JoinCase{"gap_one_over_the_limit_splits", 160, 16, 2, {{0, 4}}, {{0, 0, 16, 16}, {64, 0, 80, 16}}},
        JoinCase{"trailing_gap_to_the_edge_is_not_taken", 160, 16, 8, {{1}}, {{16, 0, 32, 16}}},
        JoinCase{"last_tile_clipped_to_the_canvas", 150, 20, 8, {{0, 9}, {}}, {{0, 0, 150, 16}}},
        // Joined runs with the same columns on consecutive rows still stack into one.
        JoinCase{"joined_rows_stack", 160, 48, 3, {{1, 4}, {1, 3, 4}, {2}},
                 {{16, 0, 80, 32}, {32, 32, 48, 48}}},
        JoinCase{"rows_of_scattered_flakes", 320, 32, 4, {{0, 5, 10, 19}, {2, 14}},
                 {{0, 0, 176, 16}, {304, 0, 320, 16}, {32, 16, 48, 32}, {224, 16, 240, 32}}},
        JoinCase{"negative_gap_reads_as_zero", 64, 16, -5, {{0, 2}}, {{0, 0, 16, 16}, {32, 0, 48, 16}}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// The record since the last mark is the painters' own: presenting neither reads nor clears
// it, and marking leaves what is still to be presented alone.
TEST(SurfaceDirtyRegion, ChangesSinceMarkAreKeptApartFromPresenting) {
  // ChangedSinceMark is a second record kept beside what Take drains; construction counts as a
  // change until the first Mark.
  Canvas c(40, 20);
  EXPECT_EQ(c.Dirty().ChangedSinceMark(), (std::vector<Rect>{{0, 0, 40, 20}})) << "never marked: all of it";
  c.Dirty().Take();
  EXPECT_EQ(c.Dirty().ChangedSinceMark(), (std::vector<Rect>{{0, 0, 40, 20}})) << "presenting kept it";
  // Mark clears only the since-mark record.
  c.Dirty().Mark();
  EXPECT_TRUE(c.Dirty().ChangedSinceMark().empty());

  c.SetPixel(20, 17, kRed);
  c.Line(0, 0, 3, 3, kRed);
  // (20, 17) is in tile column 1, row 1, cut at height 20; the short line stays in tile 0.
  EXPECT_EQ(c.Dirty().ChangedSinceMark(), (std::vector<Rect>{{0, 0, 16, 16}, {16, 16, 32, 20}}));
  EXPECT_EQ(c.Dirty().Take(), (std::vector<Rect>{{0, 0, 16, 16}, {16, 16, 32, 20}}));
  EXPECT_EQ(c.Dirty().ChangedSinceMark().size(), 2u) << "still there after the present";

  c.SetPixel(39, 0, kRed);  // a tile already changed since the mark, not yet to present
  // Only the newly changed tile is pending, though it was added to the since-mark record as well.
  EXPECT_EQ(c.Dirty().Take(), (std::vector<Rect>{{32, 0, 40, 16}}));
  c.Dirty().Mark();
  EXPECT_TRUE(c.Dirty().ChangedSinceMark().empty());
  c.SetPixel(1, 1, kRed);
  // TileCount counts tiles still to present, here just the one set since the last Take.
  EXPECT_EQ(c.Dirty().TileCount(), 1);
  c.Dirty().Mark();
  EXPECT_EQ(c.Dirty().Take(), (std::vector<Rect>{{0, 0, 16, 16}})) << "marking kept what is to present";
  c.Cls();
  // Cls also records the whole canvas in the since-mark record.
  EXPECT_EQ(c.Dirty().ChangedSinceMark(), (std::vector<Rect>{{0, 0, 40, 20}}));
}

}  // namespace
}  // namespace hm
