#pragma once
// What the screen shows, read back through GDI as any program reads it.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace e2e {

// A rectangle of the virtual screen, as 0x00RRGGBB pixels.
class ScreenCapture {
 public:
  explicit ScreenCapture(const RECT& area);
  std::uint32_t At(int x, int y) const;  // virtual-screen coordinates
  const RECT& Area() const { return area_; }

  // The share of a rectangle's pixels that have this colour.
  double ShareOf(const RECT& r, std::uint32_t colour) const;
  // The number of different colours in a rectangle (virtual-screen coordinates).
  int Colours(const RECT& r) const;
  // The rectangle's share of pixels that differ from the same place of another capture,
  // offset by (dx, dy) there.
  double ShareDiffering(const RECT& r, const ScreenCapture& other, int dx, int dy) const;
  // The scale x scale blocks of a rectangle (from its top-left corner) whose pixels are
  // not all one colour, as their top-left corners.
  std::vector<POINT> MixedBlocks(const RECT& r, int scale) const;
  // Writes the capture as a binary PPM picture.
  bool SavePpm(const char* path) const;

 private:
  RECT area_;
  int width_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The rectangles of every monitor, the primary first.
std::vector<RECT> MonitorRects();

}  // namespace e2e
