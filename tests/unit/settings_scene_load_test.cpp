// Loading the general settings and a scene's settings from the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/headless/headless_host.h"
#include "host/runtime_error.h"
#include "host/saver.h"
#include "settings/profile_file_store.h"
#include "host/scene_load.h"

namespace hm {
namespace {
namespace fs = std::filesystem;

using Tree5 = std::array<std::int16_t, 5>;

// A saver whose settings file holds the given keys (or no file at all).
class SceneLoadTest : public ::testing::Test {
 protected:
  // saver_.profile points at the store that store_ owns. store_ is declared before saver_, so it
  // is destroyed after it.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hm-scene-load-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "CONTROL.INI";
    store_ = std::make_unique<ProfileFileStore>(file_, "Screen Saver.Hollowmere");
    saver_.profile = store_.get();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // This replaces the whole file. A [Desktop] section with Pause=99 comes first, so a reader that
  // left its own section would be caught, and std::map writes the keys in sorted order.
  void Keys(const std::map<std::string, std::string>& keys) {
    std::string text = "[Desktop]\r\nPause=99\r\n[Screen Saver.Hollowmere]\r\n";
    for (const auto& [k, v] : keys) text += k + "=" + v + "\r\n";
    std::ofstream(file_, std::ios::binary) << text;
  }
  SceneSettings& S() { return saver_.settings; }

