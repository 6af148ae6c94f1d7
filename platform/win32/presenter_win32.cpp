#include "platform/win32/presenter_win32.h"

#include <algorithm>
#include <cstdint>

#include "surface/scale_blocks.h"
#include "platform/win32/canvas_bitmap_win32.h"

namespace hm {
namespace {

// Copies rows [top, top + rows) and columns [left, left + width) of the canvas to the
// device context, moved by (dx, dy); returns 1 when it copied anything.
int CopyRows(HDC dc, const Canvas& canvas, int left, int top, int width, int rows, int dx,
             int dy) {
  if (width <= 0 || rows <= 0) return 0;
  // The bitmap handed to GDI starts at row `top` and is exactly `rows` high, so no
  // source origin convention can shift it.
  BITMAPINFO info = TopDownHeader(canvas.Width(), rows);
  const std::uint32_t* first = canvas.Pixels() + std::size_t(top) * std::size_t(canvas.Width());
  SetDIBitsToDevice(dc, left + dx, top + dy, DWORD(width), DWORD(rows), left, 0, 0, UINT(rows),
                    first, &info, DIB_RGB_COLORS);
  return 1;
}

}  // namespace

void PresenterWin32::Attach(HWND hwnd) {
  if (hwnd == hwnd_) return;
  Detach();
  hwnd_ = hwnd;
}

void PresenterWin32::Detach() {
  if (dc_ && IsWindow(hwnd_)) ReleaseDC(hwnd_, dc_);
  dc_ = nullptr;
  hwnd_ = nullptr;
}

int PresenterWin32::CopyShown(HDC dc, const Canvas& canvas, const ScreenCover& cover,
                              const Rect& r) {
  if (cover.scale <= 1) {
    Rect shown = ShownPartOfCanvas(cover, r);
    return CopyRows(dc, canvas, shown.left, shown.top, shown.Width(), shown.Height(),
                    cover.canvasLeft, cover.canvasTop);
  }
  // Enlarged: the window's pixels are made from the canvas's, a band of rows at a time.
  const Rect onWindow = WindowPartOf(cover, r);
  if (onWindow.IsEmpty()) return 0;
  const int width = onWindow.Width();
  // Whole blocks per band, so no block is ever shown half copied.
  const int s = cover.scale;
  const int bandRows = std::max(1, int(kScaledBandPixels / std::size_t(width)) / s) * s;
  int copies = 0;
  // The first band ends at a block's edge.
  const int firstRows = bandRows - ((onWindow.top - cover.canvasTop) % s);
  for (int top = onWindow.top; top < onWindow.bottom;) {
    const int rows = std::min(top == onWindow.top ? firstRows : bandRows, onWindow.bottom - top);
    scaled_.resize(std::size_t(width) * std::size_t(rows));
    const Rect enlarged{onWindow.left - cover.canvasLeft, top - cover.canvasTop,
                        onWindow.right - cover.canvasLeft, top + rows - cover.canvasTop};
    ScaleBlocks(canvas, cover.scale, enlarged, scaled_.data(), std::size_t(width));
    BITMAPINFO info = TopDownHeader(width, rows);
    SetDIBitsToDevice(dc, onWindow.left, top, DWORD(width), DWORD(rows), 0, 0, 0, UINT(rows),
                      scaled_.data(), &info, DIB_RGB_COLORS);
    ++copies;
    top += rows;
  }
  return copies;
}

int PresenterWin32::Present(Canvas& canvas, const ScreenCover& cover, bool whole) {
  // Without a window the changes wait for one.
  if (!hwnd_) return 0;
  DirtyRegion& dirty = canvas.Dirty();
  if (whole) dirty.AddAll();
  if (dirty.Empty()) return 0;
  std::vector<Rect> rects = dirty.TakeJoined(cover.scale > 1 ? kJoinTilesEnlarged : kJoinTiles);
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return 0;
  if (!dc_) dc_ = GetDC(hwnd_);
  if (!dc_) return 0;
  int copies = 0;
  for (const Rect& r : rects) {
    int left = std::clamp(r.left, 0, canvas.Width());
    int right = std::clamp(r.right, 0, canvas.Width());
    int top = std::clamp(r.top, 0, canvas.Height());
    int bottom = std::clamp(r.bottom, 0, canvas.Height());
    copies += CopyShown(dc_, canvas, cover, {left, top, right, bottom});
  }
  return copies;
}

}  // namespace hm
