// A snowman of three balls built from the bottom up, in view: nested pale ellipses,
// grey speckles, bumps and a rim of lumps on each ball, stubby arms on the middle one, a
// face that forms feature by feature and a red stocking cap on the head.
#include "scenery/snowman.h"

#include "host/rounding.h"
#include "paint/shade.h"
#include "trees/snow_on_trees.h"

namespace hm {
namespace {

// pal(i) for i = 1 to 10: blue-whites growing brighter.
Colour Pal(int i) {
  return Colour{ColourComponent(225 + 1.5 * i), ColourComponent(230 + 1.5 * i), ColourComponent(240 + 1.5 * i)};
}

constexpr Colour kSpeckleGrey{200, 200, 200};
constexpr Colour kCarrot{200, 100, 0};
constexpr Colour kCarrotRim{8, 0, 0};

// A filled ellipse whose fill and outline are the same colour.
void Blob(Canvas& f, double x, double y, double r, Colour c, double aspect) {
  f.FillColor = c;
  f.Circle(x, y, r, c, aspect);
}

// A coal dot of the face.
void Coal(Canvas& f, double x, double y) {
  f.FillColor = kBlack;
  f.Circle(x, y, 2, kBlack, 0.9);
}

void PaintFaceAndCap(Saver& s, double x, double y, std::int32_t a, double e) {
  Canvas& f = s.form;
  Coal(f, x + e / 2.7, y - e / 5);
  s.host.WaitAndYield(100);
  Coal(f, x - e / 2.7, y - e / 5);
  s.host.WaitAndYield(100);

  // The carrot, seen end on.
  f.FillColor = kCarrot;
  f.Circle(x, y, 5, kCarrotRim, 0.55);

  // A smile of five coal dots from right to left.
  const double smile[5][2] = {{x + e / 2, y + e / 5},
                              {x + e / 3.5, y + e / 3},
                              {x, y + e / 2.5},
                              {x - e / 3.5, y + e / 3},
                              {x - e / 2, y + e / 5}};
  for (int k = 0; k < 5; ++k) {
    if (k > 0) s.host.WaitAndYield(100);
    Coal(f, smile[k][0], smile[k][1]);
  }

  // The stocking cap: brim, crown, then the tail hanging down the right side.
  const auto red = [](int k) { return Colour{std::uint8_t(150 + 12 * k), 0, 0}; };
  Blob(f, x, y - 0.6 * e, 1.1 * e, red(1), 0.2);
  Blob(f, x + 0.1 * e, y - 0.8 * e, 0.9 * e, red(2), 0.3);
  Blob(f, x + 0.3 * e, y - a, 0.7 * e, red(3), 0.6);
  PaintSpeckles(s, CLng(x), CLng(y - 1.3 * e), CLng(x + 0.7 * e), CLng(y - a), 10, 1, kWhite);
  Blob(f, x + 0.8 * e, y - 0.8 * e, 0.7 * e, red(4), 1.9);
  PaintSpeckles(s, CLng(x + 0.3 * e), CLng(y - 1.4 * e), CLng(x + 1.1 * e), CLng(y - a), 40, 1, kWhite);
  Blob(f, x + a, y, 0.5 * e, red(5), 1.9);
  Blob(f, x + a, y + 0.6 * e, 0.2 * e, red(6), 1.95);
  // The pompom: dark, frosted with white.
  f.FillColor = kBlack;
  f.Circle(x + a, y + 1.1 * e, 0.3 * e, kCarrotRim);
  PaintSpeckles(s, CLng(x + 0.8 * e), CLng(y + 0.8 * e), CLng(x + a), CLng(y), 40, 1, kWhite);
  PaintSpeckles(s, CLng(x + 0.8 * e), CLng(y + a), CLng(x + a), CLng(y + 1.3 * e), 40, 1, kWhite);
}

}  // namespace

void PaintSpeckles(Saver& s, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t count,
                   std::int32_t width, Colour colour) {
  if (count < 1) return;
  Canvas& f = s.form;
  f.DrawWidth = width;
  f.PSet(x0, y0, colour);
  const double spanX = double(x1) - x0, spanY = double(y1) - y0;
  for (std::int32_t k = 2; k <= count; ++k) {
    const std::int32_t dx = CInt(spanX * s.Rnd());
    const std::int32_t dy = CInt(spanY * s.Rnd());
    f.PSet(CLng(double(x0) + dx), CLng(double(y0) + dy), colour);
  }
}

void PaintSnowman(Saver& s, std::int32_t& x, std::int32_t& y) {
  Canvas& f = s.form;
  const WindowState& w = s.window;
  if (x == 0) x = CLng(w.ScreenWidth / 2.0);
  if (y == 0) y = CLng(w.ScreenHeight - w.HalfHeight / 1.5);
  std::int32_t a = CLng(w.ScreenWidth / 10.0);
  f.DrawWidth = 1;

  for (int ball = 1; ball <= 3; ++ball) {
    const double e = a;
    const double cx = x, cy = y;

    // Three nested ellipses, each a little brighter and shifted right.
    for (int k = 0; k < 3; ++k) Blob(f, cx + 2 * k, cy, e - 3 * k, Pal(ball + 5 + k), 0.9);

    // Grey shading on the right side.
    PaintSpeckles(s, x, CLng(cy - 0.8 * e), CLng(cx + 0.75 * e), CLng(cy + 0.3 * e), CLng(275.0 / ball), 1,
                  kSpeckleGrey);

    if (ball == 2) {
      // Stubby arms, filled with the fill the body left.
      f.Circle(cx + a, cy - 0.3 * e, 0.55 * e, Pal(10), 0.55);
      f.Circle(cx - a, cy - 0.3 * e, 0.55 * e, Pal(10), 0.55);
    }

    // Bumps, and a rim of lumps from the top and bottom out to the sides, brighter outwards.
    for (int j = 1; j <= 10; ++j) {
      const Colour c = Pal(j);
      f.FillColor = c;
      const double bx = cx + 0.5 * e - e * s.Rnd();
      const double by = cy + 0.5 * e - e * s.Rnd();
      f.Circle(bx, by, e / 4 * s.Rnd() + 1, c, 0.6);
      const double in = e / j, down = 0.1 * e * j;
      f.Circle(cx + a - in, cy - a + down, 0.18 * e - 2 * s.Rnd(), c, 0.95);
      f.Circle(cx - a + in, cy - a + down, 0.18 * e - 2 * s.Rnd(), c, 0.95);
      f.Circle(cx - a + in, cy + a - down, 0.14 * e - 2 * s.Rnd(), c, 0.95);
      f.Circle(cx + a - in, cy + a - down, 0.14 * e - 2 * s.Rnd(), c, 0.95);
    }

    if (ball == 3) PaintFaceAndCap(s, cx, cy, a, e);

    // The next ball sits 1.2 radii higher and is smaller.
    y = CLng(cy - a - 0.2 * e);
    a = CLng(e / 1.55);
    s.host.WaitAndYield(CLng(s.settings.DrawSpeed * 50.0));
  }

  // Snow banked at the foot.
  y = CLng(y + 0.25 * w.ScreenWidth);
  for (int k = 0; k < 10; ++k) {
    std::int32_t dx = CLng(double(x) - 4.0 * a), dy = CLng(double(y) + 3.0 * a), lumps = CLng(w.ScreenWidth / 12.0),
                 shade = 9, leafKind = 0;
    PaintSnowDrift(s, dx, dy, lumps, shade, leafKind);
    y = CLng(double(y) + 1);
    x = CLng(x + 10 - 20 * s.Rnd());
  }
}

}  // namespace hm
