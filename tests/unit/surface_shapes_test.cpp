// Chord and Polygon: GDI calls with a pen (outline) and a brush (fill).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "surface/canvas.h"
#include "surface_test_support.h"

namespace hm {
namespace {

constexpr Colour kPenColour{200, 0, 0};
constexpr Colour kBrushColour{0, 200, 0};
const Pen kPen{1, kPenColour};
const Brush kBrush{kBrushColour};

// ---------------------------------------------------------------------------------------
// Chord: box (0, 0, 20, 20), centre (10, 10), radius 10.

struct Probe {
  int x, y;
  bool painted = false;
};
struct ChordCase {
  const char* name;
  int xr1, yr1, xr2, yr2;
  std::vector<Probe> probes;
};

class SurfaceChord : public ::testing::TestWithParam<ChordCase> {};

TEST_P(SurfaceChord, FillsTheSideOfTheCounterClockwiseArc) {
  const ChordCase& k = GetParam();
  Canvas c(24, 24);
  c.Chord(0, 0, 20, 20, k.xr1, k.yr1, k.xr2, k.yr2, kPen, kBrush);
  for (const Probe& p : k.probes)
    EXPECT_EQ(c.GetPixel(p.x, p.y) != 0, p.painted) << k.name << " at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Halves, SurfaceChord,
    ::testing::Values(
        // Left to right: counter-clockwise on screen passes the bottom.
        ChordCase{"left to right", 0, 10, 20, 10, {{10, 15, true}, {10, 19, true}, {10, 5}, {10, 1}}},
        // Right to left: through the top.
        ChordCase{"right to left", 20, 10, 0, 10, {{10, 5, true}, {10, 1, true}, {10, 15}, {10, 19}}},
        // Top to bottom: through the left.
        ChordCase{"top to bottom", 10, 0, 10, 20, {{5, 10, true}, {1, 10, true}, {15, 10}, {19, 10}}},
        // Bottom to top: through the right.
        ChordCase{"bottom to top", 10, 20, 10, 0, {{15, 10, true}, {19, 10, true}, {5, 10}, {1, 10}}},
        // Right to top: the short arc, a small segment at the upper right.
        ChordCase{"short arc", 20, 10, 10, 0, {{16, 4, true}, {10, 10}, {4, 16}, {4, 4}, {16, 16}}},
        // Top to right: the long arc, everything but that segment.
        ChordCase{"long arc", 10, 0, 20, 10, {{16, 4}, {10, 10, true}, {4, 16, true}, {4, 4, true}, {16, 16, true}}},
        // Radial points far outside or inside the ellipse only give directions.
        ChordCase{"far radial points", -100, 10, 500, 10, {{10, 15, true}, {10, 5}}},
        ChordCase{"near radial points", 9, 10, 11, 10, {{10, 15, true}, {10, 5}}}),
    [](const ::testing::TestParamInfo<ChordCase>& info) {
      std::string s = info.param.name;
      for (char& ch : s)
        if (ch == ' ') ch = '_';
      return s;
    });

// The Probe aggregate's third member defaults to false; spelled out here for the reader.
static_assert(Probe{1, 2}.painted == false);

TEST(SurfaceChordDetail, HalfDiscHasPenOnTheRimAndBrushInside) {
  Canvas c(24, 24);
  c.Chord(0, 0, 20, 20, 0, 10, 20, 10, kPen, kBrush);
  // The chord line (row 10) and the arc are outline; inside is brush.
  for (int x = 0; x <= 20; ++x) EXPECT_EQ(c.GetPixel(x, 10), kPenColour.Packed()) << x;
  EXPECT_EQ(c.GetPixel(10, 20), kPenColour.Packed());
  EXPECT_EQ(c.GetPixel(10, 15), kBrushColour.Packed());
  EXPECT_EQ(c.GetPixel(10, 9), 0u);
  EXPECT_EQ(c.GetPixel(10, 21), 0u);
  EXPECT_EQ(c.GetPixel(21, 10), 0u);
}

TEST(SurfaceChordDetail, SameDirectionGivesTheWholeEllipse) {
  Canvas c(24, 24);
  c.Chord(0, 0, 20, 20, 15, 10, 20, 10, kPen, kBrush);
  EXPECT_EQ(c.GetPixel(10, 10), kBrushColour.Packed());
  EXPECT_EQ(c.GetPixel(10, 1), kBrushColour.Packed());
  EXPECT_EQ(c.GetPixel(10, 19), kBrushColour.Packed());
  EXPECT_EQ(c.GetPixel(0, 10), kPenColour.Packed());
  EXPECT_EQ(c.GetPixel(20, 10), kPenColour.Packed());
}

TEST(SurfaceChordDetail, BoxCornersInAnyOrderAndEllipse) {
  Canvas a(40, 24), b(40, 24);
  a.Chord(2, 2, 38, 20, 2, 11, 38, 11, kPen, kBrush);
  b.Chord(38, 20, 2, 2, 2, 11, 38, 11, kPen, kBrush);
  EXPECT_EQ(std::vector<std::uint32_t>(a.Pixels(), a.Pixels() + 40 * 24),
            std::vector<std::uint32_t>(b.Pixels(), b.Pixels() + 40 * 24));
  // Lower half of an ellipse with semi-axes 18 and 9.
  EXPECT_EQ(a.GetPixel(2, 11), kPenColour.Packed());
  EXPECT_EQ(a.GetPixel(38, 11), kPenColour.Packed());
  EXPECT_EQ(a.GetPixel(20, 20), kPenColour.Packed());
  EXPECT_EQ(a.GetPixel(20, 21), 0u);
  EXPECT_EQ(a.GetPixel(20, 10), 0u);
}

TEST(SurfaceChordDetail, WidePenThickensTheRim) {
  Canvas c(30, 30);
  c.Chord(4, 4, 24, 24, 4, 14, 24, 14, Pen{3, kPenColour}, kBrush);
  for (int y : {13, 14, 15}) EXPECT_EQ(c.GetPixel(14, y), kPenColour.Packed()) << y;
  EXPECT_EQ(c.GetPixel(14, 12), 0u);
  EXPECT_EQ(c.GetPixel(14, 16), kBrushColour.Packed());
  for (int y : {23, 24, 25}) EXPECT_EQ(c.GetPixel(14, y), kPenColour.Packed()) << y;
  EXPECT_EQ(c.GetPixel(14, 22), kBrushColour.Packed());
}

// A leaf as the tree painters draw it: two chords of circles of radius R through (x, y) and the
// tip T, on opposite sides of the segment. Fir (R = 30, L = 15): a needle 1 to 2 pixels
// wide; birch (R = 20, L = 25): about 9 pixels wide.
int LensWidth(double R, double L, double u) {
  const double x = 40, y = 40;
  const double e = u * R, s = std::sqrt(R * R - e * e);
  const double t = std::atan(s / e), h = std::atan(std::sqrt(R * R - L * L / 4) / (L / 2));
  const double a = h - t, dx = L * std::cos(a), dy = L * std::sin(a);
  const int tx = int(std::nearbyint(x + dx)), ty = int(std::nearbyint(y + dy));
  auto r = [](double v) { return int(std::nearbyint(v)); };
  Canvas c(100, 100);
  const Pen pen{0, kPenColour};
  c.Chord(r(x + e - R), r(y - s - R), r(x + e + R), r(y - s + R), int(x), int(y), tx, ty, pen, kBrush);
  c.Chord(r(x + dx - e - R), r(y + dy + s - R), r(x + dx - e + R), r(y + dy + s + R), tx, ty, int(x), int(y), pen,
          kBrush);
  EXPECT_NE(c.GetPixel(int(x), int(y)), 0u);
  EXPECT_NE(c.GetPixel(tx, ty), 0u);
  // Widest extent across the lens, measured perpendicular to the segment.
  const double len = std::hypot(tx - x, ty - y), nx = -(ty - y) / len, ny = (tx - x) / len;
  double lo = 1e9, hi = -1e9;
  int painted = 0;
  for (int py = 0; py < 100; ++py)
    for (int px = 0; px < 100; ++px) {
      if (c.GetPixel(px, py) == 0) continue;
      ++painted;
      const double d = (px - x) * nx + (py - y) * ny;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  EXPECT_LT(painted, L * 12) << "a lens, not a disc";
  return int(std::lround(hi - lo + 1));
}

TEST(SurfaceChordDetail, FirNeedleIsThin) {
  // 1.9 pixels of lens plus the one-pixel outlines of both chords; a steep needle's
  // staircase adds one more across.
  for (double u : {0.1, 0.5, 0.9}) {
    for (double L : {10.0, 15.0}) {
      const int w = LensWidth(30, L, u);
      EXPECT_GE(w, 1) << u << " " << L;
      EXPECT_LE(w, 4) << u << " " << L;
    }
  }
}

TEST(SurfaceChordDetail, BirchLeafIsALens) {
  for (double u : {0.1, 0.5, 0.9}) {
    const int w = LensWidth(20, 25, u);
    EXPECT_GE(w, 8) << u;
    EXPECT_LE(w, 11) << u;
  }
}

TEST(SurfaceChordDetail, FarOffBoxesAreClipped) {
  Canvas c(20, 20);
  // A huge disc centred on (0, 0), cut through its centre: the canvas lies in the lower
  // half, its top row on the chord.
  c.Chord(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2 + 1, INT_MAX / 2 + 1, -5, 0, 5, 0, kPen, kBrush);
  EXPECT_EQ(CountColour(c, kPenColour), 20);
  EXPECT_EQ(CountColour(c, kBrushColour), 380);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(c.GetPixel(x, 0), kPenColour.Packed()) << x;
  Canvas d(20, 20);
  d.Chord(1000000, 1000000, 1000100, 1000100, 0, 0, 1, 1, kPen, kBrush);
  EXPECT_EQ(CountPainted(d), 0);
}

// Checks that a shape drawn by draw(canvas, dx, dy) and moved by whole pixels paints the
// same pixels moved, however much of it falls off a small canvas, records every pixel it
// changes as changed and counts each write. Moves keep the parity of the coordinates:
// halves round to even, so a shape one pixel over may round a point the other way. Each
// move is drawn twice in a row: small shapes are traced once and then only moved.
template <class Draw>
void ExpectMovesPaintTheSame(const char* name, Draw draw) {
  const int kSize = 64, kAt = 100;  // references are drawn whole at (kAt, kAt) and one pixel over
  for (const int dx : {-70, -31, -1, 0, 1, 7, 50})
    for (const int dy : {-66, -3, 0, 1, 30, 61}) {
      const int px = dx & 1, py = dy & 1;
      Canvas ref(2 * kAt + kSize, 2 * kAt + kSize);
      ref.CountWrites(true);
      draw(ref, kAt + px, kAt + py);
      const std::uint64_t whole = ref.WriteCount();
      const int painted = CountPainted(ref);
      ASSERT_GT(whole, 0u) << name;
      for (int pass = 0; pass < 2; ++pass) {
        Canvas c(kSize, kSize);
        c.Dirty().Clear();
        c.CountWrites(true);
        draw(c, dx, dy);
        const std::vector<Rect> dirty = c.Dirty().Take();
        int changed = 0;
        for (int y = 0; y < kSize; ++y)
          for (int x = 0; x < kSize; ++x) {
            const std::uint32_t want = ref.GetPixel(x - dx + kAt + px, y - dy + kAt + py);
            ASSERT_EQ(c.GetPixel(x, y), want) << name << " moved by " << dx << "," << dy << " at " << x << "," << y;
            if (want == 0) continue;
            ++changed;
            ASSERT_TRUE(std::any_of(dirty.begin(), dirty.end(), [&](const Rect& r) {
              return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            })) << name << " moved by " << dx << "," << dy << " at " << x << "," << y;
          }
        EXPECT_GE(c.WriteCount(), static_cast<std::uint64_t>(changed)) << name;
        if (changed == painted)
          EXPECT_EQ(c.WriteCount(), whole) << name << " moved by " << dx << "," << dy;
        else
          EXPECT_LT(c.WriteCount(), whole) << name << " moved by " << dx << "," << dy;
      }
    }
}

TEST(SurfaceChordDetail, MovedChordPaintsTheSamePixelsMoved) {
  struct Shape {
    const char* name;
    int box[4], radial[4];
  };
  const Shape shapes[] = {
      {"needle", {-20, 3, 40, 63}, {0, 0, 11, 3}},
      {"needle back", {-9, -57, 51, 3}, {11, 3, 0, 0}},
      {"lens", {-7, -15, 33, 25}, {0, 0, 20, 10}},
      {"one-pixel box", {0, 0, 1, 1}, {0, 0, 1, 1}},
      {"two-pixel box", {0, 0, 2, 2}, {0, 1, 2, 1}},
      {"flat box", {0, 0, 9, 0}, {0, 0, 9, 0}},
      {"same direction", {0, 0, 12, 8}, {9, 4, 12, 4}},
      {"radial point at the centre", {0, 0, 10, 10}, {5, 5, 10, 5}},
      {"far radial points", {0, 0, 20, 20}, {-900, 10, 900, 10}},
  };
  for (const Shape& k : shapes)
    ExpectMovesPaintTheSame(k.name, [&](Canvas& c, int dx, int dy) {
      c.Chord(k.box[0] + dx, k.box[1] + dy, k.box[2] + dx, k.box[3] + dy, k.radial[0] + dx, k.radial[1] + dy,
              k.radial[2] + dx, k.radial[3] + dy, kPen, kBrush);
    });
}

TEST(SurfaceCircleDetail, MovedCirclePaintsTheSamePixelsMoved) {
  struct Shape {
    const char* name;
    double r, aspect;
    int width;
  };
  const Shape shapes[] = {
      {"dot", 0, 1, 1},          {"snow lump", 1, 1, 1},      {"lump", 2, 1, 1},
      {"flat drift", 11, 0.4, 1}, {"tall", 7, 1.4, 1},         {"fractional", 3.3, 0.8, 1},
      {"wide rim", 9, 1, 5},      {"rim wider than it", 2, 1, 8}, {"large", 70, 0.5, 1},
  };
  for (const Shape& k : shapes)
    ExpectMovesPaintTheSame(k.name, [&](Canvas& c, int dx, int dy) {
      c.DrawWidth = k.width;
      c.FillColor = kBrushColour;
      c.Circle(10 + dx, 12 + dy, k.r, kPenColour, k.aspect);
    });
}

TEST(SurfaceLineDetail, MovedWideLinePaintsTheSamePixelsMoved) {
  struct Shape {
    const char* name;
    int dx, dy, width;
  };
  const Shape shapes[] = {
      {"dot", 0, 0, 2},          {"fence stroke", 0, 5, 6},  {"trunk row", 9, 0, 6},   {"twig", 14, -7, 2},
      {"odd width", -12, 20, 3}, {"wide", 30, 30, 16},       {"long", 90, -20, 4},     {"steep", 1, -40, 5},
  };
  for (const Shape& k : shapes)
    ExpectMovesPaintTheSame(k.name, [&](Canvas& c, int dx, int dy) {
      c.DrawWidth = k.width;
      c.Line(8 + dx, 30 + dy, 8 + dx + k.dx, 30 + dy + k.dy, kPenColour);
    });
}

// ---------------------------------------------------------------------------------------
// Polygon

TEST(SurfacePolygon, TriangleIsFilledAndOutlined) {
  Canvas c(16, 16);
  const IntPoint tri[] = {{0, 0}, {12, 0}, {0, 12}};
  c.Polygon(tri, kPen, kBrush);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t p = c.GetPixel(x, y);
      if (x + y > 12) {
        EXPECT_EQ(p, 0u) << x << "," << y;
      } else if (x == 0 || y == 0 || x + y == 12) {
        EXPECT_EQ(p, kPenColour.Packed()) << x << "," << y;
      } else {
        EXPECT_EQ(p, kBrushColour.Packed()) << x << "," << y;
      }
    }
}

TEST(SurfacePolygon, ConcaveNotchStaysEmpty) {
  // A "U": the notch between the arms is outside.
  Canvas c(20, 20);
  const IntPoint u[] = {{2, 2}, {6, 2}, {6, 12}, {12, 12}, {12, 2}, {16, 2}, {16, 17}, {2, 17}};
  c.Polygon(u, kPen, kBrush);
  EXPECT_EQ(c.GetPixel(9, 6), 0u);   // in the notch
  EXPECT_EQ(c.GetPixel(9, 11), 0u);  // just above its floor
  EXPECT_EQ(c.GetPixel(9, 12), kPenColour.Packed());
  EXPECT_EQ(c.GetPixel(4, 6), kBrushColour.Packed());   // left arm
  EXPECT_EQ(c.GetPixel(14, 6), kBrushColour.Packed());  // right arm
  EXPECT_EQ(c.GetPixel(9, 15), kBrushColour.Packed());  // base
  EXPECT_EQ(c.GetPixel(1, 10), 0u);
  EXPECT_EQ(c.GetPixel(17, 10), 0u);
}

TEST(SurfacePolygon, AlternateAndWindingDifferInsideAStar) {
  // A pentagram: its centre is crossed twice, so ALTERNATE (GDI's default) leaves it
  // empty and WINDING fills it.
  std::vector<IntPoint> star;
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({int(std::lround(20 + 18 * std::cos(a))), int(std::lround(20 + 18 * std::sin(a)))});
  }
  Canvas alt(40, 40), wind(40, 40);
  alt.Polygon(star, kPen, kBrush);
  wind.Polygon(star, kPen, kBrush, PolyFillMode::Winding);
  EXPECT_EQ(alt.GetPixel(20, 21), 0u);
  EXPECT_EQ(wind.GetPixel(20, 21), kBrushColour.Packed());
  EXPECT_EQ(alt.GetPixel(20, 6), kBrushColour.Packed());  // a point of the star
  EXPECT_EQ(wind.GetPixel(20, 6), kBrushColour.Packed());
}

TEST(SurfacePolygon, WidePenOutline) {
  Canvas c(20, 20);
  const IntPoint sq[] = {{5, 5}, {14, 5}, {14, 14}, {5, 14}};
  c.Polygon(sq, Pen{3, kPenColour}, kBrush);
  for (int x : {4, 5, 6}) EXPECT_EQ(c.GetPixel(x, 10), kPenColour.Packed()) << x;
  EXPECT_EQ(c.GetPixel(7, 10), kBrushColour.Packed());
  EXPECT_EQ(c.GetPixel(3, 10), 0u);
  EXPECT_EQ(c.GetPixel(10, 4), kPenColour.Packed());
  EXPECT_EQ(c.GetPixel(10, 15), kPenColour.Packed());
  EXPECT_EQ(c.GetPixel(10, 16), 0u);
}

TEST(SurfacePolygon, PenWidthZeroIsOnePixel) {
  Canvas a(20, 20), b(20, 20);
  const IntPoint tri[] = {{1, 1}, {18, 4}, {6, 17}};
  a.Polygon(tri, Pen{0, kPenColour}, kBrush);
  b.Polygon(tri, Pen{1, kPenColour}, kBrush);
  EXPECT_EQ(std::vector<std::uint32_t>(a.Pixels(), a.Pixels() + 400),
            std::vector<std::uint32_t>(b.Pixels(), b.Pixels() + 400));
}

TEST(SurfacePolygon, HugePolygonCoveringTheCanvasFillsIt) {
  Canvas c(16, 12);
  const IntPoint big[] = {{INT_MIN / 2, INT_MIN / 2}, {INT_MAX / 2, INT_MIN / 2}, {INT_MAX / 2, INT_MAX / 2},
                          {INT_MIN / 2, INT_MAX / 2}};
  c.Polygon(big, kPen, kBrush);
  EXPECT_EQ(CountColour(c, kBrushColour), 16 * 12);
  const IntPoint far[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MIN + 5}};
  c.Cls();
  c.Polygon(far, kPen, kBrush);
  EXPECT_EQ(CountPainted(c), 0);
}

