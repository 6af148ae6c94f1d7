// Rolling cloud bands and fluffy clouds: colours, step counts, pacing and puff geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "host/saver_window.h"
#include "platform/headless/headless_host.h"
#include "scenery/clouds.h"
#include "painter_test_support.h"
#include "surface_test_support.h"

namespace hm {
namespace {

struct CloudSaver : PainterSaver {
  // clientWidth 1025 gives HalfWidth 512.
  explicit CloudSaver(std::uint64_t seed = 4, int clientWidth = 1025, int clientHeight = 769)
      : PainterSaver(clientWidth, clientHeight, seed, 3) {}
};

// ---------------------------------------------------------------------------------------
// PaintFluffyCloud

struct FluffyCountCase {
  int clientWidth;   // HalfWidth = (clientWidth - 1) \ 2
  int layers;        // n = CInt(0.025 HalfWidth)
  int stepsPerPuff;  // layer i of n has n x (6 - i) steps; only layers 1 to 5 have any
};

constexpr FluffyCountCase kFluffyCounts[] = {
    {1025, 13, 195},  // HalfWidth 512: n = 13, layers 6 to 13 have no steps
    {81, 1, 5},       // HalfWidth 40: n = 1, one layer of 5 steps
    {121, 2, 18},     // HalfWidth 60: CInt(1.5) = 2, 2 x (5 + 4)
    {201, 2, 18},     // HalfWidth 100: CInt(2.5) = 2, halves to even
    {281, 4, 56},     // HalfWidth 140: CInt(3.5) = 4, 4 x (5 + 4 + 3 + 2)
    {39, 0, 0},       // HalfWidth 19: CInt(0.475) = 0, no layers at all
};

TEST(PaintFluffyCloudTest, StepsPausesAndEventsPerPuff) {
  for (const FluffyCountCase& c : kFluffyCounts) {
    for (std::int32_t drawSpeed : {3, 0}) {
      CloudSaver s(4, c.clientWidth, 400);
      s.saver.settings.DrawSpeed = drawSpeed;
      std::int32_t x = s.saver.window.HalfWidth / 4, y = 200;
      PaintFluffyCloud(s.saver, x, y);
      // One pause per step, events after every step and after every layer, two puffs.
      EXPECT_EQ(s.host.WaitCount(), 2 * c.stepsPerPuff) << c.clientWidth;
      EXPECT_EQ(s.host.WaitedMs(), 2 * c.stepsPerPuff * drawSpeed) << c.clientWidth;
      EXPECT_EQ(s.host.DoEventsCount(), 2 * (c.stepsPerPuff + c.layers)) << c.clientWidth;
    }
  }
}

TEST(PaintFluffyCloudTest, IsGreyAtTheBaseAndWhiteOnTop) {
  CloudSaver s(8);
  std::int32_t x = 200, y = 400;
  PaintFluffyCloud(s.saver, x, y);
  int white = 0, grey = 0;
  for (int py = 0; py < s.saver.form.Height(); ++py)
    for (int px = 0; px < s.saver.form.Width(); ++px) {
      const std::uint32_t v = s.saver.form.GetPixel(px, py);
      if (v == 0) continue;
      const Colour c = Colour::FromPacked(v);
      // Every colour is a near-white tone of 230 and up in each component.
      ASSERT_GE(std::min({c.r, c.g, c.b}), 230) << px << "," << py;
      white += c == kWhite;
      grey += std::max({c.r, c.g, c.b}) <= 240;
    }
  EXPECT_GT(white, 1000);
  EXPECT_GT(grey, 1000);
}

// Watches each step of a fluffy cloud (HalfWidth 512, 13 layers): at every pause the
// picture is compared with the one at the previous pause.
//
// A step draws the big puff at (gx, gy), the small one at (gx + 10, gy - 10) and the
// trailing one at (gx - 20, gy + 15) with radius Int(2 + j / 4). From step 20 of the first
// layer on, the trailing puff is the leftmost shape of the step, so its left edge and
// middle row give (gx, gy).
class FluffyStepWatcher {
 public:
  static constexpr int kLayerOneSteps = 65;
  static constexpr int kFirstWatchedStep = 20;

  struct Step {
    int gx, gy;
    bool bigPuffAtLeastThreeWide;  // (gx, gy) and its four neighbours in one colour
    int bigPuffRightRun;           // pixels right of gx in the colour at (gx, gy)
  };

  explicit FluffyStepWatcher(CloudSaver& s) : s_(s), previous_(Snapshot()) {
    s.host.SetEventHook([this](HeadlessHost& host) {
      if (host.WaitCount() == waits_) return;  // a DoEvents, not a step's pause
      waits_ = host.WaitCount();
      if (waits_ > kLayerOneSteps) return;
      std::vector<std::uint32_t> now = Snapshot();
      if (waits_ >= kFirstWatchedStep) steps_.push_back(Measure(static_cast<int>(waits_), now));
      previous_ = std::move(now);
    });
  }

  const std::vector<Step>& Steps() const { return steps_; }

 private:
  std::vector<std::uint32_t> Snapshot() const {
    const Canvas& c = s_.saver.form;
    return {c.Pixels(), c.Pixels() + static_cast<std::size_t>(c.Width()) * c.Height()};
  }

