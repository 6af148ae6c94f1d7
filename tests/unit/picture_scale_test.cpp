// The picture scale: the automatic rule, the canvas and bands of a scaled monitor, block
// enlargement, where the enlarged canvas shows on the window, and the stored settings.
#include "host/picture_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/monitor_layout.h"
#include "platform/headless/headless_saver.h"
#include "settings/display_settings.h"
#include "surface/scale_blocks.h"

namespace hm {
namespace {

TEST(PictureScale, AutomaticFollowsTheMonitorsDpiAndHeight) {
  const struct {
    int width, height, dpi, scale;
  } cases[] = {
      {1024, 768, 96, 1},   {1920, 1080, 96, 1},  {1920, 1080, 144, 1}, {2560, 1440, 96, 1},
      {2560, 1440, 144, 1}, {2560, 1600, 96, 2},  {2880, 1800, 192, 2}, {3840, 2160, 96, 2},
      {3840, 2160, 144, 2}, {3840, 2160, 192, 2}, {5120, 2880, 96, 2},  {5120, 2880, 192, 2},
      {7680, 4320, 96, 3},  {1366, 768, 168, 2},  {1366, 768, 167, 1},  {3000, 2000, 288, 3},
      {800, 600, 0, 1},     {0, 0, 96, 1},        {640, 480, -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi << " dpi");
    EXPECT_EQ(AutomaticPictureScale(c.dpi, c.height), c.scale);
    EXPECT_EQ(PictureScale(0, c.dpi, c.height), c.scale);
  }
  // A chosen factor holds whatever the monitor; a value out of range means automatic.
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(PictureScale(s, 288, 4320), s);
  EXPECT_EQ(PictureScale(5, 96, 2160), 2);
  EXPECT_EQ(PictureScale(-1, 96, 1080), 1);
}

TEST(PictureScale, CanvasIsWholeBlocksWithTheRestAsCentredBands) {
  const struct {
    int width, height, scale;
    ScaledArea area;
  } cases[] = {
      {1920, 1080, 1, {1920, 1080, 0, 0, 1}},
      {3840, 2160, 2, {1920, 1080, 0, 0, 2}},
      {2048, 1536, 3, {682, 512, 1, 0, 3}},  // 2 spare columns: one each side
      {1366, 768, 4, {341, 192, 1, 0, 4}},   // 2 spare columns
      {1367, 770, 4, {341, 192, 1, 1, 4}},   // 3 and 2 spare: the odd one right and below
      {3, 2, 4, {1, 1, 0, -1, 4}},           // never less than one pixel, centred
      {800, 600, 0, {800, 600, 0, 0, 1}},    // no scale below 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
    const ScaledArea a = ScaleArea(c.width, c.height, c.scale);
    EXPECT_EQ(a.canvasWidth, c.area.canvasWidth);
    EXPECT_EQ(a.canvasHeight, c.area.canvasHeight);
    EXPECT_EQ(a.left, c.area.left);
    EXPECT_EQ(a.top, c.area.top);
    EXPECT_EQ(a.scale, c.area.scale);
    if (c.width >= a.canvasWidth * a.scale) {
      EXPECT_LT(c.width - a.canvasWidth * a.scale, a.scale);
    }
  }
}

// A canvas whose every pixel differs from its neighbours, so a block taken from the wrong
// pixel shows.
Canvas Numbered(int width, int height) {
  Canvas c(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) c.SetPixel(x, y, Colour{std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x + y)});
  return c;
}

TEST(PictureScale, BlocksRepeatEachCanvasPixelScaleTimesAcrossAndDown) {
  const Canvas c = Numbered(13, 9);
  const struct {
    int scale;
    Rect area;
  } cases[] = {
      {1, {0, 0, 13, 9}},   {2, {0, 0, 26, 18}},  {3, {4, 2, 35, 26}},  // starts mid-block
      {4, {51, 35, 52, 36}},                                           // the last device pixel
      {3, {1, 1, 2, 27}},   {2, {5, 17, 26, 18}},                      // one column, one row
      {5, {3, 2, 64, 44}},                                             // past the usual factors
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << k.scale);
    const std::size_t stride = std::size_t(k.area.Width()) + 3;  // a stride wider than the row
    std::vector<std::uint32_t> out(stride * std::size_t(k.area.Height()), 0xDEADBEEF);
    ScaleBlocks(c, k.scale, k.area, out.data(), stride);
    for (int y = k.area.top; y < k.area.bottom; ++y)
      for (int x = k.area.left; x < k.area.right; ++x)
        ASSERT_EQ(out[std::size_t(y - k.area.top) * stride + std::size_t(x - k.area.left)],
                  c.Pixels()[(y / k.scale) * c.Width() + x / k.scale])
            << "device pixel " << x << "," << y;
    // The stride's spare pixels are left alone.
    for (int y = 0; y < k.area.Height(); ++y)
      EXPECT_EQ(out[std::size_t(y) * stride + std::size_t(k.area.Width())], 0xDEADBEEFu);
  }
}

