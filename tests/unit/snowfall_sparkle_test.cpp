#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "animation/snowfall.h"
#include "paint/masked_sprite.h"
#include "snowfall_test_support.h"

namespace hm {
namespace {

using snowtest::SnowSaver;

// Rounds: PauseLength x 50 - 1 (a PauseLength below 1 counts as 1). Each round ends by
// letting events run once, and leaves the window exactly as the scene was.
TEST(SparklePhase, RoundsAndRestoredScene) {
  struct Case {
    int pause, rounds;
  };
  for (const Case c : {Case{10, 499}, Case{1, 49}, Case{0, 49}, Case{-2, 49}}) {
    SCOPED_TRACE(testing::Message() << "pause " << c.pause);
    SnowSaver s(320, 240);
    s.saver.settings.PauseLength = static_cast<std::int16_t>(c.pause);
    const auto scene = snowtest::Pixels(s.saver.form);
    int roundsEndingClean = 0;
    s.host.SetEventHook([&](HeadlessHost& h) {
      static_cast<void>(h);
      if (snowtest::Pixels(s.saver.form) == scene) ++roundsEndingClean;
    });
    SparklePhase(s.saver);
    EXPECT_EQ(s.host.DoEventsCount(), c.rounds);
    EXPECT_EQ(s.host.WaitCount(), c.rounds * 8) << "four twinkles shown and four put out a round";
    EXPECT_EQ(snowtest::Pixels(s.saver.form), scene);
    EXPECT_GE(roundsEndingClean, c.rounds) << "at least every round's end shows the plain scene";
  }
}

// The twinkles are single white pixels, and all four of a round are on screen together.
TEST(SparklePhase, FourWhiteTwinklesARound) {
  SnowSaver s(320, 240);
  const auto scene = snowtest::Pixels(s.saver.form);
  int waitsSeen = 0, fullRounds = 0;
  s.host.SetEventHook([&](HeadlessHost& h) {
    if (h.WaitCount() == waitsSeen) return;  // the end-of-round events
    waitsSeen = static_cast<int>(h.WaitCount());
    if (waitsSeen % 8 != 4) return;  // the fourth twinkle has just been drawn
    const auto now = snowtest::Pixels(s.saver.form);
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == scene[i]) continue;
      ++changed;
      EXPECT_EQ(now[i], 0xFFFFFFu);
    }
    if (changed == 4) ++fullRounds;
    EXPECT_LE(changed, 4);
    EXPECT_GE(changed, 1);
  });
  SparklePhase(s.saver);
  EXPECT_GT(fullRounds, 40) << "twinkles rarely coincide";
}

// The Holiday Star flashes once a round in The Fir Tree and in user scenes that ask for
// it, and is wiped from the screen copy straight after.
TEST(SparklePhase, HolidayStarFlash) {
  struct Case {
    int scene;
    bool holidayStar, flashes;
  };
  const Case cases[] = {{7, false, true}, {9, true, true}, {12, true, true}, {9, false, false}, {2, true, false},
                        {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " star option " << c.holidayStar);
    SnowSaver s(1024, 768);
    s.saver.settings.SceneIndex = c.scene;
    s.saver.settings.UserOption[12] = c.holidayStar;
    const auto scene = snowtest::Pixels(s.saver.form);
    const int width = s.saver.form.Width();
    std::int64_t waited = 0;
    int flashes = 0, whiteInStar = 0;
    s.host.SetEventHook([&](HeadlessHost& h) {
      const std::int64_t ms = h.WaitedMs() - waited;
      waited = h.WaitedMs();
      if (ms != 1) return;
      ++flashes;
      // Rays from radius 6 to 12 around (HalfWidth / 2, HalfHeight x 0.217) = (255.5, 83.1).
      for (int y = 83 - 13; y <= 83 + 13; ++y)
        for (int x = 255 - 13; x <= 256 + 13; ++x)
          whiteInStar += s.saver.form.Pixels()[std::size_t(y) * width + x] == 0xFFFFFFu;
    });
    SparklePhase(s.saver);
    EXPECT_EQ(flashes, c.flashes ? 49 : 0);
    if (c.flashes) {
      EXPECT_GE(whiteInStar, 49 * 5 * 5) << "five rays of at least five pixels";
    }
    EXPECT_EQ(s.host.WaitCount(), 49 * (c.flashes ? 9 : 8));
    EXPECT_EQ(snowtest::Pixels(s.saver.form), scene) << "the star is wiped from the screen copy";
  }
}

