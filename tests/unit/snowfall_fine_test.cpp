#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "animation/snowfall.h"
#include "animation/snowfall_frames.h"
#include "snowfall_test_support.h"

namespace hm {
namespace {

using snowtest::SnowSaver;

TEST(FineSnowfall, RunsAtLeastLFramesAndEndsWithEveryFlakeDown) {
  SnowSaver s;
  s.saver.settings.PauseLength = 10;
  s.saver.settings.FlakeCount = 100;
  FineSnowfallFrames frames(s.saver, FineSnowfallSetup::FromSaver(s.saver));
  ASSERT_EQ(frames.Length(), 1767);
  ASSERT_EQ(frames.Flakes().size(), 100u) << "flakes 1 to n";
  while (frames.Step()) {
  }
  EXPECT_GE(frames.Frame(), 1767);
  // Every flake ended at or below its band (the lowest a snow line can be is g - 0.01 x HalfHeight).
  for (const Flake& f : frames.Flakes()) EXPECT_GE(f.y, 690 - 383 * 0.03);
}

// Steps by delay and wind; delays outside 0..20 are taken as the nearest end.
TEST(FineSnowfall, DriftAndFallStepRanges) {
  struct Case {
    int wind, delay, dxMax, dyMin, dyMax;
  };
  const Case cases[] = {{0, 0, 0, 11, 22}, {3, 10, 3, 6, 12}, {0, 20, 0, 1, 2}, {0, 30, 0, 1, 2}, {2, -4, 2, 11, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wind " << c.wind << " delay " << c.delay);
    SnowSaver s;
    s.saver.settings.FlakeCount = 800;
    s.saver.settings.WindSpeed = static_cast<std::int16_t>(c.wind);
    s.saver.settings.SnowDelay = c.delay;
    FineSnowfallFrames frames(s.saver, FineSnowfallSetup::FromSaver(s.saver));
    const auto& fl = frames.Flakes();
    auto [dxLo, dxHi] = std::minmax_element(fl.begin(), fl.end(), [](auto& a, auto& b) { return a.dx < b.dx; });
    auto [dyLo, dyHi] = std::minmax_element(fl.begin(), fl.end(), [](auto& a, auto& b) { return a.dy < b.dy; });
    EXPECT_EQ(dxLo->dx, 0);
    EXPECT_EQ(dxHi->dx, c.dxMax);
    EXPECT_EQ(dyLo->dy, c.dyMin);
    EXPECT_EQ(dyHi->dy, c.dyMax);
  }
}

// Without wind a fine flake keeps its column while it falls; only going back to the top
// moves it (by up to 10 pixels either way, or to 0 past the right edge).
TEST(FineSnowfall, FallsStraightWithoutWind) {
  SnowSaver s(400, 300);
  s.saver.settings.WindSpeed = 0;
  FineSnowfallFrames frames(s.saver, FineSnowfallSetup::FromSaver(s.saver));
  std::vector<Flake> before = frames.Flakes();
  int falls = 0, restarts = 0;
  while (frames.Step()) {
    const auto& after = frames.Flakes();
    for (std::size_t k = 0; k < after.size(); ++k) {
      const Flake &a = before[k], &b = after[k];
      EXPECT_EQ(b.px, a.x);
      EXPECT_EQ(b.py, a.y);
      const bool refilling = frames.Frame() <= 0.98 * frames.Length();
      if (b.y == -5) {
        ASSERT_TRUE(refilling);
        ++restarts;
        EXPECT_TRUE(std::abs(b.x - a.x) <= 10 || b.x == 0);
        continue;
      }
      if (b.y == a.y + a.dy) {
        ++falls;
      } else {
        ASSERT_FALSE(refilling);
        EXPECT_EQ(b.y, 389) << "after the refill stop flakes go below the screen (1.3 x 299 rounded)";
      }
      // Straight down; only the closing move past the right edge (x > 0.96 W) takes x off screen.
      if (b.x != a.x) {
        EXPECT_FALSE(refilling);
        EXPECT_GT(a.x, 399 * 0.96);
        EXPECT_EQ(b.x, 519);
      }
    }
    before = after;
  }
  EXPECT_GT(falls, 0);
  EXPECT_GT(restarts, 0);
}

// The pixels drawn at or below the snow line are never erased: a white band piles up at
// the bottom, while above it the scene comes back untouched.
TEST(FineSnowfall, LeavesABandOfSnowAndTheSkyClean) {
  SnowSaver s;
  s.saver.settings.FlakeCount = 400;
  const auto scene = snowtest::Pixels(s.saver.form);
  FineSnowfall(s.saver);
  const int width = s.saver.form.Width(), height = s.saver.form.Height();
  const auto shown = snowtest::Pixels(s.saver.form);
  // The last frame's flakes lie no higher than g - 0.03 x HalfHeight - the largest step.
  const int clean = 690 - 12 - 12;
  EXPECT_EQ(snowtest::ChangedInRows(scene, shown, width, 0, clean), 0);
  const int band = snowtest::SnowInRows(s.saver.form, 690, height);
  EXPECT_GT(band, width * (height - 690) / 10) << "at least a tenth of the band is snow";
  // The screen copy was cleared and refilled from the window: it holds the scene.
  // (Its last row is not copied: the copy is ScreenHeight rows high.)
  EXPECT_EQ(snowtest::ChangedInRows(scene, snowtest::Pixels(s.saver.picscrcap), width, 0, height - 1), 0);
}

}  // namespace
}  // namespace hm