TEST(SurfacePolygon, DegenerateInputs) {
  Canvas c(10, 10);
  c.Polygon(std::span<const IntPoint>(), kPen, kBrush);
  EXPECT_EQ(CountPainted(c), 0);
  const IntPoint one[] = {{3, 3}};
  c.Polygon(one, kPen, kBrush);
  EXPECT_EQ(CountPainted(c), 1);
  const IntPoint two[] = {{1, 8}, {8, 8}};
  c.Polygon(two, kPen, kBrush);
  EXPECT_EQ(CountPainted(c), 1 + 8);
}

// The outline of a chord is the path through the arc's points, each cos and sin of evenly
// stepped angles rounded to pixels, then the chord back: the same pixels as lines drawn
// through the library's cos and sin of each angle, on small and large, even and odd boxes
// (centres on whole and half pixels, where points fall exactly between two pixels).
TEST(SurfaceChordOutline, IsThePathThroughTheRoundedArcPoints) {
  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  constexpr Colour kGreen{0, 200, 0}, kRed{200, 0, 0};
  for (int k = 0; k < 600; ++k) {
    const int l = next(40), t = next(40);
    const int r = l + 1 + next(k % 3 == 0 ? 200 : 40), b = t + 1 + next(k % 3 == 0 ? 200 : 40);
    const int x1 = next(280) - 20, y1 = next(280) - 20, x2 = next(280) - 20, y2 = next(280) - 20;
    SCOPED_TRACE(testing::Message() << l << " " << t << " " << r << " " << b << " " << x1 << " " << y1 << " "
                                    << x2 << " " << y2);
    Canvas drawn(260, 260), expected(260, 260);
    drawn.Chord(l, t, r, b, x1, y1, x2, y2, Pen{1, kRed}, Brush{kGreen});
    expected.Chord(l, t, r, b, x1, y1, x2, y2, Pen{1, kGreen}, Brush{kGreen});
    // The path, drawn the plain way over the green shape.
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, bb = (b - t) / 2.0;
    auto onEllipse = [&](double px, double py, double& ex, double& ey) {
      double dx = px - cx, dy = py - cy;
      if (dx == 0.0 && dy == 0.0) dx = 1.0;
      const double q = 1.0 / std::sqrt((dx * dx) / (a * a) + (dy * dy) / (bb * bb));
      ex = cx + q * dx, ey = cy + q * dy;
    };
    double p1x, p1y, p2x, p2y;
    onEllipse(x1, y1, p1x, p1y);
    onEllipse(x2, y2, p2x, p2y);
    const bool whole = std::hypot(p2x - p1x, p2y - p1y) < 1e-9;
    auto angle = [&](double ex, double ey) { return std::atan2(-(ey - cy) / bb, (ex - cx) / a); };
    const double f1 = angle(p1x, p1y);
    double sweep = 6.283185307179586;
    if (!whole) {
      sweep = angle(p2x, p2y) - f1;
      while (sweep <= 0.0) sweep += 6.283185307179586;
      while (sweep > 6.283185307179586) sweep -= 6.283185307179586;
    }
    const int steps = std::max(4, static_cast<int>(std::ceil(sweep * std::max(a, bb) / 0.75)));
    double px = std::nearbyint(p1x), py = std::nearbyint(p1y);
    const double ex = whole ? px : std::nearbyint(p2x), ey = whole ? py : std::nearbyint(p2y);
    expected.DrawWidth = 1;
    for (int i = 1; i <= steps; ++i) {
      const double f = f1 + sweep * i / steps;
      const double qx = i == steps ? ex : std::nearbyint(cx + a * std::cos(f));
      const double qy = i == steps ? ey : std::nearbyint(cy - bb * std::sin(f));
      if (qx == px && qy == py && i != 1) continue;
      expected.Line(px, py, qx, qy, kRed);
      px = qx, py = qy;
    }
    expected.Line(ex, ey, std::nearbyint(p1x), std::nearbyint(p1y), kRed);
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 260; ++x) ASSERT_EQ(drawn.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
  }
}

