#pragma once
// A saver window created in this process (not loaded, so nothing ends the process), for
// tests that present onto it and read back what it shows.
#include <gtest/gtest.h>

#include <windows.h>

#include "host/saver.h"
#include "platform/win32/saver_window_win32.h"
#include "platform/win32/win32_host.h"

namespace hm {

class SaverWindowFixture : public ::testing::Test {
 protected:
  SaverWindowFixture() : saver_(host_), window_(saver_, host_, GetModuleHandleA(nullptr)) {}

  // What a test sets on the window before it is created.
  virtual void BeforeCreate() {}

  void SetUp() override {
    saver_.start.PreviewMode = false;
    BeforeCreate();
    host_.Attach(saver_, window_);
    ASSERT_TRUE(window_.Create());
    ShowWindow(window_.Handle(), SW_SHOWNA);
    host_.PumpPending();
  }
  void TearDown() override {
    // The window's own destruction would unload (and end the process): detach first.
    SetWindowLongPtrA(window_.Handle(), GWLP_USERDATA, 0);
    DestroyWindow(window_.Handle());
  }

  // The colour the window shows at a point of its client area.
  COLORREF ShownAt(int x, int y) {
    HDC dc = GetDC(window_.Handle());
    COLORREF c = ::GetPixel(dc, x, y);
    ReleaseDC(window_.Handle(), dc);
    return c;
  }

  Win32Host host_;
  Saver saver_;
  SaverWindowWin32 window_;
};

}  // namespace hm
