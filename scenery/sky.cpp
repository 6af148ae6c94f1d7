// Day skies in gradient bands, the star field, the moon and the holiday star.
#include "scenery/sky.h"

#include <algorithm>
#include <cmath>

#include "host/rounding.h"
#include "paint/shade.h"

namespace hm {
namespace {

// One sky kind: how many rows the gradient covers, the colour of a gradient row, the
// colour below the gradient and the flat colour of a palette display.
struct SkyKindColours {
  std::int32_t gradientRows;  // rows r < gradientRows take the gradient colour
  Colour (*row)(std::int32_t r);
  Colour below;
  Colour flat;
};

constexpr SkyKindColours kSkyKinds[] = {
    // Dawn
    {126,
     [](std::int32_t r) {
       return Colour{ColourComponent(200 + 0.44 * r), ColourComponent(235 + 0.16 * r), 255};
     },
     {255, 255, 255},
     {255, 255, 255}},
    // Daylight
    {126,
     [](std::int32_t r) {
       return Colour{ColourComponent(73 + 0.94 * r), ColourComponent(146 + 0.55 * r), 255};
     },
     {190, 215, 255},
     {80, 150, 255}},
    // Sunset
    {151,
     [](std::int32_t r) {
       return Colour{ColourComponent(107 + 0.79 * r), ColourComponent(107 + 0.42 * r), ColourComponent(181 - 0.11 * r)};
     },
     {225, 170, 165},
     {107, 107, 181}},
    // Twilight
    {151,
     [](std::int32_t r) {
       return Colour{std::uint8_t(r + 10), std::uint8_t(r + 60), std::uint8_t(r + 100)};
     },
     {160, 210, 255},
     {60, 110, 150}},
    // Tempest
    {151,
     [](std::int32_t r) {
       return Colour{ColourComponent(200 - 0.76 * r), ColourComponent(120 + 0.07 * r), ColourComponent(30 + 0.87 * r)};
     },
     {86, 130, 160},
     {86, 130, 160}},
    // Whiteout
    {126,
     [](std::int32_t r) {
       return Colour{ColourComponent(255 - 0.1 * r), ColourComponent(255 - 0.05 * r), 255};
     },
     {242, 249, 255},
     {255, 255, 255}},
};

const SkyKindColours& KindColours(std::int16_t kind) {
  if (kind < kSkyDawn || kind > kSkyWhiteout) kind = kSkyWhiteout;
  return kSkyKinds[kind];
}

// One star pixel; the fade a dims the bright half of the stars towards the horizon.
void PaintStar(Saver& s, std::int32_t x, std::int32_t y, std::int32_t a) {
  const double pick = s.Rnd();
  const double base = pick > 0.5 ? 50.0 : 200.0 - std::min(a, 200);
  const auto r = ColourComponent(base + 50 * s.Rnd());
  const auto g = ColourComponent(base + 50 * s.Rnd());
  const auto b = ColourComponent(base + 50 * s.Rnd());
  s.form.SetPixel(x, y, {r, g, b});
}

// Where a star of row y goes across: about one in eleven lands beyond the right edge.
std::int32_t StarX(Saver& s) { return CLng(1.1 * s.window.ScreenWidth * s.Rnd()); }

}  // namespace

void PaintSky(Saver& s, std::int16_t kind) {
  Canvas& form = s.form;
  const SkyKindColours& k = KindColours(kind);
  const std::int32_t width = s.window.ScreenWidth, height = s.window.ScreenHeight;
  form.DrawWidth = 2;
  if (s.window.PaletteDisplay) {
    // 256 colours would dither a gradient: one flat box instead.
    form.FillColor = k.flat;
    form.Box(0, 0, width, height, k.flat);
    return;
  }
  // One band per row, two pixels high; rows past the bottom edge paint nothing visible.
  for (std::int32_t r = 1; r <= height; ++r) {
    const Colour c = r < k.gradientRows ? k.row(r) : k.below;
    form.LineStep(-1, 2.0 * r - 3, width + 5.0, 0, c);
  }
}

void PaintStars(Saver& s, std::int16_t withMoon) {
  s.form.DrawWidth = 1;
  const std::int32_t height = s.window.ScreenHeight;
  const double halfHeight = s.window.HalfHeight;
  if (s.flags.StarsWholeSky) {
    for (std::int32_t y = 1; y <= height; ++y) {
      const std::int32_t x = StarX(s);
      PaintStar(s, x, y, CLng(y / (halfHeight * 0.01)));
    }
  } else if (s.flags.StarsHalfSky) {
    const std::int32_t last = CLng(height / 2.0);
    for (std::int32_t y = 1; y <= last; ++y) {
      const std::int32_t x = StarX(s);
      PaintStar(s, x, y, CLng(y / (halfHeight * 0.008)));
    }
  }
  s.host.DoEvents();
  if (withMoon != 0) PaintMoon(s, false);
}

void PaintMoon(Saver& s, bool daytime) {
  Canvas& form = s.form;
  const double width = s.window.ScreenWidth, height = s.window.ScreenHeight;
  const double halfWidth = s.window.HalfWidth;
  const std::int16_t r = CInt(width / 30);
  const std::int32_t cx = CLng(width / 5), cy = CLng(height / 5);

  // The wide outline makes the visible disc larger than r.
  constexpr Colour kMoon{230, 230, 220};
  form.DrawWidth = r;
  form.FillColor = kMoon;
  form.Circle(cx, cy, r, kMoon);

  const double crescent = s.Rnd();
  if (crescent > 0.5 && !daytime) {
    // A black disc up and to the right leaves a crescent.
    form.FillColor = kBlack;
    form.Circle(cx + 12, cy - 12, r, kBlack);
    return;
  }

  // Full moon with craters: the first is largest, the rest a few pixels across.
  constexpr Colour kCraterFill{220, 220, 220};
  constexpr Colour kCraterRim{220, 220, 210};
  form.DrawWidth = 3;
  std::int32_t e = r;
  for (int i = 0; i < 15; ++i) {
    const double re = s.Rnd();
    e = CLng(e / 6.0 + 4 * re);
    const double rx = s.Rnd();
    const double x = cx + halfWidth / 20 - width / 20 * rx;
    const double ry = s.Rnd();
    const double y = cy + halfWidth / 20 - width / 20 * ry;
    form.FillColor = kCraterFill;
    form.Circle(x, y, e, kCraterRim);
  }
}

void PaintHolidayStar(Saver& s) {
  Canvas& form = s.form;
  const double halfWidth = s.window.HalfWidth, halfHeight = s.window.HalfHeight;
  const double sx = halfWidth / 2;
  form.DrawWidth = 1;
  form.FillColor = kWhite;
  form.Circle(sx, 0.217 * halfHeight, 0.02 * halfWidth, kWhite);

  // Rings of dots at every radius, about one in five painted: bluish near the star,
  // white from 150 pixels out.
  const std::int32_t last = 2 * s.window.ScreenWidth;
  for (std::int32_t g = 1; g <= last; ++g) {
    const Colour c = g < 150 ? Colour{std::uint8_t(255 - g), std::uint8_t(255 - g), ColourComponent(255 - g / 2.0)} : kWhite;
    const double pick = s.Rnd();
    if (g > 0.05 * halfWidth && pick > 0.8) PaintRayRing(s, g, sx, 0.22 * halfHeight, c);
  }
}

void PaintRayRing(Saver& s, std::int32_t radius, double cx, double cy, Colour colour) {
  Canvas& form = s.form;
  // The angle steps by ten degrees, summed in single precision as the rays' spacing
  // depends on it: 207 points, each of the 36 directions visited five or six times.
  constexpr float kStep = 0.17453295f;
  for (float t = 0; t <= 36.0f; t += kStep) {
    const double px = Int(std::cos(double(t)) * radius + cx);
    const double py = Int(std::sin(double(t)) * radius + cy);
    // Reds, oranges and browns (no blue, little green) and a narrow band of teals (blue
    // 200, green 206 to 245) keep their colour; off the canvas the value is -1, which is
    // never painted.
    std::int32_t v = -1;
    if (std::fabs(px) < 2147483647.0 && std::fabs(py) < 2147483647.0)
      v = static_cast<std::int32_t>(form.GetPixel(static_cast<int>(px), static_cast<int>(py)));
    if (v > 13170000 || v == 0 || (v >= 30001 && v <= 13159999)) form.PSet(px, py, colour);
    s.host.DoEvents();
  }
}

}  // namespace hm
