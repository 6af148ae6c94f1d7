#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cycle/scene_cycle.h"
#include "host/rounding.h"
#include "host/runtime_error.h"
#include "platform/headless/headless_saver.h"
#include "settings/settings_keys.h"
#include "surface/colour.h"
#include "trees/tree_conventions.h"
#include "user_scene_support.h"

namespace hm {
namespace {

using testing::UserEntry;

// One repetition of a user scene on the headless saver, tick by tick, watched at every
// yield. The run stops at the first yield of the end phase that shows an end-phase flag
// (snow, sparkles or dusk), keeping the finished picture: the screen copy when it snows
// (the snowfall has just taken it), else the screen. A scene without such a flag runs to
// the end of its repetition.
class UserSceneRun {
 public:
  struct End {
    bool seen = false, sticky = false, fine = false, sparkles = false, dusk = false;
  };

  UserSceneRun(const std::vector<UserEntry>& entries, std::uint64_t seed, int width = 320, int height = 240,
               int scene = 9)
      : headless_(width, height, seed, false, &profile_) {
    testing::WriteUserEntries(profile_, entries, scene);
    profile_.keys[key::Pause] = "1";
    headless_.Load();
  }
  Saver& saver() { return headless_.saver(); }
  HeadlessHost& host() { return headless_.host(); }
  MemoryProfile& profile() { return profile_; }

  // One tick; false once the repetition is over or the end phase has been reached.
  bool Tick() {
    ++ticks_;
    Saver& s = saver();
    // These stay set from an earlier tick until this tick's flag reset; cleared here so
    // that a flag seen at a yield is this tick's.
    s.flags.StickySnow = s.flags.FineSnow = s.flags.SparklesOn = s.flags.Dusk = false;
    host().SetEventHook([&](HeadlessHost& h) {
      if (s.flags.FencePainting && (fenceTicks.empty() || fenceTicks.back() != ticks_)) {
        fenceTicks.push_back(ticks_);
        ordinalsAtFence = s.settings.NextTreeOrdinal;
      }
      if (s.flags.DeepDrifts && snowmanTick == 0) snowmanTick = ticks_;
      const SceneFlags& f = s.flags;
      if (f.StickySnow || f.FineSnow || f.SparklesOn || f.Dusk) {
        end = {true, f.StickySnow, f.FineSnow, f.SparklesOn, f.Dusk};
        picture = f.StickySnow || f.FineSnow ? s.picscrcap : s.form;
        h.Unload();
      }
    });
    try {
      Timer1Tick(s);
    } catch (const UnloadRequested&) {
    }
    host().SetEventHook(nullptr);
    if (!end.seen && !s.flags.SceneStart) afterTick.push_back(s.form);
    return !end.seen && !s.flags.SceneStart;
  }
  void Run() {
    while (Tick()) ASSERT_LT(ticks_, 20) << "the scene does not end";
  }
  int ticks() const { return ticks_; }
  Colour At(int x, int y) const { return Colour::FromPacked(picture.GetPixel(x, y)); }

  End end;
  Canvas picture;
  std::vector<Canvas> afterTick;  // the screen after each tick that did not end the scene
  std::vector<int> fenceTicks;    // ticks on which the fence was painted
  std::array<std::int16_t, kTreeKinds> ordinalsAtFence{};
  int snowmanTick = 0;