  fs::path dir_, file_;
  std::unique_ptr<ProfileFileStore> store_;
  HeadlessHost host_;
  // saver_ is declared after host_, from which it is built, because members are initialized in
  // declaration order.
  Saver saver_{host_};
};

// Without a file the saver runs in random mode over ten scenes, all of them in the pool, with
// first choice 4 and that scene's 200 flakes. Nothing is written to disk.
TEST_F(SceneLoadTest, NoFileStartsRandomOverTenScenesWithSolsticeFirst) {
  LoadSettingsAndFirstScene(saver_);
  EXPECT_TRUE(S().RandomMode);
  EXPECT_EQ(S().LastOwnEntry, 0);
  EXPECT_EQ(S().RandomChoice, 4);
  EXPECT_EQ(S().SceneIndex, 4);
  EXPECT_FALSE(S().RandomListUnsaved);
  EXPECT_EQ(S().RandomPool, std::vector<bool>(10, true));
  EXPECT_EQ(S().PauseLength, 10);
  EXPECT_EQ(S().DrawSpeed, 2);
  EXPECT_EQ(S().FlakeCount, 200);  // Solstice's snow
  EXPECT_EQ(S().SnowDelay, 15);
  EXPECT_EQ(S().WindSpeed, 7);
  EXPECT_EQ(S().TreeCountPlus1, Tree5{});
  EXPECT_TRUE(saver_.flags.SceneStart);
  EXPECT_FALSE(fs::exists(file_)) << "the saver only reads";

  // 2000 draws give each of the ten scenes about 200 on average, so more than 100 each shows none
  // is left out.
  std::array<int, 10> seen{};
  for (int i = 0; i < 2000; ++i) {
    int r = ChooseRandom(saver_);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 9);
    ++seen[static_cast<std::size_t>(r)];
  }
  for (int count : seen) EXPECT_GT(count, 100);
  // Every draw processes events or waits at least once, so 2000 draws call the host at least 2000
  // times.
  EXPECT_GE(host_.DoEventsCount() + host_.WaitCount(), 2000) << "the draw processes pending events";
}

// Only index 8 is in the pool, so the first scene is drawn from the pool rather than taken as the
// usual 4.
TEST_F(SceneLoadTest, SavedRandListDrawsByLotFromTheStart) {
  Keys({{"Rand", "FFFFFFFFTF"}});
  LoadSettingsAndFirstScene(saver_);
  EXPECT_TRUE(S().RandomMode);
  EXPECT_EQ(S().SceneIndex, 8) << "Snowman is the only scene in the pool";
}

// Scene 3's preset overwrites the tree arrays left by an earlier scene.
TEST_F(SceneLoadTest, StoredFencescapeGetsItsPresetWhateverRanBefore) {
  Keys({{"SaverModule", "3"}});
  S().TreeCountPlus1 = {9, 9, 9, 9, 9};
  S().NextTreeOrdinal = {7, 7, 7, 7, 7};
  LoadSettingsAndFirstScene(saver_);
  EXPECT_FALSE(S().RandomMode);
  EXPECT_EQ(S().SceneIndex, 3);
  EXPECT_EQ(S().TreeCountPlus1, (Tree5{2, 2, 0, 3, 3}));
  EXPECT_EQ(S().NextTreeOrdinal, (Tree5{1, 1, 0, 1, 1}));
  EXPECT_EQ(S().FlakeCount, 400);
  EXPECT_EQ(S().SnowDelay, 10);
  EXPECT_EQ(S().WindSpeed, 2);
  EXPECT_EQ(host_.DoEventsCount() + host_.WaitCount(), 0) << "no random draw";
}

// Scene 5's preset leaves none of scene 3's trees or snow values behind.
TEST_F(SceneLoadTest, RandomPresetsReplaceEachOther) {
  Keys({{"Rand", "TTTTTTTTTT"}});
  IniInfo(saver_);
  S().SceneIndex = 3;
  ApplySceneSettings(saver_);
  S().SceneIndex = 5;  // Quick-Freeze after Fencescape: poplars only
  ApplySceneSettings(saver_);
  EXPECT_EQ(S().TreeCountPlus1, (Tree5{0, 0, 0, 6, 0}));
  EXPECT_EQ(S().NextTreeOrdinal, (Tree5{0, 0, 0, 1, 0}));
  EXPECT_EQ(S().FlakeCount, 200);
  EXPECT_EQ(S().SnowDelay, 0);
  EXPECT_EQ(S().WindSpeed, 0);
}

// There are three broken files: a run of stray bytes, a section header without ']', and 70000 '['.
// Each must load the defaults, as must a folder at the file's path.
TEST_F(SceneLoadTest, UnreadableOrGarbageFilesGiveDefaults) {
  const std::string garbage[] = {
      std::string("\x00\xFF\x13[\x7F]]]==\r\r\n\x1A\xEF\xBB", 14),
      "[Screen Saver.Hollowmere\r\nSaverModule=3\r\n",  // no closing bracket: no such section
      std::string(70000, '['),
  };
  for (const std::string& bytes : garbage) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    // The settings are reset for each case, so a value from the previous load cannot pass the
    // checks.
    saver_.settings = SceneSettings{};
    LoadSettingsAndFirstScene(saver_);
    EXPECT_EQ(S().SceneIndex, 4) << "Random, first choice Solstice";
    EXPECT_EQ(S().PauseLength, 10);
    EXPECT_EQ(S().DrawSpeed, 2);
  }
  fs::remove(file_);
  fs::create_directories(file_ / "sub");  // exists but cannot be read as a file
  saver_.settings = SceneSettings{};
  LoadSettingsAndFirstScene(saver_);
  EXPECT_EQ(S().SceneIndex, 4);
  EXPECT_EQ(S().FlakeCount, 200);
}

