#pragma once
#include <vector>

#include "surface/geometry.h"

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
  // Where the canvas's pixel (0, 0) lies in client coordinates, and the size of the block
  // of device pixels that shows each canvas pixel.
  int canvasLeft = 0, canvasTop = 0;
  int scale = 1;
  // The part of the client area that shows the canvas: the canvas at its place, enlarged
  // by the scale and clipped to the primary monitor.
  Rect scene;
  // The rest of the client area, painted black: disjoint bands (top, left, right, bottom).
  std::vector<Rect> black;
};

// The primary monitor of a list: the one flagged primary, else the one holding (0, 0),
// else the first. An empty list has none (an empty rectangle).
MonitorInfo PrimaryMonitor(const std::vector<MonitorInfo>& monitors);

// The cover for a canvas of the given size shown at a scale. The enlarged canvas is
// centred on the primary monitor and clipped to it; a canvas the primary's size (in
// blocks) fills it but for the bands that make no whole block. With no monitor the window
// is the enlarged canvas itself.
ScreenCover CoverMonitors(const std::vector<MonitorInfo>& monitors, int canvasWidth,
                          int canvasHeight, int scale = 1);

// The client area outside `shown` (clipped to the area), as disjoint bands: the full-width
// band above, the part left and right of it, and the full-width band below. Empty bands
// are left out.
std::vector<Rect> BandsAround(const Rect& area, const Rect& shown);

// The part of a canvas rectangle that shows on the window, in canvas coordinates (empty
// when none of it does). Its place on the window is that plus (canvasLeft, canvasTop).
Rect ShownPartOfCanvas(const ScreenCover& cover, const Rect& canvasRect);

// The part of the window that shows a canvas rectangle, enlarged by the cover's scale, in
// client coordinates (empty when none of it shows).
Rect WindowPartOf(const ScreenCover& cover, const Rect& canvasRect);

// Where the full-screen savers run. With a saver on every monitor each monitor that has an
// area gets one, its window on that monitor alone (monitors that mirror one another, with
// the same bounds, share one); otherwise a single saver's window covers every monitor and
// shows the scene on the primary. The primary's saver comes first.
struct SaverPlace {
  MonitorInfo monitor;     // the monitor whose size and DPI the scene takes
  bool coversAll = false;  // the window spans every monitor (the others black)
};
std::vector<SaverPlace> PlaceSavers(const std::vector<MonitorInfo>& monitors, bool everyMonitor);

// A display change while a saver runs on every monitor: the savers whose monitor is still
// there (the same bounds) keep running, the others stop, and every monitor left without a
// saver starts one. `running` are the running savers' monitors.
struct LayoutChange {
  std::vector<std::size_t> stop;           // indexes into running
  std::vector<std::size_t> keep;           // indexes into running
  std::vector<MonitorInfo> start;          // monitors that get a new saver
};
LayoutChange PlanLayoutChange(const std::vector<Rect>& running,
                              const std::vector<MonitorInfo>& monitors);

}  // namespace hm
