// The full-screen saver window over a monitor layout given by the test: where the window
// goes, where the canvas shows on it, the black around it, and a display change.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "host/saver.h"
#include "platform/win32/saver_window_win32.h"
#include "platform/win32/win32_host.h"
#include "tests/win32/saver_window_fixture.h"

namespace hm {
namespace {

class TableMonitors final : public MonitorSource {
 public:
  std::vector<MonitorInfo> list;
  std::vector<MonitorInfo> Monitors() override { return list; }
};

// A primary of 400 x 300 with a monitor left of it (so the window starts at x = -200)
// and one below it. Only the window's on-screen part is read back.
const std::vector<MonitorInfo> kLeftAndBelow{{{-200, 0, 0, 300}, false, 96},
                                             {{0, 0, 400, 300}, true, 96},
                                             {{0, 300, 400, 500}, false, 144}};

class WindowOverMonitors : public SaverWindowFixture {
 protected:
  void BeforeCreate() override {
    // Nothing the test does may end the test program.
    window_.SetCloseQuery([] { return false; });
    monitors_.list = kLeftAndBelow;
    window_.SetMonitorSource(monitors_);
  }
  void PaintOverAndRepaint() {
    HDC dc = GetDC(window_.Handle());
    RECT all{0, 0, 4000, 4000};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window_.Handle(), dc);
    InvalidateRect(window_.Handle(), nullptr, FALSE);
    UpdateWindow(window_.Handle());
  }

  TableMonitors monitors_;
};

TEST_F(WindowOverMonitors, CoversTheLayoutWithTheCanvasOnThePrimary) {
  RECT r{};
  GetWindowRect(window_.Handle(), &r);
  EXPECT_EQ(r.left, -200);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 500);
  // The scene takes the primary's size.
  EXPECT_EQ(window_.ClientWidth(), 400);
  EXPECT_EQ(window_.ClientHeight(), 300);

  Canvas& form = saver_.form;
  form.Resize(400, 300);
  const struct {
    int x, y;
    Colour c;
  } dots[] = {{0, 0, {255, 0, 0}}, {399, 0, {0, 255, 0}}, {0, 299, {0, 0, 255}},
              {399, 299, {9, 8, 7}}};
  for (const auto& d : dots) form.SetPixel(d.x, d.y, d.c);
  host_.Present();
  // Canvas (x, y) is client (x + 200, y): the primary's place in the window.
  for (const auto& d : dots) EXPECT_EQ(ShownAt(d.x + 200, d.y), d.c.Packed()) << d.x << "," << d.y;

  // A repaint brings the canvas back and paints the monitor below black.
  PaintOverAndRepaint();
  for (const auto& d : dots) EXPECT_EQ(ShownAt(d.x + 200, d.y), d.c.Packed()) << d.x << "," << d.y;
  for (POINT p : {POINT{200, 300}, POINT{599, 499}, POINT{400, 400}})
    EXPECT_EQ(ShownAt(p.x, p.y), RGB(0, 0, 0)) << "not black at " << p.x << "," << p.y;
}

TEST_F(WindowOverMonitors, DisplayChangeReCoversAndKeepsTheCanvasCentred) {
  Canvas& form = saver_.form;
  form.Resize(400, 300);
  form.SetPixel(50, 50, Colour{255, 0, 0});
  form.SetPixel(349, 249, Colour{0, 255, 0});
  form.SetPixel(200, 150, Colour{0, 0, 255});
  host_.Present();

  // The primary alone, smaller: the 400 x 300 canvas loses 50 pixels on every side.
  monitors_.list = {{{0, 0, 300, 200}, true, 96}};
  SendMessageA(window_.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(300, 200));
  host_.PumpPending();
  RECT r{};
  GetWindowRect(window_.Handle(), &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(saver_.form.Width(), 400) << "the running scene keeps its canvas";
  UpdateWindow(window_.Handle());
  EXPECT_EQ(ShownAt(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(ShownAt(299, 199), RGB(0, 255, 0));
  EXPECT_EQ(ShownAt(150, 100), RGB(0, 0, 255));

  // Larger again: the canvas sits in the middle, framed in black.
  monitors_.list = {{{0, 0, 600, 500}, true, 96}};
  SendMessageA(window_.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(600, 500));
  host_.PumpPending();
  PaintOverAndRepaint();
  EXPECT_EQ(ShownAt(100 + 50, 100 + 50), RGB(255, 0, 0));
  EXPECT_EQ(ShownAt(100 + 200, 100 + 150), RGB(0, 0, 255));
  for (POINT p : {POINT{0, 0}, POINT{99, 250}, POINT{500, 250}, POINT{599, 499}})
    EXPECT_EQ(ShownAt(p.x, p.y), RGB(0, 0, 0)) << "not black at " << p.x << "," << p.y;
}

}  // namespace
}  // namespace hm
