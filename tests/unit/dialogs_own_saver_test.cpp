// What the editor's OK writes is what the saver reads for each user scene.
#include <gtest/gtest.h>

#include "dialogs/own_scene_store.h"
#include "dialogs_own_test_support.h"
#include "host/saver.h"
#include "host/scene_load.h"
#include "platform/headless/headless_host.h"

namespace hm {
namespace {

TEST(OwnScenesForTheSaver, EachEntryReadsBackAsTheSaversUserScene) {
  OwnSceneStore records;
  records.ReDimArray(2);
  // Entry 0: blank. Entry 1: Fine snow on Rolling Snow at Twilight, a cabin and a holiday tree
  // with blinking red bulbs. Entry 2: no snow, Solstice, Whiteout, three birches and a fir
  // with gold sparkles, no blink since it is not a single holiday tree's.
  records[1].snow = 1;
  records[1].background = 1;
  records[1].sky = 3;
  records[1].options[kOptCabin] = 1;
  records[1].options[kOptStars] = 1;
  records[1].ornaments[1] = 1;
  records[1].blink = 1;
  records[1].trees[kHoliday] = 1;
  records[2].snow = 2;
  records[2].background = 3;
  records[2].sky = 5;
  records[2].options[kOptDaytime] = 1;
  records[2].options[kOptDeadLeaves] = 1;
  records[2].ornaments[7] = 1;
  records[2].trees[kBirch] = 3;
  records[2].trees[kFir] = 1;
  own_test::RecordingProfile profile;
  ASSERT_FALSE(WriteOwnScenes(profile, {"Make Your Own", "Cabin Night", "White Day"}, 2, records));

  for (int entry = 0; entry <= 2; ++entry) {
    HeadlessHost host;
    Saver saver(host);
    saver.profile = &profile;
    saver.settings.SceneIndex = 9 + entry;
    Readini(saver);
    const SceneSettings& s = saver.settings;
    const OwnEntry& e = records[entry];
    for (int d = 0; d < 3; ++d) EXPECT_EQ(s.UserSnow[static_cast<std::size_t>(d)], d == e.snow) << entry;
    for (int d = 0; d < 5; ++d) EXPECT_EQ(s.UserBackground[static_cast<std::size_t>(d)], d == e.background) << entry;
    EXPECT_EQ(s.UserSky, e.sky) << entry;
    for (int k = 0; k < kUserOptions; ++k)
      EXPECT_EQ(s.UserOption[static_cast<std::size_t>(k)], e.options[static_cast<std::size_t>(k)] != 0) << entry;
    for (int j = 0; j < kOrnamentKinds; ++j)
      EXPECT_EQ(s.OrnamentKinds[static_cast<std::size_t>(j)], e.ornaments[static_cast<std::size_t>(j)]) << entry;
    EXPECT_EQ(s.Blink, e.blink != 0) << entry;
    for (int kind = 0; kind < kTreeKinds; ++kind)
      for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(s.UserTrees[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n - 1)],
                  n == e.trees[static_cast<std::size_t>(kind)])
            << entry << " kind " << kind;
  }
  EXPECT_EQ(profile.keys["SaverModule"], "11");
  EXPECT_EQ(profile.keys["ListCount"], "2");
}

}  // namespace
}  // namespace hm
