// Canvas basics and the form graphics methods: pixels, lines, PSet, Box, Circle.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "surface/canvas.h"
#include "surface/raster.h"
#include "surface_test_support.h"

namespace hm {
namespace {

// kOdd has three different channels, so any swap of byte order shows up in the packed values.
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kOdd{12, 34, 56};

struct Extents {
  // The bounds start inverted so the first painted pixel sets all four; with count 0 they stay at
  // INT_MAX and INT_MIN.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, count = 0;
};

// The extents of every pixel that is not black.
Extents Painted(const Canvas& c) {
  Extents e;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.GetPixel(x, y) != 0) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
        ++e.count;
      }
  return e;
}

// ---------------------------------------------------------------------------------------
// Pixels

TEST(SurfaceCanvas, NewCanvasIsBlackAndSized) {
  Canvas c(7, 5);
  EXPECT_EQ(c.Width(), 7);
  EXPECT_EQ(c.Height(), 5);
  EXPECT_EQ(Painted(c).count, 0);
  Canvas empty;
  EXPECT_EQ(empty.Width(), 0);
  // Off-canvas reads answer kInvalidColour; the drawing calls below on the 0 x 0 canvas must paint
  // nothing and not fail.
  EXPECT_EQ(empty.GetPixel(0, 0), kInvalidColour);
  empty.Line(0, 0, 10, 10, kRed);  // nothing to paint, nothing breaks
  empty.Circle(1, 1, 5, kRed);
  empty.Cls();
}

TEST(SurfaceCanvas, GetPixelAnswersBgrAndMemoryHoldsRgb) {
  Canvas c(4, 4);
  ASSERT_TRUE(c.SetPixel(1, 2, kOdd));
  // Worked: kOdd is {12, 34, 56} = 0x0C, 0x22, 0x38, so GetPixel answers 0x0038220C while memory
  // holds 0x000C2238.
  EXPECT_EQ(c.GetPixel(1, 2), 0x0038220Cu);  // 0x00BBGGRR
  EXPECT_EQ(c.GetPixel(1, 2), kOdd.Packed());
  EXPECT_EQ(c.Pixels()[2 * 4 + 1], 0x000C2238u);  // 0x00RRGGBB in memory
  EXPECT_EQ(Canvas::ToPixel(kOdd), 0x000C2238u);
  EXPECT_EQ(Canvas::FromPixel(0x000C2238u), kOdd);
}

TEST(SurfaceCanvas, EveryColourReadsBackExactly) {
  Canvas c(16, 16);
  for (int i = 0; i < 256; ++i) {
    // The uint8_t casts wrap i * 7, giving 256 distinct colours, one per pixel of the 16 x 16
    // canvas.
    const Colour col{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)};
    c.SetPixel(i % 16, i / 16, col);
  }
  for (int i = 0; i < 256; ++i) {
    const Colour col{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)};
    EXPECT_EQ(c.GetPixel(i % 16, i / 16), col.Packed()) << i;
  }
}

struct OffPoint {
  int x, y;
};
class SurfaceOffCanvas : public ::testing::TestWithParam<OffPoint> {};

TEST_P(SurfaceOffCanvas, GetPixelIsInvalidAndSetPixelRefuses) {
  Canvas c(10, 8);
  const OffPoint p = GetParam();
  EXPECT_EQ(c.GetPixel(p.x, p.y), kInvalidColour);
  EXPECT_FALSE(c.SetPixel(p.x, p.y, kWhite));
  EXPECT_EQ(Painted(c).count, 0);
}

// Points just past each edge and at the int extremes, where index arithmetic could overflow.
INSTANTIATE_TEST_SUITE_P(Points, SurfaceOffCanvas,
                         ::testing::Values(OffPoint{-1, 0}, OffPoint{0, -1}, OffPoint{10, 0}, OffPoint{0, 8},
                                           OffPoint{10, 8}, OffPoint{-1, -1}, OffPoint{INT_MIN, 0},
                                           OffPoint{0, INT_MAX}, OffPoint{INT_MAX, INT_MIN}));

TEST(SurfaceCanvas, ClsClearsToBlack) {
  Canvas c(9, 9);
  // Cls clears everything to black, including pixels painted with FillColor.
  c.FillColor = kGreen;
  c.Box(0, 0, 8, 8, kRed);
  c.Cls();
  EXPECT_EQ(Painted(c).count, 0);
}

