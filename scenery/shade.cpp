#include "scenery/shade.h"

#include "host/rounding.h"

namespace hm {
namespace {

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(CInt(v)); }

// One fresh random number, widened so that a sum such as 220 + 10 x Rnd is exact and
// rounds to the nearest integer from its true value (in float it would already be
// rounded to 1/65536 and a value a hair off a half would round the wrong way).
double Rnd(Saver& s) { return s.Rnd(); }

}  // namespace

Colour Shade(Saver& s, std::int32_t level) {
  // Components are drawn red, green, blue, each with its own random number.
  if (level < 0) level = 1;
  switch (level) {
    case 0: {
      auto r = Byte(220 + 10 * Rnd(s));
      auto b = Byte(230 + Rnd(s));
      return {r, 210, b};
    }
    case 1:
    case 2: {
      auto r = Byte(180 + 5 * Rnd(s));
      auto g = Byte(205 + 5 * Rnd(s));
      return {r, g, 240};
    }
    case 3:
    case 4: {
      auto r = Byte(200 + 10 * Rnd(s));
      auto g = Byte(225 + 10 * Rnd(s));
      auto b = Byte(240 + 10 * Rnd(s));
      return {r, g, b};
    }
    case 5:
    case 6:
    case 7: {
      auto r = Byte(215 + 10 * Rnd(s));
      auto g = Byte(235 + 10 * Rnd(s));
      return {r, g, 255};
    }
    case 8:
    case 9: {
      auto r = Byte(240 + 5 * Rnd(s));
      auto g = Byte(250 + 5 * Rnd(s));
      return {r, g, 255};
    }
    case kShadeEvergreen: return {25, Byte(50 + 50 * Rnd(s)), 25};
    case kShadeBark: {
      auto r = Byte(92 - 20 * Rnd(s));
      auto g = Byte(52 - 20 * Rnd(s));
      return {r, g, 31};
    }
    case kShadeNearBlack: {
      auto r = Byte(50 * Rnd(s));
      auto g = Byte(50 * Rnd(s));
      auto b = Byte(50 * Rnd(s));
      return {r, g, b};
    }
    default: return kWhite;
  }
}

}  // namespace hm
