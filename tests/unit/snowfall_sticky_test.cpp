#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "animation/snowfall.h"
#include "animation/snowfall_frames.h"
#include "snowfall_test_support.h"

namespace hm {
namespace {

using snowtest::SnowSaver;

// A 1024 x 768 saver with PauseLength 10: the closing part, the refill stop and the
// minimum length of the run all follow from L = 10 x 150 + 767.
TEST(StickySnowfall, FramePartsOfALongRun) {
  SnowSaver s;
  s.saver.settings.PauseLength = 10;
  s.saver.settings.FlakeCount = 150;
  StickySnowfallFrames frames(s.saver, StickySnowfallSetup::FromSaver(s.saver));
  ASSERT_EQ(frames.Length(), 2267);
  ASSERT_EQ(frames.ClosingStart(), 1700);
  ASSERT_EQ(frames.ClosingStop(), 2222);

  int settledMain = 0, settledClosing = 0;
  int refillsInClosing = 0, refillsAfterStop = 0, reentriesOutside = 0;
  while (frames.Step()) {
    const std::int32_t m = frames.Frame();
    const StickyFrameTally& t = frames.LastFrame();
    (m <= 1700 ? settledMain : settledClosing) += t.settled;
    if (m > 1700 && m <= 2221) refillsInClosing += t.restartsFromTop;
    if (m >= 2222) refillsAfterStop += t.restartsFromTop;
    if (m <= 1700 || m >= 2222) reentriesOutside += t.reentriesFromLeft;
  }
  EXPECT_GE(frames.Frame(), 2267);
  EXPECT_GT(settledMain, 0);
  EXPECT_EQ(settledClosing, 0) << "flakes settle only before frame 1701";
  EXPECT_GT(refillsInClosing, 0);
  EXPECT_EQ(refillsAfterStop, 0) << "no refills from the top after frame 2221";
  EXPECT_EQ(reentriesOutside, 0);
  // The run ends only when no flake is left above the ground band.
  const double highest = frames.GroundLevel() - s.saver.window.HalfHeight * 0.02;
  for (const Flake& f : frames.Flakes()) EXPECT_GE(f.y, highest);
  EXPECT_FALSE(frames.Step()) << "an ended run stays ended";
}

// A flake that settles is copied from where it was last drawn into the screen copy, but
// only when it was drawn above the bottom two rows. One flake (a single dot) is placed
// each frame so that it falls past the snow line; a marker colour under its last place
// shows whether the screen copy took it. Whether a flake settles is a draw of 1 in 10:
// the frames run until each row has seen the settle draw several times.
TEST(StickySnowfall, AFlakeDrawnInTheBottomTwoRowsNeverSettlesOneRowHigherItDoes) {
  const struct {
    int rowsFromBottom;
    bool settles;
  } cases[] = {{3, true}, {2, false}, {1, false}};
  constexpr std::uint32_t kMarker = 0x00FF00;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowsFromBottom);
    SnowSaver s;
    StickySnowfallSetup setup = StickySnowfallSetup::FromSaver(s.saver);
    setup.flakeCount = 0;  // flake 0 only: a single dot
    StickySnowfallFrames frames(s.saver, setup);
    const int h = s.saver.window.ScreenHeight;
    const int x = 100, row = h - c.rowsFromBottom;
    int settleDraws = 0;
    for (int frame = 0; frame < 2000 && settleDraws < 5 && frames.Frame() < frames.ClosingStart() - 1; ++frame) {
      Flake& f = frames.Flakes()[0];
      f.px = f.x = x;
      f.py = row;
      f.dx = 0;
      f.y = h - f.dy;  // after its step it stands on the last row: below any snow line, not yet gone
      s.saver.form.SetPixel(x, row, Colour{0, 0xFF, 0});
      s.saver.picscrcap.SetPixel(x, row, Colour{0, 0, 0});
      ASSERT_TRUE(frames.Step());
      if (frames.LastFrame().restartsFromTop == 0) continue;  // drawn and erased: no settle draw
      ++settleDraws;
      EXPECT_EQ(frames.LastFrame().settled, c.settles ? 1 : 0);
      EXPECT_EQ(s.saver.picscrcap.GetPixel(x, row), c.settles ? kMarker : 0u);
    }
    EXPECT_EQ(settleDraws, 5);
  }
}

