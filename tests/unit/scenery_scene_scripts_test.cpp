#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cycle/scene_cycle.h"
#include "host/rounding.h"
#include "host/runtime_error.h"
#include "painter_test_support.h"
#include "platform/headless/headless_saver.h"
#include "platform/headless/scene_render.h"
#include "scenery/sky.h"
#include "settings/settings_keys.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// Every built-in scene runs a whole repetition (background, trees tick by tick, end phase,
// hold) without failing, takes one tick per tree of its most numerous planted kind, and
// leaves a picture of many colours on the screen.
TEST(BuiltInScenes, EachRepetitionPaintsAndEnds) {
  struct Case {
    std::int32_t scene;
    int ticks;  // the preset trees: two firs, five birches, two holiday trees, five poplars
  } cases[] = {{0, 2}, {1, 5}, {2, 1}, {3, 2}, {4, 1}, {5, 5}, {6, 1}, {7, 1}, {8, 1}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u}) {
      SceneRenderOptions o;
      o.clientWidth = 320;
      o.clientHeight = 240;
      o.seed = seed;
      o.scene = c.scene;
      const SceneRenderResult run = RenderScene(o);
      ASSERT_TRUE(run.ok) << "scene " << c.scene << ": " << run.error;
      EXPECT_EQ(run.ticks, c.ticks) << "scene " << c.scene;
      std::set<std::uint32_t> colours;
      for (int y = 0; y < run.picture.Height(); y += 4)
        for (int x = 0; x < run.picture.Width(); x += 4) colours.insert(run.picture.GetPixel(x, y));
      EXPECT_GT(colours.size(), 50u) << "scene " << c.scene;
    }
  }
}

// The same seed paints the same scene.
TEST(BuiltInScenes, SameSeedSamePicture) {
  SceneRenderOptions o;
  o.clientWidth = 200;
  o.clientHeight = 150;
  o.scene = 3;
  o.seed = 77;
  const SceneRenderResult a = RenderScene(o), b = RenderScene(o);
  ASSERT_TRUE(a.ok && b.ok);
  for (int y = 0; y < a.picture.Height(); ++y)
    for (int x = 0; x < a.picture.Width(); ++x) ASSERT_EQ(a.picture.GetPixel(x, y), b.picture.GetPixel(x, y));
}

// One repetition of a built-in scene on the headless saver, tick by tick, watched at every
// yield. The run stops where the end phase begins: at the first yield of a snowfall (the
// snowfall has just copied the finished picture into the screen copy, which is kept), or,
// for a scene that ends in a plain pause, when the repetition is over.
class SceneProbe {
 public:
  struct Seen {
    bool sticky = false, fine = false, dusk = false, deepDrifts = false, daySky = false;
  };
  // Called at every yield before the end phase, with the tick being run (1, 2, ...).
  using Probe = std::function<void(const Saver&, int tick)>;

  SceneProbe(std::int32_t scene, std::uint64_t seed, int width = 320, int height = 240)
      : headless_(width, height, seed, false, &profile_) {
    profile_.keys[key::SaverModule] = std::to_string(scene);
    profile_.keys[key::Pause] = "1";
    headless_.Load();
  }
  Saver& saver() { return headless_.saver(); }

  // Runs one tick; false once the end phase has begun or the repetition is over.
  bool Tick(const Probe& probe = nullptr) {
    ++ticks_;
    Saver& s = saver();
    // The end-phase flags stay set from the previous tick until this tick's flag reset;
    // only EndScene reads them. Cleared here so that a flag seen at a yield is this tick's.
    s.flags.StickySnow = s.flags.FineSnow = false;
    headless_.host().SetEventHook([&](HeadlessHost& host) {
      if (s.flags.StickySnow || s.flags.FineSnow) {
        end_ = {s.flags.StickySnow, s.flags.FineSnow, s.flags.Dusk, s.flags.DeepDrifts, s.flags.DaySky};
        endPicture_ = s.picscrcap;
        endPhaseReached_ = true;
        host.Unload();
      }
      if (probe) probe(s, ticks_);
    });
    try {
      Timer1Tick(s);
    } catch (const UnloadRequested&) {
    }
    headless_.host().SetEventHook(nullptr);
    return !endPhaseReached_ && !s.flags.SceneStart;
  }
  void RunToEndPhase(const Probe& probe = nullptr) {
    while (Tick(probe)) ASSERT_LT(ticks_, 50) << "the scene does not end";
  }

