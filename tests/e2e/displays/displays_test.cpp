// The full-screen saver on real monitor layouts and on large displays, under Wine. Each
// suite runs in the display its CTest entry makes for it (scripts/with-monitors.sh for the
// layouts, a large private Xvfb screen for the scale) and first checks it got that display.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../dialog_driver.h"
#include "../saver_process.h"
#include "screen_capture.h"

namespace e2e {
namespace {

constexpr const char* kSection = "Screen Saver.Hollowmere";
// Long enough for every saver to have painted its sky and more.
constexpr DWORD kPaintingMs = 9000;
// How long the screen is watched for a picture before the checks are made anyway.
constexpr DWORD kPaintingLimitMs = 30000;

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom) + "}";
}

RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

class SaverOnDisplays : public ::testing::Test {
 protected:
  // The display this suite needs: its monitors, the primary first.
  virtual std::vector<RECT> ExpectedMonitors() const = 0;

  void SetUp() override {
    ASSERT_EQ(FindWindowA(nullptr, "Hollowmere"), nullptr) << "a saver is already running";
    monitors_ = MonitorRects();
    const std::vector<RECT> expected = ExpectedMonitors();
    ASSERT_EQ(monitors_.size(), expected.size()) << "not the display this suite runs in";
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_TRUE(SameRect(monitors_[i], expected[i]))
          << "monitor " << i << " is " << Describe(monitors_[i]) << ", not " << Describe(expected[i]);
    const RECT& primary = monitors_[0];
    ASSERT_TRUE(MovePointerTo((primary.left + primary.right) / 2, (primary.top + primary.bottom) / 2));
  }

  static void Setting(const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA(kSection, key, value, "CONTROL.INI"));
  }

  // The saver's visible windows once there are `count` of them (fewer when they have not
  // come within `limitMs`).
  static std::vector<HWND> SaverWindows(SaverProcess& saver, std::size_t count, DWORD limitMs = kStartTimeoutMs) {
    std::vector<HWND> shown;
    const DWORD start = GetTickCount();
    do {
      shown.clear();
      for (HWND hwnd : saver.TopLevelWindows())
        if (IsWindowVisible(hwnd) && TitleOf(hwnd) == "Hollowmere") shown.push_back(hwnd);
      if (shown.size() >= count) break;
      PumpFor(100);
    } while (GetTickCount() - start < limitMs);
    return shown;
  }

  // Each window lies exactly on one monitor and each monitor has one window.
  void ExpectOneWindowPerMonitor(const std::vector<HWND>& windows) {
    ASSERT_EQ(windows.size(), monitors_.size());
    for (const RECT& m : monitors_) {
      int on = 0;
      for (HWND hwnd : windows) on += SameRect(WindowRect(hwnd), m);
      EXPECT_EQ(on, 1) << "windows on monitor " << Describe(m);
    }
  }

  // A monitor shows a scene being painted: most of it is no longer black, and it is not one
  // plain colour. (Which scene, and how far it has come, is the saver's own choice.)
  static bool ShowsScene(const ScreenCapture& shot, const RECT& monitor) {
    return shot.ShareOf(monitor, 0) < 0.5 && shot.Colours(monitor) >= 3;
  }
  static void ExpectScene(const ScreenCapture& shot, const RECT& monitor) {
    EXPECT_LT(shot.ShareOf(monitor, 0), 0.5) << "monitor " << Describe(monitor) << " is still black";
    EXPECT_GE(shot.Colours(monitor), 3) << "no scene on monitor " << Describe(monitor);
  }
  static void ExpectBlack(const ScreenCapture& shot, const RECT& monitor) {
    EXPECT_EQ(shot.Colours(monitor), 1) << "monitor " << Describe(monitor) << " is not plain";
    EXPECT_EQ(shot.At(monitor.left, monitor.top), 0u) << "monitor " << Describe(monitor) << " is not black";
  }

  // Captures the virtual screen until `ready` holds for what it shows, or kPaintingLimitMs
  // has passed, and returns the last capture for the checks.
  static ScreenCapture ScreenOnce(const std::function<bool(const ScreenCapture&)>& ready) {
    const DWORD start = GetTickCount();
    for (;;) {
      ScreenCapture shot(VirtualScreen());
      if (ready(shot) || GetTickCount() - start >= kPaintingLimitMs) return shot;
      PumpFor(250);
    }
  }
  // The virtual screen once every monitor shows a scene being painted.
  ScreenCapture ScenesOnEveryMonitor() const {
    return ScreenOnce([this](const ScreenCapture& shot) {
      for (const RECT& m : monitors_)
        if (!ShowsScene(shot, m)) return false;
      return true;
    });
  }
  // The virtual screen once the primary monitor shows a scene being painted.
  ScreenCapture SceneOnThePrimary() const {
    return ScreenOnce([this](const ScreenCapture& shot) { return ShowsScene(shot, monitors_[0]); });
  }

  // When HOLLOWMERE_SCREENSHOT names a file, the capture goes there (for the README).
  static void SaveIfAsked(const ScreenCapture& shot) {
    if (const char* path = std::getenv("HOLLOWMERE_SCREENSHOT")) shot.SavePpm(path);
  }

  ControlIniGuard ini_;
  std::vector<RECT> monitors_;
};