// The cases show these ranges: ListCount 0 to 9 becomes LastOwnEntry, and scenes run from 0 to 10
// + LastOwnEntry, with that top index meaning random. Pause runs 1 to 60, draw 1 to 10, flakes 100
// to 800, delay 0 to 20 and wind 0 to 9. After IniInfo alone, a random scene keeps 0 snow values.
// Scene 11 with ListCount 2 reads column 11 of the flake list: the ten defaults, then 500 and 602
// again, so 602. The speed lists have no restart and give 0.
TEST_F(SceneLoadTest, OutOfRangeValuesAreClampedToTheDialogsRanges) {
  const struct {
    std::map<std::string, std::string> keys;
    std::int32_t scene;
    std::int16_t lastOwn, pause;
    std::int32_t draw;
    std::int16_t flakes;
    std::int32_t delay;
    std::int16_t wind;
  } cases[] = {
      {{{"SaverModule", "-1"}}, 10, 0, 10, 2, 0, 0, 0},
      {{{"SaverModule", "11"}}, 10, 0, 10, 2, 0, 0, 0},
      {{{"SaverModule", "12"}, {"ListCount", "2"}}, 12, 2, 10, 2, 0, 0, 0},  // Random for N = 2
      {{{"SaverModule", "11"}, {"ListCount", "2"}}, 11, 2, 10, 2, 602, 0, 0},  // flakes restart, the others 0
      {{{"SaverModule", "25"}, {"ListCount", "40"}}, 19, 9, 10, 2, 0, 0, 0},
      {{{"SaverModule", "0"}, {"ListCount", "-3"}}, 0, 0, 10, 2, 500, 10, 2},
      {{{"SaverModule", "0"}, {"Pause", "0"}, {"Draw", "0"}}, 0, 0, 1, 1, 500, 10, 2},
      {{{"SaverModule", "0"}, {"Pause", "-7"}, {"Draw", "-1"}}, 0, 0, 1, 1, 500, 10, 2},
      {{{"SaverModule", "0"}, {"Pause", "61"}, {"Draw", "11"}}, 0, 0, 60, 10, 500, 10, 2},
      {{{"SaverModule", "0"}, {"Pause", "70000"}}, 0, 0, 60, 2, 500, 10, 2},
      {{{"SaverModule", "0"}, {"SnowFlakes", "50>"}, {"SnowSpeeds", "25>"}, {"WindSpeeds", "-1>"}},
       0, 0, 10, 2, 100, 20, 0},
      {{{"SaverModule", "0"}, {"SnowFlakes", "900>"}, {"SnowSpeeds", "-3>"}, {"WindSpeeds", "12>"}},
       0, 0, 10, 2, 800, 0, 9},
      // Non-digits: integers read up to the first non-digit; list entries do not convert.
      {{{"SaverModule", "1abc"}, {"Pause", "abc"}, {"Draw", "x"}}, 1, 0, 1, 1, 602, 10, 0},
      {{{"SaverModule", "0"}, {"SnowFlakes", "5x0>"}, {"SnowSpeeds", "?>"}, {"WindSpeeds", "\xB3>"}},
       0, 0, 10, 2, 100, 0, 0},
  };
  for (const auto& c : cases) {
    Keys(c.keys);
    saver_.settings = SceneSettings{};
    IniInfo(saver_);
    std::string label;
    for (const auto& [k, v] : c.keys) label += k + "=" + v + " ";
    EXPECT_EQ(S().SceneIndex, c.scene) << label;
    EXPECT_EQ(S().LastOwnEntry, c.lastOwn) << label;
    EXPECT_EQ(S().PauseLength, c.pause) << label;
    EXPECT_EQ(S().DrawSpeed, c.draw) << label;
    EXPECT_EQ(S().FlakeCount, c.flakes) << label;
    EXPECT_EQ(S().SnowDelay, c.delay) << label;
    EXPECT_EQ(S().WindSpeed, c.wind) << label;
    // There is one pool entry per scene below the random index, that is, LastOwnEntry + 10.
    EXPECT_EQ(S().RandomPool.size(), static_cast<std::size_t>(c.lastOwn + 10)) << label;
  }
}

// With "700>" and "5>", flakes restart from the defaults but speeds do not. Scene 0 gets 700 and
// 5, scene 1 the first default 500, scene 2 gets 602, and scene 9 the ninth default 300. Every
// scene past 0 gets a delay of 0.
TEST_F(SceneLoadTest, ShortSnowListsRestartFlakesOnlyForEveryScene) {
  const struct {
    int scene;
    std::int16_t flakes;
    std::int32_t delay;
  } cases[] = {{0, 700, 5}, {1, 500, 0}, {2, 602, 0}, {9, 300, 0}};
  for (const auto& c : cases) {
    Keys({{"SaverModule", std::to_string(c.scene)}, {"SnowFlakes", "700>"}, {"SnowSpeeds", "5>"}});
    saver_.settings = SceneSettings{};
    IniInfo(saver_);
    EXPECT_EQ(S().FlakeCount, c.flakes) << "general load, scene " << c.scene;
    EXPECT_EQ(S().SnowDelay, c.delay) << "general load, scene " << c.scene;
    // Both values are set to -1 so that the scene load must write them itself.
    S().FlakeCount = -1;
    S().SnowDelay = -1;
    ApplySceneSettings(saver_);
    EXPECT_EQ(S().FlakeCount, c.flakes) << "scene load, scene " << c.scene;
    EXPECT_EQ(S().SnowDelay, c.delay) << "scene load, scene " << c.scene;
  }
}