// Flake steps by wind and snow delay. Without wind h = 0.5 and m = 20; delays outside
// 0..20 are taken as the nearest end, so no flake ever stands still or rises.
TEST(StickySnowfall, DriftAndFallStepRanges) {
  struct Case {
    int wind, delay, dxMin, dxMax, dyMin, dyMax;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 11, 22},  {4, 0, 1, 4, 7, 22},  {0, 10, 0, 0, 6, 12}, {4, 10, 1, 4, 4, 12},
      {0, 20, 0, 0, 1, 2},   {4, 20, 1, 4, 1, 2},  {0, 25, 0, 0, 1, 2},  {0, -3, 0, 0, 11, 22},
      {10, 5, 3, 10, 5, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wind " << c.wind << " delay " << c.delay);
    SnowSaver s;
    s.saver.settings.FlakeCount = 800;
    s.saver.settings.WindSpeed = static_cast<std::int16_t>(c.wind);
    s.saver.settings.SnowDelay = c.delay;
    StickySnowfallFrames frames(s.saver, StickySnowfallSetup::FromSaver(s.saver));
    const auto& fl = frames.Flakes();
    ASSERT_EQ(fl.size(), 801u);
    auto [dxLo, dxHi] = std::minmax_element(fl.begin(), fl.end(), [](auto& a, auto& b) { return a.dx < b.dx; });
    auto [dyLo, dyHi] = std::minmax_element(fl.begin(), fl.end(), [](auto& a, auto& b) { return a.dy < b.dy; });
    EXPECT_EQ(dxLo->dx, c.dxMin);
    EXPECT_EQ(dxHi->dx, c.dxMax);
    EXPECT_EQ(dyLo->dy, c.dyMin);
    EXPECT_EQ(dyHi->dy, c.dyMax);
    for (const Flake& f : fl) {
      EXPECT_GE(f.x, 0);
      EXPECT_LT(f.x, 1023 - 10);
      EXPECT_GE(f.y, -10);
      EXPECT_LT(f.y, 767 - 10);
    }
  }
}

// Every position of the speed setting changes the snow: the fall step grows as the
// delay shrinks, even where the frame wait is the display-refresh floor.
TEST(StickySnowfall, FallStepGrowsAsDelayShrinks) {
  double previous = 1e9;
  for (int delay = 0; delay <= 20; delay += 4) {
    SnowSaver s;
    s.saver.settings.FlakeCount = 800;
    s.saver.settings.WindSpeed = 0;
    s.saver.settings.SnowDelay = delay;
    StickySnowfallFrames frames(s.saver, StickySnowfallSetup::FromSaver(s.saver));
    double sum = 0;
    for (const Flake& f : frames.Flakes()) sum += f.dy;
    const double mean = sum / frames.Flakes().size();
    EXPECT_LT(mean, previous) << "delay " << delay;
    previous = mean;
  }
}

