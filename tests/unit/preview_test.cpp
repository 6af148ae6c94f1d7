#include "animation/preview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/runtime_error.h"
#include "snowfall_test_support.h"

namespace hm {
namespace {

using snowtest::SnowSaver;

// A preview saver: the host's preview area may be larger than the 152 x 112 drawn.
struct PreviewSaver : SnowSaver {
  explicit PreviewSaver(int areaWidth = 200, int areaHeight = 150) : SnowSaver(areaWidth, areaHeight) {
    saver.start.PreviewMode = true;
    saver.window.ScreenWidth = 152;
    saver.window.ScreenHeight = 112;
    saver.window.HalfWidth = 76;
    saver.window.HalfHeight = 56;
    saver.picscrcap.Resize(152, 112);
    saver.form.Cls();
    // The landscape: left half one colour, right half another.
    saver.ImgBack.Resize(200, 150);
    saver.ImgBack.FillColor = Colour::FromPacked(0x2030C0);
    saver.ImgBack.Box(0, 0, 99, 149, Colour::FromPacked(0x2030C0));
    saver.ImgBack.FillColor = Colour::FromPacked(0x40A030);
    saver.ImgBack.Box(100, 0, 199, 149, Colour::FromPacked(0x40A030));
  }
};

// One round: the picture stretched to 152 x 112, the fixed values, a second's wait, then
// the preview snowfall with a refresh after every frame (100 x 150 + 112 frames at least).
TEST(PreviewAnimation, OneRound) {
  PreviewSaver p;
  std::int64_t firstRefreshMs = -1;
  std::uint32_t left = 0, right = 0, outside = 1;
  p.host.SetEventHook([&](HeadlessHost& h) {
    if (h.WaitCount() == 1 && h.DoEventsCount() == 0) {  // the first slice of the second's wait
      left = p.saver.form.GetPixel(5, 100);
      right = p.saver.form.GetPixel(151, 5);
      outside = p.saver.form.GetPixel(160, 5);
    }
    if (firstRefreshMs < 0 && h.RefreshCount() > 0) firstRefreshMs = h.ElapsedMs();
  });
  PreviewAnimation(p.saver);
  EXPECT_EQ(Colour::FromPacked(left), Colour::FromPacked(0x2030C0));
  EXPECT_EQ(Colour::FromPacked(right), Colour::FromPacked(0x40A030));
  EXPECT_EQ(outside, kBlack.Packed()) << "drawn 152 wide whatever the area";
  EXPECT_EQ(p.saver.settings.WindSpeed, 1);
  EXPECT_EQ(p.saver.settings.PauseLength, 100);
  EXPECT_EQ(p.saver.settings.SnowDelay, 10);
  EXPECT_GE(firstRefreshMs, 1000) << "a second passes before the snow";
  EXPECT_GE(p.host.RefreshCount(), 15112);
  EXPECT_EQ(p.host.RefreshCount(), p.host.DoEventsCount()) << "one refresh per frame";
}

// The preview never reads the settings: whatever they hold, the same seed draws the
// same picture.
TEST(PreviewAnimation, IgnoresTheSettings) {
  std::vector<std::uint32_t> pictures[2];
  for (int k = 0; k < 2; ++k) {
    PreviewSaver p;
    if (k == 1) {
      p.saver.settings.FlakeCount = 50;
      p.saver.settings.SnowDelay = 0;
      p.saver.settings.WindSpeed = 9;
      p.saver.settings.PauseLength = 1;
      p.saver.settings.SceneIndex = 8;
      p.saver.settings.Blink = true;
      p.saver.flags.DeepDrifts = true;
      p.saver.flags.Dusk = true;
    }
    p.host.UnloadAtMs(30000);
    EXPECT_THROW(PreviewAnimation(p.saver), UnloadRequested);
    pictures[k] = snowtest::Pixels(p.saver.form);
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
}  // namespace hm
