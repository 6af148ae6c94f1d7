/*
 * Checks how monitor rectangles become one covering window: CoverMonitors places the scene canvas
 * centred on the primary and fills the rest with black bands in window coordinates.
 * ExpectTiledAndOthersBlack checks that scene and bands tile the window and that every other
 * monitor is black. It also covers clipping a canvas rectangle to what is shown, per-monitor saver
 * placement, and planning which savers to stop, keep or start after a display change.
 */
#include "host/monitor_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace hm {

// Declared in hm so that gtest finds it by argument lookup and prints Rects in failure messages.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// An empty rectangle counts as 0, so an inverted overlap never adds negative area; 1LL keeps large
// products from overflowing int.
long long Area(const Rect& r) { return r.IsEmpty() ? 0 : 1LL * r.Width() * r.Height(); }

// Can return an inverted rectangle when the two do not meet; Area then gives 0.
Rect Overlap(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Shifts virtual-screen coordinates by the window's origin so they compare with the client-space
// bands.
Rect ToClient(const ScreenCover& cover, const Rect& r) {
  return {r.left - cover.window.left, r.top - cover.window.top, r.right - cover.window.left,
          r.bottom - cover.window.top};
}

// Scene and black bands tile the window without overlap, and every monitor but the
// primary lies wholly in the black.
void ExpectTiledAndOthersBlack(const ScreenCover& cover, const std::vector<MonitorInfo>& monitors) {
  // The bands come first, then the scene.
  std::vector<Rect> parts = cover.black;
  parts.push_back(cover.scene);
  long long sum = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    sum += Area(parts[i]);
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_EQ(Area(Overlap(parts[i], parts[j])), 0)
          << "parts " << i << " and " << j << " overlap";
  }
  // The parts are pairwise disjoint and their areas sum to the window's, so together they fill it.
  EXPECT_EQ(sum, Area(cover.window)) << "scene and black do not fill the window";
  const Rect primary = PrimaryMonitor(monitors).bounds;
  for (const MonitorInfo& m : monitors) {
    // Monitors are matched to the primary by bounds, so one with the same bounds as the primary is
    // skipped too.
    if (m.bounds == primary) continue;
    Rect onWindow = ToClient(cover, m.bounds);
    long long blackArea = 0;
    for (const Rect& b : cover.black) blackArea += Area(Overlap(b, onWindow));
    EXPECT_EQ(blackArea, Area(onWindow)) << "a monitor beside the primary is not all black";
  }
}

struct LayoutCase {
  const char* what;
  std::vector<MonitorInfo> monitors;
  Rect window;   // virtual-screen coordinates
  Rect primary;  // client coordinates
  int dpi;
  // Expected bands in client coordinates, in the exact order returned, since vectors are compared
  // element by element.
  std::vector<Rect> black;
};

