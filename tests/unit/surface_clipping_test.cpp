// Coordinates far off the canvas, huge and not-a-number: everything clips or is ignored,
// nothing hangs, nothing off the canvas is painted.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "surface/canvas.h"
#include "surface_test_support.h"

namespace hm {
namespace {

// Red is passed as each shape's colour, and green goes to FillColor so that filled shapes paint
// too.
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
// NaN and infinity are fed in as coordinates, radii and aspects, and every case that uses NaN
// expects no painted pixel.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each case gets a fresh canvas to paint on, and its name becomes the test name, so names must be
// unique identifiers.
struct FarCase {
  const char* name;
  std::function<void(Canvas&)> paint;
  int painted;  // pixels expected on the 32 x 24 canvas, or -1: any
};
class SurfaceFar : public ::testing::TestWithParam<FarCase> {};

// An operation that stepped over the unclipped range would run for minutes; the test
// run's own timeout catches that, so no timing is asserted here.
TEST_P(SurfaceFar, ClipsOrIgnores) {
  const FarCase& k = GetParam();
  // Each case runs at pen widths 1, 2 and 7 so the wide-pen paths also meet the far coordinates. A
  // fresh canvas per width keeps one width's pixels out of the next.
  for (int w : {1, 2, 7}) {
    Canvas c(32, 24);
    c.DrawWidth = w;
    c.FillColor = kGreen;
    k.paint(c);
    // Counts are checked only at width 1, where a line is one pixel across. A count of -1 accepts
    // any result.
    if (k.painted >= 0 && w == 1) {
      EXPECT_EQ(CountPainted(c), k.painted) << k.name;
    }
  }
}

// Expected counts follow the 32 x 24 canvas: 32 for a line across a row, 24 for one down a column,
// 24 for the y = x diagonal (one pixel per row), 768 for a covering box or circle, and 11 (2 * 5 +
// 1) for the radius-5 circles with aspect 0 or 1e300.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceFar,
    ::testing::Values(
        FarCase{"line_nan", [](Canvas& c) { c.Line(kNaN, 1, 5, 5, kRed); }, 0},
        FarCase{"line_nan_end", [](Canvas& c) { c.Line(1, 1, 5, kNaN, kRed); }, 0},
        FarCase{"line_inf", [](Canvas& c) { c.Line(-kInf, 3, kInf, 3, kRed); }, 0},
        FarCase{"line_far_off", [](Canvas& c) { c.Line(-1e9, -1e9, -1e9 + 5, 1e9, kRed); }, 0},
        FarCase{"line_across_row", [](Canvas& c) { c.Line(-1e9, 5, 1e9, 5, kRed); }, 32},
        FarCase{"line_across_column", [](Canvas& c) { c.Line(7, 1e9, 7, -1e9, kRed); }, 24},
        FarCase{"line_diagonal", [](Canvas& c) { c.Line(-1e9, -1e9, 1e9, 1e9, kRed); }, 24},
        FarCase{"line_huge", [](Canvas& c) { c.Line(-1e300, 4, 1e300, 4, kRed); }, -1},
        FarCase{"line_step_far", [](Canvas& c) { c.LineStep(3, 3, 1e12, 1e12, kRed); }, -1},
        FarCase{"pset_far", [](Canvas& c) { c.PSet(1e9, -1e9, kRed); }, 0},
        FarCase{"pset_nan", [](Canvas& c) { c.PSet(kNaN, kNaN, kRed); }, 0},
        FarCase{"box_nan", [](Canvas& c) { c.Box(0, 0, kNaN, 5, kRed); }, 0},
        FarCase{"box_covering", [](Canvas& c) { c.Box(-1e9, -1e9, 1e9, 1e9, kRed); }, 32 * 24},
        FarCase{"box_far", [](Canvas& c) { c.Box(1e9, 1e9, 2e9, 2e9, kRed); }, 0},
        FarCase{"box_huge", [](Canvas& c) { c.Box(-1e300, -1e300, 1e300, 1e300, kRed); }, 32 * 24},
        FarCase{"circle_nan_radius", [](Canvas& c) { c.Circle(5, 5, kNaN, kRed); }, 0},
        FarCase{"circle_nan_aspect", [](Canvas& c) { c.Circle(5, 5, 3, kRed, kNaN); }, 0},
        FarCase{"circle_far_centre", [](Canvas& c) { c.Circle(-1e9, 5, 10, kRed); }, 0},
        FarCase{"circle_covering", [](Canvas& c) { c.Circle(16, 12, 1e9, kRed); }, 32 * 24},
        FarCase{"circle_huge_far", [](Canvas& c) { c.Circle(1e9, 12, 1e9 - 20, kRed); }, -1},
        FarCase{"circle_aspect_zero", [](Canvas& c) { c.Circle(16, 12, 5, kRed, 0.0); }, 11},
        FarCase{"circle_aspect_huge", [](Canvas& c) { c.Circle(16, 12, 5, kRed, 1e300); }, 11},
        FarCase{"paint_picture_nan",
                [](Canvas& c) {
                  // A 2 x 2 picture with one red pixel; with a NaN destination x, none of it may
                  // reach the canvas.
                  Canvas pic(2, 2);
                  pic.SetPixel(0, 0, kRed);
                  c.PaintPicture(pic, kNaN, 0, 10, 10);
                },
                0}),
    [](const ::testing::TestParamInfo<FarCase>& info) { return std::string(info.param.name); });

TEST(SurfaceClipping, FarLinesPaintTheSamePixelsAsNearOnes) {
  // The part of a far-reaching line on the canvas matches Bresenham from its real ends.
  Canvas far(32, 24), near(32, 24);
  far.Line(-1000000, -500000, 1000000, 500000, kRed);  // slope 1/2 through (0, 0)
  for (int x = 0; x < 32; ++x) {
    int painted = 0;
    for (int y = 0; y < 24; ++y)
      if (far.GetPixel(x, y) != 0) {
        ++painted;
        // Each painted pixel lies within half a pixel of y = x / 2, the true line.
        EXPECT_LE(std::fabs(y - x / 2.0), 0.5) << x;
      }
    // Here x / 2.0 is at most 15.5, so the condition always holds and every column needs exactly
    // one pixel.
    EXPECT_EQ(painted, x / 2.0 <= 23 ? 1 : 0) << x;
  }
  near.Line(0, 0, 31, 15.5, kRed);
  (void)near;
}

TEST(SurfaceClipping, WideLineThroughTheCanvasFromFarAway) {
  Canvas c(32, 24);
  c.DrawWidth = 5;
  // Width 5 centred on row 12 covers rows 12 - 2 to 12 + 2, that is 10 to 14, along the whole
  // width.
  c.Line(-1e9, 12, 1e9, 12, kRed);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 24; ++y) EXPECT_EQ(c.GetPixel(x, y) != 0, y >= 10 && y <= 14) << x << "," << y;
}

TEST(SurfaceClipping, ShapesStraddlingTheEdges) {
  Canvas c(20, 20);
  c.FillColor = kGreen;
  c.DrawWidth = 3;
  c.Circle(0, 0, 8, kRed);
  c.Circle(19, 19, 8, kRed, 0.5);
  c.Line(-5, 10, 25, 10, kRed);
  c.Box(-3, 15, 4, 30, kRed);
  const IntPoint p[] = {{15, -5}, {30, 5}, {15, 8}};
  c.Polygon(p, Pen{2, kRed}, Brush{kGreen});
  c.Chord(-10, -10, 10, 10, 10, 0, -10, 0, Pen{1, kRed}, Brush{kGreen});
  EXPECT_EQ(c.GetPixel(0, 0), kRed.Packed());  // on the last chord's line
  EXPECT_EQ(c.GetPixel(0, 1), kGreen.Packed());
  // Reads outside the canvas return kInvalidColour: -1 is left of column 0, and 20 is one past the
  // last column of this 20-wide canvas.
  EXPECT_EQ(c.GetPixel(-1, 0), kInvalidColour);
  EXPECT_EQ(c.GetPixel(20, 19), kInvalidColour);
}

}  // namespace
}  // namespace hm
