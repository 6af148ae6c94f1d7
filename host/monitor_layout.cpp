/*
 * Works out where full-screen savers run and what each window shows. It picks the primary monitor,
 * builds a cover spanning every monitor with the scaled canvas centred and clipped on the primary
 * and black bands around it, and maps canvas rectangles to the window and back. It also plans
 * which savers stop, stay or start after a display change. Rectangles are half-open, right and
 * bottom edges excluded, as Holds and Intersect treat them. Every function works only on the
 * values passed in.
 */
#include "host/monitor_layout.h"

#include <algorithm>

namespace hm {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that do not overlap give the default Rect, so callers test IsEmpty instead of
  // reversed edges.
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
  // An empty list gives a default MonitorInfo, whose bounds are the default Rect.
  return monitors.empty() ? MonitorInfo{} : monitors.front();
}

std::vector<Rect> BandsAround(const Rect& area, const Rect& shownRect) {
  std::vector<Rect> bands;
  auto add = [&bands](Rect r) {
    if (!r.IsEmpty()) bands.push_back(r);
  };
  Rect shown = Intersect(area, shownRect);
  // When nothing shows, the whole area is one black band.
  if (shown.IsEmpty()) {
    add(area);
    return bands;
  }
  // The top and bottom bands span the full width and the side bands only shown's rows, so the four
  // never overlap.
  add({area.left, area.top, area.right, shown.top});
  add({area.left, shown.top, shown.left, shown.bottom});
  add({shown.right, shown.top, area.right, shown.bottom});
  add({area.left, shown.bottom, area.right, area.bottom});
  return bands;
}

ScreenCover CoverMonitors(const std::vector<MonitorInfo>& monitors, int canvasWidth,
                          int canvasHeight, int scale) {
  ScreenCover cover;
  // A scale below 1 counts as 1, which keeps the divisions in ShownPartOfCanvas away from zero.
  cover.scale = std::max(1, scale);
  // From here on the sizes are the enlarged canvas's, in device pixels.
  canvasWidth = std::max(0, canvasWidth) * cover.scale;
  canvasHeight = std::max(0, canvasHeight) * cover.scale;
  MonitorInfo primary = PrimaryMonitor(monitors);
  // With no monitor the primary is the enlarged canvas at the origin, so the window and scene
  // equal the canvas and no band is left.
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
  // Client coordinates put the window's top-left at (0, 0): with a monitor at x -1920 left of the
  // primary, the primary's left becomes 1920.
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
  const int s = cover.scale;
  Rect onWindow = WindowPartOf(cover, canvasRect);
  if (onWindow.IsEmpty()) return {};
  // Every canvas pixel of which some part shows.
  const Rect r = Offset(onWindow, -cover.canvasLeft, -cover.canvasTop);
  // Left and top round down and right and bottom round up, so partly shown pixels count. At scale
  // 2, window offsets 3 to 7 give canvas columns 1 to 4.
  return {r.left / s, r.top / s, (r.right + s - 1) / s, (r.bottom + s - 1) / s};
}

Rect WindowPartOf(const ScreenCover& cover, const Rect& canvasRect) {
  const int s = cover.scale;
  const Rect enlarged{canvasRect.left * s, canvasRect.top * s, canvasRect.right * s,
                      canvasRect.bottom * s};
  // The rectangle is scaled, moved to the canvas's place and clipped to the scene, so any part off
  // the primary drops out.
  return Intersect(Offset(enlarged, cover.canvasLeft, cover.canvasTop), cover.scene);
}

std::vector<SaverPlace> PlaceSavers(const std::vector<MonitorInfo>& monitors, bool everyMonitor) {
  const MonitorInfo primary = PrimaryMonitor(monitors);
  // A single saver covers every monitor and takes the primary's size and DPI.
  if (!everyMonitor) return {{primary, true}};
  std::vector<SaverPlace> places;
  // The primary comes first unless it has no area; with an empty list its default monitor is still
  // placed.
  if (!primary.bounds.IsEmpty() || monitors.empty()) places.push_back({primary, false});
  for (const MonitorInfo& m : monitors) {
    if (m.bounds.IsEmpty()) continue;
    bool placed = false;
    // Bounds equal to a placed monitor's, the primary's included, mark a mirror, which gets no
    // saver of its own.
    for (const SaverPlace& p : places) placed = placed || p.monitor.bounds == m.bounds;
    if (!placed) places.push_back({m, false});
  }
  return places;
}

LayoutChange PlanLayoutChange(const std::vector<Rect>& running,
                              const std::vector<MonitorInfo>& monitors) {
  LayoutChange change;
  std::vector<SaverPlace> wanted = PlaceSavers(monitors, true);
  // With no monitor reported at all the savers keep what they have.
  if (monitors.empty()) wanted.clear();
  std::vector<bool> served(wanted.size(), false);
  for (std::size_t i = 0; i < running.size(); ++i) {
    bool kept = false;
    for (std::size_t w = 0; w < wanted.size() && !kept; ++w) {
      // Each wanted monitor serves at most one running saver, so of two savers with the same
      // bounds the second stops.
      if (served[w] || !(wanted[w].monitor.bounds == running[i])) continue;
      served[w] = kept = true;
    }
    (kept || monitors.empty() ? change.keep : change.stop).push_back(i);
  }
  for (std::size_t w = 0; w < wanted.size(); ++w)
    if (!served[w]) change.start.push_back(wanted[w].monitor);
  return change;
}

}  // namespace hm
