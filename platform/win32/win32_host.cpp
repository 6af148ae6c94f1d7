#include "platform/win32/win32_host.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win32/saver_window_win32.h"

namespace hm {
namespace {

// A top-down 32-bit device-independent bitmap header for rows of 0x00RRGGBB pixels.
BITMAPINFO TopDownHeader(int width, int rows) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;  // negative: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// Copies rows [top, top + rows) and columns [left, left + width) of the canvas to the
// same place in the device context. The bitmap handed to GDI starts at row `top` and is
// exactly `rows` high, so no source origin convention can shift it.
int CopyRows(HDC dc, const Canvas& canvas, int left, int top, int width, int rows) {
  if (width <= 0 || rows <= 0) return 0;
  BITMAPINFO info = TopDownHeader(canvas.Width(), rows);
  const std::uint32_t* first = canvas.Pixels() + std::size_t(top) * std::size_t(canvas.Width());
  SetDIBitsToDevice(dc, left, top, DWORD(width), DWORD(rows), left, 0, 0, UINT(rows), first, &info,
                    DIB_RGB_COLORS);
  return 1;
}

}  // namespace

Win32Host::Win32Host() {
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    ticksPerSecond_ = double(frequency.QuadPart);
}

void Win32Host::Attach(Saver& saver, SaverWindowWin32& window) {
  saver_ = &saver;
  window_ = &window;
}

double Win32Host::Seconds() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) / ticksPerSecond_;
}

void Win32Host::PumpPending() {
  MSG msg;
  for (;;) {
    stats_.Peek();
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      // Nobody asks the saver to quit this way; if someone does, end like any unload.
      if (window_) window_->Unload();
      ExitProcess(0);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Win32Host::PumpUntil(double deadline) {
  for (;;) {
    double left = deadline - Seconds();
    if (left <= 0) break;
    DWORD ms = DWORD(std::ceil(left * 1000.0));
    // MWMO_INPUTAVAILABLE: wake for messages already seen but not yet removed, too.
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpPending();
  }
}

void Win32Host::WaitAndYield(std::int32_t ms) {
  stats_.Wait();
  Present();
  if (ms > 0) PumpUntil(Seconds() + ms / 1000.0);
  PumpPending();
}

void Win32Host::DoEvents() {
  stats_.DoEvents();
  PumpPending();
  // Painters call this thousands of times a second; present once per display refresh.
  if (Seconds() - lastPresent_ >= kPresentInterval) Present();
}

void Win32Host::Refresh() { Present(); }

double Win32Host::Timer() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

void Win32Host::Unload() {
  // Only a failing scene asks the host to unload; the close request decides as for input.
  if (window_) window_->UnloadAfterFailure();
  ExitProcess(0);
}

void Win32Host::Present(bool whole) {
  lastPresent_ = Seconds();
  stats_.Tick(lastPresent_, saver_);
  if (!saver_ || !window_ || !window_->Handle()) return;
  Canvas& form = saver_->form;
  if (whole) form.Dirty().AddAll();
  if (form.Dirty().Empty()) return;
  std::vector<Rect> rects = form.Dirty().Take();
  if (form.Width() <= 0 || form.Height() <= 0) return;
  HDC dc = GetDC(window_->Handle());
  if (!dc) return;
  int copies = 0;
  for (const Rect& r : rects) {
    int left = std::clamp(r.left, 0, form.Width());
    int right = std::clamp(r.right, 0, form.Width());
    int top = std::clamp(r.top, 0, form.Height());
    int bottom = std::clamp(r.bottom, 0, form.Height());
    copies += CopyRows(dc, form, left, top, right - left, bottom - top);
  }
  stats_.Present(copies);
  ReleaseDC(window_->Handle(), dc);
}

void Win32Host::PresentAllTo(HDC dc) {
  if (!saver_) return;
  const Canvas& form = saver_->form;
  if (form.Width() <= 0 || form.Height() <= 0) return;
  CopyRows(dc, form, 0, 0, form.Width(), form.Height());
}

}  // namespace hm