// Eleven F with ListCount 1 exclude every scene, so the loader puts all eleven back in the pool.
TEST_F(SceneLoadTest, RandThatExcludesEverySceneFallsBackToAllScenes) {
  Keys({{"Rand", "FFFFFFFFFFF"}, {"ListCount", "1"}, {"SaverModule", "11"}});
  LoadSettingsAndFirstScene(saver_);
  EXPECT_TRUE(S().RandomMode);
  EXPECT_EQ(S().RandomPool, std::vector<bool>(11, true));
  EXPECT_LE(S().SceneIndex, 10);
  // A pool emptied behind the loader's back does not hang the draw either.
  S().RandomPool.assign(11, false);
  // An all-false or empty pool still returns an index of at most 10 instead of drawing forever.
  EXPECT_LE(ChooseRandom(saver_), 10);
  S().RandomPool.clear();
  EXPECT_LE(ChooseRandom(saver_), 10);
}

TEST_F(SceneLoadTest, ExcludedScenesAreNeverDrawnAndInputEndsTheDraw) {
  Keys({{"Rand", "TFTTTTTTTT"}, {"ListCount", "1"}});
  IniInfo(saver_);
  EXPECT_FALSE(S().RandomListUnsaved);
  EXPECT_TRUE(S().RandomPool.at(10)) << "index 10 has no letter: included";
  bool sawTen = false;
  // In 1000 draws the excluded index 1 never comes up, while index 10, one of ten included scenes,
  // is expected at least once.
  for (int i = 0; i < 1000; ++i) {
    int r = ChooseRandom(saver_);
    ASSERT_NE(r, 1);
    sawTen = sawTen || r == 10;
  }
  EXPECT_TRUE(sawTen);
  // Only index 1 is in the pool, and the loop below has no exit but the exception.
  S().RandomPool.assign(11, false);
  S().RandomPool[1] = true;
  // Events still run while the draw goes on, so input can still end the saver.
  const std::int64_t before = host_.DoEventsCount();
  // After three event passes counted from before, the hook unloads the host, and ChooseRandom must
  // let UnloadRequested through.
  host_.SetEventHook([before](HeadlessHost& h) {
    if (h.DoEventsCount() - before >= 3) h.Unload();
  });
  EXPECT_THROW(while (true) ChooseRandom(saver_), UnloadRequested);
}

