// Shade: the snow, ground and bark colours by level, with their random grain.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/random.h"
#include "paint/shade.h"
#include "platform/headless/headless_host.h"

namespace hm {
namespace {

struct Range {
  int lo, hi;
};

struct ShadeCase {
  std::int32_t level;
  Range r, g, b;
  int draws;  // random numbers one call consumes
};

// Every level group, with levels on both edges of each group and the white levels
// between and beyond the special ones.
constexpr ShadeCase kShadeCases[] = {
    {0, {220, 230}, {210, 210}, {230, 231}, 2},   {1, {180, 185}, {205, 210}, {240, 240}, 2},
    {2, {180, 185}, {205, 210}, {240, 240}, 2},   {-1, {180, 185}, {205, 210}, {240, 240}, 2},
    {-3, {180, 185}, {205, 210}, {240, 240}, 2},  {-2147483647 - 1, {180, 185}, {205, 210}, {240, 240}, 2},
    {3, {200, 210}, {225, 235}, {240, 250}, 3},   {4, {200, 210}, {225, 235}, {240, 250}, 3},
    {5, {215, 225}, {235, 245}, {255, 255}, 2},   {7, {215, 225}, {235, 245}, {255, 255}, 2},
    {8, {240, 245}, {250, 255}, {255, 255}, 2},   {9, {240, 245}, {250, 255}, {255, 255}, 2},
    {10, {255, 255}, {255, 255}, {255, 255}, 0},  {17, {255, 255}, {255, 255}, {255, 255}, 0},
    {30, {255, 255}, {255, 255}, {255, 255}, 0},  {99, {255, 255}, {255, 255}, {255, 255}, 0},
    {100, {25, 25}, {50, 100}, {25, 25}, 1},      {101, {255, 255}, {255, 255}, {255, 255}, 0},
    {199, {255, 255}, {255, 255}, {255, 255}, 0}, {200, {72, 92}, {32, 52}, {31, 31}, 2},
    {201, {255, 255}, {255, 255}, {255, 255}, 0}, {300, {0, 50}, {0, 50}, {0, 50}, 3},
    {301, {255, 255}, {255, 255}, {255, 255}, 0}, {2147483647, {255, 255}, {255, 255}, {255, 255}, 0},
};

class ShadeTest : public ::testing::TestWithParam<ShadeCase> {
 protected:
  HeadlessHost host;
  Saver saver{host};
};

// Over many calls every component stays in its range, and a component with a spread
// takes more than one value (the grain).
TEST_P(ShadeTest, ComponentsStayInTheirRangesAndVary) {
  const ShadeCase& c = GetParam();
  saver.rnd.Seed(11);
  Range seenR{999, -1}, seenG{999, -1}, seenB{999, -1};
  auto widen = [](Range& seen, int v) {
    seen.lo = std::min(seen.lo, v);
    seen.hi = std::max(seen.hi, v);
  };
  for (int i = 0; i < 400; ++i) {
    const Colour col = Shade(saver, c.level);
    widen(seenR, col.r);
    widen(seenG, col.g);
    widen(seenB, col.b);
  }
  const std::pair<Range, Range> channels[] = {{seenR, c.r}, {seenG, c.g}, {seenB, c.b}};
  for (const auto& [seen, want] : channels) {
    EXPECT_GE(seen.lo, want.lo) << "level " << c.level;
    EXPECT_LE(seen.hi, want.hi) << "level " << c.level;
    if (want.lo != want.hi) {
      EXPECT_LT(seen.lo, seen.hi) << "level " << c.level << " never varies";
    }
  }
}

// Painters interleave Shade with their own draws, so each level must take exactly its
// number of random numbers.
TEST_P(ShadeTest, ConsumesOneRandomNumberPerRandomComponent) {
  const ShadeCase& c = GetParam();
  saver.rnd.Seed(23);
  Random reference(23);
  Shade(saver, c.level);
  for (int i = 0; i < c.draws; ++i) reference.Next();
  EXPECT_EQ(saver.Rnd(), reference.Next()) << "level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShadeTest, ::testing::ValuesIn(kShadeCases));

// A component rounds its exact value: seeds whose first draw puts red a hair above or
// below a half (in single precision the sum would already be rounded onto the half, or
// past it, and come out one off).
TEST(ShadeRoundingTest, RedRoundsTheExactValueNearAHalf) {
  struct Case {
    std::uint64_t seed;
    std::int32_t level;
    int red;  // CInt of the exact value
  };
  const Case cases[] = {
      {37959, 1, 183},   // 180 + 5 x 0.50000113 = 182.5000057
      {143515, 1, 183},  // 180 + 5 x 0.69999897 = 183.4999949
      {48836, 0, 221},   // 220 + 10 x 0.05000013 = 220.5000013
      {107816, 0, 225},  // 220 + 10 x 0.54999989 = 225.4999989
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    Saver saver{host};
    saver.rnd.Seed(c.seed);
    EXPECT_EQ(Shade(saver, c.level).r, c.red) << "seed " << c.seed;
  }
}

TEST(ShadeGrainTest, SuccessiveBlueShadowsDifferLittleAndNeverInBlue) {
  HeadlessHost host;
  Saver saver{host};
  saver.rnd.Seed(3);
  int differing = 0;
  for (int i = 0; i < 200; ++i) {
    const Colour a = Shade(saver, 1);
    const Colour b = Shade(saver, 1);
    EXPECT_LE(std::abs(a.r - b.r), 5);
    EXPECT_LE(std::abs(a.g - b.g), 5);
    EXPECT_EQ(a.b, b.b);
    differing += a != b;
  }
  EXPECT_GT(differing, 100);
}

}  // namespace
}  // namespace hm