// Between two frames a flake either moves by exactly its drift and fall step, or is
// sent back to the top, or (main part) wraps from the right edge to x = -5. Without
// wind its x therefore never changes while it falls.
TEST(StickySnowfall, FlakesMoveByTheirStepsAndFallStraightWithoutWind) {
  for (int wind : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "wind " << wind);
    SnowSaver s(400, 300);
    s.saver.settings.WindSpeed = static_cast<std::int16_t>(wind);
    StickySnowfallFrames frames(s.saver, StickySnowfallSetup::FromSaver(s.saver));
    std::vector<Flake> before = frames.Flakes();
    int moved = 0;
    while (frames.Step()) {
      const auto& after = frames.Flakes();
      for (std::size_t k = 0; k < after.size(); ++k) {
        const Flake &a = before[k], &b = after[k];
        if (wind == 0) {
          EXPECT_EQ(b.dx, 0);
        }
        if (b.y == a.y + a.dy) {
          ++moved;
          if (b.x != a.x + a.dx) {
            EXPECT_EQ(b.x, -5 + a.dx) << "only the right-edge wrap moves x otherwise";
          }
          if (wind == 0) {
            ASSERT_EQ(b.x, a.x) << "frame " << frames.Frame() << " flake " << k;
          }
        } else if (b.y == a.y) {
          // Closing part: a flake past the right edge re-enters from the left.
          EXPECT_GT(frames.Frame(), frames.ClosingStart());
          EXPECT_GT(a.x, 399);
          EXPECT_LE(b.x, 0);
        } else {
          EXPECT_LE(b.y, -5 + a.dy) << "a flake that does not fall has gone back to the top";
        }
        EXPECT_EQ(b.px, b.x);
        EXPECT_EQ(b.py, b.y);
      }
      before = after;
    }
    EXPECT_GT(moved, 0);
  }
}

// Flakes settle into the screen copy only where it is not dusk; under Dusk the screen
// copy keeps the scene exactly and nothing is left on screen above the ground band.
TEST(StickySnowfall, SettlingAndDusk) {
  for (bool dusk : {false, true}) {
    SCOPED_TRACE(testing::Message() << "dusk " << dusk);
    SnowSaver s;
    s.saver.flags.Dusk = dusk;
    const auto scene = snowtest::Pixels(s.saver.form);
    const int width = s.saver.form.Width(), height = s.saver.form.Height();
    StickySnowfall(s.saver);

    const auto copy = snowtest::Pixels(s.saver.picscrcap);
    const int g = 690;  // ground level of a 767-pixel-high canvas
    EXPECT_EQ(snowtest::ChangedInRows(scene, copy, width, 0, g - 40), 0) << "nothing settles high up";
    const int settledBand = snowtest::ChangedInRows(scene, copy, width, g - 40, height);
    if (dusk) {
      EXPECT_EQ(settledBand, 0);
    } else {
      EXPECT_GT(settledBand, 0);
      EXPECT_GT(snowtest::SnowInRows(s.saver.form, g - 40, height), 200) << "a band of settled snow";
    }
    // The window shows the screen copy everywhere but where the last frame's flakes lie.
    const auto shown = snowtest::Pixels(s.saver.form);
    EXPECT_EQ(snowtest::ChangedInRows(copy, shown, width, 0, g - 20), 0);
  }
}