// The brush fills every pixel centre inside the ellipse on the arc's side of the chord and
// nothing else, whatever the chord: thin leaves, half discs and near-whole ones, on small
// and large boxes (pixels within a hair of the edge may go either way).
TEST(SurfaceChordFill, IsTheEllipseOnTheArcsSide) {
  std::uint32_t seed = 777;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  constexpr Colour kGreen{0, 200, 0}, kRed{200, 0, 0};
  for (int k = 0; k < 400; ++k) {
    const int l = next(40), t = next(40);
    const int r = l + 2 + next(k % 2 ? 200 : 60), b = t + 2 + next(k % 2 ? 200 : 60);
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, bb = (b - t) / 2.0;
    // Radial points on the ellipse, often close together (thin leaves).
    const double f = next(6283) / 1000.0, g = f + (k % 3 == 0 ? next(600) / 1000.0 : next(6283) / 1000.0);
    const int x1 = static_cast<int>(std::lround(cx + 3 * a * std::cos(f))), y1 = static_cast<int>(std::lround(cy - 3 * bb * std::sin(f)));
    const int x2 = static_cast<int>(std::lround(cx + 3 * a * std::cos(g))), y2 = static_cast<int>(std::lround(cy - 3 * bb * std::sin(g)));
    SCOPED_TRACE(testing::Message() << l << " " << t << " " << r << " " << b << " " << x1 << " " << y1 << " "
                                    << x2 << " " << y2);
    Canvas c(300, 300);
    c.Chord(l, t, r, b, x1, y1, x2, y2, Pen{1, kRed}, Brush{kGreen});
    auto onEllipse = [&](double px, double py, double& ex, double& ey) {
      const double dx = px - cx, dy = py - cy;
      const double q = 1.0 / std::sqrt((dx * dx) / (a * a) + (dy * dy) / (bb * bb));
      ex = cx + q * dx, ey = cy + q * dy;
    };
    double p1x, p1y, p2x, p2y;
    onEllipse(x1, y1, p1x, p1y);
    onEllipse(x2, y2, p2x, p2y);
    const double ux = p2x - p1x, uy = p2y - p1y, ulen = std::hypot(ux, uy);
    if (ulen < 1e-6) continue;  // the same direction: the whole ellipse, not this test's case
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) {
        const double e = ((x - cx) / a) * ((x - cx) / a) + ((y - cy) / bb) * ((y - cy) / bb);
        const double side = (ux * (y - p1y) - uy * (x - p1x)) / ulen;  // >= 0 on the arc's side
        const std::uint32_t p = c.GetPixel(x, y);
        if (e < 1 - 1e-6 && side > 1e-6) {
          EXPECT_NE(p, kBlack.Packed()) << x << "," << y << " inside, left unpainted";
        }
        if (p == kGreen.Packed()) {
          EXPECT_TRUE(e < 1 + 1e-6 && side > -1e-6) << x << "," << y << " filled outside";
        }
      }
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace hm
