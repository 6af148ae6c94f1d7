/*
 * Checks SaverInput, which decides from mouse moves, clicks and keys whether the saver ends. The
 * first mouse move only records a position, and later moves end the saver when the jump exceeds 10
 * pixels. Preview mode ignores everything, and the pause key toggles a freeze on key up without
 * stopping the jump check.
 */
#include "host/input.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

struct MoveCase {
  const char* what;
  double x1, y1, x2, y2;
  bool ends;
};

TEST(SaverInput, MouseJumpBetweenTwoMovesEndsTheSaver) {
  const MoveCase cases[] = {
      {"11 right", 100, 100, 111, 100, true},
      {"11 up", 100, 100, 100, 89, true},
      {"10 right", 100, 100, 110, 100, false},
      {"10 both", 100, 100, 90, 110, false},
      {"from column 0", 0, 100, 200, 100, false},
      {"from row 0", 100, 0, 100, 200, false},
      {"10.4 rounds to a jump above 10", 100, 100, 110.4, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaverInput input(false);
    EXPECT_FALSE(input.OnMouseMove(c.x1, c.y1)) << "the first move only records";
    EXPECT_EQ(input.OnMouseMove(c.x2, c.y2), c.ends);
  }
}

TEST(SaverInput, SlowDriftNeverEndsTheSaver) {
  SaverInput input(false);
  // Steps of 10 never exceed the limit; the last x recorded is 1 + 99 * 10 = 991.
  for (int x = 1; x < 1000; x += 10) ASSERT_FALSE(input.OnMouseMove(x, 50));
  EXPECT_EQ(input.LastMouseX(), 991);
  EXPECT_EQ(input.LastMouseY(), 50);
}

TEST(SaverInput, KeysAndButtonsEndTheSaverExceptInPreview) {
  SaverInput full(false), preview(true);
  EXPECT_TRUE(full.OnKeyPress());
  EXPECT_TRUE(full.OnMouseDown());
  EXPECT_FALSE(preview.OnKeyPress());
  EXPECT_FALSE(preview.OnMouseDown());
  EXPECT_FALSE(preview.OnMouseMove(100, 100));
  EXPECT_FALSE(preview.OnMouseMove(500, 500));
}

TEST(SaverInput, PauseTogglesOnKeyUpAndOtherKeysDoNothing) {
  SaverInput input(false);
  // Key up of any other key returns false and leaves pause unchanged.
  EXPECT_FALSE(input.OnKeyUp(16));  // Shift
  EXPECT_FALSE(input.Paused());
  EXPECT_TRUE(input.OnKeyUp(SaverInput::kPauseKey));
  EXPECT_TRUE(input.Paused());
  EXPECT_TRUE(input.OnMouseMove(50, 50) == false);
  // 50 to 80 is a jump of 30.
  EXPECT_TRUE(input.OnMouseMove(80, 50)) << "a jump during the freeze still ends the saver";
  EXPECT_FALSE(input.OnKeyUp(SaverInput::kPauseKey));
  EXPECT_FALSE(input.Paused());
}

}  // namespace
}  // namespace hm
