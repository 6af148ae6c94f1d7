#include <algorithm>
#include <cmath>
#include <vector>

#include "host/random.h"
#include "host/sprite_sheets.h"

namespace hm {
namespace {

constexpr int kWidth = 200, kHeight = 150;
// Always the same picture.
constexpr std::uint64_t kLandscapeSeed = 1931;

Colour Mix(Colour a, Colour b, double t) {
  auto channel = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

void Dot(Canvas& c, int x, int y, Colour colour) { c.PSet(x, y, colour); }

// A range's skyline: the y of its ridge in every column, as the highest of a few peaks
// with a little roughness, and for every column the peak it belongs to.
struct Range {
  std::vector<double> top;
  std::vector<int> peak;                // index into peakX, peakY, slant
  std::vector<double> peakX, peakY, slant;  // slant: how the sunny face's edge runs down
};

Range Ridge(Random& rnd, double baseY, double minHeight, double maxHeight, int peaks) {
  Range r;
  r.top.assign(kWidth, baseY);
  r.peak.assign(kWidth, 0);
  for (int p = 0; p < peaks; ++p) {
    const double px = -20 + (kWidth + 40) * (p + 0.2 + 0.6 * rnd()) / peaks;
    const double height = minHeight + (maxHeight - minHeight) * rnd();
    const double halfWidth = height * (1.3 + 0.9 * rnd());
    r.peakX.push_back(px);
    r.peakY.push_back(baseY - height);
    r.slant.push_back(-0.5 + 0.9 * rnd());
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::abs(x - px) / halfWidth;
      const double y = baseY - height * std::pow(1 - d, 1.15);
      if (d < 1 && y < r.top[x]) {
        r.top[x] = y;
        r.peak[x] = p;
      }
    }
  }
  double wobble = 0;
  for (int x = 0; x < kWidth; ++x) {
    wobble = std::clamp(wobble + (rnd() - 0.5) * 1.2, -1.5, 1.5);
    r.top[x] += wobble;
  }
  return r;
}

struct RangeColours {
  Colour rockLit, rockShade, snowLit, snowShade;
};

// A mountain range from its ridge down to baseY: snow above a ragged snow line, the faces
// turned towards the sun (on the right) lit, the others in shade.
void PaintRange(Canvas& c, Random& rnd, const Range& range, double baseY, double snowLine,
                const RangeColours& colours) {
  double ragged = 0;
  for (int x = 0; x < kWidth; ++x) {
    ragged = std::clamp(ragged + (rnd() - 0.5) * 3.5, -3.0, 6.0);
    const int p = range.peak[x];
    const double snowBottom = std::max(range.top[x] + 2.5, snowLine + ragged);
    for (int y = static_cast<int>(std::ceil(range.top[x])); y <= baseY; ++y) {
      const bool lit = x - range.peakX[p] >= (y - range.peakY[p]) * range.slant[p];
      const bool snow = y < snowBottom;
      Colour colour = snow ? (lit ? colours.snowLit : colours.snowShade)
                           : (lit ? colours.rockLit : colours.rockShade);
      Dot(c, x, y, colour);
    }
  }
}

// A small fir: a stack of triangular tiers, darker on the side away from the sun, with snow
// along the tiers.
void PaintFir(Canvas& c, double x, double baseY, double height, Colour lit, Colour shade,
              Colour snow) {
  const int tiers = height < 10 ? 2 : 3;
  const double tierHeight = height / (tiers + 0.5);
  const double halfWidth = height * 0.32;
  // The trunk, below and behind the lowest tier.
  c.DrawWidth = height >= 24 ? 2 : 1;
  c.Line(x, baseY - tierHeight, x, baseY, Colour{78, 58, 44});
  c.DrawWidth = 1;
  for (int t = 0; t < tiers; ++t) {
    const double bottom = baseY - tierHeight * 0.5 - tierHeight * (tiers - 1 - t) * 0.8;
    const double apex = bottom - tierHeight * 1.4 - (t == 0 ? tierHeight * 0.3 : 0);
    const double w = halfWidth * (0.55 + 0.45 * (t + 1) / tiers);
    const IntPoint shaded[] = {{int(std::lround(x)), int(std::lround(apex))},
                               {int(std::lround(x - w)), int(std::lround(bottom))},
                               {int(std::lround(x)), int(std::lround(bottom))}};
    const IntPoint sunny[] = {{int(std::lround(x)), int(std::lround(apex))},
                              {int(std::lround(x)), int(std::lround(bottom))},
                              {int(std::lround(x + w)), int(std::lround(bottom))}};
    c.Polygon(shaded, Pen{1, shade}, Brush{shade});
    c.Polygon(sunny, Pen{1, lit}, Brush{lit});
    if (height >= 8) {
      const int y = int(std::lround(bottom));
      for (int dx = int(std::lround(-w * 0.5)); dx <= int(std::lround(w * 0.8)); dx += 3)
        Dot(c, int(std::lround(x)) + dx, y - (dx > 0 ? 1 : 0), snow);
    }
  }
}

}  // namespace

// The preview's background: a winter afternoon with a low sun over two mountain ranges,
// a dark treeline and a snow field with a few firs in front.
Canvas WinterLandscape() {
  Canvas c(kWidth, kHeight);
  Random rnd(kLandscapeSeed);
  c.DrawWidth = 1;

  // Sky, darker above.
  const Colour zenith{52, 92, 166}, horizon{204, 218, 238};
  for (int y = 0; y < 110; ++y)
    c.Line(-1, y, kWidth, y, Mix(zenith, horizon, std::pow(std::min(1.0, y / 100.0), 1.4)));

  // A pale low sun with a halo.
  const double sunX = 160, sunY = 34;
  c.FillColor = Colour{150, 178, 222};
  c.Circle(sunX, sunY, 12, Colour{150, 178, 222});
  c.FillColor = Colour{206, 220, 240};
  c.Circle(sunX, sunY, 8, Colour{206, 220, 240});
  c.FillColor = Colour{255, 250, 226};
  c.Circle(sunX, sunY, 5, Colour{255, 250, 226});

  // Thin clouds.
  for (int i = 0; i < 4; ++i) {
    const double cx = 20 + 160 * rnd(), cy = 14 + 26 * rnd(), r = 14 + 14 * rnd();
    const Colour cloud = Mix(Colour{150, 176, 214}, Colour{236, 240, 248}, cy / 50.0);
    c.FillColor = cloud;
    c.Circle(cx, cy, r, cloud, 0.12);
    c.Circle(cx + r * 0.4, cy - 1.5, r * 0.55, cloud, 0.18);
  }

  // Far range, hazy blue.
  const Range far = Ridge(rnd, 96, 26, 54, 5);
  PaintRange(c, rnd, far, 100, 70,
             {{150, 164, 198}, {128, 142, 182}, {240, 244, 252}, {196, 208, 234}});
  // Near range, darker and lower.
  const Range near = Ridge(rnd, 104, 14, 34, 6);
  PaintRange(c, rnd, near, 106, 90,
             {{104, 116, 150}, {80, 92, 130}, {248, 250, 255}, {176, 192, 224}});

  // Snow field: the base, then long soft drifts and their blue shadows.
  const Colour snow{230, 236, 248}, bright{246, 249, 255}, shadow{200, 212, 236};
  c.FillColor = snow;
  c.Box(-1, 103, kWidth, kHeight, snow);
  for (int i = 0; i < 7; ++i) {
    const double cx = 200 * rnd(), cy = 112 + 36 * rnd(), r = 22 + 30 * rnd();
    c.FillColor = shadow;
    c.Circle(cx, cy + 1.5, r, shadow, 0.09);
    c.FillColor = bright;
    c.Circle(cx - 2, cy, r * 0.92, bright, 0.08);
  }

  // Treeline along the foot of the mountains.
  const Colour treeLit{38, 84, 58}, treeShade{20, 52, 40}, treeSnow{236, 242, 252};
  c.FillColor = treeShade;
  for (double x = -2; x < kWidth + 2; x += 2 + 2.5 * rnd()) {
    const double base = 104 + 1.5 * std::sin(x / 23.0);
    PaintFir(c, x, base, 5 + 8 * rnd(), treeLit, treeShade, treeSnow);
  }
  // The treeline's dark foot, half buried in snow.
  for (int x = 0; x < kWidth; ++x) {
    const double base = 104 + 1.5 * std::sin(x / 23.0);
    Dot(c, x, int(std::lround(base)), treeShade);
    Dot(c, x, int(std::lround(base)) + 1, shadow);
  }

  // Firs in front: two on the left, one on the right, with blue shadows on the snow.
  const struct {
    double x, base, height;
  } firs[] = {{18, 140, 44}, {38, 132, 30}, {182, 136, 34}};
  for (const auto& f : firs) {
    c.FillColor = shadow;
    c.Circle(f.x - f.height * 0.3, f.base + 1, f.height * 0.45, shadow, 0.16);
    PaintFir(c, f.x, f.base, f.height, Colour{34, 92, 56}, Colour{16, 54, 36}, treeSnow);
  }
  return c;
}

}  // namespace hm
