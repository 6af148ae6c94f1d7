// The log cabin: its log lines, its coloured parts and the small birch beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/rounding.h"
#include "painter_test_support.h"
#include "scenery/cabin.h"
#include "trees_test_support.h"

namespace hm {
namespace {

using treetest::Snapshot;

constexpr Colour kBackdrop{0, 0, 250};  // a blue the cabin and the birch never use

// Shade(200): the brown of the log lines.
bool IsLog(std::uint32_t packed) {
  const Colour c = Colour::FromPacked(packed);
  return c.b == 31 && c.r >= 72 && c.r <= 92 && c.g >= 32 && c.g <= 52;
}

// The small birch's colours: grey-white bark (blue 125), black marks (blue 20), dark grey
// stripes and twigs (blue 56).
bool IsBirch(std::uint32_t packed) {
  const Colour c = Colour::FromPacked(packed);
  const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  return (c.b == 125 && within(c.r, 117, 125) && within(c.g, 117, 125)) ||
         (c.b == 20 && within(c.r, 15, 20) && within(c.g, 15, 20)) ||
         (c.b == 56 && within(c.r, 48, 56) && within(c.g, 48, 56));
}

struct CabinSaver : PainterSaver {
  CabinSaver(int w, int h, std::uint64_t seed = 9) : PainterSaver(w, h, seed, 1) { FillWith(kBackdrop); }
};

// The cabin as it stands before the birch beside it grows: the birch's first step is to
// let pending events run, and the cabin pauses nowhere before it.
std::vector<std::uint32_t> PaintUpToTheBirch(CabinSaver& s, std::int32_t x, std::int32_t y) {
  std::vector<std::uint32_t> before;
  s.host.SetEventHook([&](HeadlessHost&) {
    if (before.empty()) before = Snapshot(s.saver.form);
  });
  PaintCabin(s.saver, x, y);
  s.host.SetEventHook({});
  return before;
}

// One log line per CLng(0.01 x HalfHeight), never more than four: counted where the
// logs stick out one pixel left of the front wall.
struct LogCase {
  int w, h;
  int logs;
};

class CabinLogsTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(CabinLogsTest, LogLinesFollowTheScreenHeightUpToFour) {
  const LogCase c = GetParam();
  CabinSaver s(c.w, c.h);
  const WindowState& w = s.saver.window;
  const std::int32_t x = w.HalfWidth / 2, y = w.HalfHeight;
  const auto cabin = PaintUpToTheBirch(s, x, y);
  ASSERT_FALSE(cabin.empty());
  int runs = 0;
  bool inLog = false;
  for (int row = y; row <= y + CLng(0.12 * w.HalfHeight); ++row) {
    const std::uint32_t rgb = cabin[static_cast<std::size_t>(row) * s.saver.form.Width() + (x - 1)];
    const bool log = IsLog(Canvas::FromPixel(rgb).Packed());
    if (log && !inLog) ++runs;
    inLog = log;
  }
  EXPECT_EQ(runs, c.logs);
}

INSTANTIATE_TEST_SUITE_P(Heights, CabinLogsTest,
                         ::testing::Values(LogCase{1024, 769, 4},    // HalfHeight 384
                                           LogCase{800, 601, 3},     // HalfHeight 300: CLng(3.0)
                                           LogCase{640, 480, 2},     // HalfHeight 239
                                           LogCase{1920, 1080, 4},   // HalfHeight 539: still four
                                           LogCase{2560, 1600, 4}));

// Walls and gable black, the door brown, both windows lit; the caller's x and y unchanged.
struct LandmarkCase {
  const char* what;
  double fx, fy;  // offset from (x, y) in HalfWidth and HalfHeight
  Colour colour;
};

constexpr LandmarkCase kLandmarks[] = {
    {"gable", 0.25, 0.03, kBlack},
    {"chimney", 0.045, -0.048, kBlack},
    {"door", 0.095, 0.1, Colour{100, 60, 0}},
    {"left window below the frost", 0.04, 0.09, Colour{255, 255, 0}},
    {"right window below the frost", 0.15, 0.097, Colour{255, 255, 0}},
    {"roof", 0.12, 0.0, kWhite},
};

class CabinLandmarksTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CabinLandmarksTest, PartsHaveTheirColours) {
  const auto [cw, ch] = GetParam();
  CabinSaver s(cw, ch);
  const WindowState& w = s.saver.window;
  const std::int32_t x0 = CLng(0.4 * w.ScreenWidth), y0 = w.HalfHeight;
  std::int32_t x = x0, y = y0;
  PaintCabin(s.saver, x, y);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  for (const LandmarkCase& l : kLandmarks) {
    SCOPED_TRACE(l.what);
    EXPECT_EQ(s.At(CLng(x0 + l.fx * w.HalfWidth), CLng(y0 + l.fy * w.HalfHeight)), l.colour);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CabinLandmarksTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{800, 600}));

// The birch stands on one side or the other, never both, and over a few scenes on each.
TEST(PaintCabin, BirchStandsOnOneSide) {
  bool seenLeft = false, seenRight = false;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    CabinSaver s(1024, 768, seed);
    const WindowState& w = s.saver.window;
    const std::int32_t x0 = w.HalfWidth, y0 = w.HalfHeight;
    std::int32_t x = x0, y = y0;
    PaintCabin(s.saver, x, y);
    int left = 0, right = 0;
    for (int row = 0; row <= w.ScreenHeight; ++row) {
      for (int col = 0; col < x0 - CLng(0.03 * w.HalfWidth); ++col) left += IsBirch(s.saver.form.GetPixel(col, row));
      for (int col = x0 + CLng(0.28 * w.HalfWidth); col <= w.ScreenWidth; ++col)
        right += IsBirch(s.saver.form.GetPixel(col, row));
    }
    EXPECT_TRUE((left > 50) != (right > 50)) << seed << ": " << left << " / " << right;
    seenLeft |= left > 50;
    seenRight |= right > 50;
  }
  EXPECT_TRUE(seenLeft && seenRight);
}

}  // namespace
}  // namespace hm