  Step Measure(int j, const std::vector<std::uint32_t>& now) const {
    const Canvas& c = s_.saver.form;
    const int w = c.Width(), h = c.Height();
    int left = w, top = h, bottom = -1;
    for (int x = 0; x < w && left == w; ++x)
      for (int y = 0; y < h; ++y)
        if (now[std::size_t(y) * w + x] != previous_[std::size_t(y) * w + x]) {
          left = x;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    const int r3 = 2 + j / 4;
    Step st{left + r3 + 20, (top + bottom) / 2 - 15, true, 0};
    const std::uint32_t centre = c.GetPixel(st.gx, st.gy);
    constexpr int kCross[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : kCross) st.bigPuffAtLeastThreeWide &= c.GetPixel(st.gx + d[0], st.gy + d[1]) == centre;
    while (c.GetPixel(st.gx + st.bigPuffRightRun + 1, st.gy) == centre) ++st.bigPuffRightRun;
    return st;
  }

  CloudSaver& s_;
  std::int64_t waits_ = 0;
  std::vector<std::uint32_t> previous_;
  std::vector<Step> steps_;
};

TEST(PaintFluffyCloudTest, BigPuffsShrinkAlongTheLayerButNeverBelowRadiusOne) {
  CloudSaver s(21);
  FluffyStepWatcher watcher(s);
  std::int32_t x = 200, y = 420;
  PaintFluffyCloud(s.saver, x, y);
  const auto& steps = watcher.Steps();
  ASSERT_EQ(steps.size(), std::size_t(FluffyStepWatcher::kLayerOneSteps - FluffyStepWatcher::kFirstWatchedStep + 1));
  int smallest = 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const int j = FluffyStepWatcher::kFirstWatchedStep + static_cast<int>(k);
    // r1 = Int(25 Rnd + 3 - j / 4), at least 1.
    const int largest = std::max(1, static_cast<int>(27.999 - j / 4.0));
    EXPECT_TRUE(steps[k].bigPuffAtLeastThreeWide) << "step " << j;
    EXPECT_LE(steps[k].bigPuffRightRun, largest) << "step " << j;
    smallest += steps[k].bigPuffRightRun == 1;
  }
  EXPECT_GT(smallest, 3) << "late steps reach the smallest puff";
}

TEST(PaintFluffyCloudTest, SecondPuffStartsAtOrLeftOfTheFirstLayersEnd) {
  for (std::uint64_t seed : {21u, 22u, 23u, 24u}) {
    CloudSaver s(seed);
    FluffyStepWatcher watcher(s);
    std::int32_t x = 200, y = 420;
    PaintFluffyCloud(s.saver, x, y);
    const FluffyStepWatcher::Step& last = watcher.Steps().back();
    // After the last step the walk moves on by CLng(8 - 10 Rnd), CLng(2 - 4 Rnd): the end
    // of the first layer lies in [gx - 2, gx + 8] x [gy - 2, gy + 2].
    // The arguments come back moved by 13 layers of (+10, -10) from the second puff's start.
    const int startX = x - 10 * 13, startY = y + 10 * 13;
    EXPECT_LE(startX, last.gx + 8) << "seed " << seed;
    EXPECT_GE(startX, last.gx - 2 - 103) << "at most 0.2 HalfWidth left, seed " << seed;
    EXPECT_NEAR(startY, last.gy, 2) << "seed " << seed;
  }
}

// ---------------------------------------------------------------------------------------
// PaintRollingClouds

TEST(PaintRollingCloudsTest, BandsUseTheTwoShadePairsAndPauseAfterEachGroup) {
  CloudSaver s(6, 1024, 768);
  PaintRollingClouds(s.saver, -25, 90);
  int firstBand = 0, secondBand = 0;
  for (int py = 0; py < s.saver.form.Height(); ++py)
    for (int px = 0; px < s.saver.form.Width(); ++px) {
      const std::uint32_t v = s.saver.form.GetPixel(px, py);
      if (v == 0) continue;
      const Colour c = Colour::FromPacked(v);
      // Shades 2 to 5: blue shadow to light snow.
      ASSERT_TRUE(c.r >= 180 && c.r <= 225 && c.g >= 205 && c.g <= 245 && c.b >= 240) << px << "," << py;
      firstBand += c.b == 240;                 // shade 2 (the first band's shadows)
      secondBand += c.b == 255 && c.r >= 215;  // shade 5 (the second band's light)
    }
  EXPECT_GT(firstBand, 100);
  EXPECT_GT(secondBand, 100);
  // Groups of five clusters, each followed by a pause of DrawSpeed x 5 ms.
  ASSERT_GT(s.host.WaitCount(), 0);
  EXPECT_EQ(s.host.WaitedMs(), s.host.WaitCount() * 15);
  EXPECT_EQ(s.host.DoEventsCount(), s.host.WaitCount() * 5);
  // The bands start at x0 = -25, so they reach the left edge.
  int leftEdge = 0;
  for (int py = 0; py < s.saver.form.Height(); ++py) leftEdge += s.saver.form.GetPixel(0, py) != 0;
  EXPECT_GT(leftEdge, 10);
}

TEST(PaintRollingCloudsTest, TinyPreviewStillPaints) {
  // HalfHeight 56 (the preview): sizes of 5.6 + 15 - 30 Rnd go below zero and are held at 1.
  HeadlessHost host;
  Saver saver{host};
  saver.rnd.Seed(3);
  saver.start.PreviewMode = true;
  SetDrawingArea(saver, 153, 113);
  saver.settings.DrawSpeed = 1;
  PaintRollingClouds(saver, -25, 20);
  EXPECT_GT(CountPainted(saver.form), 0);
}

}  // namespace
}  // namespace hm