TEST(PictureScale, ScaledCanvasOnItsMonitorAndTheWindowPartOfAChange) {
  // A 2048 x 1536 primary at scale 3 beside a monitor left of it: the canvas is 682 x 512,
  // shown from client column 1024 + 1, with one black column each side of it.
  const std::vector<MonitorInfo> monitors{{{-1024, 0, 0, 768}, false, 96},
                                          {{0, 0, 2048, 1536}, true, 96}};
  const ScaledArea a = ScaleArea(2048, 1536, 3);
  const ScreenCover cover = CoverMonitors(monitors, a.canvasWidth, a.canvasHeight, 3);
  EXPECT_EQ(cover.scale, 3);
  EXPECT_EQ(cover.canvasLeft, 1024 + 1);
  EXPECT_EQ(cover.canvasTop, 0);
  EXPECT_EQ(cover.scene, (Rect{1025, 0, 1025 + 2046, 1536}));
  EXPECT_EQ(cover.black, (std::vector<Rect>{{0, 0, 1025, 1536}, {3071, 0, 3072, 1536}}));
  const struct {
    const char* what;
    Rect canvas, window, shown;
  } cases[] = {
      {"a tile", {16, 16, 32, 32}, {1025 + 48, 48, 1025 + 96, 96}, {16, 16, 32, 32}},
      {"the whole canvas", {0, 0, 682, 512}, {1025, 0, 3071, 1536}, {0, 0, 682, 512}},
      {"past the edges", {670, 500, 700, 530}, {1025 + 2010, 1500, 3071, 1536}, {670, 500, 682, 512}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowPartOf(cover, c.canvas), c.window);
    EXPECT_EQ(ShownPartOfCanvas(cover, c.canvas), c.shown);
  }
  // A canvas kept through a display change that shrank the monitor: blocks cut by the
  // monitor's edge still count as shown.
  const ScreenCover shrunk = CoverMonitors({{{0, 0, 1001, 700}, true, 96}}, 400, 300, 3);
  EXPECT_EQ(shrunk.canvasLeft, (1001 - 1200) / 2);
  EXPECT_EQ(ShownPartOfCanvas(shrunk, {0, 0, 400, 300}), (Rect{33, 33, 367, 267}));
}

TEST(DisplaySettings, StoredValuesInRangeAreKeptAnythingElseIsTheDefault) {
  const struct {
    const char* scale;  // nullptr: no key
    const char* monitors;
    DisplaySettings read;
  } cases[] = {
      {nullptr, nullptr, {0, true}},  {"0", "1", {0, true}},   {"1", "0", {1, false}},
      {"4", "0", {4, false}},         {" 2 ", "\t0", {2, false}}, {"5", "2", {0, true}},
      {"-1", "-0", {0, true}},        {"2x", "1.0", {0, true}},   {"", "", {0, true}},
      {"99999999999", "yes", {0, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.scale ? c.scale : "none") << " / " << (c.monitors ? c.monitors : "none"));
    MemoryProfile store;
    if (c.scale) store.keys["PixelScale"] = c.scale;
    if (c.monitors) store.keys["Monitors"] = c.monitors;
    EXPECT_EQ(ReadDisplaySettings(store), c.read);
  }
}

TEST(DisplaySettings, WrittenSettingsReadBackAndAFailedWriteIsReported) {
  for (DisplaySettings d : {DisplaySettings{0, true}, DisplaySettings{3, false}, DisplaySettings{1, true}}) {
    MemoryProfile store;
    ASSERT_TRUE(WriteDisplaySettings(store, d));
    EXPECT_EQ(ReadDisplaySettings(store), d);
  }
  MemoryProfile failing;
  failing.failWrites = "Access is denied.";
  EXPECT_FALSE(WriteDisplaySettings(failing, {2, false}));
  EXPECT_TRUE(failing.keys.empty());
}

}  // namespace
}  // namespace hm
