#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "host/monitor_layout.h"
#include "surface/canvas.h"
#include "surface/geometry.h"

namespace hm {

// Copies the changed parts of a canvas to a window. One device context is kept for the
// window from the first present on, instead of one GetDC and ReleaseDC per present, and
// the changed tiles are joined into few, wider rectangles: under Wine every copy costs far
// more than the pixels it moves.
class PresenterWin32 {
 public:
  // Changed tiles on one tile row at most this many clean tiles apart are copied as one.
  static constexpr int kJoinTiles = 8;
  // Enlarged, a clean tile costs scale x scale times its pixels: fewer are joined.
  static constexpr int kJoinTilesEnlarged = 1;

  PresenterWin32() = default;
  PresenterWin32(const PresenterWin32&) = delete;
  PresenterWin32& operator=(const PresenterWin32&) = delete;
  ~PresenterWin32() { Detach(); }

  // The window presented on; a different window (or none) gives up the kept context.
  void Attach(HWND hwnd);
  void Detach();

  // Copies the changed region of the canvas (all of it when whole) to its place in the
  // window and forgets it; returns the number of copies made.
  int Present(Canvas& canvas, const ScreenCover& cover, bool whole);

  // Copies the part of a canvas rectangle that shows on the window to its place there,
  // each canvas pixel a block of the cover's scale: full screen the canvas sits on the
  // primary monitor, which need not be the window's top-left corner. Returns the number of
  // copies made.
  int CopyShown(HDC dc, const Canvas& canvas, const ScreenCover& cover, const Rect& r);

 private:
  // Enlarged pixels are copied in bands of at most this many device pixels.
  static constexpr std::size_t kScaledBandPixels = std::size_t(1) << 20;

  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
  std::vector<std::uint32_t> scaled_;  // one band of enlarged pixels
};

}  // namespace hm