// ---- two monitors: the 1280 x 1024 primary and a 1024 x 768 monitor left of it ---------

class TwoMonitors : public SaverOnDisplays {
  std::vector<RECT> ExpectedMonitors() const override { return {{0, 0, 1280, 1024}, {-1024, 0, 0, 768}}; }
};

TEST_F(TwoMonitors, EachMonitorShowsASceneOfItsOwn) {
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  const std::vector<HWND> windows = SaverWindows(saver, 2);
  ExpectOneWindowPerMonitor(windows);
  const ScreenCapture shot = ScenesOnEveryMonitor();
  ASSERT_TRUE(saver.Running());
  for (const RECT& m : monitors_) ExpectScene(shot, m);
}

TEST_F(TwoMonitors, PrimaryOnlyLeavesTheOtherMonitorBlack) {
  Setting("Monitors", "0");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  const std::vector<HWND> windows = SaverWindows(saver, 1);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(SameRect(WindowRect(windows[0]), VirtualScreen())) << Describe(WindowRect(windows[0]));
  const ScreenCapture shot = SceneOnThePrimary();
  ExpectScene(shot, monitors_[0]);
  ExpectBlack(shot, monitors_[1]);
  // Savers start together, before any paints: one that has painted has no partner coming.
  EXPECT_EQ(SaverWindows(saver, 2, kStaysAliveMs).size(), 1u) << "a second saver started";
}

TEST_F(TwoMonitors, AClickOnTheOtherMonitorEndsEverySaver) {
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ExpectOneWindowPerMonitor(SaverWindows(saver, 2));
  PumpFor(1500);
  const RECT& other = monitors_[1];
  ASSERT_TRUE(MovePointerTo((other.left + other.right) / 2, (other.top + other.bottom) / 2));
  ASSERT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "moving onto the other monitor ended the saver";
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "a click on the other monitor did not end the savers";
  EXPECT_EQ(saver.ExitCode(), 0u);
}

TEST_F(TwoMonitors, ADisplayChangeKeepsEveryMonitorCovered) {
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  const std::vector<HWND> windows = SaverWindows(saver, 2);
  ExpectOneWindowPerMonitor(windows);
  // Both windows pushed off their monitors, as a new layout leaves them; the system then
  // tells every top-level window.
  for (HWND hwnd : windows) SetWindowPos(hwnd, nullptr, 100, 100, 300, 200, SWP_NOACTIVATE | SWP_NOZORDER);
  for (HWND hwnd : windows) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024), SMTO_NORMAL, 5000, &result);
  }
  ASSERT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "the display change ended the saver";
  const std::vector<HWND> after = SaverWindows(saver, 2);
  ExpectOneWindowPerMonitor(after);
  for (HWND hwnd : windows) EXPECT_TRUE(IsWindow(hwnd)) << "a saver of a monitor that stayed was replaced";
  const RECT& other = monitors_[1];
  ASSERT_TRUE(MovePointerTo((other.left + other.right) / 2, (other.top + other.bottom) / 2));
  PumpFor(300);
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the savers no longer end on a click";
}

// ---- three monitors: a 1024 x 768 primary, 800 x 600 left of it, 1024 x 768 right ------

class ThreeMonitors : public SaverOnDisplays {
  std::vector<RECT> ExpectedMonitors() const override {
    return {{0, 0, 1024, 768}, {-800, 0, 0, 600}, {1024, 0, 2048, 768}};
  }
};