 private:
  MemoryProfile profile_;
  HeadlessSaver headless_;
  int ticks_ = 0;
};

// Every kind of user scene runs a whole repetition: one tick per tree of its most
// numerous kind (the large holiday tree waits for the kinds of two or more trees), and
// the end phase the snow kind, sparkles and sky ask for.
TEST(UserScenes, EachSceneEndsAsChosen) {
  struct Case {
    const char* name;
    UserEntry scene;
    int ticks;
    bool sticky, fine, sparkles, dusk;
  } cases[] = {
      {"empty scene", {}, 1, true, false, false, false},
      // No option, no tree and no snow chosen: it snows all the same.
      {"Solstice night, plain white sky", {.background = kBackgroundSolstice}, 1, true, false, false, true},
      {"Solstice night with stars and moon, fine snow",
       {.snow = kSnowFine, .background = kBackgroundSolstice, .options = {kOptionStars, kOptionMoon}},
       1, false, true, false, true},
      {"Mountain by day with fence, holly, snowman and trees",
       {.snow = kSnowSticky,
        .background = kBackgroundMountain,
        .sky = 1,
        .options = {kOptionDaytime, kOptionFence, kOptionHolly, kOptionSnowman},
        .trees = {2, 1, 0, 0, 0}},
       2, true, false, false, false},
      {"large holiday tree after three firs, cabin, snowman, sparkles",
       {.snow = kSnowSticky,
        .background = kBackgroundSnow,
        .options = {kOptionCabin, kOptionSnowman, kOptionSparkles, kOptionHolidayStar},
        .ornaments = {0, 3, 7},
        .trees = {0, 3, 0, 0, 1}},
       3, true, false, true, false},
      {"Rolling Snow, three firs and a fence",
       {.snow = kSnowFine, .background = kBackgroundRollingSnow, .options = {kOptionFence}, .trees = {0, 3, 0, 0, 0}},
       3, false, true, false, false},
      {"Twilight by day, no trees",
       {.snow = kSnowSticky, .background = kBackgroundMountain, .sky = 3, .options = {kOptionDaytime}},
       1, true, false, false, true},
      {"Tempest by day with fluffy clouds and dead leaves",
       {.snow = kSnowFine,
        .background = kBackgroundSnow,
        .sky = 4,
        .options = {kOptionDaytime, kOptionFluffyClouds, kOptionDeadLeaves},
        .trees = {0, 0, 2, 0, 0}},
       2, false, true, false, true},
      {"Twilight at night is no dusk", {.snow = kSnowSticky, .background = kBackgroundMountain, .sky = 3}, 1, true,
       false, false, false},
      {"Whiteout by day, poplars behind a treeline, sparkles only",
       {.background = kBackgroundMountain,
        .sky = 5,
        .options = {kOptionDaytime, kOptionTreeline, kOptionSparkles},
        .trees = {1, 0, 0, 3, 0}},
       3, false, false, true, false},
      {"blinking holiday trees, no snow",
       {.background = kBackgroundRollingSnow, .ornaments = {1, 4}, .blink = true, .trees = {0, 0, 0, 0, 2}},
       2, false, false, false, false},
      {"None by day with rolling clouds and a leaf tree by the cabin",
       {.snow = kSnowSticky, .sky = 0, .options = {kOptionDaytime, kOptionRollingClouds, kOptionCabin},
        .trees = {0, 0, 1, 0, 0}},
       1, true, false, false, false},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {3u, 8u}) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      UserSceneRun run({c.scene}, seed);
      run.Run();
      EXPECT_EQ(run.ticks(), c.ticks);
      EXPECT_EQ(run.end.sticky, c.sticky);
      EXPECT_EQ(run.end.fine, c.fine);
      EXPECT_EQ(run.end.sparkles, c.sparkles);
      EXPECT_EQ(run.end.dusk, c.dusk);
      for (std::int16_t n : run.saver().settings.NextTreeOrdinal) EXPECT_EQ(n, 0);
    }
  }
}

// With nothing chosen at all the scene is black (a near-black hill over the lower half)
// and it snows.
TEST(UserScenes, EmptySceneIsBlackWithStickySnow) {
  constexpr Colour kNightGround{5, 10, 15};
  UserSceneRun run({UserEntry{}}, 5);
  run.Run();
  ASSERT_TRUE(run.end.sticky);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const Colour c = run.At(x, y);
      if (y < 0.4 * 240)
        ASSERT_EQ(c, kBlack) << x << "," << y;
      else
        ASSERT_TRUE(c == kBlack || c == kNightGround) << x << "," << y;
    }
}

// A Solstice night without moon and stars has a plain white sky; with either it is black.
TEST(UserScenes, SolsticeNightSky) {
  struct Case {
    std::vector<int> options;
    bool white;
  } cases[] = {{{}, true}, {{kOptionStars}, false}, {{kOptionMoon}, false}, {{kOptionRollingClouds}, true}};
  for (const Case& c : cases) {
    UserSceneRun run({{.background = kBackgroundSolstice, .options = c.options}}, 4);
    run.Run();
    ASSERT_TRUE(run.end.dusk);
    int white = 0, black = 0, other = 0;
    for (int y = 0; y < 0.35 * 240; ++y)
      for (int x = 0; x < 320; ++x) {
        const Colour p = run.At(x, y);
        (p == kWhite ? white : p == kBlack ? black : other)++;
      }
    if (c.white && c.options.empty()) {
      EXPECT_EQ(white, 320 * 84) << "plain white";
    } else if (c.white) {
      EXPECT_EQ(black, 0);  // white sky under the clouds
    } else {
      EXPECT_EQ(white, 0);
      EXPECT_GT(black, 320 * 60);
    }
  }
}

