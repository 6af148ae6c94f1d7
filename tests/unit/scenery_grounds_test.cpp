#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "host/rounding.h"
#include "host/saver.h"
#include "host/saver_window.h"
#include "platform/headless/headless_host.h"
#include "painter_test_support.h"
#include "scenery/grounds.h"

namespace hm {
namespace {

constexpr Colour kMarker{1, 2, 3};  // a background no painter uses

struct LandSaver : PainterSaver {
  LandSaver(int clientWidth, int clientHeight, std::uint64_t seed = 3) : PainterSaver(clientWidth, clientHeight, seed) {
    FillWith(kMarker);
  }
  // Pixels of rows top..bottom (inclusive) that differ from the colour.
  int OtherThanInRows(Colour c, int top, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < saver.form.Width(); ++x) n += saver.form.GetPixel(x, y) != c.Packed();
    return n;
  }
};

// Rows of ellipses: CLng(0.06 HalfWidth) rows of CLng(0.04 HalfWidth) each, events run
// after every ellipse and every row, and y0 comes back one row step lower per row.
TEST(Snowfield, RowsAndEllipsesByHalfWidth) {
  struct Case {
    int clientWidth, clientHeight;
    int rows, perRow, y0Drop;
  };
  const Case cases[] = {
      {641, 481, 19, 13, 19 * 10},    // HalfWidth 320: steps of 9.6 round to 10
      {1024, 768, 31, 20, 31 * 15},   // HalfWidth 511: 15.33
      {1920, 1080, 58, 38, 58 * 29},  // HalfWidth 959: 28.77
  };
  for (const Case& c : cases) {
    LandSaver s(c.clientWidth, c.clientHeight);
    const std::int32_t start = CLng(0.58 * s.saver.window.ScreenHeight);
    std::int32_t x0 = -25, y0 = start;
    PaintSnowfield(s.saver, x0, y0);
    EXPECT_EQ(s.host.DoEventsCount(), c.rows * (c.perRow + 1)) << c.clientWidth;
    EXPECT_EQ(y0, start + c.y0Drop) << c.clientWidth;
    EXPECT_EQ(x0, -25);
  }
}

// The plain brightens towards the viewer: shadow blue near its top, white at the bottom.
TEST(Snowfield, BrightensTowardsTheViewer) {
  LandSaver s(1024, 768);
  std::int32_t x0 = -25, y0 = CLng(0.58 * s.saver.window.ScreenHeight);
  PaintSnowfield(s.saver, x0, y0);
  EXPECT_EQ(s.OtherThanInRows(kWhite, 720, 767), 0);
  int shadow = 0;
  for (int y = 380; y < 480; ++y)
    for (int x = 0; x < 1024; ++x) shadow += s.At(x, y).b == 240 && s.At(x, y).r < 190;  // levels 1 and 2
  EXPECT_GT(shadow, 0);
}

struct SizeCase {
  int width, height;
};

class SolsticeDayTest : public ::testing::TestWithParam<SizeCase> {};

// Under a day sky nothing but the trees (which stand on the line at 1.31 HalfHeight)
// reaches below the second grass line at 1.32 HalfHeight.
TEST_P(SolsticeDayTest, NothingBelowTheGrassLine) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    LandSaver s(GetParam().width, GetParam().height, seed);
    s.saver.flags.DaySky = true;
    PaintSolsticeGround(s.saver);
    // A fir's snow heap, a 4-pixel stroke ending up to 2 pixels below its foot, reaches
    // at most 4 rows below the tree line; on small screens that is below b3.
    const std::int32_t b2 = CLng(1.31 * s.saver.window.HalfHeight);
    const std::int32_t b3 = CLng(1.32 * s.saver.window.HalfHeight);
    EXPECT_EQ(s.OtherThanInRows(kMarker, std::max(b3, b2 + 4) + 1, s.saver.window.ScreenHeight), 0)
        << "seed " << seed;
    EXPECT_EQ(s.host.WaitedMs(), s.host.WaitCount() * 2 * 5) << "only the birches pause";
    // The distant woods fill most of the band above their base line (trees stand in front).
    const std::int32_t b1 = CLng(1.3 * s.saver.window.HalfHeight);
    const int band = static_cast<int>(0.25 * s.saver.window.HalfHeight);
    const int notWoods = s.OtherThanInRows({114, 137, 158}, b1 - band, b1 - 2);
    EXPECT_LT(notWoods, (band - 1) * s.saver.form.Width() / 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SolsticeDayTest,
                         ::testing::Values(SizeCase{1024, 768}, SizeCase{1920, 1080}, SizeCase{1280, 1024},
                                           SizeCase{640, 480}));

// Under a night sky the foreground fades from white to lavender from 0.55 ScreenWidth
// down, two pixels a line on screens wider than 1200: on 1280 x 1024 the constant
// (107, 107, 181) is reached 298 pixels down; on 1024 x 768 one pixel a line.
TEST(SolsticeNight, ForegroundFade) {
  struct Case {
    int width, height;
    int offset;  // rows below CLng(0.55 ScreenWidth)
    Colour colour;
  };
  const Case cases[] = {
      {1280, 1024, -1, {254, 254, 254}},  // line 1 is two rows high
      {1280, 1024, 0, {254, 254, 254}},   {1280, 1024, 1, {253, 253, 254}},
      {1280, 1024, 198, {155, 155, 205}},  // line 100
      {1280, 1024, 292, {108, 108, 182}},  // line 147
      {1280, 1024, 296, {107, 107, 181}},  {1280, 1024, 298, {107, 107, 181}},
      {1280, 1024, 320, {107, 107, 181}},  {1024, 768, 0, {254, 254, 254}},
      {1024, 768, 1, {253, 253, 254}},     {1024, 768, 99, {155, 155, 205}},
      {1024, 768, 200, {107, 107, 181}},
  };
  for (const Case& c : cases) {
    LandSaver s(c.width, c.height);
    PaintSolsticeGround(s.saver);
    const std::int32_t top = CLng(0.55 * s.saver.window.ScreenWidth);
    for (int x : {0, s.saver.window.HalfWidth, s.saver.window.ScreenWidth})
      EXPECT_EQ(s.At(x, top + c.offset), c.colour) << c.width << " offset " << c.offset << " x " << x;
  }
  // Everything from 298 pixels down to the bottom is the end colour.
  LandSaver s(1280, 1024);
  PaintSolsticeGround(s.saver);
  EXPECT_EQ(s.OtherThanInRows({107, 107, 181}, 703 + 298, 1023), 0);
}

// A near-black silhouette from about 0.45 of the screen height down, everywhere.
TEST(NightGround, SilhouetteOverTheLowerHalf) {
  for (const SizeCase c : {SizeCase{1024, 768}, SizeCase{1920, 1080}}) {
    LandSaver s(c.width, c.height);
    PaintNightGround(s.saver);
    const WindowState& w = s.saver.window;
    EXPECT_EQ(s.OtherThanInRows({5, 10, 15}, CLng(0.75 * w.ScreenHeight), w.ScreenHeight), 0);
    EXPECT_EQ(s.OtherThanInRows(kMarker, 0, CLng(0.25 * w.ScreenHeight)), 0);
    // The first column starts at 0.45 of the height (give or take the pen and the walk).
    int top = 0;
    while (s.At(0, top) == kMarker) ++top;
    EXPECT_NEAR(top, w.ScreenHeight - 1.1 * w.HalfHeight, 5);
  }
}

// The snow ground box is white inside whatever FillColor was, and leaves it as it was.
TEST(SnowGroundBox, WhiteWhateverTheFillColour) {
  for (Colour fill : {kBlack, Colour{200, 0, 0}, Colour{10, 20, 30}}) {
    LandSaver s(1024, 768);
    s.saver.form.FillColor = fill;
    PaintSnowGroundBox(s.saver);
    const std::int32_t top = CLng(1.2 * s.saver.window.HalfHeight);
    EXPECT_EQ(s.OtherThanInRows(kWhite, top, 767), 0);
    EXPECT_EQ(s.OtherThanInRows(kMarker, 0, top - 1), 0);
    EXPECT_EQ(s.saver.form.FillColor, fill);
  }
}

}  // namespace
}  // namespace hm