TEST_F(ThreeMonitors, EveryMonitorPaintsAPictureOfItsOwn) {
  // Random over a saved list: every saver draws its scenes by lot. The list holds the
  // scenes under a day sky (Solstice, Quick-Freeze, Snowfield): a night sky is the black of
  // a cleared screen, and Sub-Zero stays mostly black, so a night scene would not count as
  // a picture here.
  Setting("SaverModule", "10");
  Setting("Rand", "FFFFTTTFFF");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ExpectOneWindowPerMonitor(SaverWindows(saver, 3));
  // Every monitor painting, and then a while longer: two savers on one random sequence
  // would differ while one is a stroke ahead of the other, and be the same later. A saver
  // may have cleared its screen for its next scene meanwhile, so the screen is watched
  // again until every monitor shows a picture.
  ScenesOnEveryMonitor();
  PumpFor(kPaintingMs);
  ASSERT_TRUE(saver.Running());
  const ScreenCapture shot = ScenesOnEveryMonitor();
  SaveIfAsked(shot);
  for (const RECT& m : monitors_) ExpectScene(shot, m);
  // The primary and the monitor right of it have the same size: their pictures differ (two
  // savers on one random sequence would paint the same strokes in the same places).
  EXPECT_GT(shot.ShareDiffering(monitors_[0], shot, 1024, 0), 0.05);
}

TEST_F(ThreeMonitors, PrimaryOnlyLeavesTheOthersBlack) {
  Setting("Monitors", "0");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ASSERT_EQ(SaverWindows(saver, 1).size(), 1u);
  const ScreenCapture shot = SceneOnThePrimary();
  ExpectScene(shot, monitors_[0]);
  ExpectBlack(shot, monitors_[1]);
  ExpectBlack(shot, monitors_[2]);
}

// ---- one large display: the picture in whole blocks -------------------------------------

// Every block of the scaled canvas is one colour. A block caught while its rows were being
// copied can be torn in one capture; a scaling fault shows in every capture.
void ExpectWholeBlocks(const RECT& area, int scale) {
  const ScreenCapture first(area);
  const std::vector<POINT> mixed = first.MixedBlocks(area, scale);
  if (!mixed.empty()) {
    PumpFor(300);
    const ScreenCapture second(area);
    int inBoth = 0;
    for (const POINT& p : mixed) inBoth += !second.MixedBlocks({p.x, p.y, p.x + scale, p.y + scale}, scale).empty();
    EXPECT_EQ(inBoth, 0) << "blocks of " << scale << " x " << scale << " that are not one colour, e.g. at "
                         << mixed[0].x << "," << mixed[0].y;
  }
  EXPECT_GE(first.Colours(area), 3) << "no scene";
  EXPECT_LT(first.ShareOf(area, 0), 0.5) << "still black";
}

class ScaleOn2048x1536 : public SaverOnDisplays {
  std::vector<RECT> ExpectedMonitors() const override { return {{0, 0, 2048, 1536}}; }
};

TEST_F(ScaleOn2048x1536, PixelScale2ShowsTheSceneInTwoByTwoBlocks) {
  Setting("PixelScale", "2");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ExpectOneWindowPerMonitor(SaverWindows(saver, 1));
  PumpFor(kPaintingMs);
  ExpectWholeBlocks(monitors_[0], 2);
}

TEST_F(ScaleOn2048x1536, ActualPixelsAreNotBlocks) {
  // The same display at actual pixels: the check above would catch a picture that is not
  // scaled, since fine strokes break the blocks.
  Setting("PixelScale", "1");
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ExpectOneWindowPerMonitor(SaverWindows(saver, 1));
  PumpFor(kPaintingMs);
  const ScreenCapture shot(monitors_[0]);
  EXPECT_GT(shot.MixedBlocks(monitors_[0], 2).size(), 100u);
}

class ScaleOn3840x2160 : public SaverOnDisplays {
  std::vector<RECT> ExpectedMonitors() const override { return {{0, 0, 3840, 2160}}; }
};

TEST_F(ScaleOn3840x2160, AutomaticScaleShowsTheSceneInTwoByTwoBlocks) {
  SaverProcess saver(" /S");
  ASSERT_TRUE(saver.Started());
  ExpectOneWindowPerMonitor(SaverWindows(saver, 1));
  PumpFor(kPaintingMs);
  ExpectWholeBlocks(monitors_[0], 2);
}

}  // namespace
}  // namespace e2e
