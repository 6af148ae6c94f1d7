// The full-screen saver ("/S") over the whole virtual screen, and display changes while it
// runs. Under Wine the private X screen is the virtual screen; a display change is injected
// by sending the saver window WM_DISPLAYCHANGE, as the system does after a mode change.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "saver_process.h"

namespace e2e {
namespace {

RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

class SaverOverMonitors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(nullptr, "Hollowmere"), nullptr) << "a saver is already running";
    ASSERT_TRUE(MovePointerTo(400, 300));
    screen_ = VirtualScreen();
  }

  HWND Start(SaverProcess& saver) {
    EXPECT_TRUE(saver.Started());
    HWND hwnd = saver.WaitForWindow("Hollowmere", kStartTimeoutMs);
    PumpFor(500);
    return hwnd;
  }

  // The window lies exactly on the virtual screen and no pixel of the magenta backdrop
  // shows at its corners, its middle or its edges' middles.
  void ExpectCovering(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_TRUE(EqualRect(&r, &screen_)) << "window " << Describe(r) << ", virtual screen "
                                         << Describe(screen_);
    PumpFor(300);
    HDC dc = GetDC(nullptr);
    const LONG x0 = screen_.left, y0 = screen_.top, x1 = screen_.right - 1, y1 = screen_.bottom - 1;
    const POINT probes[] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2},
                            {x0, (y0 + y1) / 2}, {x1, (y0 + y1) / 2}, {(x0 + x1) / 2, y1}};
    for (POINT p : probes)
      EXPECT_NE(GetPixel(dc, p.x, p.y), RGB(255, 0, 255)) << "uncovered at " << p.x << "," << p.y;
    ReleaseDC(nullptr, dc);
  }

  // What the system sends every top-level window after a mode change.
  static void SendDisplayChange(HWND hwnd, int width, int height) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(width, height), SMTO_NORMAL, 5000,
                        &result);
  }

  RECT screen_{};
};

TEST_F(SaverOverMonitors, CoversTheVirtualScreen) {
  TestWindow backdrop(screen_.left, screen_.top, screen_.right - screen_.left,
                      screen_.bottom - screen_.top, RGB(255, 0, 255), WS_POPUP);
  SaverProcess saver(" /S");
  HWND hwnd = Start(saver);
  ASSERT_NE(hwnd, nullptr);
  ExpectCovering(hwnd);
  EXPECT_TRUE(saver.Running());
}

// Before the display change the test moves the saver's window off its place, as a new
// layout leaves it; after it the window must cover the virtual screen again.
struct DisplayChangeCase {
  const char* name;
  RECT displaced;                    // the window's place before the change (none: left)
  std::vector<SIZE> announcedSizes;  // the sizes the messages announce, one message each
};
void PrintTo(const DisplayChangeCase& c, std::ostream* os) { *os << c.name; }

class SaverDisplayChange : public SaverOverMonitors,
                           public ::testing::WithParamInterface<DisplayChangeCase> {};

TEST_P(SaverDisplayChange, KeepsRunningAndCoversTheNewLayout) {
  const DisplayChangeCase& c = GetParam();
  TestWindow backdrop(screen_.left, screen_.top, screen_.right - screen_.left,
                      screen_.bottom - screen_.top, RGB(255, 0, 255), WS_POPUP);
  SaverProcess saver(" /S");
  HWND hwnd = Start(saver);
  ASSERT_NE(hwnd, nullptr);
  if (!IsRectEmpty(&c.displaced))
    SetWindowPos(hwnd, nullptr, c.displaced.left, c.displaced.top,
                 c.displaced.right - c.displaced.left, c.displaced.bottom - c.displaced.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  for (SIZE s : c.announcedSizes) SendDisplayChange(hwnd, s.cx, s.cy);
  ASSERT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "the display change ended the saver";
  ExpectCovering(hwnd);
  // And the saver still ends on input.
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the saver no longer ends on a click";
  EXPECT_EQ(saver.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SaverDisplayChange,
    ::testing::Values(
        DisplayChangeCase{"SameLayout", {}, {{0, 0}}},
        DisplayChangeCase{"ShrunkToAQuarter", {0, 0, 512, 384}, {{512, 384}}},
        DisplayChangeCase{"MovedRightAndDown", {300, 200, 1324, 968}, {{1024, 768}}},
        DisplayChangeCase{"BurstOfModes",
                          {-100, -50, 700, 550},
                          {{640, 480}, {3840, 2160}, {1, 1}, {800, 600}, {0, 0}, {65535, 65535}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A display change moves the window under a resting pointer, so the pointer's window
// coordinates change by more than a jump although it did not move. That must not end the
// saver; a real jump afterwards still does.
TEST_F(SaverOverMonitors, PointerThatTheWindowMovedUnderIsNoJump) {
  // The pointer rests on the corner (which never arms the jump test) while the window is
  // displaced, then moves one pixel, so the saver records it 17 pixels in.
  ASSERT_TRUE(MovePointerTo(0, 0));
  SaverProcess saver(" /S");
  HWND hwnd = Start(saver);
  ASSERT_NE(hwnd, nullptr);
  SetWindowPos(hwnd, nullptr, -16, -16, screen_.right - screen_.left + 16,
               screen_.bottom - screen_.top + 16, SWP_NOACTIVATE | SWP_NOZORDER);
  PumpFor(200);
  ASSERT_TRUE(MovePointerTo(1, 1));
  ASSERT_FALSE(saver.WaitForExit(300)) << "a one-pixel move ended the saver";

  SendDisplayChange(hwnd, screen_.right - screen_.left, screen_.bottom - screen_.top);
  PumpFor(200);
  ASSERT_TRUE(MovePointerTo(2, 2));
  ASSERT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "the moved window read as a pointer jump";
  ASSERT_TRUE(MovePointerTo(3, 3));
  ASSERT_TRUE(MovePointerTo(14, 3));
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "a jump after the display change did not end it";
  EXPECT_EQ(saver.ExitCode(), 0u);
}

}  // namespace
}  // namespace e2e
