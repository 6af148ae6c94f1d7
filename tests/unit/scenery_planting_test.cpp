#include <gtest/gtest.h>

#include <cstdint>

#include "host/rounding.h"
#include "painter_test_support.h"
#include "scenery/tree_planting.h"
#include "trees/tree_conventions.h"

namespace hm {
namespace {

// 1024 x 768: ScreenWidth 1023, ScreenHeight 767, HalfWidth 511, HalfHeight 383.
struct PlantingSaver : PainterSaver {
  explicit PlantingSaver(std::int32_t sceneIndex, std::uint64_t seed = 5) : PainterSaver(1024, 768, seed, 0) {
    saver.settings.SceneIndex = sceneIndex;
  }
  // The scene script's arming: every kind with trees starts at ordinal 1.
  void Want(int kind, int trees) {
    saver.settings.TreeCountPlus1[kind] = static_cast<std::int16_t>(trees + 1);
    saver.settings.NextTreeOrdinal[kind] = 1;
  }
  // One tick's call, with the script's variables at 0 as the scripts set them.
  void Tick() {
    std::int32_t x = 0, top = 0, rows = 0;
    PlantTrees(saver, x, top, rows);
  }
  std::int16_t Next(int kind) const { return saver.settings.NextTreeOrdinal[kind]; }
};

constexpr int kUserScene = 9;
constexpr int kFencescape = 3;

TEST(PlantTrees, OneTreeOfEachPendingKindPerTickUntilEveryKindIsDone) {
  PlantingSaver p(0);
  p.Want(kFirTree, 2);
  p.Want(kBirchTree, 1);
  // The script's values apply to the trees of the call and are set back to 0 after.
  std::int32_t x = 300, top = 20, rows = 200;
  PlantTrees(p.saver, x, top, rows);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(p.Next(kBirchTree), 0);
  EXPECT_EQ(p.Next(kFirTree), 2);
  EXPECT_EQ(p.saver.decor.TreeOrdinal, 1);
  p.Tick();
  EXPECT_EQ(p.Next(kFirTree), 0);
  EXPECT_EQ(p.saver.decor.TreeOrdinal, 2);
  // Nothing pending: nothing is painted and nothing changes.
  p.saver.form.Dirty().Clear();
  p.Tick();
  EXPECT_TRUE(p.saver.form.Dirty().Empty());
}

TEST(PlantTrees, AKindWithoutTreesIsFinishedInsteadOfPendingForever) {
  PlantingSaver p(0);
  p.saver.settings.TreeCountPlus1[kLeafTree] = 1;  // no trees wanted
  p.saver.settings.NextTreeOrdinal[kLeafTree] = 1;
  p.Tick();
  EXPECT_EQ(p.Next(kLeafTree), 0);
  EXPECT_EQ(p.saver.decor.TreeOrdinal, 0);
}

// A user scene with one holiday tree, ornaments and three firs: the large holiday tree
// waits until the last fir is planted and comes after it in the same tick.
TEST(PlantTrees, LargeHolidayTreeWaitsForTheKindsOfSeveralTrees) {
  PlantingSaver p(kUserScene);
  p.saver.settings.UserBackground[2] = true;  // Snow
  p.saver.settings.OrnamentKinds[1] = 1;
  p.Want(kFirTree, 3);
  p.Want(kHolidayTree, 1);
  p.Tick();
  EXPECT_TRUE(p.saver.settings.BigHolidayTree);
  EXPECT_TRUE(p.saver.flags.OrnamentsOn);
  EXPECT_EQ(p.Next(kHolidayTree), 1);
  p.Tick();
  EXPECT_EQ(p.Next(kHolidayTree), 1);
  EXPECT_EQ(p.Next(kFirTree), 3);
  p.Tick();
  EXPECT_EQ(p.Next(kFirTree), 0);
  EXPECT_EQ(p.Next(kHolidayTree), 0);
}

TEST(PlantTrees, FencescapeHolidayTreesAreNotTheLargeOne) {
  PlantingSaver p(kFencescape);
  p.saver.flags.OrnamentsOn = true;
  p.Want(kHolidayTree, 2);
  p.Tick();
  p.Tick();
  EXPECT_FALSE(p.saver.settings.BigHolidayTree);
  EXPECT_EQ(p.Next(kHolidayTree), 0);
  EXPECT_EQ(p.saver.decor.TreeOrdinal, 2);
}

// The size table of user-scene trees, by background (first matching look) and kind, for
// the first tree of the kind (n = 1).
TEST(PlaceUserTree, SizesByBackgroundAndKind) {
  constexpr double HH = 383, H = 767;
  struct Case {
    int background;
    bool treeline;
    int kind;
    std::int32_t rows, top;
  } cases[] = {
      {3, true, kBirchTree, CLng(0.06 * HH + 1.8 * HH), 0},                     // Solstice with treeline
      {3, true, kFirTree, CLng(0.03 * HH + 1.6 * HH), CLng(0.1 * H + 0.02 * HH)},
      {2, false, kLeafTree, CLng(0.15 * HH + 0.76 * HH), CLng(0.2 * H + 0.02 * HH)},  // Snow
      {0, true, kPoplarTree, CLng(0.15 * HH + 0.86 * HH), CLng(0.15 * H + 0.02 * HH)},  // Mountain, treeline
      {1, false, kHolidayTree, CLng(0.18 * HH + 0.98 * HH), CLng(0.2 * H + 0.02 * HH)},  // Rolling Snow
      {3, false, kFirTree, CLng(0.16 * HH + 1.2 * HH), CLng(0.1 * H + 0.02 * HH)},      // Solstice
      {0, false, kBirchTree, CLng(0.16 * HH + 1 * HH), 2},                             // Mountain
      {0, false, kLeafTree, CLng(0.2 * HH + 0.65 * HH), CLng(0.15 * H + 0.02 * HH)},
  };
  for (const Case& c : cases) {
    PlantingSaver p(kUserScene);
    p.saver.settings.UserBackground[c.background] = true;
    p.saver.settings.UserOption[3] = c.treeline;
    p.Want(c.kind, 1);
    std::int32_t x = 77, top = -1, rows = -1, kind = c.kind;
    PlaceUserTree(p.saver, x, top, rows, kind);
    EXPECT_EQ(rows, c.rows) << "background " << c.background << " kind " << c.kind;
    EXPECT_EQ(top, c.top) << "background " << c.background << " kind " << c.kind;
    EXPECT_EQ(x, 0);
  }
}

TEST(PlaceUserTree, NoneBackgroundLeavesTheValuesAlone) {
  PlantingSaver p(kUserScene);
  p.saver.settings.UserBackground[4] = true;
  p.Want(kLeafTree, 1);
  std::int32_t x = 5, top = 6, rows = 7, kind = kLeafTree;
  PlaceUserTree(p.saver, x, top, rows, kind);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(top, 6);
  EXPECT_EQ(rows, 7);
}

// With the cabin, trees stand near either edge; on the None background they take the
// rolling-ground size, on the others 0.1 HalfHeight more.
TEST(PlaceUserTree, CabinSendsTreesToTheEdges) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    for (int background : {4, 2}) {
      PlantingSaver p(kUserScene, seed);
      p.saver.settings.UserBackground[background] = true;
      p.saver.settings.UserOption[4] = true;
      p.Want(kLeafTree, 1);
      std::int32_t x = 0, top = 0, rows = 0, kind = kLeafTree;
      PlaceUserTree(p.saver, x, top, rows, kind);
      EXPECT_TRUE(x <= CLng(0.5 * 511) || x >= CLng(1023 - 0.5 * 511)) << x;
      if (background == 4) {
        EXPECT_EQ(rows, CLng(1.14 * 383));
        EXPECT_EQ(top, CLng(0.2 * 767 + 0.02 * 383));
      } else {
        EXPECT_EQ(rows, CLng(CLng(0.15 * 383 + 0.76 * 383) + 0.1 * 383));
      }
    }
  }
}

// Beside the large holiday tree, the firs go to the right half.
TEST(PlaceUserTree, FirsMakeRoomForTheLargeHolidayTree) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    PlantingSaver p(kUserScene, seed);
    p.saver.settings.UserBackground[2] = true;
    p.saver.settings.OrnamentKinds[7] = 1;
    p.Want(kFirTree, 2);
    p.Want(kHolidayTree, 1);
    std::int32_t x = 0, top = 0, rows = 0, kind = kFirTree;
    PlaceUserTree(p.saver, x, top, rows, kind);
    EXPECT_TRUE(p.saver.flags.OrnamentsOn);
    EXPECT_GE(x, 1023 - 511);
  }
}

}  // namespace
}  // namespace hm