TEST(SurfaceCanvas, ResizeClears) {
  Canvas c(4, 4);
  c.SetPixel(1, 1, kRed);
  c.Resize(6, 3);
  EXPECT_EQ(c.Width(), 6);
  EXPECT_EQ(c.Height(), 3);
  EXPECT_EQ(Painted(c).count, 0);
  EXPECT_EQ(c.GetPixel(5, 2), 0u);
  EXPECT_EQ(c.GetPixel(5, 3), kInvalidColour);
  // A negative size gives an empty 0 x 0 canvas.
  c.Resize(-3, 5);
  EXPECT_EQ(c.Width(), 0);
  EXPECT_EQ(c.Height(), 0);
}

// ---------------------------------------------------------------------------------------
// Lines of width 1

struct LineCase {
  double x1, y1, x2, y2;
};
class SurfaceThinLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SurfaceThinLine, BresenhamWithBothEndPoints) {
  const LineCase l = GetParam();
  Canvas c(24, 24);
  c.Line(l.x1, l.y1, l.x2, l.y2, kRed);
  // The rounded differences give the number of major-axis steps; both end points are drawn, so
  // major + 1 pixels. For (1, 2) to (21, 9): dx = 20, dy = 7, so 21 pixels.
  const int dx = static_cast<int>(std::lround(l.x2 - l.x1)), dy = static_cast<int>(std::lround(l.y2 - l.y1));
  const int major = std::max(std::abs(dx), std::abs(dy));
  EXPECT_EQ(c.GetPixel(int(l.x1), int(l.y1)), kRed.Packed());
  EXPECT_EQ(c.GetPixel(int(l.x2), int(l.y2)), kRed.Packed());
  EXPECT_EQ(CountColour(c, kRed), major + 1);
  const Extents e = Painted(c);
  EXPECT_EQ(e.left, std::min(int(l.x1), int(l.x2)));
  EXPECT_EQ(e.right, std::max(int(l.x1), int(l.x2)));
  EXPECT_EQ(e.top, std::min(int(l.y1), int(l.y2)));
  EXPECT_EQ(e.bottom, std::max(int(l.y1), int(l.y2)));
  // One pixel on each step of the major axis, each within half a pixel of the true line.
  const bool steep = std::abs(dy) > std::abs(dx);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (c.GetPixel(x, y) == 0) continue;
      if (steep) {
        const double tx = l.x1 + (y - l.y1) * dx / double(dy);
        EXPECT_LE(std::fabs(x - tx), 0.5 + 1e-9) << x << "," << y;
      } else if (dx != 0) {
        const double ty = l.y1 + (x - l.x1) * dy / double(dx);
        EXPECT_LE(std::fabs(y - ty), 0.5 + 1e-9) << x << "," << y;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceThinLine,
                         ::testing::Values(LineCase{2, 3, 17, 3}, LineCase{17, 3, 2, 3}, LineCase{5, 1, 5, 20},
                                           LineCase{1, 1, 20, 20}, LineCase{20, 1, 1, 20}, LineCase{1, 2, 21, 9},
                                           LineCase{21, 9, 1, 2}, LineCase{3, 22, 9, 0}, LineCase{7, 7, 7, 7},
                                           LineCase{0, 23, 23, 0}));

TEST(SurfaceCanvas, FractionalCoordinatesRoundHalfToEven) {
  Canvas c(10, 10);
  // Worked: 0.5 rounds to 0 and 3.5 to 4, so row 2 gets x = 0..4, five pixels; 2.5 rounds to 2 on
  // that row.
  c.Line(0.5, 2.5, 3.5, 2.5, kRed);  // 0 .. 4 on row 2
  EXPECT_EQ(CountColour(c, kRed), 5);
  EXPECT_EQ(c.GetPixel(0, 2), kRed.Packed());
  EXPECT_EQ(c.GetPixel(4, 2), kRed.Packed());
  c.Cls();
  // 2.5 rounds to 2 and 3.5 to 4; below, 6.49 goes to 6 and 6.51 to 7.
  c.PSet(2.5, 3.5, kBlue);  // (2, 4)
  EXPECT_EQ(c.GetPixel(2, 4), kBlue.Packed());
  c.PSet(6.49, 6.51, kGreen);  // (6, 7)
  EXPECT_EQ(c.GetPixel(6, 7), kGreen.Packed());
  EXPECT_EQ(CountColour(c, kGreen), 1);
}

TEST(SurfaceCanvas, LineStepOffsetsTheSecondPoint) {
  Canvas a(20, 20), b(20, 20);
  a.Line(3, 4, 15, 9, kRed);
  // LineStep's second point is the first plus the offset: (3 + 12, 4 + 5) = (15, 9). The wide pair
  // ends at (10 - 7.6, 10 + 7.6) = (2.4, 17.6), so fractional ends must match too.
  b.LineStep(3, 4, 12, 5, kRed);
  EXPECT_EQ(std::vector<std::uint32_t>(a.Pixels(), a.Pixels() + 400),
            std::vector<std::uint32_t>(b.Pixels(), b.Pixels() + 400));
  a.Cls();
  b.Cls();
  a.DrawWidth = b.DrawWidth = 3;
  a.Line(10, 10, 2.4, 17.6, kRed);
  b.LineStep(10, 10, -7.6, 7.6, kRed);
  EXPECT_EQ(std::vector<std::uint32_t>(a.Pixels(), a.Pixels() + 400),
            std::vector<std::uint32_t>(b.Pixels(), b.Pixels() + 400));
}

// ---------------------------------------------------------------------------------------
// Wide lines and dots

struct WidthCase {
  int width;
  // across is the line's thickness in pixels; dotPixels counts a PSet dot. From width 4 the dot
  // loses its corners: 4 x 4 has 12 pixels, 5 x 5 has 21, 8 x 8 has 52.
  int across;      // pixels across the line (and across a dot)
  int dotPixels;   // pixels of a PSet dot
};
class SurfaceWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(SurfaceWidth, HorizontalLineIsWidthRowsHighWithRoundEnds) {
  const WidthCase w = GetParam();
  Canvas c(40, 30);
  c.DrawWidth = w.width;
  c.Line(10, 15, 30, 15, kRed);
  const Extents e = Painted(c);
  EXPECT_EQ(e.bottom - e.top + 1, w.across);
  // Round ends: the line reaches about w / 2 beyond its end points, and its end columns
  // are narrower than its middle.
  EXPECT_EQ(e.left, 10 - w.width / 2);
  EXPECT_EQ(e.right, 30 + (w.width - 1) / 2);
  int middle = 0, end = 0;
  for (int y = 0; y < 30; ++y) {
    middle += c.GetPixel(20, y) != 0;
    end += c.GetPixel(e.left, y) != 0;
  }
  EXPECT_EQ(middle, w.across);
  // Widths 1 to 3 give square dots, so the end column is as tall as the middle; only from width 4
  // are the ends visibly rounded.
  if (w.width >= 4) {
    EXPECT_LT(end, middle);
  }
}

TEST_P(SurfaceWidth, VerticalLineIsWidthColumnsWide) {
  const WidthCase w = GetParam();
  Canvas c(30, 40);
  c.DrawWidth = w.width;
  c.Line(15, 30, 15, 10, kRed);
  const Extents e = Painted(c);
  EXPECT_EQ(e.right - e.left + 1, w.across);
  EXPECT_EQ(e.top, 10 - w.width / 2);
  EXPECT_EQ(e.bottom, 30 + (w.width - 1) / 2);
}

TEST_P(SurfaceWidth, PSetIsADotWidthAcross) {
  const WidthCase w = GetParam();
  Canvas c(20, 20);
  c.DrawWidth = w.width;
  c.PSet(10, 10, kRed);
  const Extents e = Painted(c);
  EXPECT_EQ(e.right - e.left + 1, w.across);
  EXPECT_EQ(e.bottom - e.top + 1, w.across);
  EXPECT_EQ(e.count, w.dotPixels);
  EXPECT_EQ(c.GetPixel(10, 10), kRed.Packed());
  // The dot sits on the point: centred for odd widths, one pixel more up and left for even.
  EXPECT_EQ(e.left, 10 - w.width / 2);
  EXPECT_EQ(e.top, 10 - w.width / 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, SurfaceWidth,
                         ::testing::Values(WidthCase{1, 1, 1}, WidthCase{2, 2, 4}, WidthCase{3, 3, 9},
                                           WidthCase{4, 4, 12}, WidthCase{5, 5, 21}, WidthCase{8, 8, 52}));

TEST(SurfaceCanvas, ZeroOrNegativeDrawWidthActsAsOne) {
  for (int w : {0, -3}) {
    Canvas c(10, 10);
    c.DrawWidth = w;
    c.PSet(4, 4, kRed);
    c.Line(1, 8, 8, 8, kRed);
    // Any width below 1 acts as 1: one pixel from PSet and eight from the line over x = 1..8.
    EXPECT_EQ(Painted(c).count, 1 + 8) << w;
  }
}

TEST(SurfaceCanvas, WideDiagonalStaysWithinHalfWidthOfTheSegment) {
  Canvas c(40, 40);
  c.DrawWidth = 5;
  c.Line(5, 8, 33, 30, kRed);
  const double ax = 5, ay = 8, bx = 33, by = 30;
  const double dx = bx - ax, dy = by - ay, L2 = dx * dx + dy * dy;
  // Distance from a pixel centre to the segment: project onto it, clamp to the end points, then
  // measure. Pixels within half the width (2.5) must be red and pixels beyond it black; a 1e-6
  // band around 2.5 is not checked.
  auto dist = [&](double x, double y) {
    double t = ((x - ax) * dx + (y - ay) * dy) / L2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
  };
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double d = dist(x, y);
      if (d <= 2.5 - 1e-6) {
        EXPECT_EQ(c.GetPixel(x, y), kRed.Packed()) << x << "," << y;
      }
      if (d > 2.5 + 1e-6) {
        EXPECT_EQ(c.GetPixel(x, y), 0u) << x << "," << y;
      }
    }
}

// ---------------------------------------------------------------------------------------
// Box

TEST(SurfaceCanvas, BoxBorderInColourInsideInFillColor) {
  Canvas c(20, 20);
  c.FillColor = kGreen;
  // The corners are sorted, giving x 3..12 and y 2..9: a 10 x 8 box with 2 * 10 + 2 * 6 = 32
  // border pixels and 8 * 6 = 48 fill pixels.
  c.Box(12, 9, 3, 2, kRed);  // corners in any order
  const Extents e = Painted(c);
  EXPECT_EQ(e.left, 3);
  EXPECT_EQ(e.right, 12);
  EXPECT_EQ(e.top, 2);
  EXPECT_EQ(e.bottom, 9);
  EXPECT_EQ(CountColour(c, kRed), 2 * 10 + 2 * 6);
  EXPECT_EQ(CountColour(c, kGreen), 8 * 6);
  EXPECT_EQ(c.GetPixel(3, 2), kRed.Packed());
  EXPECT_EQ(c.GetPixel(12, 9), kRed.Packed());
  EXPECT_EQ(c.GetPixel(4, 3), kGreen.Packed());
}

TEST(SurfaceCanvas, WideBoxBorderIsCentredOnTheEdges) {
  Canvas c(30, 30);
  c.FillColor = kBlue;
  c.DrawWidth = 3;
  // Each edge is 3 pixels thick, centred on it: x = 5 covers 4..6 and x = 20 covers 19..21. The
  // fill is x 7..18 and y 8..22, 12 * 15 = 180 pixels.
  c.Box(5, 6, 20, 24, kRed);
  const Extents e = Painted(c);
  EXPECT_EQ(e.left, 4);
  EXPECT_EQ(e.right, 21);
  EXPECT_EQ(e.top, 5);
  EXPECT_EQ(e.bottom, 25);
  for (int x : {4, 5, 6}) EXPECT_EQ(c.GetPixel(x, 15), kRed.Packed()) << x;
  EXPECT_EQ(c.GetPixel(7, 15), kBlue.Packed());
  EXPECT_EQ(c.GetPixel(19, 15), kRed.Packed());
  EXPECT_EQ(c.GetPixel(18, 15), kBlue.Packed());
  EXPECT_EQ(c.GetPixel(4, 5), kRed.Packed());  // square corners
  EXPECT_EQ(CountColour(c, kBlue), 12 * 15);
}

TEST(SurfaceCanvas, TinyWideBoxIsAllBorder) {
  Canvas c(10, 10);
  c.FillColor = kBlue;
  c.DrawWidth = 4;
  // A one-point box of width 4 becomes a 4 x 4 square of border, 16 pixels, with no room left for
  // fill.
  c.Box(5, 5, 5, 5, kRed);
  EXPECT_EQ(CountColour(c, kBlue), 0);
  EXPECT_EQ(CountColour(c, kRed), 16);
}

// ---------------------------------------------------------------------------------------
// Circle

struct EllipseCase {
  double r, aspect;
  // The aspect rule: below 1, r is the horizontal semi-axis and the vertical one is r * aspect (10
  // at 0.3 gives 3); above 1, r is vertical and the horizontal one is r / aspect (9 at 3 gives 3).
  // A negative r counts as its size.
  int a, b;  // expected horizontal and vertical semi-axes in pixels
};
class SurfaceEllipse : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(SurfaceEllipse, ExtentsFollowTheAspectRule) {
  const EllipseCase k = GetParam();
  Canvas c(40, 40);
  c.FillColor = kGreen;
  c.Circle(20, 19, k.r, kRed, k.aspect);
  const Extents e = Painted(c);
  EXPECT_EQ(e.left, 20 - k.a);
  EXPECT_EQ(e.right, 20 + k.a);
  EXPECT_EQ(e.top, 19 - k.b);
  EXPECT_EQ(e.bottom, 19 + k.b);
  // The extreme pixels on the axes are outline; the centre is fill (when there is room).
  EXPECT_EQ(c.GetPixel(20 - k.a, 19), kRed.Packed());
  EXPECT_EQ(c.GetPixel(20 + k.a, 19), kRed.Packed());
  EXPECT_EQ(c.GetPixel(20, 19 - k.b), kRed.Packed());
  EXPECT_EQ(c.GetPixel(20, 19 + k.b), kRed.Packed());
  // With a semi-axis under 2 the outline reaches the centre, so fill is expected only when there
  // is room.
  if (k.a >= 2 && k.b >= 2) {
    EXPECT_EQ(c.GetPixel(20, 19), kGreen.Packed());
  }
  // Symmetric about both axes.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // The x mirror about 20 is 40 - x and the y mirror about 19 is 38 - y; each is checked only
      // when the mirrored index is on the canvas.
      if (40 - x < 40) {
        EXPECT_EQ(c.GetPixel(x, y), c.GetPixel(40 - x, y)) << x << "," << y;
      }
      if (38 - y >= 0) {
        EXPECT_EQ(c.GetPixel(x, y), c.GetPixel(x, 38 - y)) << x << "," << y;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, SurfaceEllipse,
                         ::testing::Values(EllipseCase{10, 1.0, 10, 10},   // aspect 1: a circle
                                           EllipseCase{6, 1.0, 6, 6},      //
                                           EllipseCase{10, 0.5, 10, 5},    // aspect < 1: r horizontal
                                           EllipseCase{16, 0.25, 16, 4},   //
                                           EllipseCase{10, 0.3, 10, 3},    //
                                           EllipseCase{12, 0.1, 12, 1},    //
                                           EllipseCase{10, 2.0, 5, 10},    // aspect > 1: r vertical
                                           EllipseCase{16, 4.0, 4, 16},    //
                                           EllipseCase{9, 3.0, 3, 9},      //
                                           EllipseCase{0, 1.0, 0, 0},      // a single pixel
                                           EllipseCase{-10, 1.0, 10, 10}));  // the size of |r|

TEST(SurfaceCanvas, CircleOutlineIsDrawWidthThick) {
  Canvas c(40, 40);
  c.FillColor = kGreen;
  c.DrawWidth = 3;
  c.Circle(20, 20, 10, kRed);
  const Extents e = Painted(c);
  // With width 3 the outline of radius 10 grows one pixel outward, reaching x = 9..31; on the
  // centre row x = 9..11 are outline and fill begins at 12.
  EXPECT_EQ(e.left, 9);
  EXPECT_EQ(e.right, 31);
  EXPECT_EQ(e.top, 9);
  for (int x : {9, 10, 11}) EXPECT_EQ(c.GetPixel(x, 20), kRed.Packed()) << x;
  EXPECT_EQ(c.GetPixel(12, 20), kGreen.Packed());
  EXPECT_EQ(c.GetPixel(20, 12), kGreen.Packed());
  EXPECT_EQ(c.GetPixel(20, 11), kRed.Packed());
}

// A very wide outline (the moon's is a thirtieth of the screen) keeps the disc round: the
// painted set is the disc widened by the pen's outer half, in every direction alike.
TEST(SurfaceCanvas, WideCircleOutlineStaysRound) {
  Canvas c(160, 160);
  c.DrawWidth = 31;  // 15 pixels outside the filled set
  c.FillColor = kWhite;
  c.Circle(80, 80, 30, kWhite);
  // The outer edge is the radius plus half a pixel plus the 15 outer pixels; pixels within 1 of
  // that edge are not checked either way.
  const double outer = 30 + 0.5 + 15;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      const double d = std::hypot(x - 80, y - 80);
      const bool painted = c.GetPixel(x, y) != kBlack.Packed();
      if (d <= outer - 1.0) {
        EXPECT_TRUE(painted) << x << "," << y;
      } else if (d >= outer + 1.0) {
        EXPECT_FALSE(painted) << x << "," << y;
      }
    }
  }
}