// Scene 11 with ListCount 2 is user entry 2, because user scenes start at 9, so every digit string
// is read at position 2. B's 2 sets snow 2, G's 3 sets background 3 and S's 4 is the sky. A tree
// digit n sets UserTrees[kind][n - 1]. The snow lists give column 11: 250, 4 and 6.
TEST_F(SceneLoadTest, UserSceneReadsItsOwnCharactersAndKeys) {
  Keys({{"ListCount", "2"},
        {"SaverModule", "11"},
        {"AllOptsB", "102"},
        {"AllOptsG", "013"},
        {"AllOptsS", "124"},
        {"AllOptsC2", "1010"},
        {"AllOptsC1", "11111111111111"},
        {"AllOrns1", "111111111"},
        {"Blink", "001"},
        {"AllOptsBirch", "002"},
        {"AllOptsFir", "110"},
        {"AllOptsHoli", "003"},
        {"SnowFlakes", "1>2>3>4>5>6>7>8>9>10>11>250>"},
        {"SnowSpeeds", "0>0>0>0>0>0>0>0>0>0>0>4>"},
        {"WindSpeeds", "0>0>0>0>0>0>0>0>0>0>0>6>"}});
  LoadSettingsAndFirstScene(saver_);
  EXPECT_EQ(S().SceneIndex, 11);
  EXPECT_EQ(S().UserSnow, (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(S().UserBackground, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(S().UserSky, 4);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(S().UserOption[static_cast<std::size_t>(k)], k != 1 && k != 3) << k;
  // "AllOrns2" absent: the seven-character default leaves kinds 7 and 8 set.
  EXPECT_EQ(S().OrnamentKinds, (std::array<std::int16_t, 9>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
  EXPECT_TRUE(saver_.flags.OrnamentsOn);
  EXPECT_TRUE(S().Blink);
  EXPECT_TRUE(S().UserHasTrees);
  EXPECT_TRUE(S().UserTrees[0][1]);   // 2 birches
  EXPECT_FALSE(S().UserTrees[1][0]);  // fir digit of entry 2 is 0
  EXPECT_TRUE(S().UserTrees[4][2]);   // 3 holiday trees
  EXPECT_EQ(S().FlakeCount, 250);
  EXPECT_EQ(S().SnowDelay, 4);
  EXPECT_EQ(S().WindSpeed, 6);
}

// Scene 9 reads entry 0 and scene 10 reads entry 1. The second load clears the snow, background
// and trees of the first, and a missing sky digit gives 0.
TEST_F(SceneLoadTest, EachUserSceneLoadDescribesOnlyThatScene) {
  Keys({{"ListCount", "2"},
        {"Rand", "TTTTTTTTTTTT"},
        {"AllOptsB", "10"},
        {"AllOptsG", "02"},
        {"AllOptsS", "5"},  // entry 1 has no sky digit
        {"AllOptsBirch", "30"}});
  IniInfo(saver_);
  S().SceneIndex = 9;
  ApplySceneSettings(saver_);
  ASSERT_TRUE(S().UserSnow[1]);
  ASSERT_TRUE(S().UserTrees[0][2]);
  ASSERT_EQ(S().UserSky, 5);
  S().SceneIndex = 10;
  ApplySceneSettings(saver_);
  EXPECT_EQ(S().UserSnow, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(S().UserBackground, (std::array<bool, 5>{false, false, true, false, false}));
  EXPECT_EQ(S().UserTrees, (std::array<std::array<bool, 3>, 5>{}));
  EXPECT_FALSE(S().UserHasTrees);
  EXPECT_EQ(S().UserSky, 0) << "no sky digit: not the sky of the scene before";
}

// Scene 9 with ListCount 0 reads entry 0. Snow 7 and background 9 lie outside their tables and set
// nothing, sky 8 becomes 5 and firs 9 become 3. With a non-digit leaf entry, UserTrees[2] stays
// empty.
TEST_F(SceneLoadTest, OutOfRangeUserDigitsNeverIndexPastTheTables) {
  Keys({{"ListCount", "0"},
        {"SaverModule", "9"},
        {"AllOptsB", "7"},
        {"AllOptsG", "9"},
        {"AllOptsS", "8"},
        {"AllOptsFir", "9"},
        {"AllOptsLeaf", "x"},
        {"Blink", "0"}});
  LoadSettingsAndFirstScene(saver_);
  EXPECT_EQ(S().UserSnow, (std::array<bool, 3>{}));
  EXPECT_EQ(S().UserBackground, (std::array<bool, 5>{}));
  EXPECT_EQ(S().UserSky, 5);
  EXPECT_TRUE(S().UserTrees[1][2]) << "9 firs clamped to 3";
  EXPECT_EQ(S().UserTrees[2], (std::array<bool, 3>{}));
  EXPECT_FALSE(S().Blink);
}

// In preview no profile is set, and the stored SaverModule 3 is ignored: the saver shows scene 0
// with its tree counts and no flakes.
TEST_F(SceneLoadTest, PreviewReadsNothing) {
  Keys({{"SaverModule", "3"}});
  saver_.start.PreviewMode = true;
  saver_.profile = nullptr;
  LoadSettingsAndFirstScene(saver_);
  EXPECT_EQ(S().SceneIndex, 0);
  EXPECT_FALSE(S().RandomMode);
  EXPECT_EQ(S().TreeCountPlus1, (Tree5{0, 3, 0, 0, 0}));  // Cabin Retreat
  EXPECT_EQ(S().FlakeCount, 0);
  EXPECT_TRUE(saver_.flags.SceneStart);
}

}  // namespace
}  // namespace hm
