#include <gtest/gtest.h>

#include <cstdint>

#include "host/rounding.h"
#include "host/runtime_error.h"
#include "host/saver.h"
#include "host/saver_window.h"
#include "platform/headless/headless_host.h"
#include "painter_test_support.h"
#include "scenery/snow_hills.h"
#include "trees/small_trees.h"

namespace hm {
namespace {

constexpr Colour kMarker{1, 2, 3};  // a background no painter uses

struct LandSaver : PainterSaver {
  LandSaver(int clientWidth, int clientHeight, std::uint64_t seed) : PainterSaver(clientWidth, clientHeight, seed) {
    FillWith(kMarker);
  }
  int MarkerInRows(int top, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < saver.form.Width(); ++x) n += saver.form.GetPixel(x, y) == kMarker.Packed();
    return n;
  }
};

struct SizeCase {
  int width, height;
};

class MountainsTest : public ::testing::TestWithParam<SizeCase> {};

// The ridge walks 50 pixels per group; its body bands, rad wide and 10 pixels apart,
// cover the whole lower half before the foreground bank starts. The unload after the
// ridge's last group stops the painter right there.
TEST_P(MountainsTest, RidgeAdvancesAndItsBodyCoversTheLowerHalf) {
  LandSaver s(GetParam().width, GetParam().height, 21);
  const WindowState& w = s.saver.window;
  const std::int32_t groups = CLng(0.15 * w.HalfHeight);
  s.host.UnloadAtMs(groups);  // each ridge group ends by letting events run once
  std::int32_t x = -25, y = CLng(w.ScreenHeight / 2.0);
  EXPECT_THROW(PaintMountains(s.saver, x, y), UnloadRequested);
  EXPECT_EQ(x, -25 + 50 * groups);
  EXPECT_GT(x, w.ScreenWidth);
  EXPECT_EQ(s.MarkerInRows(w.HalfHeight, w.ScreenHeight), 0);
  EXPECT_GT(s.MarkerInRows(0, w.HalfHeight / 4), 0) << "the sky above the ridge stays";
}

// The finished picture: sky on top, no hole anywhere below the bank's upper edge, up
// to the right edge also on a wide screen.
TEST_P(MountainsTest, FinishedPictureHasNoHoleBelowTheBank) {
  LandSaver s(GetParam().width, GetParam().height, 22);
  const WindowState& w = s.saver.window;
  std::int32_t x = -25, y = CLng(w.ScreenHeight / 2.0);
  PaintMountains(s.saver, x, y);
  EXPECT_EQ(s.MarkerInRows(w.HalfHeight, w.ScreenHeight), 0);
  EXPECT_GT(s.MarkerInRows(0, w.HalfHeight / 4), 0);
  // Near-white snow at the bottom right corner: the bank reached the edge.
  const Colour corner = Colour::FromPacked(s.saver.form.GetPixel(w.ScreenWidth, w.ScreenHeight - 5));
  EXPECT_GE(static_cast<int>(corner.r), 200);
  EXPECT_GE(static_cast<int>(corner.g), 200);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MountainsTest,
                         ::testing::Values(SizeCase{1024, 768}, SizeCase{1920, 1080}, SizeCase{800, 600}));

// About 45 % of the 5 x groups steps of each of the ten rows put a small fir on the
// crest. Each fir lets events run once per needle row; the mean of that is measured on
// lone firs, the rest of the walk lets them run six times per group.
TEST(RollingSnow, PlantsAFirOnAboutFortyFivePercentOfTheSteps) {
  LandSaver lone(1024, 768, 99);
  constexpr int kLoneFirs = 400;
  for (int i = 0; i < kLoneFirs; ++i) {
    double x = 500, y = 500;
    PaintSmallFir(lone.saver, x, y);
  }
  const double eventsPerFir = static_cast<double>(lone.host.DoEventsCount()) / kLoneFirs;

  LandSaver s(1024, 768, 7);
  const std::int32_t groups = CLng(0.4 * s.saver.window.HalfHeight);
  PaintRollingSnow(s.saver, -25, CLng(0.75 * s.saver.window.HalfHeight));
  const double firEvents = static_cast<double>(s.host.DoEventsCount()) - 10.0 * 6 * groups;
  const double firs = firEvents / eventsPerFir;
  const double expected = 10 * 0.45 * 5 * groups;
  EXPECT_NEAR(firs, expected, 0.06 * expected);
}

struct RollingCase {
  int width, height;
  bool bottomBuried;  // large enough for the foreground mounds to reach the last row
};

class RollingSnowSizeTest : public ::testing::TestWithParam<RollingCase> {};

// Ten rows of drifts: the sky stays above the first; on full-screen canvases the last
// row buries the bottom of the screen. Canvases under 300 pixels high, where a drift's
// size formula can turn negative, still paint to the end with small drifts.
TEST_P(RollingSnowSizeTest, SkyAboveAndSnowAtTheBottom) {
  const RollingCase c = GetParam();
  LandSaver s(c.width, c.height, 5);
  const WindowState& w = s.saver.window;
  PaintRollingSnow(s.saver, -25, CLng(0.75 * w.HalfHeight));
  const int skyRows = static_cast<int>(0.15 * w.HalfHeight);
  EXPECT_EQ(s.MarkerInRows(0, skyRows), (skyRows + 1) * s.saver.form.Width());
  if (c.bottomBuried) {
    EXPECT_EQ(s.MarkerInRows(w.ScreenHeight - 2, w.ScreenHeight), 0);
  }
  EXPECT_LT(s.MarkerInRows(w.HalfHeight, w.ScreenHeight), (w.HalfHeight + 1) * s.saver.form.Width() / 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RollingSnowSizeTest,
                         ::testing::Values(RollingCase{1024, 768, true}, RollingCase{1920, 1080, true},
                                           RollingCase{640, 480, false}, RollingCase{320, 240, false},
                                           RollingCase{160, 120, false}));

}  // namespace
}  // namespace hm