TEST(SurfaceCanvas, CircleOutlineIsClosedAndThin) {
  Canvas c(40, 40);
  c.FillColor = kGreen;
  c.Circle(20, 20, 12, kRed);
  // Every fill pixel is enclosed: its 4 neighbours are fill or outline, never black.
  for (int y = 1; y < 39; ++y)
    for (int x = 1; x < 39; ++x) {
      // A fill pixel with a black 4-neighbour would mean a gap in the outline.
      if (c.GetPixel(x, y) != kGreen.Packed()) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_NE(c.GetPixel(x + dx, y + dy), 0u) << x << "," << y;
    }
  // On each row the outline is one or two short runs at the ends, not the whole row.
  int rowsWithFill = 0;
  for (int y = 0; y < 40; ++y) rowsWithFill += c.GetPixel(20, y) == kGreen.Packed();
  // With r = 12 the outline sits at y = 8 and 32 on the centre column, so fill covers y = 9..31,
  // 23 rows.
  EXPECT_EQ(rowsWithFill, 23);
}

TEST(SurfaceCanvas, FilledCircleInItsOwnColourIsSolid) {
  Canvas c(30, 30);
  c.FillColor = kRed;
  // Outline and fill share one colour, so any pixel left black inside the disc is a gap between
  // the two.
  c.Circle(15, 15, 8, kRed);
  for (int y = 7; y <= 23; ++y)
    for (int x = 7; x <= 23; ++x) {
      const double d = std::hypot(x - 15, y - 15);
      if (d <= 8) {
        EXPECT_EQ(c.GetPixel(x, y), kRed.Packed()) << x << "," << y;
      }
    }
}

