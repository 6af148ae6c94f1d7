#include <gtest/gtest.h>

#include <set>

#include "cycle/scene_cycle.h"
#include "cycle_test_support.h"
#include "host/saver.h"
#include "platform/headless/headless_host.h"

namespace hm {
namespace {

// Random mode over the ten scenes of a settings file without user scenes beyond entry 0.
class RandomCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saver.form.Resize(8, 8);
    saver.window.ScreenWidth = 7;
    saver.window.ScreenHeight = 7;
    SceneSettings& s = saver.settings;
    s.LastOwnEntry = 0;
    s.SceneIndex = 10;
    s.RandomMode = true;
    s.RandomPool.assign(10, true);
    s.PauseLength = 1;
    s.SnowDelay = 1;
    saver.rnd.Seed(2024);
    saver.sceneStepOverride = &testing::ProtocolOnlyStep;
  }
  void OnlyInPool(std::initializer_list<int> scenes) {
    saver.settings.RandomPool.assign(10, false);
    for (int scene : scenes) saver.settings.RandomPool[std::size_t(scene)] = true;
  }

  HeadlessHost host{36000.0};
  Saver saver{host};
};

TEST_F(RandomCycleTest, FirstDrawWithTheUnsavedListIsSolsticeThenTheDrawsSpread) {
  saver.settings.RandomListUnsaved = true;
  saver.flags.PickNextRandom = true;
  Timer1Tick(saver);
  EXPECT_EQ(saver.settings.SceneIndex, 4);
  EXPECT_EQ(saver.settings.RandomChoice, 4);
  EXPECT_FALSE(saver.settings.RandomListUnsaved);
  EXPECT_TRUE(saver.flags.PickNextRandom);  // the repetition ended: draw again next tick

  OnlyInPool({1, 6, 9});
  std::set<int> shown;
  for (int repetition = 0; repetition < 30; ++repetition) {
    Timer1Tick(saver);
    EXPECT_EQ(saver.settings.SceneIndex, saver.settings.RandomChoice);
    shown.insert(saver.settings.SceneIndex);
  }
  EXPECT_GE(shown.size(), 2u);
  for (int scene : shown) EXPECT_TRUE(scene == 1 || scene == 6 || scene == 9) << scene;
}

TEST_F(RandomCycleTest, WithoutANewDrawTheTickShowsTheLastChoice) {
  saver.settings.RandomChoice = 7;
  saver.settings.SceneIndex = 10;
  saver.flags.PickNextRandom = false;
  Timer1Tick(saver);
  EXPECT_EQ(saver.settings.SceneIndex, 7);
}

// Each draw applies the drawn scene's own preset, whatever ran before.
TEST_F(RandomCycleTest, ADrawAppliesTheDrawnScenesPreset) {
  struct Case {
    int scene;
    std::array<std::int16_t, kTreeKinds> trees;
  } cases[] = {
      {3, {2, 2, 0, 3, 3}},  // Fencescape
      {5, {0, 0, 0, 6, 0}},  // Quick-Freeze after Fencescape: poplars only
      {1, {6, 0, 0, 0, 0}},
      {4, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    OnlyInPool({c.scene});
    saver.flags.PickNextRandom = true;
    bool startSeen = false;
    host.SetEventHook([&](HeadlessHost&) { startSeen = startSeen || saver.flags.SceneStart; });
    Timer1Tick(saver);
    EXPECT_EQ(saver.settings.SceneIndex, c.scene);
    EXPECT_EQ(saver.settings.TreeCountPlus1, c.trees) << c.scene;
    EXPECT_TRUE(startSeen) << "the drawn scene starts afresh";
  }
}

// A user scene's glints and ornament kinds end with it under Random.
TEST_F(RandomCycleTest, BlinkAndOrnamentKindsDoNotCarryOver) {
  SceneSettings& s = saver.settings;
  s.RandomChoice = 9;
  s.Blink = true;
  s.OrnamentKinds = {1, 1, 0, 0, 1, 0, 0, 0, 1};
  Timer1Tick(saver);  // the user scene: glint waits, hold, clear
  EXPECT_EQ(s.SceneIndex, 9);
  EXPECT_FALSE(s.Blink);
  EXPECT_EQ(s.OrnamentKinds, (std::array<std::int16_t, kOrnamentKinds>{}));
  EXPECT_TRUE(saver.flags.PickNextRandom);
  EXPECT_TRUE(saver.flags.SceneStart);

  OnlyInPool({6});
  // The draw lets events run once per try, so the clock moves on by a seed-dependent
  // number of event steps; the waits alone show whether glints ran.
  const std::int64_t waitedBefore = host.WaitedMs();
  Timer1Tick(saver);
  EXPECT_EQ(s.SceneIndex, 6);
  EXPECT_EQ(host.WaitedMs() - waitedBefore, 3000);  // a plain pause and the hold: no glints any more
}

}  // namespace
}  // namespace hm