// In the Snowman scene with deep drifts the Snowman shuts his eye on frames 50 and 800
// and opens it on 60 and 810; other scenes never touch the eye.
TEST(StickySnowfall, SnowmanBlinksOnlyWithDeepDrifts) {
  struct Case {
    int scene;
    bool deepDrifts, blinks;
  };
  for (const Case c : {Case{8, true, true}, Case{8, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " deep " << c.deepDrifts);
    SnowSaver s;
    s.saver.settings.SceneIndex = c.scene;
    s.saver.settings.PauseLength = 5;
    s.saver.settings.FlakeCount = 0;  // one flake, far from the eye most of the time
    s.saver.flags.DeepDrifts = c.deepDrifts;
    StickySnowfallFrames frames(s.saver, StickySnowfallSetup::FromSaver(s.saver));
    const int ex = frames.EyeX(), ey = frames.EyeY();
    EXPECT_EQ(ex, 511 + 18);  // 511 + 511 / 28 rounded
    EXPECT_EQ(ey, 383 - 81);  // 383 - 383 / 4.7 rounded
    const std::uint32_t sceneLid = s.saver.form.GetPixel(ex, ey - 1);
    while (frames.Step() && frames.Frame() < 815) {
      const int m = frames.Frame();
      const std::uint32_t lid = s.saver.form.GetPixel(ex, ey - 1);
      const std::uint32_t lash = s.saver.form.GetPixel(ex + 2, ey);
      if (m == 50 || m == 800) {
        if (c.blinks) {
          EXPECT_EQ(lid, kWhite.Packed()) << m;
          EXPECT_EQ(lash, kBlack.Packed()) << m;
        } else {
          EXPECT_EQ(lid, sceneLid) << m;
        }
      }
      if (m == 60 || m == 810) {
        EXPECT_EQ(lid, c.blinks ? kBlack.Packed() : sceneLid) << m;
      }
    }
  }
}

// Preview rules: 400 flakes whatever is stored (401 records), fall steps 1 to 3, drift
// 0 or 1, and a refresh after every frame.
TEST(StickySnowfall, PreviewRules) {
  SnowSaver s(153, 113);
  s.saver.start.PreviewMode = true;
  s.saver.settings.FlakeCount = 800;
  s.saver.settings.WindSpeed = 1;
  s.saver.settings.SnowDelay = 10;
  StickySnowfallFrames frames(s.saver, StickySnowfallSetup::FromSaver(s.saver));
  const auto& fl = frames.Flakes();
  ASSERT_EQ(fl.size(), 401u);
  auto [dyLo, dyHi] = std::minmax_element(fl.begin(), fl.end(), [](auto& a, auto& b) { return a.dy < b.dy; });
  auto [dxLo, dxHi] = std::minmax_element(fl.begin(), fl.end(), [](auto& a, auto& b) { return a.dx < b.dx; });
  EXPECT_EQ(dyLo->dy, 1);
  EXPECT_EQ(dyHi->dy, 3);
  EXPECT_EQ(dxLo->dx, 0);
  EXPECT_EQ(dxHi->dx, 1);

  SnowSaver run(153, 113);
  run.saver.start.PreviewMode = true;
  StickySnowfall(run.saver);
  EXPECT_EQ(run.host.RefreshCount(), run.host.DoEventsCount());
  EXPECT_GE(run.host.RefreshCount(), 1 * 150 + 112);
}

// Pacing on the virtual clock: whatever the delay, no frame is shorter than a display
// refresh; delays above the floor are kept; out-of-range delays are taken as 0 or 20.
TEST(SnowfallPacing, NoFrameShorterThanADisplayRefresh) {
  struct Case {
    int delay, expectedWait;
  };
  const Case cases[] = {{-3, 16}, {0, 16}, {5, 16}, {16, 16}, {18, 18}, {20, 20}, {25, 20}};
  for (bool sticky : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (sticky ? "sticky" : "fine") << " delay " << c.delay);
      SnowSaver s(200, 150);
      s.saver.settings.SnowDelay = c.delay;
      std::int64_t lastEvents = 0, lastFrameEnd = 0, shortest = 1 << 30, waits = 0;
      s.host.SetEventHook([&](HeadlessHost& h) {
        if (h.DoEventsCount() == lastEvents) return;  // a wait, not the end of a frame
        lastEvents = h.DoEventsCount();
        shortest = std::min<std::int64_t>(shortest, h.ElapsedMs() - lastFrameEnd);
        lastFrameEnd = h.ElapsedMs();
      });
      if (sticky)
        StickySnowfall(s.saver);
      else
        FineSnowfall(s.saver);
      waits = s.host.WaitCount();
      ASSERT_GT(waits, 100);
      EXPECT_GE(shortest, kMinSnowFrameMs);
      EXPECT_EQ(s.host.WaitedMs(), waits * c.expectedWait);
      EXPECT_EQ(waits, s.host.DoEventsCount()) << "one wait per frame";
    }
  }
}

}  // namespace
}  // namespace hm