TEST(SurfaceCanvas, CircleCentreRoundsHalfToEven) {
  Canvas a(30, 30), b(30, 30);
  // 12.5 rounds to 12 and 13.5 to 14, so both canvases must hold the same pixels.
  a.Circle(12.5, 13.5, 5, kRed);  // (12, 14)
  b.Circle(12, 14, 5, kRed);
  EXPECT_EQ(std::vector<std::uint32_t>(a.Pixels(), a.Pixels() + 900),
            std::vector<std::uint32_t>(b.Pixels(), b.Pixels() + 900));
}

// Form coordinates round half to even exactly as the C library's nearbyint does, from the
// halves near zero to the largest values that still have a fraction.
TEST(SurfaceRounding, HalvesToEvenLikeNearbyint) {
  const double cases[] = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                          1e-300, 3.4999999, 1048575.5, 1048576.5, -1048575.5, 2251799813685247.5,
                          -2251799813685247.5, 2251799813685248.5, 4503599627370495.5, 4503599627370497.0, 1e300,
                          -1e300};
  for (double v : cases) {
    SCOPED_TRACE(v);
    const double got = RoundHalfEven(v);
    EXPECT_EQ(got, std::nearbyint(v));
    // The sign is compared as well, so -0.5 must round to -0.0 and not +0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(std::nearbyint(v)));
  }
  std::uint64_t seed = 99;
  for (int i = 0; i < 20000; ++i) {
    // A linear congruential step gives a repeatable run of inputs from the fixed seed.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // seed >> 11 leaves 53 bits, so the quotient lies in [0, 1); the result is centred on 0 and
    // scaled by 2^(i % 60), which puts magnitudes past the range where doubles still hold
    // fractions.
    const double v = (static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5) * std::ldexp(1.0, i % 60);
    ASSERT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
    // floor(v) + 0.5 forces an exact half, the case where round-half-to-even differs from rounding
    // away from zero.
    ASSERT_EQ(RoundHalfEven(std::floor(v) + 0.5), std::nearbyint(std::floor(v) + 0.5)) << v;
  }
}

}  // namespace
}  // namespace hm
