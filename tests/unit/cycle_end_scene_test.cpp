/*
 * Tests the scene cycle's timing and end-of-scene phases on a headless host with a virtual clock,
 * so waits move the clock on instead of sleeping. The fixture replaces the scene step with
 * ProtocolOnlyStep, so a Timer1Tick runs only the script protocol followed by EndScene. Results
 * are read from host.ElapsedMs and host.WaitCount. State during a run is read from event hooks,
 * which run after each wait slice and each event pass. A marked pixel at (4, 4) shows whether the
 * screen has been cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "animation/end_phase.h"
#include "animation/waits.h"
#include "cycle/scene_cycle.h"
#include "cycle_test_support.h"
#include "host/saver.h"
#include "platform/headless/headless_host.h"

namespace hm {
namespace {

using testing::kSceneStepMs;

// Painted at (4, 4) before a run; Marked compares the packed value, so any clear that repaints
// that pixel reads as cleared.
constexpr Colour kMark{200, 180, 40};

class CycleTest : public ::testing::Test {
 protected:
  // The screen extents are one less than the 16x12 form. The halves are their integer halves: 15 /
  // 2 = 7 and 11 / 2 = 5. The blink test below relies on ScreenHeight 11.
  void SetUp() override {
    saver.form.Resize(16, 12);
    saver.window.ScreenWidth = 15;
    saver.window.ScreenHeight = 11;
    saver.window.HalfWidth = 7;
    saver.window.HalfHeight = 5;
    saver.settings.SceneIndex = 5;
    saver.settings.PauseLength = 10;
    saver.settings.SnowDelay = 3;
    // Every tick in this file runs the protocol-only step, so a repetition costs kSceneStepMs plus
    // whatever EndScene waits.
    saver.sceneStepOverride = &testing::ProtocolOnlyStep;
  }
  bool Marked() const { return saver.form.GetPixel(4, 4) == kMark.Packed(); }

  // The virtual clock starts at 36000 seconds after midnight; tests that cross midnight move it
  // with SetTimeOfDay.
  HeadlessHost host{36000.0};
  Saver saver{host};
};

// The elapsed time wraps at midnight. From 86399.5 to 0.5 it is 0.5 + 0.5 = 1.0, and from 86390 to
// 9.5 it is 10 + 9.5 = 19.5. Equal times give 0, not a whole day.
TEST(SecondsElapsed, CountsAcrossMidnight) {
  struct Case {
    double start, now, elapsed;
  } cases[] = {
      {36000.0, 36012.0, 12.0},
      {86399.5, 86399.75, 0.25},
      {86399.5, 0.5, 1.0},
      {86390.0, 9.5, 19.5},
      {0.0, 0.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SecondsElapsed(c.start, c.now), c.elapsed) << c.start << " -> " << c.now;
}

// The expected length is the ceiling of seconds × 1000, or 0 for zero and negative waits. For
// example, 0.0125 s is 12.5 ms, which rounds up to 13 ms. Starting at 86399.999 for 10 s must
// still take 10000 ms, so a wait may not end early when the clock wraps.
TEST_F(CycleTest, TimedWaitsLastTheirTimeWhereverTheyStart) {
  struct Case {
    double start, seconds;
  } cases[] = {{36000.0, 2.0}, {86399.5, 2.0}, {86399.999, 10.0}, {86000.0, 1000.0},
               {500.0, 0.0}, {500.0, -3.0}, {86399.5, 0.0125}};
  for (const Case& c : cases) {
    host.SetTimeOfDay(c.start);
    WaitSeconds(saver, c.seconds);
    EXPECT_EQ(host.ElapsedMs(), c.seconds > 0 ? std::int64_t(std::ceil(c.seconds * 1000)) : 0)
        << "from " << c.start << " for " << c.seconds;
  }
}

// The hook measures the gap between successive event passes. If no gap is longer than kWaitSliceMs
// and a 3 s wait takes at least 3000 / kWaitSliceMs waits, the wait was cut into slices that let
// events through.
TEST_F(CycleTest, TimedWaitsYieldInShortSlices) {
  int longest = 0;
  std::int64_t before = 0;
  host.SetEventHook([&](HeadlessHost& h) {
    longest = std::max<int>(longest, int(h.ElapsedMs() - before));
    before = h.ElapsedMs();
  });
  WaitSeconds(saver, 3.0);
  EXPECT_GT(longest, 0);
  EXPECT_LE(longest, kWaitSliceMs);
  EXPECT_GE(host.WaitCount(), 3000 / kWaitSliceMs);
}

// A scene with no end-phase flag: PauseLength seconds of stillness, the clean-up, two
// seconds of hold with the picture still there, then a cleared screen. The pause starts
// once the scene step's event pass is over.
TEST_F(CycleTest, PlainPauseThenHoldThenClearedScreen) {
  struct Case {
    std::int16_t pause;
    double start;
  } cases[] = {{10, 36000.0}, {10, 86399.5}, {3, 86398.0}, {0, 43200.0}};
  // Worked case: with pause 3, the glint is last seen at kSceneStepMs + 3000 and the mark at
  // kSceneStepMs + 5000. Pause 0 starts the hold right after the step's event pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pause " << c.pause << " from " << c.start);
    host.SetTimeOfDay(c.start);
    saver.settings.PauseLength = c.pause;
    saver.flags.SceneStart = false;
    saver.flags.DaySky = true;
    // These nonzero values are markers. The hook treats GlintX[3] as not yet cleaned up, and the
    // expectations below check that the clean-up zeroed the others.
    saver.decor.GlintX[3] = 40;
    saver.decor.OrnamentY[100][8] = 17;
    saver.decor.TreeOrdinal = 2;
    saver.form.PSet(4, 4, kMark);

    // Event passes run after each slice of a wait: the last one that still sees the
    // glint is the end of the pause, the last one that sees the picture the end of the hold.
    std::int64_t lastUncleanedAt = -1, lastMarkedAt = -1;
    host.SetEventHook([&](HeadlessHost& h) {
      if (saver.decor.GlintX[3] != 0) lastUncleanedAt = h.ElapsedMs();
      if (Marked()) lastMarkedAt = h.ElapsedMs();
    });
    Timer1Tick(saver);

    const std::int64_t pauseEndMs = kSceneStepMs + c.pause * 1000;
    EXPECT_EQ(lastUncleanedAt, pauseEndMs);
    EXPECT_EQ(lastMarkedAt, pauseEndMs + 2000);
    EXPECT_EQ(host.ElapsedMs(), pauseEndMs + 2000);
    EXPECT_FALSE(Marked());
    // SceneStart set means the next tick starts the scene afresh. DaySky ends cleared here,
    // although ResetSceneFlags alone keeps it, as the test further down shows.
    EXPECT_TRUE(saver.flags.SceneStart);
    EXPECT_FALSE(saver.flags.DaySky);
    EXPECT_FALSE(saver.flags.PickNextRandom);
    EXPECT_EQ(saver.decor.OrnamentY[100][8], 0);
    EXPECT_EQ(saver.decor.TreeOrdinal, 0);
  }
}

// For each tree kind alone with a pending ordinal, EndScene must return at once. It must not wait,
// pump events, clear the picture or touch the flags, and SceneStart stays false so the scene goes
// on.
TEST_F(CycleTest, EndSceneReturnsAtOnceWhileAnyTreeKindIsPending) {
  for (int kind = 0; kind < kTreeKinds; ++kind) {
    SCOPED_TRACE(kind);
    // Resetting the whole array with {} leaves only this kind pending, so the previous kind's
    // value cannot trigger the early return.
    saver.settings.NextTreeOrdinal = {};
    saver.settings.NextTreeOrdinal[kind] = 2;
    saver.flags.StickySnow = true;
    saver.flags.Dusk = true;
    saver.decor.GlintY[0] = 9;
    saver.form.PSet(4, 4, kMark);
    const std::int64_t clockBefore = host.ElapsedMs(), waitsBefore = host.WaitCount();
    const std::int64_t eventsBefore = host.DoEventsCount();

    EndScene(saver);

    EXPECT_EQ(host.ElapsedMs(), clockBefore);
    EXPECT_EQ(host.WaitCount(), waitsBefore);
    EXPECT_EQ(host.DoEventsCount(), eventsBefore);
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(saver.flags.StickySnow);
    EXPECT_TRUE(saver.flags.Dusk);
    EXPECT_EQ(saver.decor.GlintY[0], 9);
    EXPECT_FALSE(saver.flags.SceneStart);
  }
}

// The scripts still to come plant nothing; a preset with pending trees must still end
// its repetition instead of waiting for trees for ever.
TEST_F(CycleTest, PendingPresetTreesDoNotHoldTheCycleForEver) {
  saver.settings.SceneIndex = 3;
  saver.settings.TreeCountPlus1 = {2, 2, 0, 3, 3};
  saver.settings.NextTreeOrdinal = {1, 1, 0, 1, 1};
  saver.settings.PauseLength = 1;
  // This runs at most three ticks, but the clock must show exactly one: the step, 1000 ms of pause
  // and 2000 ms of hold.
  for (int tick = 0; tick < 3 && !saver.flags.SceneStart; ++tick) Timer1Tick(saver);
  EXPECT_TRUE(saver.flags.SceneStart);
  EXPECT_EQ(host.ElapsedMs(), kSceneStepMs + 3000);  // one tick: step, pause, hold
}

TEST_F(CycleTest, ResetSceneFlagsKeepsOnlyDaySkyAndPickNextRandom) {
  // Member pointers let one loop set every flag that ResetSceneFlags must clear. DaySky and
  // PickNextRandom are checked separately because they survive.
  bool SceneFlags::*const cleared[] = {
      &SceneFlags::SceneStart,   &SceneFlags::OrnamentsOn, &SceneFlags::FirMode,
      &SceneFlags::Dusk,         &SceneFlags::StarsHalfSky, &SceneFlags::StarsWholeSky,
      &SceneFlags::DeepDrifts,   &SceneFlags::SparklesOn,  &SceneFlags::DeadLeaves,
      &SceneFlags::FineSnow,     &SceneFlags::FencePainting, &SceneFlags::StickySnow,
      &SceneFlags::HollyOn,      &SceneFlags::SpareFlag1,  &SceneFlags::SpareFlag2};
  for (auto flag : cleared) saver.flags.*flag = true;
  saver.flags.DaySky = true;
  saver.flags.PickNextRandom = true;
  ResetSceneFlags(saver);
  for (auto flag : cleared) EXPECT_FALSE(saver.flags.*flag);
  EXPECT_TRUE(saver.flags.DaySky);
  EXPECT_TRUE(saver.flags.PickNextRandom);
}

// The order tried is sticky snow, then fine snow, then sparkles, then blink, then the plain pause.
// sparklesAfter holds only for sticky or fine snow with sparkles in a user scene, where user
// scenes run from index 9 to 9 + LastOwnEntry. So 18 with LastOwnEntry 9 counts, while 10 with
// LastOwnEntry 0 and the built-in scenes 1 and 3 do not.
TEST_F(CycleTest, EndPhaseIsTheFirstThatApplies) {
  struct Case {
    const char* name;
    bool sticky, fine, sparkles, blink;
    std::int32_t scene;
    std::int16_t lastOwnEntry;
    EndPhase phase;
    bool sparklesAfter;
  } cases[] = {
      {"sticky", true, false, false, false, 0, 0, EndPhase::StickySnow, false},
      {"sticky before fine", true, true, false, true, 0, 0, EndPhase::StickySnow, false},
      {"built-in sticky with sparkles", true, false, true, false, 3, 0, EndPhase::StickySnow, false},
      {"user sticky with sparkles", true, false, true, false, 9, 0, EndPhase::StickySnow, true},
      {"user fine with sparkles", false, true, true, false, 11, 2, EndPhase::FineSnow, true},
      {"last user scene", false, true, true, false, 18, 9, EndPhase::FineSnow, true},
      {"Random's index is no user scene", false, true, true, false, 10, 0, EndPhase::FineSnow, false},
      {"built-in fine with sparkles", false, true, true, false, 1, 0, EndPhase::FineSnow, false},
      {"sparkles before blink", false, false, true, true, 9, 0, EndPhase::Sparkles, false},
      {"blink", false, false, false, true, 9, 0, EndPhase::Blink, false},
      {"nothing", false, false, false, false, 5, 0, EndPhase::Pause, false},
  };
  for (const Case& c : cases) {
    saver.flags.StickySnow = c.sticky;
    saver.flags.FineSnow = c.fine;
    saver.flags.SparklesOn = c.sparkles;
    saver.settings.Blink = c.blink;
    saver.settings.SceneIndex = c.scene;
    saver.settings.LastOwnEntry = c.lastOwnEntry;
    const EndPhaseChoice choice = ChooseEndPhase(saver);
    EXPECT_EQ(choice.phase, c.phase) << c.name;
    EXPECT_EQ(choice.sparklesAfter, c.sparklesAfter) << c.name;
  }
}

// Glints run PauseLength x ScreenHeight + 1 steps of SnowDelay x 10 ms, then the hold.
TEST_F(CycleTest, BlinkPhaseStepsThenHolds) {
  struct Case {
    std::int16_t pause;
    std::int32_t snowDelay;
    int steps;
    std::int64_t elapsedMs;
  } cases[] = {
      {2, 3, 2 * 11 + 1, 23 * 30 + 2000},
      {0, 5, 1, 50 + 2000},
      {1, 0, 12, 2000},
      {1, -4, 12, 2000},  // a negative delay waits nothing rather than for ever
  };
  for (const Case& c : cases) {
    // The label packs both inputs into one number, for example 2003 for pause 2 and delay 3.
    SCOPED_TRACE(c.pause * 1000 + c.snowDelay);
    const std::int64_t clockBefore = host.ElapsedMs(), waitsBefore = host.WaitCount();
    // Index 9 with Blink on and no snow or sparkle flags selects the Blink phase, matching the
    // "blink" case of the choice test.
    saver.settings.SceneIndex = 9;
    saver.settings.Blink = true;
    saver.settings.PauseLength = c.pause;
    saver.settings.SnowDelay = c.snowDelay;
    EndScene(saver);
    EXPECT_EQ(host.ElapsedMs() - clockBefore, c.elapsedMs);
    // Compared with GE because the hold adds waits of its own beyond the glint steps.
    EXPECT_GE(host.WaitCount() - waitsBefore, c.steps);
    EXPECT_TRUE(saver.settings.Blink);  // kept outside Random mode
  }
}

// Outside Random mode, RandomChoice is ignored. Each tick shows scene 6 again and costs
// kSceneStepMs + 1000 + 2000 ms. OrnamentKinds survives every repetition, unlike under Random.
TEST_F(CycleTest, OutsideRandomTheSameSceneRepeats) {
  saver.settings.SceneIndex = 6;
  saver.settings.RandomChoice = 2;
  saver.settings.PauseLength = 1;
  saver.settings.OrnamentKinds = {1, 0, 1, 0, 0, 0, 0, 0, 1};
  saver.settings.Blink = false;
  for (int repetition = 0; repetition < 3; ++repetition) {
    saver.form.PSet(4, 4, kMark);
    Timer1Tick(saver);
    EXPECT_EQ(saver.settings.SceneIndex, 6);
    EXPECT_TRUE(saver.flags.SceneStart);
    EXPECT_FALSE(saver.flags.PickNextRandom);
    EXPECT_FALSE(Marked());
  }
  EXPECT_EQ(host.ElapsedMs(), 3 * (kSceneStepMs + 3000));
  EXPECT_EQ(saver.settings.OrnamentKinds, (std::array<std::int16_t, 9>{1, 0, 1, 0, 0, 0, 0, 0, 1}));
}

// PauseLength 0 keeps the tick short; the tick must reset a leftover draw width of 5 to 1.
TEST_F(CycleTest, TickSetsTheDrawWidthToOne) {
  saver.form.DrawWidth = 5;
  saver.settings.PauseLength = 0;
  Timer1Tick(saver);
  EXPECT_EQ(saver.form.DrawWidth, 1);
}

}  // namespace
}  // namespace hm
