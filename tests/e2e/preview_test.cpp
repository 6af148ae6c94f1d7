// The preview ("/P <window>") inside a window that this test plays the host with.
#include <gtest/gtest.h>

#include <string>

#include "saver_process.h"

namespace e2e {
namespace {

class SaverPreview : public ::testing::Test {
 protected:
  // The host's preview area: a small window with a client area of its own size.
  SaverPreview() : host_(200, 150, 260, 200, RGB(0, 128, 0), WS_OVERLAPPEDWINDOW) {}

  void SetUp() override {
    ASSERT_NE(host_.Handle(), nullptr);
    ASSERT_TRUE(MovePointerTo(300, 250));
  }

  // The window of the saver process inside the host's window, once it appears.
  HWND WaitForPreview(SaverProcess& saver) {
    DWORD start = GetTickCount();
    do {
      HWND found = ChildWindowOf(host_.Handle(), saver.Pid());
      if (found && IsWindowVisible(found)) return found;
      if (!saver.Running()) return nullptr;
      PumpFor(20);
    } while (GetTickCount() - start < kStartTimeoutMs);
    return nullptr;
  }

  std::string Switch() const {
    return " /P " + std::to_string(static_cast<long long>(
                        static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(host_.Handle()))));
  }

  TestWindow host_;
};

TEST_F(SaverPreview, FillsTheHostsWindowAsAChild) {
  SaverProcess saver(Switch());
  HWND preview = WaitForPreview(saver);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(GetParent(preview), host_.Handle());
  EXPECT_TRUE(GetWindowLongA(preview, GWL_STYLE) & WS_CHILD);
  // The window is made with its design-time caption and shows before the load step
  // renames it, so the caption may still be changing when the window first shows.
  DWORD start = GetTickCount();
  while (TitleOf(preview) != "Hollowmere" && GetTickCount() - start < kStartTimeoutMs) PumpFor(20);
  EXPECT_EQ(TitleOf(preview), "Hollowmere");

  RECT area{}, inner{};
  GetClientRect(host_.Handle(), &area);
  GetClientRect(preview, &inner);
  EXPECT_EQ(inner.right, area.right);
  EXPECT_EQ(inner.bottom, area.bottom);
  POINT origin{0, 0};
  MapWindowPoints(preview, host_.Handle(), &origin, 1);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);

  // No top-level window of its own, and none in the task bar.
  for (HWND hwnd : saver.TopLevelWindows()) EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(SaverPreview, IgnoresKeysClicksAndPointerJumps) {
  SaverProcess saver(Switch());
  HWND preview = WaitForPreview(saver);
  ASSERT_NE(preview, nullptr);
  PumpFor(300);

  // The same events that end the full-screen saver, delivered straight to the preview
  // and as real input over it.
  PostMessageA(preview, WM_CHAR, 'a', 1);
  PostMessageA(preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageA(preview, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  PostMessageA(preview, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  PostMessageA(preview, WM_MOUSEMOVE, 0, MAKELPARAM(80, 90));
  RECT r{};
  GetWindowRect(preview, &r);
  ASSERT_TRUE(MovePointerTo(r.left + 10, r.top + 10));
  ASSERT_TRUE(MovePointerTo(r.left + 60, r.top + 70));
  ClickLeft();
  PressKey('A');
  EXPECT_FALSE(saver.WaitForExit(kStaysAliveMs)) << "input ended the preview";
}

TEST_F(SaverPreview, EndsWhenTheHostDestroysItsWindow) {
  SaverProcess saver(Switch());
  ASSERT_NE(WaitForPreview(saver), nullptr);
  host_.Destroy();
  ASSERT_TRUE(saver.WaitForExit(kEndTimeoutMs)) << "the preview outlived its host window";
  EXPECT_EQ(saver.ExitCode(), 0u);
}

}  // namespace
}  // namespace e2e
