#include "trees/snow_on_trees.h"

#include "host/rounding.h"
#include "scenery/shade.h"
#include "trees/leaf_pair.h"

namespace hm {

void PaintBranchSnow(Saver& saver, std::int32_t x, std::int32_t y, std::int32_t direction, std::int32_t length) {
  const SceneFlags& flags = saver.flags;
  std::int32_t n;
  if (flags.FencePainting)
    n = CLng(length - saver.Rnd() * double(length) + length / 3.0);
  else
    n = flags.FirMode ? CLng(length / 3.0) : CLng(length / 2.0);

  Canvas& form = saver.form;
  form.DrawWidth = 1;
  double r = 1;
  for (std::int32_t d = 1; d <= n; ++d) {
    const std::int32_t v = CLng(25 * saver.Rnd());
    const Colour colour{std::uint8_t(v + 215), std::uint8_t(v + 215), std::uint8_t(v + 220)};
    form.FillColor = colour;
    const double s = direction == -1 ? -d : d;
    if (flags.FirMode) {
      // The fir's lumps, scattered upwards along the branch.
      form.Circle(x - s, y - (d / 3.0) * saver.Rnd(), r, colour);
    } else if (flags.FencePainting) {
      form.Circle(x - 2 * s, y + d * saver.Rnd(), r, colour);
    } else {
      // Along a roof edge: lumps spaced wider, with a loose speck between.
      const double ly = y + d * saver.Rnd() / 2;
      form.Circle(x - 3 * s, ly, r, colour);
      form.PSet(x - s, y + d * saver.Rnd(), colour);
    }
    // The middle stretch of a run has the larger lumps.
    r = (d > n * 0.2 && d < n * 0.65) ? 2 : 1;
  }
}

bool IsBarkColour(std::uint32_t value) {
  struct Range {
    std::uint32_t from, to;
  };
  static constexpr Range kBark[] = {
      {201779, 335419},    // dark browns with blue 3 to 5
      {986801, 1648999},   // near-blacks with blue 15 to 25
      {3158001, 3175999},  // blue 48
      {3635901, 3684409},  // the birch's dark grey stripes, blue 55 and 56
  };
  for (const Range& r : kBark)
    if (value >= r.from && value <= r.to) return true;
  return false;
}

void DustBarkWithSnow(Saver& saver, std::int32_t& x, std::int32_t& y, std::int32_t& direction,
                      std::int32_t& length) {
  Canvas& form = saver.form;
  form.DrawWidth = 1;
  form.FillColor = Shade(saver, 5);
  const std::int32_t steps = CLng(saver.window.HalfHeight * 0.08);
  for (std::int32_t b = 1; b <= length; ++b) {
    const std::int32_t s = direction == -1 ? -b : b;
    std::int32_t wx = x, wy = y;
    for (std::int32_t k = 0; k < steps; ++k) {
      wx = CLng(double(wx) + 3 - 6 * saver.Rnd());
      wy = CLng(double(wy) + 3 - 6 * saver.Rnd());
      if (IsBarkColour(form.GetPixel(wx, wy))) form.PSet(wx, wy, Shade(saver, 5));
    }
    x = CLng(x - s / 2.0);
    y = CLng(y + b * saver.Rnd() / 2.0);
  }
}

void PaintSnowDrift(Saver& saver, std::int32_t& x, std::int32_t& y, std::int32_t& lumps, std::int32_t& shade,
                    std::int32_t& leafKind) {
  Canvas& form = saver.form;
  const int passes = saver.flags.DeepDrifts ? 5 : 2;
  for (int pass = 0; pass < passes; ++pass) {
    std::int32_t px = x, py = y;
    for (std::int32_t j = 1; j <= lumps; ++j) {
      const Colour colour = Shade(saver, shade);
      double radius;
      if (j < lumps * 0.2 || j > lumps * 0.8) {
        // The ragged ends: small lumps with a loose dot.
        radius = 1;
        form.DrawWidth = CInt(1 + saver.Rnd());
        form.PSet(px, py, colour);
      } else {
        radius = Int(2 + 10 * saver.Rnd());
      }
      form.DrawWidth = 1;
      form.FillColor = colour;
      form.Circle(px, py, radius, colour, 0.4);
      MaybeDeadLeaf(saver, px, py, 0.98, leafKind);
      px = CLng(double(px) + 10 - 15 * saver.Rnd());
      py = CLng(double(py) + 1 - 2 * saver.Rnd());
      saver.host.DoEvents();
    }
    x = CLng(double(x) + 20);  // out of 32-bit range: an overflow error, not a wrap
    lumps = CLng(lumps / 1.75);
    shade = 7;
    saver.host.DoEvents();
  }
}

}  // namespace hm
