// The snowman and the speckles that shade it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/rounding.h"
#include "painter_test_support.h"
#include "scenery/snowman.h"
#include "trees_test_support.h"

namespace hm {
namespace {

using treetest::BoundsOf;
using treetest::Changed;
using treetest::DrawsUsed;
using treetest::Snapshot;

constexpr Colour kBackdrop{0, 90, 0};  // a green the snowman never uses
constexpr Colour kDot{200, 200, 200};

// PaintSpeckles: count dots, the first exactly on (x0, y0), the others anywhere in the box
// spanned by the two corners, whichever way round they are given.
struct SpeckleCase {
  std::int32_t x0, y0, x1, y1, count, width;
};

class SpecklesTest : public ::testing::TestWithParam<SpeckleCase> {};

TEST_P(SpecklesTest, CountDotsInTheBoxStartingAtTheFirstCorner) {
  const SpeckleCase c = GetParam();
  PainterSaver s(200, 200, 17);
  s.FillWith(kBackdrop);
  const auto before = Snapshot(s.saver.form);
  s.saver.form.CountWrites(true);
  PaintSpeckles(s.saver, c.x0, c.y0, c.x1, c.y1, c.count, c.width, kDot);

  // Every dot is a single write per pixel of its width x width square.
  EXPECT_EQ(s.saver.form.WriteCount(), static_cast<std::uint64_t>(std::max(c.count, 0) * c.width * c.width));
  EXPECT_EQ(s.saver.form.DrawWidth, c.count > 0 ? c.width : 1);
  const auto changed = Changed(s.saver.form, before);
  if (c.count <= 0) {
    EXPECT_TRUE(changed.empty());
    return;
  }
  EXPECT_EQ(s.At(c.x0, c.y0), kDot);

  // A wider dot reaches width / 2 up and left of its point (and the rest down and right).
  const int up = c.width / 2, down = c.width - 1 - up;
  const auto b = BoundsOf(changed);
  EXPECT_GE(b.left, std::min(c.x0, c.x1) - up);
  EXPECT_LE(b.right, std::max(c.x0, c.x1) + down);
  EXPECT_GE(b.top, std::min(c.y0, c.y1) - up);
  EXPECT_LE(b.bottom, std::max(c.y0, c.y1) + down);
  if (c.count >= 200) {
    // Enough dots to spread over the whole box, not only the half towards (x1, y1) from x0.
    EXPECT_LE(b.left, std::min(c.x0, c.x1) + 5 - up);
    EXPECT_GE(b.right, std::max(c.x0, c.x1) - 5 + down);
    EXPECT_LE(b.top, std::min(c.y0, c.y1) + 5 - up);
    EXPECT_GE(b.bottom, std::max(c.y0, c.y1) - 5 + down);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SpecklesTest,
                         ::testing::Values(SpeckleCase{20, 30, 120, 90, 400, 1},   // x1, y1 right and below
                                           SpeckleCase{150, 40, 60, 110, 400, 1},  // x1 left of x0
                                           SpeckleCase{40, 160, 130, 70, 400, 1},  // y1 above y0
                                           SpeckleCase{170, 150, 90, 60, 400, 1},  // both reversed
                                           SpeckleCase{100, 100, 100, 100, 5, 1},  // one spot
                                           SpeckleCase{30, 30, 40, 45, 1, 2},      // a single wide dot
                                           SpeckleCase{30, 30, 40, 45, 0, 1}));    // none

// Only the dots after the first take random numbers: two per dot.
TEST(PaintSpeckles, TheFirstDotTakesNoRandomNumbers) {
  PainterSaver s(100, 100, 4);
  EXPECT_EQ(DrawsUsed(s.saver, [&] { PaintSpeckles(s.saver, 10, 10, 50, 50, 1, 1, kDot); }), 0);
  EXPECT_EQ(DrawsUsed(s.saver, [&] { PaintSpeckles(s.saver, 10, 10, 50, 50, 10, 1, kDot); }), 18);
}

// Where the snowman stands and how big its balls come out, seen in the finished picture:
// the carrot at the head's centre, the coal eyes, and the arms of the middle ball.
struct SnowmanCase {
  int w, h;
  std::int32_t x, y;              // passed in
  int headX, headY, headR;        // head centre and radius
  int middleX, middleY, middleR;  // middle ball
  int driftX, driftY;             // the first lump of the foot drifts
};

class SnowmanTest : public ::testing::TestWithParam<SnowmanCase> {};

TEST_P(SnowmanTest, BallsStackFromTheGivenOrDefaultPlace) {
  const SnowmanCase c = GetParam();
  PainterSaver s(c.w, c.h, 23, 1);
  s.FillWith(kBackdrop);

  // The first drift lump is the first change after the snowman's last pause.
  int waits = 0;
  std::vector<std::uint32_t> atLastPause;
  std::vector<treetest::Pt> firstLump;
  bool lumpSeen = false;
  s.host.SetEventHook([&](HeadlessHost& h) {
    if (h.WaitCount() != waits) {
      waits = static_cast<int>(h.WaitCount());
      atLastPause = Snapshot(s.saver.form);
    } else if (!lumpSeen) {
      lumpSeen = true;
      firstLump = Changed(s.saver.form, atLastPause);
    }
  });

  std::int32_t x = c.x, y = c.y;
  PaintSnowman(s.saver, x, y);

  constexpr Colour kCarrot{200, 100, 0};
  constexpr Colour kArmFill{238, 244, 254};
  EXPECT_EQ(s.At(c.headX, c.headY), kCarrot);
  EXPECT_NE(s.At(c.headX, c.headY - 6), kCarrot);  // the carrot is seen end on: radius 5
  const double e = c.headR;
  for (int side : {-1, 1}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(s.At(CLng(c.headX + side * e / 2.7), CLng(c.headY - e / 5)), kBlack);
    // An arm reaches out 0.55 radii beyond the middle ball's side.
    EXPECT_EQ(s.At(CLng(c.middleX + side * 1.4 * c.middleR), CLng(c.middleY - 0.3 * c.middleR)), kArmFill);
    EXPECT_EQ(s.At(CLng(c.middleX + side * 1.7 * c.middleR), CLng(c.middleY - 0.3 * c.middleR)), kBackdrop);
  }

  ASSERT_TRUE(lumpSeen);
  ASSERT_FALSE(firstLump.empty());
  const auto b = BoundsOf(firstLump);
  EXPECT_LE(b.left, c.driftX);
  EXPECT_GE(b.right, c.driftX);
  EXPECT_LE(b.top, c.driftY);
  EXPECT_GE(b.bottom, c.driftY);
  EXPECT_LE(b.right - b.left, 3);
  EXPECT_LE(b.bottom - b.top, 2);
}

// The pauses of the snowman, in order: one of DrawSpeed x 50 ms after each ball, and on the
// head six of 100 ms (after each eye and before each smile dot but the first) whatever
// DrawSpeed is, so the face forms feature by feature.
TEST(PaintSnowman, FacePausesAreFixedAndBallPausesFollowDrawSpeed) {
  for (std::int32_t drawSpeed : {0, 1, 10}) {
    SCOPED_TRACE(drawSpeed);
    PainterSaver s(400, 300, 8, drawSpeed);
    std::vector<std::int64_t> waits;
    std::int64_t lastWaitCount = 0, lastElapsed = 0;
    s.host.SetEventHook([&](HeadlessHost& h) {
      if (h.WaitCount() != lastWaitCount) waits.push_back(h.ElapsedMs() - lastElapsed);
      lastWaitCount = h.WaitCount();
      lastElapsed = h.ElapsedMs();
    });
    std::int32_t x = 0, y = 0;
    PaintSnowman(s.saver, x, y);
    const std::int64_t ball = 50 * drawSpeed;
    const std::vector<std::int64_t> expected{ball, ball, 100, 100, 100, 100, 100, 100, ball};
    ASSERT_GE(waits.size(), expected.size());
    EXPECT_EQ(std::vector<std::int64_t>(waits.begin(), waits.begin() + 9), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SnowmanTest,
    ::testing::Values(
        // Defaults on 1024 x 768: balls at (512, 512), (512, 390), (512, 311), radii 102,
        // 66 and 43; the drifts start 112 pixels left at y 599.
        SnowmanCase{1024, 768, 0, 0, 512, 311, 43, 512, 390, 66, 400, 599},
        SnowmanCase{1024, 768, 512, 512, 512, 311, 43, 512, 390, 66, 400, 599},
        SnowmanCase{1024, 768, 0, 512, 512, 311, 43, 512, 390, 66, 400, 599},
        // 1920 x 1080: x CLng(959.5) = 960, y CLng(719.67) = 720, radii 192, 124, 80.
        SnowmanCase{1920, 1080, 0, 0, 960, 341, 80, 960, 490, 124, 752, 881},
        // 1282 x 1024: x CLng(640.5) = 640, half to even.
        SnowmanCase{1282, 1024, 0, 0, 640, 428, 54, 640, 528, 83, 500, 788},
        // Given away from the default.
        SnowmanCase{1024, 768, 300, 560, 300, 359, 43, 300, 438, 66, 188, 647}));

}  // namespace
}  // namespace hm
