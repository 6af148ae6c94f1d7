/*
 * Tests HeadlessHost, a simulated host whose clock moves only when code waits or yields, and
 * HeadlessSaver, which loads the saver against such a host. Each test builds its own host, drives
 * it with WaitAndYield, DoEvents and Refresh, and then reads back the counters and elapsed time
 * the host records. The event hook, scheduled unloads and screen presentation are all tied to
 * those same calls, so their effects appear only after a call that moves the clock.
 */
#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>

#include "host/random.h"
#include "host/runtime_error.h"
#include "platform/headless/headless_saver.h"

namespace hm {
namespace {

TEST(HeadlessHost, ClockMovesOnlyByWaitsAndEventSteps) {
  // Timer() is in seconds within a day. A wait adds its milliseconds and each DoEvents adds one
  // step, so 40 of them add 0.04 s here. A negative wait adds nothing, and the value wraps at
  // 86400.
  const struct {
    const char* name;
    double start;
    std::int32_t waitMs;  // one WaitAndYield of this much
    int doEvents;         // then this many DoEvents
    double timer;
  } cases[] = {
      {"wait", 100.0, 250, 0, 100.25},
      {"events only", 100.0, 0, 40, 100.04},
      {"negative wait", 100.0, -500, 0, 100.0},
      {"across midnight", 86399.5, 1000, 0, 0.5},
      {"start modulo a day", 86400.0 + 10, 0, 0, 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost host(c.start);
    host.WaitAndYield(c.waitMs);
    for (int i = 0; i < c.doEvents; ++i) host.DoEvents();
    EXPECT_NEAR(host.Timer(), c.timer, 1e-9);
    // The count is 1 even for a zero or negative wait, so every call is counted.
    EXPECT_EQ(host.WaitCount(), 1);
    EXPECT_EQ(host.DoEventsCount(), c.doEvents);
  }
}

TEST(HeadlessHost, TimedLoopOfDoEventsEnds) {
  HeadlessHost host(5.0);
  const double end = host.Timer() + 0.2;
  int spins = 0;
  // The spin cap only guards against a clock that never moves. The loop must end on time alone
  // after 200 ms of steps.
  while (host.Timer() < end && spins < 100000) {
    host.DoEvents();
    ++spins;
  }
  EXPECT_EQ(spins, 200 / HeadlessHost::kDoEventsStepMs);
}

TEST(HeadlessHost, UnloadThrowsAndUnloadAtStopsALoop) {
  HeadlessHost host;
  // Unload throws at once and counts as one unload. UnloadAtMs schedules a second one for when
  // elapsed time reaches 1000 ms.
  EXPECT_THROW(host.Unload(), UnloadRequested);
  host.UnloadAtMs(1000);
  int waits = 0;
  try {
    for (;;) {
      host.WaitAndYield(55);
      ++waits;
    }
  } catch (const UnloadRequested&) {
  }
  EXPECT_EQ(waits, 18);  // the 19th wait reaches 1045 ms
  EXPECT_EQ(host.ElapsedMs(), 19 * 55);
  // Two unloads: the direct call and the scheduled one.
  EXPECT_EQ(host.UnloadCount(), 2);
}

TEST(HeadlessHost, HookRunsOnEveryWaitButNotInsideItself) {
  HeadlessHost host;
  int calls = 0;
  host.SetEventHook([&](HeadlessHost& h) {
    ++calls;
    h.DoEvents();  // an input handler that lets events run must not re-enter the hook
  });
  host.WaitAndYield(10);
  host.DoEvents();
  // The hook runs once for the wait and once for the outer DoEvents, but not for the DoEvents
  // inside it. Yet all three DoEvents calls advance the clock, one step each, on top of the 10 ms
  // wait.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(host.ElapsedMs(), 10 + 3 * HeadlessHost::kDoEventsStepMs);
}

TEST(HeadlessHost, HookCanUnloadFromInsideAWait) {
  HeadlessHost host;
  host.SetEventHook([](HeadlessHost& h) {
    if (h.ElapsedMs() >= 30) h.Unload();
  });
  host.WaitAndYield(20);
  // This wait brings elapsed time to 40 ms, so the hook's Unload throws out through WaitAndYield.
  EXPECT_THROW(host.WaitAndYield(20), UnloadRequested);
  // The hook is usable again after it threw.
  EXPECT_THROW(host.DoEvents(), UnloadRequested);
}

TEST(HeadlessHost, PresentingTakesTheScreensChanges) {
  HeadlessHost host;
  Canvas screen(32, 32);
  host.SetScreen(&screen);
  // Clears whatever was marked dirty before, so the first Refresh sees only the one pixel set
  // next.
  screen.Dirty().Take();
  screen.SetPixel(1, 1, kWhite);
  host.Refresh();
  EXPECT_EQ(host.PresentCount(), 1);
  EXPECT_TRUE(screen.Dirty().Empty());
  host.Refresh();
  // With nothing dirty, Refresh presents nothing.
  EXPECT_EQ(host.PresentCount(), 1);
  screen.SetPixel(3, 3, kWhite);
  // A pending change is presented by the passing of time, not by a Refresh call:
  // kPresentIntervalMs - 1 steps are not enough, and one more is.
  for (int i = 0; i < HeadlessHost::kPresentIntervalMs - 1; ++i) host.DoEvents();
  EXPECT_EQ(host.PresentCount(), 1);  // no display refresh has passed yet
  host.DoEvents();
  EXPECT_EQ(host.PresentCount(), 2);
}

TEST(HeadlessSaver, SeedGivesTheRandomSequenceAndTheSameLoad) {
  for (std::uint64_t seed : {0ull, 1ull, 12345ull, 86399999ull}) {
    SCOPED_TRACE(seed);
    HeadlessSaver headless(320, 240, seed);
    headless.Load();
    Random expected(seed);
    // The saver's Rnd must match a Random seeded the same way, and the clock must start at
    // TimeOfDayForSeed(seed).
    for (int i = 0; i < 5; ++i) EXPECT_EQ(headless.saver().Rnd(), expected.Next());
    EXPECT_NEAR(headless.host().Timer(), HeadlessSaver::TimeOfDayForSeed(seed), 1e-9);
  }
}

TEST(HeadlessSaver, LoadSizesTheWindowAndRecordsTheCalls) {
  const struct {
    bool preview;
    int screenWidth, screenHeight;
    bool topmost, cursorHidden;
  } cases[] = {{false, 639, 479, true, true}, {true, 152, 112, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preview);
    HeadlessSaver headless(640, 480, 7, c.preview);
    headless.Load();
    const Saver& s = headless.saver();
    const HeadlessWindow& w = headless.window();
    EXPECT_EQ(s.window.ScreenWidth, c.screenWidth);
    EXPECT_EQ(s.window.ScreenHeight, c.screenHeight);
    EXPECT_EQ(s.form.Width(), 640);
    EXPECT_EQ(s.window.ColorCount, 16777216);
    EXPECT_EQ(w.caption, "Hollowmere");
    EXPECT_TRUE(w.shown);
    EXPECT_TRUE(w.timerRunning);
    EXPECT_EQ(w.timerIntervalMs, kTimerIntervalMs);
    EXPECT_EQ(w.topmost, c.topmost);
    EXPECT_EQ(w.cursorDisplayCount < 0, c.cursorHidden);
    EXPECT_EQ(w.screenSaveActive, c.preview);
    EXPECT_EQ(w.previewParent != 0, c.preview);
    ASSERT_FALSE(w.calls.empty());
    // The time of day must be the first recorded call.
    EXPECT_EQ(w.calls.front(), "TimeOfDay");
    // The work buffer holds the largest sprite cell, the ornaments'.
    EXPECT_EQ(s.picbuffer.Width(), 26);
    EXPECT_EQ(s.picbuffer.Height(), 30);
    EXPECT_EQ(s.ImgBack.Width(), 200);
  }
}

}  // namespace
}  // namespace hm