// The moon is painted after the stars: no star lies on its disc.
TEST(UserScenes, MoonStandsInFrontOfTheStars) {
  constexpr int kW = 640, kH = 480;
  const int sw = kW - 1, sh = kH - 1;
  const int r = CInt(sw / 30.0), cx = CLng(sw / 5.0), cy = CLng(sh / 5.0);
  const std::vector<Colour> moon = {{230, 230, 220}, {220, 220, 220}, {220, 220, 210}, kBlack};
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    for (bool daytime : {false, true}) {
      UserEntry scene{.snow = kSnowSticky, .options = {kOptionMoon, kOptionStars}};
      if (daytime) scene.options.push_back(kOptionDaytime);
      UserSceneRun run({scene}, seed, kW, kH);
      run.Run();
      ASSERT_TRUE(run.end.sticky);
      for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
          if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
          const Colour p = run.At(x, y);
          // By day there is no crescent, so no black either.
          const bool isMoon = std::find(moon.begin(), moon.end() - (daytime ? 1 : 0), p) != moon.end() - (daytime ? 1 : 0);
          ASSERT_TRUE(isMoon) << "seed " << seed << " at " << x << "," << y;
        }
    }
  }
}

// When the fence is painted: with three trees of a kind on open ground after the second,
// so the third stands in front of it; otherwise after the last tree; without trees at once.
TEST(UserScenes, FenceComesAtItsTick) {
  struct Case {
    const char* name;
    UserEntry scene;
    int fenceTick;
  } cases[] = {
      {"three firs on Rolling Snow", {.background = kBackgroundRollingSnow, .trees = {0, 3, 0, 0, 0}}, 2},
      {"three poplars and a birch on Solstice", {.background = kBackgroundSolstice, .trees = {1, 0, 0, 3, 0}}, 2},
      {"two firs on Rolling Snow", {.background = kBackgroundRollingSnow, .trees = {0, 2, 0, 0, 0}}, 2},
      {"three firs on Solstice behind a treeline",
       {.background = kBackgroundSolstice, .options = {kOptionTreeline}, .trees = {0, 3, 0, 0, 0}}, 3},
      {"three firs on Mountain", {.background = kBackgroundMountain, .trees = {0, 3, 0, 0, 0}}, 3},
      {"no trees", {.background = kBackgroundRollingSnow}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserEntry scene = c.scene;
    scene.snow = kSnowSticky;
    scene.options.push_back(kOptionFence);
    UserSceneRun run({scene}, 6);
    run.Run();
    EXPECT_EQ(run.fenceTicks, std::vector<int>{c.fenceTick});
  }
}

// Three firs with a fence on Rolling Snow: the fence goes up with two firs planted, and the
// third fir, planted on the next tick, covers part of it.
TEST(UserScenes, ThirdFirStandsInFrontOfTheFence) {
  for (std::uint64_t seed : {1u, 2u, 7u}) {
    UserSceneRun run({{.snow = kSnowSticky, .background = kBackgroundRollingSnow, .options = {kOptionFence},
                       .trees = {0, 3, 0, 0, 0}}},
                     seed);
    run.Run();
    ASSERT_EQ(run.ticks(), 3);
    ASSERT_EQ(run.fenceTicks, std::vector<int>{2});
    EXPECT_EQ(run.ordinalsAtFence[kFirTree], 3) << "two firs up, the third to come";
    ASSERT_EQ(run.afterTick.size(), 2u);
    // The fence's rails lie just above 0.8H; the third fir changes pixels there.
    const int fenceY = CLng(0.8 * 239);
    int changed = 0;
    for (int y = fenceY - 12; y <= fenceY; ++y)
      for (int x = 0; x < 320; ++x) changed += run.afterTick[1].GetPixel(x, y) != run.picture.GetPixel(x, y);
    EXPECT_GT(changed, 20) << "seed " << seed;
  }
}

// Where the snowman stands: the picture with the snowman against the same seed without
// it (the snowman is painted last). Its bottom ball is centred at (sx, sy).
TEST(UserScenes, SnowmanPlaces) {
  constexpr int kW = 400, kH = 300;
  const double W = kW - 1, H = kH - 1;
  struct Case {
    const char* name;
    UserEntry scene;
    double xLo, xHi, sy;  // where the ball's centre may be
  } cases[] = {
      {"large holiday tree and cabin: right, 0.78H",
       {.background = kBackgroundSnow, .options = {kOptionCabin}, .ornaments = {1, 2}, .trees = {0, 0, 0, 0, 1}},
       0.8 * W, 0.9 * W, 0.78 * H},
      {"no trees, no fence: centre, 0.75H", {.background = kBackgroundRollingSnow}, W / 2, W / 2, 0.75 * H},
      {"no trees, cabin: left of it, 0.77H", {.background = kBackgroundRollingSnow, .options = {kOptionCabin}},
       0.1 * W, 0.2 * W, 0.77 * H},
      {"trees, no fence: centre, 0.87H", {.background = kBackgroundMountain, .trees = {1, 0, 0, 0, 0}}, W / 2, W / 2,
       0.87 * H},
      {"large holiday tree without cabin: moved right, 0.87H",
       {.background = kBackgroundRollingSnow, .ornaments = {5}, .trees = {0, 0, 0, 0, 1}}, 0.8 * W, 0.9 * W,
       0.87 * H},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserEntry without = c.scene;
    without.snow = kSnowSticky;
    UserEntry with = without;
    with.options.push_back(kOptionSnowman);
    UserSceneRun a({with}, 9, kW, kH), b({without}, 9, kW, kH);
    a.Run();
    b.Run();
    ASSERT_TRUE(a.end.sticky && b.end.sticky);
    EXPECT_EQ(a.snowmanTick, a.ticks());
    int lo = kW, hi = -1, bottom = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (a.picture.GetPixel(x, y) != b.picture.GetPixel(x, y))
          lo = std::min(lo, x), hi = std::max(hi, x), bottom = std::max(bottom, y);
    ASSERT_GE(hi, 0) << "no snowman";
    const double centre = (lo + hi) / 2.0;
    const double ball = kW / 10.0;  // the bottom ball's radius
    // The snowman is shaded and lumped on its right, so its middle lies a little right
    // of the ball's centre.
    EXPECT_GE(centre, c.xLo - 0.1 * ball);
    EXPECT_LE(centre, c.xHi + 0.3 * ball);
    // The ball, its drift and lumps reach about 1.3 radii below the centre: 0.75H, 0.78H
    // and 0.87H lie 9 and 27 pixels apart here.
    EXPECT_NEAR(bottom, std::min(H, CLng(c.sy) + 1.3 * ball), 0.15 * ball);
  }
}

// Blink with no snow: the glints run PauseLength x ScreenHeight + 1 steps of SnowDelay x
// 10 ms instead of the plain pause of PauseLength seconds.
TEST(UserScenes, BlinkReplacesThePause) {
  UserEntry scene{.background = kBackgroundRollingSnow, .ornaments = {0, 4}, .trees = {0, 0, 0, 0, 2}};
  std::int64_t elapsed[2] = {};
  for (bool blink : {false, true}) {
    scene.blink = blink;
    UserSceneRun run({scene}, 2);
    run.Run();
    ASSERT_FALSE(run.end.seen);
    EXPECT_EQ(run.saver().settings.Blink, blink);
    elapsed[blink] = run.host().WaitedMs();
  }
  // Timed waits only: the headless clock also counts a millisecond per event check.
  const std::int64_t snowDelay = 10, pause = 1, height = 239;
  EXPECT_EQ(elapsed[1] - elapsed[0], (pause * height + 1) * snowDelay * 10 - pause * 1000);
}

// A user scene after another with more trees plants its own trees only, and shows its own
// snow kind and background; Random draws both and loads each one's settings.
TEST(UserScenes, NextSceneUnderRandomPlantsOnlyItsOwnTrees) {
  const UserEntry many{.snow = kSnowFine, .background = kBackgroundMountain, .trees = {2, 3, 0, 3, 1}};
  const UserEntry few{.snow = kSnowSticky, .background = kBackgroundRollingSnow, .trees = {0, 0, 1, 0, 0}};
  UserSceneRun run({many, few}, 11, 320, 240, 11);  // 11: Random over N = 1
  run.profile().keys[key::Rand] = "FFFFFFFFFTF";      // entry 0 only
  run.saver().settings.RandomPool = {false, false, false, false, false, false, false, false, false, true, false};
  // The load step drew with the default pool; draw again with this one.
  run.saver().flags.PickNextRandom = true;
  run.Run();
  ASSERT_EQ(run.saver().settings.SceneIndex, 9);
  EXPECT_EQ(run.ticks(), 3);
  EXPECT_TRUE(run.end.fine);
  EXPECT_EQ(run.saver().settings.TreeCountPlus1, (std::array<std::int16_t, 5>{3, 4, 0, 4, 2}));

  // The next draw can only be entry 1.
  run.profile().keys[key::Rand] = "FFFFFFFFFFT";
  run.saver().settings.RandomPool.assign(11, false);
  run.saver().settings.RandomPool[10] = true;
  run.saver().flags.PickNextRandom = true;
  run.saver().flags.SceneStart = true;
  UserSceneRun::End none;
  run.end = none;
  const int before = run.ticks();
  run.Run();
  EXPECT_EQ(run.saver().settings.SceneIndex, 10);
  EXPECT_EQ(run.ticks() - before, 1);
  EXPECT_TRUE(run.end.sticky);
  EXPECT_FALSE(run.end.fine);
  EXPECT_EQ(run.saver().settings.TreeCountPlus1, (std::array<std::int16_t, 5>{0, 0, 2, 0, 0}));
  EXPECT_TRUE(run.saver().settings.UserBackground[kBackgroundRollingSnow]);
  EXPECT_FALSE(run.saver().settings.UserBackground[kBackgroundMountain]);
}

}  // namespace
}  // namespace hm
