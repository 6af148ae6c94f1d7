#include "host/monitor_layout.h"

#include <algorithm>

namespace hm {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? Rect{} : r;
}

Rect Offset(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool Holds(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

MonitorInfo PrimaryMonitor(const std::vector<MonitorInfo>& monitors) {
  for (const MonitorInfo& m : monitors)
    if (m.primary) return m;
  for (const MonitorInfo& m : monitors)
    if (Holds(m.bounds, 0, 0)) return m;
  return monitors.empty() ? MonitorInfo{} : monitors.front();
}

std::vector<Rect> BandsAround(const Rect& area, const Rect& shownRect) {
  std::vector<Rect> bands;
  auto add = [&bands](Rect r) {
    if (!r.IsEmpty()) bands.push_back(r);
  };
  Rect shown = Intersect(area, shownRect);
  if (shown.IsEmpty()) {
    add(area);
    return bands;
  }
  add({area.left, area.top, area.right, shown.top});
  add({area.left, shown.top, shown.left, shown.bottom});
  add({shown.right, shown.top, area.right, shown.bottom});
  add({area.left, shown.bottom, area.right, area.bottom});
  return bands;
}

ScreenCover CoverMonitors(const std::vector<MonitorInfo>& monitors, int canvasWidth,
                          int canvasHeight) {
  canvasWidth = std::max(0, canvasWidth);
  canvasHeight = std::max(0, canvasHeight);
  ScreenCover cover;
  MonitorInfo primary = PrimaryMonitor(monitors);
  if (monitors.empty()) primary.bounds = {0, 0, canvasWidth, canvasHeight};

  // The bounding box of every monitor that has an area; the primary always counts.
  cover.window = primary.bounds;
  for (const MonitorInfo& m : monitors) {
    if (m.bounds.IsEmpty()) continue;
    cover.window.left = std::min(cover.window.left, m.bounds.left);
    cover.window.top = std::min(cover.window.top, m.bounds.top);
    cover.window.right = std::max(cover.window.right, m.bounds.right);
    cover.window.bottom = std::max(cover.window.bottom, m.bounds.bottom);
  }

  const Rect client{0, 0, cover.window.Width(), cover.window.Height()};
  cover.primary = Offset(primary.bounds, -cover.window.left, -cover.window.top);
  cover.primaryDpi = primary.dpi;
  // Centred; a canvas larger than the primary loses as much on either side.
  cover.canvasLeft = cover.primary.left + (cover.primary.Width() - canvasWidth) / 2;
  cover.canvasTop = cover.primary.top + (cover.primary.Height() - canvasHeight) / 2;
  Rect placed{cover.canvasLeft, cover.canvasTop, cover.canvasLeft + canvasWidth,
              cover.canvasTop + canvasHeight};
  cover.scene = Intersect(placed, cover.primary);
  cover.black = BandsAround(client, cover.scene);
  return cover;
}

Rect ShownPartOfCanvas(const ScreenCover& cover, const Rect& canvasRect) {
  Rect onWindow = Intersect(Offset(canvasRect, cover.canvasLeft, cover.canvasTop), cover.scene);
  return onWindow.IsEmpty() ? Rect{} : Offset(onWindow, -cover.canvasLeft, -cover.canvasTop);
}

}  // namespace hm
