#pragma once
#include <vector>

#include "surface/dirty_region.h"

namespace hm {

// One display monitor as the system reports it. Rectangles are in virtual-screen
// coordinates, where the primary monitor's top-left corner is (0, 0) and the others may
// lie at negative coordinates. In a per-monitor aware process they are device pixels
// whatever the monitor's DPI.
struct MonitorInfo {
  Rect bounds;
  bool primary = false;
  int dpi = 96;
};

// Where the monitor list comes from: the system on Windows, a table in tests.
class MonitorSource {
 public:
  virtual ~MonitorSource() = default;
  virtual std::vector<MonitorInfo> Monitors() = 0;
};

// What the full-screen saver covers and where on its window the scene shows.
struct ScreenCover {
  // The window in virtual-screen coordinates: the bounding box of every monitor.
  Rect window;
  // The primary monitor in the window's client coordinates, and its DPI.
  Rect primary;
  int primaryDpi = 96;
  // Where the canvas's pixel (0, 0) lies in client coordinates.
  int canvasLeft = 0, canvasTop = 0;
  // The part of the client area that shows the canvas: the canvas at its place, clipped
  // to the primary monitor.
  Rect scene;
  // The rest of the client area, painted black: disjoint bands (top, left, right, bottom).
  std::vector<Rect> black;
};

// The primary monitor of a list: the one flagged primary, else the one holding (0, 0),
// else the first. An empty list has none (an empty rectangle).
MonitorInfo PrimaryMonitor(const std::vector<MonitorInfo>& monitors);

// The cover for a canvas of the given size. The canvas is centred on the primary monitor
// and clipped to it; a canvas the primary's size fills it exactly. With no monitor the
// window is the canvas itself.
ScreenCover CoverMonitors(const std::vector<MonitorInfo>& monitors, int canvasWidth,
                          int canvasHeight);

// The client area outside `shown` (clipped to the area), as disjoint bands: the full-width
// band above, the part left and right of it, and the full-width band below. Empty bands
// are left out.
std::vector<Rect> BandsAround(const Rect& area, const Rect& shown);

// The part of a canvas rectangle that shows on the window, in canvas coordinates (empty
// when none of it does). Its place on the window is that plus (canvasLeft, canvasTop).
Rect ShownPartOfCanvas(const ScreenCover& cover, const Rect& canvasRect);

}  // namespace hm
