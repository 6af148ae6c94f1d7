/*
 * Tests LoadSaverWindow and UnloadSaverWindow against a platform that records each call as a short
 * word. Each test checks the exact order of steps, and the sizes, colour count and random stream
 * the load leaves in the Saver. Full screen and preview take different step lists. A throwing
 * embed step is skipped and the load goes on. Savers loaded at the same time of day but with
 * different ordinals must draw streams that share no run of eight values.
 */
#include "host/saver_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

namespace hm {
namespace {

// Records the platform calls of the load and unload steps, in order.
class RecordingWindow : public SaverWindowPlatform {
 public:
  // The defaults are a 1024 x 768 client at 32 bits and one plane, which is the full-screen case
  // the first test expects.
  int width = 1024, height = 768, bits = 32, planes = 1;
  bool failEmbed = false;
  std::vector<std::string> calls;

  // Every load sees the same fixed time of day, so in the streams test only SaverOrdinal separates
  // the savers.
  double TimeOfDay() override { return 3600; }
  void EmbedInPreviewParent(std::int32_t parent) override {
    calls.push_back("embed " + std::to_string(parent));
    // The call is recorded before the throw, so the expected list still shows the embed attempt.
    if (failEmbed) throw std::runtime_error("no such window");
  }
  void SetCaption(const std::string& c) override { calls.push_back("caption " + c); }
  int ClientWidth() override { return width; }
  int ClientHeight() override { return height; }
  int BitsPerPixel() override { return bits; }
  int Planes() override { return planes; }
  void NotifySaverRunning(bool on) override { calls.push_back(on ? "running" : "stopped"); }
  void Show() override { calls.push_back("show"); }
  void HideCursor() override { calls.push_back("hide cursor"); }
  void ShowCursorOnce() override { calls.push_back("show cursor"); }
  void StartTimer(int ms) override { calls.push_back("timer " + std::to_string(ms)); }
  void StopTimer() override { calls.push_back("timer off"); }
  void SetTopmost(bool on) override { calls.push_back(on ? "topmost" : "not topmost"); }
  void SetScreenSaveActive(bool on) override { calls.push_back(on ? "system saver on" : "system saver off"); }
};

TEST(SaverWindowLoad, FullScreenStepsRunInOrderAndSizeTheDrawingArea) {
  HeadlessHost host;
  Saver saver(host);
  RecordingWindow window;
  LoadSaverWindow(saver, window);

  const std::vector<std::string> expected = {
      "caption Hollowmere", "running", "show", "hide cursor", "timer 55", "topmost", "system saver off"};
  EXPECT_EQ(window.calls, expected);
  // ScreenWidth and ScreenHeight are the last pixel indices, the client size minus one. 1024 gives
  // 1023 with half 511, and 768 gives 767 with half 383. The form and capture keep the full client
  // size.
  EXPECT_EQ(saver.window.ScreenWidth, 1023);
  EXPECT_EQ(saver.window.HalfWidth, 511);
  EXPECT_EQ(saver.window.ScreenHeight, 767);
  EXPECT_EQ(saver.window.HalfHeight, 383);
  EXPECT_EQ(saver.form.Width(), 1024);
  EXPECT_EQ(saver.picscrcap.Width(), 1024);
  EXPECT_EQ(saver.picscrcap.Height(), 768);
  // 32 bits with one plane counts as 16777216 colours, the same as 24 bits, and is not a palette
  // display.
  EXPECT_EQ(saver.window.ColorCount, 16777216);
  EXPECT_FALSE(saver.window.PaletteDisplay);
}

TEST(SaverWindowLoad, PreviewEmbedsAndUsesTheFixedSizeWhateverTheHostArea) {
  HeadlessHost host;
  Saver saver(host);
  saver.start.PreviewMode = true;
  saver.start.PreviewParent = 1234;
  RecordingWindow window;
  window.width = 180;
  window.height = 120;
  window.failEmbed = true;  // a failing step is skipped, the load goes on
  LoadSaverWindow(saver, window);

  const std::vector<std::string> expected = {"embed 1234", "caption Hollowmere", "show", "timer 55"};
  EXPECT_EQ(window.calls, expected);
  // The drawn size is fixed at 152 x 112 whatever the 180 x 120 host area. Only the form takes the
  // host's width.
  EXPECT_EQ(saver.window.ScreenWidth, 152);
  EXPECT_EQ(saver.window.ScreenHeight, 112);
  EXPECT_EQ(saver.window.HalfWidth, 76);
  EXPECT_EQ(saver.window.HalfHeight, 56);
  EXPECT_EQ(saver.picscrcap.Width(), 152);
  EXPECT_EQ(saver.picscrcap.Height(), 112);
  EXPECT_EQ(saver.form.Width(), 180);
}

TEST(SaverWindowLoad, PaletteDisplayAtEightBits) {
  HeadlessHost host;
  Saver saver(host);
  RecordingWindow window;
  window.bits = 8;
  LoadSaverWindow(saver, window);
  EXPECT_EQ(saver.window.ColorCount, 256);
  EXPECT_TRUE(saver.window.PaletteDisplay);
}

// Savers started together (one per monitor) load at the same time of day; their ordinal
// keeps their random streams apart: no run of one saver's draws turns up in another's,
// as it would with seeds a few units apart (each unit shifts the stream by one draw).
TEST(SaverWindowLoad, SaversStartedTogetherDrawApartStreams) {
  // kRun is the length of the opening run of one stream that is searched for inside each other
  // stream.
  constexpr int kDraws = 20000, kRun = 8;
  std::vector<std::vector<float>> streams;
  for (std::uint32_t ordinal : {0u, 1u, 2u}) {
    HeadlessHost host;
    Saver saver(host);
    saver.start.SaverOrdinal = ordinal;
    RecordingWindow window;
    LoadSaverWindow(saver, window);
    std::vector<float> draws;
    for (int i = 0; i < kDraws; ++i) draws.push_back(saver.rnd.Next());
    streams.push_back(std::move(draws));
  }
  EXPECT_NE(streams[0], streams[1]);
  for (std::size_t a = 0; a < streams.size(); ++a)
    for (std::size_t b = 0; b < streams.size(); ++b) {
      if (a == b) continue;
      SCOPED_TRACE(std::to_string(a) + " in " + std::to_string(b));
      const auto& needle = streams[a];
      const auto& hay = streams[b];
      // If seeds were a few units apart, one stream would be the other shifted by a few draws, and
      // this run would be found.
      EXPECT_EQ(std::search(hay.begin(), hay.end(), needle.begin(), needle.begin() + kRun), hay.end());
    }
  // A lone saver draws what the first of several does.
  HeadlessHost host;
  Saver lone(host);
  RecordingWindow window;
  LoadSaverWindow(lone, window);
  std::vector<float> draws;
  for (int i = 0; i < kDraws; ++i) draws.push_back(lone.rnd.Next());
  // Ordinal 0 is what a lone saver gets by default, so it draws the same stream as the first of
  // several.
  EXPECT_EQ(draws, streams[0]);
}

TEST(SaverWindowUnload, RestoresCursorTimerAndSystemSettings) {
  HeadlessHost host;
  Saver full(host), preview(host);
  preview.start.PreviewMode = true;
  RecordingWindow a, b;
  UnloadSaverWindow(full, a);
  UnloadSaverWindow(preview, b);
  // Full screen undoes its load steps in this order. Preview restores only the cursor and the
  // timer.
  EXPECT_EQ(a.calls, (std::vector<std::string>{"show cursor", "timer off", "not topmost", "stopped",
                                               "system saver on"}));
  EXPECT_EQ(b.calls, (std::vector<std::string>{"show cursor", "timer off"}));
}

TEST(ColorCountOf, FollowsBitsAndPlanes) {
  struct Case {
    int bits, planes;
    std::int32_t count;
  } cases[] = {{32, 1, 16777216}, {24, 1, 16777216}, {16, 1, 65536}, {8, 1, 256}, {4, 1, 16}, {1, 4, 8}};
  for (const auto& c : cases) EXPECT_EQ(ColorCountOf(c.bits, c.planes), c.count) << c.bits << " bits";
}

}  // namespace
}  // namespace hm
