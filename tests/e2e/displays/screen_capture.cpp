/*
 * Captures a rectangle of the virtual screen as 0x00RRGGBB pixels by copying it into a 32-bit DIB
 * section, then answers questions about it: the share of one colour, the number of colours, the
 * share that differs from another capture at an offset, and the blocks that are not one colour.
 * Every query takes virtual-screen coordinates and maps them through At, which subtracts the
 * area's top-left corner and checks no bounds, so rectangles passed in must lie inside the
 * captured area. MonitorRects lists the monitors with the primary first.
 */
#include "screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace e2e {

ScreenCapture::ScreenCapture(const RECT& area) : area_(area), width_(area.right - area.left) {
  const int height = area.bottom - area.top;
  pixels_.assign(std::size_t(width_) * std::size_t(height), 0);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  // A negative height makes the DIB top-down, so the first stored row is the top row and pixel (x,
  // y) sits at y * width + x, as At expects.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height, screen, area.left, area.top, SRCCOPY);
  // Makes sure the BitBlt has finished writing into the bits before they are read.
  GdiFlush();
  const auto* from = static_cast<const std::uint32_t*>(bits);
  // Masking off the top byte leaves only red, green and blue, so 0xFF123456 and 0x00123456 both
  // become 0x123456 and compare equal.
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = from[i] & 0xFFFFFFu;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

std::uint32_t ScreenCapture::At(int x, int y) const {
  // For example, with an area whose left is -1024 and top is 0, and a width of 2304, At(-1024, 1)
  // reads index 1 * 2304 + 0 = 2304.
  return pixels_[std::size_t(y - area_.top) * std::size_t(width_) + std::size_t(x - area_.left)];
}

double ScreenCapture::ShareOf(const RECT& r, std::uint32_t colour) const {
  long long same = 0, all = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x, ++all) same += At(x, y) == colour;
  // An empty rectangle gives 0.0 instead of dividing by zero.
  return all ? double(same) / double(all) : 0.0;
}

int ScreenCapture::Colours(const RECT& r) const {
  std::unordered_set<std::uint32_t> seen;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) seen.insert(At(x, y));
  return int(seen.size());
}

double ScreenCapture::ShareDiffering(const RECT& r, const ScreenCapture& other, int dx, int dy) const {
  long long differing = 0, all = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x, ++all) differing += At(x, y) != other.At(x + dx, y + dy);
  return all ? double(differing) / double(all) : 0.0;
}

std::vector<POINT> ScreenCapture::MixedBlocks(const RECT& r, int scale) const {
  std::vector<POINT> mixed;
  // Blocks are stepped from the rectangle's top-left corner, and a partial block at the right or
  // bottom edge is skipped. With a width of 5 and a scale of 2, blocks start at offsets 0 and 2,
  // and column 4 is never checked.
  for (int y = r.top; y + scale <= r.bottom; y += scale)
    for (int x = r.left; x + scale <= r.right; x += scale) {
      const std::uint32_t first = At(x, y);
      bool same = true;
      for (int by = 0; by < scale && same; ++by)
        for (int bx = 0; bx < scale && same; ++bx) same = At(x + bx, y + by) == first;
      if (!same) mixed.push_back({x, y});
    }
  return mixed;
}

bool ScreenCapture::SavePpm(const char* path) const {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const int height = area_.bottom - area_.top;
  // The rows are written in stored order, top row first, as PPM expects.
  std::fprintf(f, "P6\n%d %d\n255\n", width_, height);
  for (std::uint32_t p : pixels_) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

namespace {
// Records each monitor with its primary flag. A monitor whose info cannot be read is left out, and
// returning TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& list = *reinterpret_cast<std::vector<std::pair<bool, RECT>>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info))
    list.push_back({(info.dwFlags & MONITORINFOF_PRIMARY) != 0, info.rcMonitor});
  return TRUE;
}
}  // namespace

std::vector<RECT> MonitorRects() {
  std::vector<std::pair<bool, RECT>> list;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&list));
  // The stable partition moves the primary to the front and keeps the other monitors in
  // enumeration order.
  std::stable_partition(list.begin(), list.end(), [](const auto& m) { return m.first; });
  std::vector<RECT> rects;
  for (const auto& m : list) rects.push_back(m.second);
  return rects;
}

}  // namespace e2e