  int ticks() const { return ticks_; }
  bool endPhaseReached() const { return endPhaseReached_; }
  const Seen& end() const { return end_; }
  // The picture as the snowfall found it (the screen copy is larger than the screen).
  const Canvas& endPicture() const { return endPicture_; }

 private:
  MemoryProfile profile_;
  HeadlessSaver headless_;
  int ticks_ = 0;
  bool endPhaseReached_ = false;
  Seen end_;
  Canvas endPicture_;
};

// Columns of the pixels that differ between two pictures, rows 0 to lastRow.
std::pair<int, int> ChangedColumns(const Canvas& before, const Canvas& after, int width, int lastRow) {
  int lo = width, hi = -1;
  for (int y = 0; y <= lastRow; ++y)
    for (int x = 0; x < width; ++x)
      if (before.GetPixel(x, y) != after.GetPixel(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

// The end phase each scene hands to EndScene: which snowfall, with dusk and deep drifts.
// "Quick-Freeze" never snows; "Fencescape" snows only under its night sky.
TEST(BuiltInScenes, EndPhaseFlags) {
  struct Case {
    std::int32_t scene;
    bool sticky, fine, dusk, deepDrifts;
  } cases[] = {{0, true, false, false, false}, {1, false, true, false, false}, {2, false, true, false, false},
               {4, true, false, true, false},  {5, false, false, false, false}, {6, true, false, true, false},
               {7, true, false, true, false},  {8, true, false, true, true}};
  for (const Case& c : cases) {
    SceneProbe run(c.scene, 3);
    run.RunToEndPhase();
    EXPECT_EQ(run.end().sticky, c.sticky) << "scene " << c.scene;
    EXPECT_EQ(run.end().fine, c.fine) << "scene " << c.scene;
    EXPECT_EQ(run.end().dusk, c.dusk) << "scene " << c.scene;
    EXPECT_EQ(run.end().deepDrifts, c.deepDrifts) << "scene " << c.scene;
    EXPECT_EQ(run.endPhaseReached(), c.sticky || c.fine) << "scene " << c.scene;
  }
  // Fencescape: sticky snow at night, a plain pause under the twilight sky; both occur.
  std::set<bool> snowed;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SceneProbe run(3, seed);
    bool daySky = false;
    run.RunToEndPhase([&](const Saver& s, int) { daySky |= s.flags.DaySky; });
    EXPECT_EQ(run.endPhaseReached(), !daySky) << "seed " << seed;
    EXPECT_FALSE(run.end().fine);
    snowed.insert(run.endPhaseReached());
  }
  EXPECT_EQ(snowed.size(), 2u);
}

// "Fencescape" paints its fence after its second holiday tree, in front of all its trees,
// even after a scene that left the large holiday tree of a user scene set.
TEST(BuiltInScenes, FencescapeFenceComesAfterBothHolidayTrees) {
  for (std::uint64_t seed : {1u, 2u, 5u}) {
    SceneProbe run(3, seed);
    run.saver().settings.BigHolidayTree = true;  // left over from a user scene
    int fenceTick = 0;
    bool fenceBeforeTrees = false;
    const auto probe = [&](const Saver& s, int tick) {
      if (!s.flags.FencePainting) return;
      fenceTick = tick;
      for (std::int16_t n : s.settings.NextTreeOrdinal) fenceBeforeTrees |= n != 0;
    };
    ASSERT_TRUE(run.Tick(probe));
    EXPECT_EQ(run.saver().settings.NextTreeOrdinal[kHolidayTree], 2) << "one holiday tree per tick";
    EXPECT_EQ(fenceTick, 0) << "no fence while holiday trees are pending";
    run.RunToEndPhase(probe);
    EXPECT_EQ(run.ticks(), 2);
    EXPECT_EQ(fenceTick, 2) << "seed " << seed;
    EXPECT_FALSE(fenceBeforeTrees) << "seed " << seed;
    EXPECT_FALSE(run.saver().settings.BigHolidayTree);
  }
}

// "Cabin Retreat" plants exactly two firs: the first at the left edge on tick 1, the second
// at the right edge on tick 2. The first fir is what tick 1 paints beyond the background
// alone (the same seed without firs).
TEST(BuiltInScenes, CabinRetreatHasOneFirAtEachEdge) {
  constexpr int kW = 320, kH = 240;
  const int lastRow = CLng(0.85 * (kH - 1));  // above where snowflakes may settle
  for (std::uint64_t seed : {1u, 4u, 9u}) {
    SceneProbe noFirs(0, seed, kW, kH);
    noFirs.saver().settings.TreeCountPlus1[kFirTree] = 0;
    noFirs.saver().settings.NextTreeOrdinal[kFirTree] = 0;
    noFirs.RunToEndPhase();
    ASSERT_EQ(noFirs.ticks(), 1);

    SceneProbe run(0, seed, kW, kH);
    ASSERT_TRUE(run.Tick());
    const Canvas afterTick1 = run.saver().form;
    run.RunToEndPhase();
    ASSERT_EQ(run.ticks(), 2);
    EXPECT_EQ(run.saver().settings.NextTreeOrdinal[kFirTree], 0);

    const auto [firstLo, firstHi] = ChangedColumns(noFirs.endPicture(), afterTick1, kW, lastRow);
    EXPECT_LT(firstLo, 0.1 * kW) << "seed " << seed;
    EXPECT_LT(firstHi, kW / 2) << "seed " << seed;
    const auto [secondLo, secondHi] = ChangedColumns(afterTick1, run.endPicture(), kW, lastRow);
    EXPECT_GT(secondLo, kW / 2) << "seed " << seed;
    EXPECT_GT(secondHi, 0.9 * kW) << "seed " << seed;
  }
}

// "Snowman": a night sky with stars over the whole height, or one of the day skies from
// Daylight to Whiteout, never Dawn. Told apart by the sky's column at the top centre.
TEST(BuiltInScenes, SnowmanSkyIsNeverDawn) {
  constexpr int kW = 320, kH = 240;
  const auto column = [](const Canvas& c) {
    std::vector<std::uint32_t> v;
    for (int y = 0; y < kH / 4; ++y) v.push_back(c.GetPixel(kW / 2, y));
    return v;
  };
  std::vector<std::vector<std::uint32_t>> skies;
  for (std::int16_t kind = kSkyDawn; kind <= kSkyWhiteout; ++kind) {
    PainterSaver p(kW, kH, 1);
    PaintSky(p.saver, kind);
    skies.push_back(column(p.saver.form));
  }
  std::set<std::size_t> kinds;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    SceneProbe run(8, seed, kW, kH);
    bool wholeSky = false, halfSky = false;
    run.RunToEndPhase([&](const Saver& s, int) {
      wholeSky |= s.flags.StarsWholeSky;
      halfSky |= s.flags.StarsHalfSky;
    });
    ASSERT_TRUE(run.endPhaseReached());
    EXPECT_FALSE(halfSky);
    const auto found = std::find(skies.begin(), skies.end(), column(run.endPicture()));
    if (found == skies.end()) {
      EXPECT_TRUE(wholeSky) << "seed " << seed << ": neither a sky kind nor the night";
      kinds.insert(99);
    } else {
      EXPECT_FALSE(wholeSky) << "seed " << seed;
      kinds.insert(static_cast<std::size_t>(found - skies.begin()));
    }
  }
  EXPECT_FALSE(kinds.count(kSkyDawn));
  EXPECT_GE(kinds.size(), 3u);
}

}  // namespace
}  // namespace hm
