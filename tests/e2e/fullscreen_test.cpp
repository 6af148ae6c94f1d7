// The full-screen saver ("/S") seen from outside: its window, and the input that ends it.
#include <gtest/gtest.h>

#include <ostream>

#include "saver_process.h"

namespace e2e {
namespace {

// Where the pointer rests when a saver starts: away from row and column 0, so the
// saver's first move events arm its jump test.
constexpr int kHomeX = 400, kHomeY = 300;

class FullScreenSaver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(nullptr, "Hollowmere"), nullptr) << "a saver is already running";
    ASSERT_TRUE(MovePointerTo(kHomeX, kHomeY));
  }

  // Starts "/S" and waits until its window shows and has settled.
  HWND Start(SaverProcess& saver) {
    EXPECT_TRUE(saver.Started());
    HWND hwnd = saver.WaitForWindow("Hollowmere", kStartTimeoutMs);
    // Let it take in the events of its own appearance before the test acts.
    PumpFor(500);
    return hwnd;
  }
};

TEST_F(FullScreenSaver, CoversTheScreenWithABorderlessTopmostWindowOutOfTheTaskBar) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // A magenta backdrop of this process: wherever the saver does not cover the screen,
  // magenta shows through.
  TestWindow backdrop(0, 0, width, height, RGB(255, 0, 255), WS_POPUP);
  SaverProcess saver(" /S");
  HWND hwnd = Start(saver);
  ASSERT_NE(hwnd, nullptr);

  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, width);
  EXPECT_EQ(r.bottom, height);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, width) << "a border or caption takes room";
  EXPECT_EQ(client.bottom, height);

  LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << "shows in the task bar";
  EXPECT_EQ(GetForegroundWindow(), hwnd);

  HDC screen = GetDC(nullptr);
  const POINT probes[] = {{0, 0}, {width - 1, 0}, {width / 2, height / 2}, {0, height - 1},
                          {width - 1, height - 1}};
  for (POINT p : probes)
    EXPECT_NE(GetPixel(screen, p.x, p.y), RGB(255, 0, 255)) << "uncovered at " << p.x << "," << p.y;
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(saver.Running());
}

// Keys: those that produce a character end the saver, the others do not.
struct KeyCase {
  const char* name;
  WORD key;
  bool ends;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }


class SaverKeys : public FullScreenSaver, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaverKeys, EndOnlyWhenTheyProduceACharacter) {
  SaverProcess saver(" /S");
  ASSERT_NE(Start(saver), nullptr);
  PressKey(GetParam().key);
  if (GetParam().ends) {
    ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the saver is still running";
    EXPECT_EQ(saver.ExitCode(), 0u);
  } else {
    EXPECT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "the saver ended";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SaverKeys,
    ::testing::Values(KeyCase{"Letter", 'A', true}, KeyCase{"Digit", '7', true},
                      KeyCase{"Space", VK_SPACE, true}, KeyCase{"Enter", VK_RETURN, true},
                      KeyCase{"Escape", VK_ESCAPE, true}, KeyCase{"Shift", VK_SHIFT, false},
                      KeyCase{"ArrowLeft", VK_LEFT, false}, KeyCase{"F5", VK_F5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Pointer moves: the first move arms the test, the second one jumps.
struct JumpCase {
  const char* name;
  int dx, dy;
  bool ends;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }


class SaverMouseJumps : public FullScreenSaver, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(SaverMouseJumps, EndOnlyWhenMoreThanTenPixels) {
  SaverProcess saver(" /S");
  ASSERT_NE(Start(saver), nullptr);
  const int x = kHomeX + 1, y = kHomeY + 1;
  ASSERT_TRUE(MovePointerTo(x, y));
  ASSERT_FALSE(saver.WaitForExit(300)) << "a one-pixel move ended the saver";
  ASSERT_TRUE(MovePointerTo(x + GetParam().dx, y + GetParam().dy));
  if (GetParam().ends) {
    ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the saver is still running";
    EXPECT_EQ(saver.ExitCode(), 0u);
  } else {
    EXPECT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "the saver ended";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, SaverMouseJumps,
    ::testing::Values(JumpCase{"Right10", 10, 0, false}, JumpCase{"Down10", 0, 10, false},
                      JumpCase{"Diagonal10", -10, -10, false}, JumpCase{"Right11", 11, 0, true},
                      JumpCase{"Up11", 0, -11, true}, JumpCase{"Left11", -11, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenSaver, SlowDriftInTenPixelStepsDoesNotEndIt) {
  SaverProcess saver(" /S");
  ASSERT_NE(Start(saver), nullptr);
  // Each move is compared with the one before, not with where the pointer began.
  for (int step = 1; step <= 6; ++step) {
    ASSERT_TRUE(MovePointerTo(kHomeX + 10 * step, kHomeY + 10 * step));
    ASSERT_FALSE(saver.WaitForExit(200)) << "ended at step " << step;
  }
}

TEST_F(FullScreenSaver, MouseButtonEndsIt) {
  SaverProcess saver(" /S");
  ASSERT_NE(Start(saver), nullptr);
  ClickLeft();
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the saver is still running";
  EXPECT_EQ(saver.ExitCode(), 0u);
}

TEST_F(FullScreenSaver, InputStillEndsItWhilePaused) {
  SaverProcess saver(" /S");
  ASSERT_NE(Start(saver), nullptr);
  PressKey(VK_PAUSE);
  ASSERT_FALSE(saver.WaitForExit(500)) << "Pause ended the saver";
  // The arming move must reach the saver on its own: sent straight after it, the jump
  // would arrive as one move with it (the system merges pending moves) and only arm.
  ASSERT_TRUE(MovePointerTo(kHomeX + 1, kHomeY + 1));
  ASSERT_FALSE(saver.WaitForExit(500)) << "a one-pixel move ended the saver";
  ASSERT_TRUE(MovePointerTo(kHomeX + 41, kHomeY + 1));
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "a jump while paused did not end the saver";
  EXPECT_EQ(saver.ExitCode(), 0u);
}

}  // namespace
}  // namespace e2e