TEST(MonitorLayout, CoversTheVirtualScreenWithTheSceneOnThePrimary) {
  const LayoutCase cases[] = {
      {"one monitor",
       {{{0, 0, 1024, 768}, true, 96}},
       {0, 0, 1024, 768},
       {0, 0, 1024, 768},
       96,
       {}},
      {"two side by side",
       {{{0, 0, 1920, 1080}, true, 96}, {{1920, 0, 3200, 1024}, false, 96}},
       {0, 0, 3200, 1080},
       {0, 0, 1920, 1080},
       96,
       {{1920, 0, 3200, 1080}}},
      {"second monitor left of the primary",
       {{{0, 0, 1920, 1080}, true, 96}, {{-1280, 0, 0, 1024}, false, 96}},
       {-1280, 0, 1920, 1080},
       {1280, 0, 3200, 1080},
       96,
       {{0, 0, 1280, 1080}}},
      {"stacked, second above the primary",
       {{{0, 0, 1920, 1080}, true, 96}, {{0, -900, 1600, 0}, false, 96}},
       {0, -900, 1920, 1080},
       {0, 900, 1920, 1980},
       96,
       {{0, 0, 1920, 900}}},
      {"stacked, second below and narrower",
       {{{0, 0, 1920, 1080}, true, 96}, {{320, 1080, 1600, 2104}, false, 96}},
       {0, 0, 1920, 2104},
       {0, 0, 1920, 1080},
       96,
       {{0, 1080, 1920, 2104}}},
      {"different DPIs: pixels are not scaled",
       {{{0, 0, 3840, 2160}, true, 192}, {{3840, 0, 5760, 1080}, false, 96}},
       {0, 0, 5760, 2160},
       {0, 0, 3840, 2160},
       192,
       {{3840, 0, 5760, 2160}}},
      {"primary not first in the list, others above and left",
       {{{-1920, -200, 0, 880}, false, 96}, {{0, 0, 2560, 1440}, true, 120}},
       {-1920, -200, 2560, 1440},
       {1920, 200, 4480, 1640},
       120,
       {{0, 0, 4480, 200}, {0, 200, 1920, 1640}}},
      {"three in a row, primary in the middle",
       {{{1600, 0, 3200, 1200}, false, 96},
        {{0, 0, 1600, 1200}, true, 96},
        {{-1600, 0, 0, 1200}, false, 96}},
       {-1600, 0, 3200, 1200},
       {1600, 0, 3200, 1200},
       96,
       {{0, 0, 1600, 1200}, {3200, 0, 4800, 1200}}},
      {"no monitor flagged: the one at the origin is primary",
       {{{-800, 0, 0, 600}, false, 96}, {{0, 0, 1024, 768}, false, 96}},
       {-800, 0, 1024, 768},
       {800, 0, 1824, 768},
       96,
       {{0, 0, 800, 768}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MonitorInfo primary = PrimaryMonitor(c.monitors);
    // A new scene takes the primary's size.
    ScreenCover cover = CoverMonitors(c.monitors, primary.bounds.Width(), primary.bounds.Height());
    EXPECT_EQ(cover.window, c.window);
    EXPECT_EQ(cover.primary, c.primary);
    EXPECT_EQ(cover.primaryDpi, c.dpi);
    // When the canvas is the primary's size, its origin is the primary's client corner.
    EXPECT_EQ(cover.canvasLeft, c.primary.left);
    EXPECT_EQ(cover.canvasTop, c.primary.top);
    EXPECT_EQ(cover.scene, c.primary);
    EXPECT_EQ(cover.black, c.black);
    ExpectTiledAndOthersBlack(cover, c.monitors);
  }
}

TEST(MonitorLayout, WithoutMonitorsTheWindowIsTheCanvas) {
  // With no monitors, the window, scene and canvas are all 640 x 480 at the origin.
  ScreenCover cover = CoverMonitors({}, 640, 480);
  EXPECT_EQ(cover.window, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(cover.scene, (Rect{0, 0, 640, 480}));
  EXPECT_TRUE(cover.black.empty());
}

// After a display change the running scene keeps its canvas: centred on the new primary,
// clipped when the primary shrank, framed in black when it grew.
struct ResizeCase {
  const char* what;
  std::vector<MonitorInfo> monitors;
  int canvasWidth, canvasHeight;
  int canvasLeft, canvasTop;
  Rect scene;
  std::vector<Rect> black;
};

TEST(MonitorLayout, KeepsAnOlderCanvasCentredOnTheNewPrimary) {
  const ResizeCase cases[] = {
      {"primary shrank: clipped on every side",
       {{{0, 0, 1920, 1080}, true, 96}},
       2560, 1440, -320, -180, {0, 0, 1920, 1080}, {}},
      {"primary grew: framed in black",
       {{{0, 0, 1280, 1024}, true, 96}},
       1024, 768, 128, 128, {128, 128, 1152, 896},
       {{0, 0, 1280, 128}, {0, 128, 128, 896}, {1152, 128, 1280, 896}, {0, 896, 1280, 1024}}},
      {"grew, with a monitor left of it",
       {{{-1024, 0, 0, 768}, false, 96}, {{0, 0, 1280, 1024}, true, 96}},
       1024, 768, 1024 + 128, 128, {1152, 128, 2176, 896},
       {{0, 0, 2304, 128}, {0, 128, 1152, 896}, {2176, 128, 2304, 896}, {0, 896, 2304, 1024}}},
      {"wider but lower",
       {{{0, 0, 1280, 1024}, true, 96}},
       1600, 900, -160, 62, {0, 62, 1280, 962},
       {{0, 0, 1280, 62}, {0, 962, 1280, 1024}}},
      {"one pixel narrower: the spare column goes right",
       {{{0, 0, 1024, 768}, true, 96}},
       1023, 768, 0, 0, {0, 0, 1023, 768}, {{1023, 0, 1024, 768}}},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenCover cover = CoverMonitors(c.monitors, c.canvasWidth, c.canvasHeight);
    EXPECT_EQ(cover.canvasLeft, c.canvasLeft);
    EXPECT_EQ(cover.canvasTop, c.canvasTop);
    EXPECT_EQ(cover.scene, c.scene);
    EXPECT_EQ(cover.black, c.black);
    ExpectTiledAndOthersBlack(cover, c.monitors);
  }
}

TEST(MonitorLayout, ShownPartOfACanvasRectangle) {
  // A 2560 x 1440 canvas on a 1920 x 1080 primary right of a 1024-wide monitor: canvas
  // column 320 is the primary's first.
  const std::vector<MonitorInfo> monitors{{{-1024, 0, 0, 768}, false, 96},
                                          {{0, 0, 1920, 1080}, true, 96}};
  const ScreenCover cover = CoverMonitors(monitors, 2560, 1440);
  // The primary begins at client x 1024, and the canvas is 640 wider, so 320 of it hangs left of
  // that.
  ASSERT_EQ(cover.canvasLeft, 1024 - 320);
  ASSERT_EQ(cover.canvasTop, -180);
  const struct {
    const char* what;
    Rect canvas, shown;
  } cases[] = {
      {"inside", {1000, 500, 1016, 516}, {1000, 500, 1016, 516}},
      {"across the left edge", {300, 500, 340, 516}, {320, 500, 340, 516}},
      {"across the top-right corner", {2200, 170, 2300, 190}, {2200, 180, 2240, 190}},
      {"wholly cut off", {0, 0, 320, 180}, {}},
      {"the whole canvas", {0, 0, 2560, 1440}, {320, 180, 2240, 1260}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownPartOfCanvas(cover, c.canvas), c.shown);
  }
}

TEST(MonitorLayout, BandsAroundAShownPartOutsideTheAreaAreTheWholeArea) {
  // A shown part lying outside the area leaves the whole area as one band; one covering it leaves
  // none.
  EXPECT_EQ(BandsAround({0, 0, 100, 50}, {200, 0, 300, 50}), (std::vector<Rect>{{0, 0, 100, 50}}));
  EXPECT_EQ(BandsAround({0, 0, 100, 50}, {-10, -10, 110, 60}), std::vector<Rect>{});
}

// Three monitors of different sizes, one left of the primary and one above it.
const std::vector<MonitorInfo> kThree{{{-1024, 0, 0, 768}, false, 96},
                                      {{0, 0, 1280, 1024}, true, 144},
                                      {{0, -600, 800, 0}, false, 96}};

TEST(MonitorSavers, EveryMonitorGetsASaverOfItsOwnThePrimaryFirst) {
  // true gives one saver per monitor: the primary first, then the others in list order.
  const std::vector<SaverPlace> places = PlaceSavers(kThree, true);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].monitor.bounds, (Rect{0, 0, 1280, 1024}));
  EXPECT_EQ(places[0].monitor.dpi, 144);
  EXPECT_EQ(places[1].monitor.bounds, (Rect{-1024, 0, 0, 768}));
  EXPECT_EQ(places[2].monitor.bounds, (Rect{0, -600, 800, 0}));
  for (const SaverPlace& p : places) EXPECT_FALSE(p.coversAll);

  // Mirrored monitors share a saver; a monitor without an area gets none.
  std::vector<MonitorInfo> mirrored = kThree;
  mirrored.push_back({{-1024, 0, 0, 768}, false, 96});
  // Equal bounds share one saver, and a zero-width monitor is dropped, so the count stays 3.
  mirrored.push_back({{5000, 0, 5000, 768}, false, 96});
  EXPECT_EQ(PlaceSavers(mirrored, true).size(), 3u);
}

TEST(MonitorSavers, PrimaryOnlyIsOneSaverOverEveryMonitor) {
  // false gives a single saver on the primary that covers every monitor.
  const std::vector<SaverPlace> places = PlaceSavers(kThree, false);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_TRUE(places[0].coversAll);
  EXPECT_EQ(places[0].monitor.bounds, (Rect{0, 0, 1280, 1024}));
  // With no monitor reported there is still one saver, over the (empty) primary.
  EXPECT_EQ(PlaceSavers({}, true).size(), 1u);
}

TEST(MonitorSavers, ADisplayChangeStopsTheGoneStartsTheNewAndKeepsTheRest) {
  // Bounds of the running savers, in order; stop and keep hold indexes into this list.
  const std::vector<Rect> running{{0, 0, 1280, 1024}, {-1024, 0, 0, 768}, {0, -600, 800, 0}};
  const struct {
    const char* what;
    std::vector<MonitorInfo> now;
    std::vector<std::size_t> stop, keep;
    std::vector<Rect> start;
  } cases[] = {
      {"the same layout", kThree, {}, {0, 1, 2}, {}},
      {"the monitor above unplugged",
       {kThree[0], kThree[1]}, {2}, {0, 1}, {}},
      {"a fourth plugged in right of the primary",
       {kThree[0], kThree[1], kThree[2], {{1280, 0, 3200, 1080}, false, 96}},
       {}, {0, 1, 2}, {{1280, 0, 3200, 1080}}},
      {"the left monitor's mode changed: a new saver at its new size",
       {{{-1280, 0, 0, 1024}, false, 96}, kThree[1], kThree[2]},
       {1}, {0, 2}, {{-1280, 0, 0, 1024}}},
      {"a new primary: the old primary's monitor is still there",
       {{{-1024, 0, 0, 768}, true, 96}, {{0, 0, 1280, 1024}, false, 96}, kThree[2]},
       {}, {0, 1, 2}, {}},
      {"no monitor reported: everything keeps running", {}, {}, {0, 1, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutChange change = PlanLayoutChange(running, c.now);
    EXPECT_EQ(change.stop, c.stop);
    EXPECT_EQ(change.keep, c.keep);
    std::vector<Rect> started;
    for (const MonitorInfo& m : change.start) started.push_back(m.bounds);
    EXPECT_EQ(started, c.start);
  }
}

}  // namespace
}  // namespace hm
