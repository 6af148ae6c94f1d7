#pragma once
#include <cstdint>

#include "host/rounding.h"
#include "host/saver.h"
#include "surface/colour.h"

namespace hm {

// Shade levels with a meaning of their own besides the snow tones 0 to 10.
constexpr std::int32_t kShadeEvergreen = 100;
constexpr std::int32_t kShadeBark = 200;
constexpr std::int32_t kShadeNearBlack = 300;

// The colour of snow, ground and tree parts by shade level: 0 lilac-grey, 1 and 2 (and
// every negative level) blue shadow, 3 to 7 paler blues, 8 and 9 near white, 10 and up
// white; 100 evergreen, 200 bark, 300 near black. Every call draws fresh random numbers,
// so two calls give two slightly different colours: the grain of the snow.
Colour Shade(Saver& saver, std::int32_t level);

// A colour component worked out by a painter's formula, rounded like CInt; the formulas
// keep it within 0 to 255.
inline std::uint8_t ColourComponent(double v) { return static_cast<std::uint8_t>(CInt(v)); }

// A colour whose red and green vary each by its own random draw, red first:
// (CInt(red + spread x Rnd), CInt(green + spread x Rnd), blue). The barks, woods and greys
// of trees, fence and cabin; a negative spread darkens.
inline Colour VariedColour(Saver& saver, double red, double green, double spread, std::uint8_t blue) {
  const auto r = ColourComponent(red + spread * saver.Rnd());
  const auto g = ColourComponent(green + spread * saver.Rnd());
  return {r, g, blue};
}

}  // namespace hm
