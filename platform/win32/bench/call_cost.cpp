// What single calls cost a program under Wine: the ways to look for window messages and
// the ways to copy a changed region to a window. Wall time per call, measured in this
// process, includes the round trips to wineserver that a call makes. Run with
//   scripts/with-private-display.sh wine build/win32/platform/win32/bench/wine_call_cost.exe
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

double Now() {
  static double perSecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / perSecond;
}

template <class F>
void Measure(const char* name, int calls, F&& f) {
  for (int i = 0; i < calls / 10; ++i) f(i);  // warm up
  const double start = Now();
  for (int i = 0; i < calls; ++i) f(i);
  const double each = (Now() - start) / calls;
  std::printf("%-58s %10.2f us\n", name, each * 1e6);
}

}  // namespace

int main() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CallCostWindow";
  RegisterClassA(&wc);
  // The whole screen, so that every copy lands on a visible part of the window.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HWND hwnd = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                            wc.hInstance, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

  std::printf("one call, mean over many (wall time, this process):\n");
  Measure("QueryPerformanceCounter", 200000, [](int) { LARGE_INTEGER t; QueryPerformanceCounter(&t); });
  Measure("PeekMessage, empty queue", 20000, [&](int) { PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); });
  Measure("GetQueueStatus(QS_ALLINPUT)", 20000, [](int) { GetQueueStatus(QS_ALLINPUT); });
  Measure("GetInputState", 20000, [](int) { GetInputState(); });
  Measure("MsgWaitForMultipleObjectsEx, no wait", 20000,
          [](int) { MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE); });
  Measure("GetDC + ReleaseDC", 20000, [&](int) { ReleaseDC(hwnd, GetDC(hwnd)); });

  std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0x00406080);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(hwnd);
  const int widths[] = {16, 64, 128, 256, 512, width};
  for (int w : widths) {
    char name[80];
    std::snprintf(name, sizeof(name), "SetDIBitsToDevice, %d x 16 pixels, kept DC", w);
    Measure(name, 5000, [&](int i) {
      const int x = (i * 97) % (width - w + 1), y = ((i * 16) % (height / 16)) * 16;
      SetDIBitsToDevice(dc, x, y, DWORD(w), 16, x, 0, 0, 16, pixels.data() + std::size_t(y) * width, &info,
                        DIB_RGB_COLORS);
    });
  }
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
  return 0;
}
