// Sky gradients, the star field, the moon and the holiday star's rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "host/saver_window.h"
#include "platform/headless/headless_host.h"
#include "scenery/sky.h"
#include "painter_test_support.h"
#include "surface_test_support.h"

namespace hm {
namespace {

// A full-screen drawing area on the virtual clock (1024 x 768: ScreenWidth 1023,
// ScreenHeight 767, HalfWidth 511, HalfHeight 383).
struct SkySaver : PainterSaver {
  explicit SkySaver(std::uint64_t seed = 5, int clientWidth = 1024, int clientHeight = 768)
      : PainterSaver(clientWidth, clientHeight, seed) {}
  Canvas& form() { return saver.form; }
  std::vector<std::uint32_t> Pixels() const {
    const Canvas& c = saver.form;
    return {c.Pixels(), c.Pixels() + static_cast<std::size_t>(c.Width()) * c.Height()};
  }
};

// The colour of a whole pixel row, or nothing when the row is not one colour.
std::optional<Colour> RowColour(const Canvas& c, int y) {
  const std::uint32_t first = c.GetPixel(0, y);
  for (int x = 1; x < c.Width(); ++x)
    if (c.GetPixel(x, y) != first) return std::nullopt;
  return Colour::FromPacked(first);
}

// ---------------------------------------------------------------------------------------
// PaintSky

// Each sky row is a band two pixels high: row r is drawn at y = 2r - 3 with a pen of
// width 2, which covers pixel rows 2r - 4 and 2r - 3. Row 1 therefore lies above the
// canvas and pixel row 0 shows row 2.
struct SkyRowCase {
  std::int16_t kind;
  int pixelRow;
  Colour colour;
};

constexpr SkyRowCase kSkyRows[] = {
    // Twilight: row r is (r + 10, r + 60, r + 100) up to row 150.
    {kSkyTwilight, 0, {12, 62, 102}},
    {kSkyTwilight, 1, {12, 62, 102}},
    {kSkyTwilight, 2, {13, 63, 103}},
    {kSkyTwilight, 296, {160, 210, 250}},  // row 150, the last of the gradient
    {kSkyTwilight, 297, {160, 210, 250}},
    {kSkyTwilight, 298, {160, 210, 255}},  // row 151 on: the colour below the gradient
    {kSkyTwilight, 767, {160, 210, 255}},
    // The first visible row (row 2) and the colour below the gradient of every kind.
    {kSkyDawn, 0, {201, 235, 255}},
    {kSkyDawn, 248, {255, 255, 255}},
    {kSkyDaylight, 0, {75, 147, 255}},
    {kSkyDaylight, 248, {190, 215, 255}},
    {kSkySunset, 0, {109, 108, 181}},
    {kSkySunset, 298, {225, 170, 165}},
    {kSkyTempest, 0, {198, 120, 32}},
    {kSkyTempest, 298, {86, 130, 160}},
    {kSkyWhiteout, 0, {255, 255, 255}},
    {kSkyWhiteout, 2, {255, 255, 255}},
    {kSkyWhiteout, 248, {242, 249, 255}},
    {kSkyWhiteout, 767, {242, 249, 255}},
};

TEST(PaintSkyTest, RowsTakeTheirKindsColours) {
  for (const SkyRowCase& c : kSkyRows) {
    SkySaver s;
    PaintSky(s.saver, c.kind);
    const auto row = RowColour(s.form(), c.pixelRow);
    ASSERT_TRUE(row.has_value()) << "kind " << c.kind << " pixel row " << c.pixelRow << " is not one colour";
    EXPECT_EQ(row->Packed(), c.colour.Packed()) << "kind " << c.kind << " pixel row " << c.pixelRow;
  }
}

TEST(PaintSkyTest, GradientChangesEveryTwoPixelsThenStaysConstant) {
  SkySaver s;
  PaintSky(s.saver, kSkyTwilight);
  for (int y = 0; y + 1 < 296; y += 2) {
    EXPECT_EQ(s.form().GetPixel(5, y), s.form().GetPixel(5, y + 1)) << y;
    EXPECT_NE(s.form().GetPixel(5, y + 1), s.form().GetPixel(5, y + 2)) << y;
  }
  for (int y = 298; y <= 767; ++y) ASSERT_EQ(RowColour(s.form(), y)->Packed(), (Colour{160, 210, 255}.Packed())) << y;
}

TEST(PaintSkyTest, UnknownKindsPaintWhiteout) {
  SkySaver whiteout;
  PaintSky(whiteout.saver, kSkyWhiteout);
  for (std::int16_t kind : {std::int16_t{7}, std::int16_t{6}, std::int16_t{-1}, std::int16_t{32767}}) {
    SkySaver other;
    PaintSky(other.saver, kind);
    EXPECT_EQ(other.Pixels(), whiteout.Pixels()) << "kind " << kind;
  }
}

TEST(PaintSkyTest, PaletteDisplayPaintsOneFlatBoxInsideAndBorder) {
  struct FlatCase {
    std::int16_t kind;
    Colour colour;
  };
  constexpr FlatCase kFlat[] = {{kSkyDawn, {255, 255, 255}},   {kSkyDaylight, {80, 150, 255}},
                                {kSkySunset, {107, 107, 181}}, {kSkyTwilight, {60, 110, 150}},
                                {kSkyTempest, {86, 130, 160}}, {kSkyWhiteout, {255, 255, 255}},
                                {9, {255, 255, 255}}};
  for (const FlatCase& c : kFlat) {
    SkySaver s;
    s.saver.window.PaletteDisplay = true;
    PaintSky(s.saver, c.kind);
    EXPECT_EQ(CountColour(s.form(), c.colour), s.form().Width() * s.form().Height()) << "kind " << c.kind;
  }
}

TEST(PaintSkyTest, DrawsNoRandomNumbers) {
  SkySaver s(9);
  PaintSky(s.saver, kSkySunset);
  Random reference(9);
  EXPECT_EQ(s.saver.Rnd(), reference.Next());
}

// ---------------------------------------------------------------------------------------
// PaintStars and PaintMoon

struct Star {
  int x, y;
  Colour c;
};

std::vector<Star> PaintedPixels(const Canvas& c) {
  std::vector<Star> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (const std::uint32_t v = c.GetPixel(x, y); v != 0) out.push_back({x, y, Colour::FromPacked(v)});
  return out;
}

int Brightest(Colour c) { return std::max({int(c.r), int(c.g), int(c.b)}); }

TEST(PaintStarsTest, WithoutStarFlagsOnlyTheMoonIsPainted) {
  SkySaver stars(17);
  PaintStars(stars.saver, 1);
  SkySaver moon(17);
  PaintMoon(moon.saver, false);
  EXPECT_EQ(stars.Pixels(), moon.Pixels());
  EXPECT_GT(CountPainted(stars.form()), 0);
  EXPECT_EQ(stars.host.DoEventsCount(), 1);
}

TEST(PaintStarsTest, WithoutStarFlagsOrMoonNothingIsPainted) {
  SkySaver s;
  PaintStars(s.saver, 0);
  EXPECT_EQ(CountPainted(s.form()), 0);
}

struct StarFieldCase {
  bool wholeSky;
  int lastRow;        // no star below this row
  int dimFromRow;     // from here on every star is dim ...
  int dimBrightness;  // ... its brightest component below this
};

// Whole sky: the fade reaches 200 at the bottom, so bright stars give way to dim ones
// (at most 50 + 50). Half sky: stars down to the middle only, fading to about 125 there.
constexpr StarFieldCase kStarFields[] = {
    {true, 767, 729, 100},
    {false, 384, 365, 132},
};

TEST(PaintStarsTest, StarsAreSinglePixelsFadingTowardsTheHorizon) {
  for (const StarFieldCase& c : kStarFields) {
    SkySaver s(31);
    s.saver.flags.StarsWholeSky = c.wholeSky;
    s.saver.flags.StarsHalfSky = !c.wholeSky;
    s.form().DrawWidth = 7;  // stars are set pixels, whatever the pen
    PaintStars(s.saver, 0);
    const std::vector<Star> stars = PaintedPixels(s.form());
    // One star a row, about one in eleven beyond the right edge.
    EXPECT_LE(static_cast<int>(stars.size()), c.lastRow);
    EXPECT_GE(static_cast<int>(stars.size()), c.lastRow * 8 / 10);
    int brightNearTop = 0;
    for (const Star& star : stars) {
      EXPECT_GE(star.y, 1);
      EXPECT_LE(star.y, c.lastRow);
      if (star.y >= c.dimFromRow) {
        EXPECT_LT(Brightest(star.c), c.dimBrightness) << star.y;
      }
      if (star.y < 40) brightNearTop += Brightest(star.c) >= 200;
    }
    EXPECT_GT(brightNearTop, 5) << "whole sky " << c.wholeSky;
    EXPECT_EQ(s.host.DoEventsCount(), 1);
  }
}

TEST(PaintStarsTest, WholeSkyWinsOverHalfSky) {
  SkySaver s(31);
  s.saver.flags.StarsWholeSky = true;
  s.saver.flags.StarsHalfSky = true;
  PaintStars(s.saver, 0);
  const std::vector<Star> stars = PaintedPixels(s.form());
  EXPECT_TRUE(std::any_of(stars.begin(), stars.end(), [](const Star& st) { return st.y > 500; }));
}

TEST(PaintMoonTest, DaytimeNeverPaintsTheCrescentDisc) {
  constexpr Colour kSkyBlue{80, 150, 255};
  int crescentsAtNight = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SkySaver day(seed);
    day.FillWith(kSkyBlue);
    PaintMoon(day.saver, true);
    EXPECT_EQ(CountColour(day.form(), kBlack), 0) << "seed " << seed;
    EXPECT_GT(CountColour(day.form(), Colour{220, 220, 220}), 0) << "a full moon has craters, seed " << seed;

    SkySaver night(seed);
    night.FillWith(kSkyBlue);
    PaintMoon(night.saver, false);
    crescentsAtNight += CountColour(night.form(), kBlack) > 0;
  }
  EXPECT_GT(crescentsAtNight, 0);
  EXPECT_LT(crescentsAtNight, 12);
}

TEST(PaintMoonTest, MoonSitsAFifthIntoTheScreen) {
  SkySaver s(2);
  PaintMoon(s.saver, true);
  // Centre (CLng(1023 / 5), CLng(767 / 5)) = (205, 153); radius CInt(1023 / 30) = 34.
  EXPECT_NE(s.form().GetPixel(205, 153), 0u);
  EXPECT_NE(s.form().GetPixel(205 + 34, 153), 0u);
  EXPECT_EQ(s.form().GetPixel(205 + 80, 153), 0u);
  EXPECT_EQ(s.form().GetPixel(205, 153 + 80), 0u);
}

// ---------------------------------------------------------------------------------------
// PaintRayRing and PaintHolidayStar

constexpr Colour kRing{200, 200, 230};

TEST(PaintRayRingTest, KeepsRedsAndPaleBandAndPaintsEverythingElse) {
  struct Case {
    std::uint32_t value;  // the canvas colour as 0x00BBGGRR
    bool painted;
  };
  constexpr Case kCases[] = {
      {0, true},                              // black
      {Colour{200, 100, 0}.Packed(), false},  // orange: 25800
      {1, false},
      {30000, false},
      {30001, true},
      {13159999, true},
      {13160000, false},
      {13170000, false},
      {13170001, true},
      {0xFFFFFF, true},
  };
  for (const Case& c : kCases) {
    SkySaver s;
    const Colour background = Colour::FromPacked(c.value);
    s.FillWith(background);
    s.form().DrawWidth = 1;
    PaintRayRing(s.saver, 100, 400.5, 300.25, kRing);
    const int ringPixels = CountColour(s.form(), kRing);
    if (c.painted)
      EXPECT_GT(ringPixels, 30) << c.value;
    else
      EXPECT_EQ(ringPixels, 0) << c.value;
  }
}

TEST(PaintRayRingTest, DotsLieOnTheRingAndEventsRunAfterEachPoint) {
  SkySaver s;
  s.form().DrawWidth = 1;
  PaintRayRing(s.saver, 100, 400.7, 300.25, kRing);
  // Positions are cut down to whole pixels, never rounded up.
  for (const Star& dot : PaintedPixels(s.form())) {
    const double d = std::hypot(dot.x - 400.7, dot.y - 300.25);
    EXPECT_GE(d, 100 - std::sqrt(2.0));
    EXPECT_LE(d, 100 + std::sqrt(2.0));
  }
  EXPECT_EQ(s.form().GetPixel(500, 300), kRing.Packed());  // angle 0: Int(500.7), Int(300.25)
  EXPECT_EQ(s.form().GetPixel(501, 300), 0u);
  // Angles 0, 10, 20 ... degrees summed up to 36 radians: 207 points, 36 directions.
  EXPECT_EQ(s.host.DoEventsCount(), 207);
  EXPECT_LE(CountPainted(s.form()), 36);
  EXPECT_GE(CountPainted(s.form()), 30);
}

TEST(PaintRayRingTest, PointsOffTheCanvasAreSkipped) {
  SkySaver s;
  s.form().DrawWidth = 5;
  PaintRayRing(s.saver, 60, 0, 0, kRing);  // three quarters of the ring lie off the canvas
  for (const Star& dot : PaintedPixels(s.form())) {
    EXPECT_LE(dot.x, 64);
    EXPECT_LE(dot.y, 64);
  }
  EXPECT_GT(CountPainted(s.form()), 0);
  EXPECT_EQ(s.host.DoEventsCount(), 207);
}

TEST(PaintHolidayStarTest, RaysPassOverRedsAndTurnWhiteFarOut) {
  SkySaver red;
  red.FillWith(Colour{200, 100, 0});
  PaintHolidayStar(red.saver);
  // Star at (HalfWidth / 2, 0.217 HalfHeight) = (255.5, 83.1), radius 0.02 x 511.
  const double sx = 255.5, sy = 0.217 * 383, radius = 0.02 * 511;
  for (int y = 0; y < red.form().Height(); ++y)
    for (int x = 0; x < red.form().Width(); ++x)
      if (red.form().GetPixel(x, y) != Colour{200, 100, 0}.Packed()) {
        ASSERT_LE(std::hypot(x - sx, y - sy), radius + 2) << x << "," << y;
      }
  EXPECT_GT(CountColour(red.form(), kWhite), 200);

  SkySaver dark;
  PaintHolidayStar(dark.saver);
  int farDots = 0;
  for (const Star& dot : PaintedPixels(dark.form())) {
    if (std::hypot(dot.x - sx, dot.y - sy) > 160) {
      EXPECT_EQ(dot.c, kWhite) << dot.x << "," << dot.y;
      ++farDots;
    }
  }
  EXPECT_GT(farDots, 500);
  EXPECT_EQ(dark.form().DrawWidth, 1);
}

}  // namespace
}  // namespace hm
