/*
 * Finds the DPI to draw at: the window's own through GetDpiForWindow where user32 has it, and
 * otherwise the screen's vertical logical DPI, or kDefaultDpi when neither can be read.
 */
#include "platform/win32/dpi_win32.h"

namespace hm {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

int WindowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static auto getDpi = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (hwnd && getDpi) {
    const UINT dpi = getDpi(hwnd);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

}  // namespace hm
