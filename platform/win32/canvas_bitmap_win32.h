#pragma once
#include <windows.h>

namespace hm {

// A top-down 32-bit device-independent bitmap header for rows of 0x00RRGGBB pixels, as a
// canvas holds them.
inline BITMAPINFO TopDownHeader(int width, int rows) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;  // negative: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace hm