// Rays every `step` degrees while the angle in radians stays within 360 / step.
TEST(PaintTwinkleStar, RaysFollowTheStepAndItsLimit) {
  struct Case {
    int step;
    std::vector<int> drawn, absent;  // angles in degrees
  };
  const Case cases[] = {
      {71, {0, 71, 142, 213, 284}, {180, 320}},
      {90, {0, 90, 180}, {270}},  // 270 degrees is 4.71 radians, beyond 360 / 90
      {120, {0, 120}, {240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    SnowSaver s(100, 100);
    s.saver.form.Cls();
    const double cx = 50, cy = 50, r = 10;
    PaintTwinkleStar(s.saver, r, cx, cy, kWhite, c.step);
    // White anywhere within a pixel of the point at this angle and radius.
    auto at = [&](int deg, double radius) {
      const double t = deg * 3.141593 / 180;
      const int px = static_cast<int>(std::lround(cx + radius * std::cos(t)));
      const int py = static_cast<int>(std::lround(cy + radius * std::sin(t)));
      for (int y = py - 1; y <= py + 1; ++y)
        for (int x = px - 1; x <= px + 1; ++x)
          if (s.saver.form.GetPixel(x, y) == kWhite.Packed()) return kWhite.Packed();
      return kBlack.Packed();
    };
    for (int deg : c.drawn) {
      EXPECT_EQ(at(deg, 15), kWhite.Packed()) << deg;
      EXPECT_EQ(at(deg, 7), kBlack.Packed()) << deg << ": rays start at r";
      EXPECT_EQ(at(deg, 23), kBlack.Packed()) << deg << ": rays end at 2r";
    }
    for (int deg : c.absent) EXPECT_EQ(at(deg, 15), kBlack.Packed()) << deg;
  }
}

// Masked sprites: the sheet's key colour shows the screen copy, every other pixel the
// sprite; nothing outside the cell changes, and cells at the edge clip.
TEST(DrawMaskedSprite, KeyColourShowsTheScreenCopy) {
  struct Case {
    int cx, cy, w, h, x, y;
  };
  const Case cases[] = {{5, 5, 5, 5, 40, 30}, {0, 0, 4, 4, 10, 10}, {5, 0, 4, 4, 0, 0},
                        {0, 5, 1, 1, 63, 47}, {5, 5, 5, 5, -2, 45}, {5, 5, 5, 5, 62, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cx << "," << c.cy << " at " << c.x << "," << c.y);
    SnowSaver s(64, 48);
    // A screen copy with a different colour at every pixel; the window shows something else.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        s.saver.picscrcap.SetPixel(x, y, Colour{std::uint8_t(x * 3), std::uint8_t(y * 5), 77});
    s.saver.form.Cls();
    DrawMaskedSprite(s.saver, 0, c.cx, c.cy, c.w, c.h, c.x, c.y);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const std::uint32_t got = s.saver.form.GetPixel(x, y);
        const int u = x - c.x, v = y - c.y;
        if (u < 0 || v < 0 || u >= c.w || v >= c.h) {
          EXPECT_EQ(got, Colour::FromPacked(0).Packed()) << x << "," << y;
          continue;
        }
        const std::uint32_t sprite = s.saver.picsource[0].GetPixel(c.cx + u, c.cy + v);
        const std::uint32_t expected = sprite == kBlack.Packed() ? s.saver.picscrcap.GetPixel(x, y) : sprite;
        EXPECT_EQ(got, expected) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace hm
