/*
 * Maps a shade level to a colour, drawing one random number for each component that varies, so
 * that repeated calls scatter slightly around each tone.
 */
#include "paint/shade.h"

#include "host/rounding.h"

namespace hm {

Colour Shade(Saver& s, std::int32_t level) {
  // Components are drawn red, green, blue, each with its own random number.
  if (level < 0) level = 1;
  switch (level) {
    case 0: {
      auto r = ColourComponent(220 + 10 * s.Rnd());
      // Blue varies by one at most: 230 + Rnd stays below 231, and CInt gives 231 only when Rnd
      // exceeds 0.5, since 230.5 rounds to the even 230.
      auto b = ColourComponent(230 + s.Rnd());
      return {r, 210, b};
    }
    case 1:
    case 2: {
      // Example with Rnd 0.5 both times: red is CInt(182.5) = 182 and green CInt(207.5) = 208,
      // each rounded half to even.
      auto r = ColourComponent(180 + 5 * s.Rnd());
      auto g = ColourComponent(205 + 5 * s.Rnd());
      return {r, g, 240};
    }
    case 3:
    case 4: {
      auto r = ColourComponent(200 + 10 * s.Rnd());
      auto g = ColourComponent(225 + 10 * s.Rnd());
      auto b = ColourComponent(240 + 10 * s.Rnd());
      return {r, g, b};
    }
    case 5:
    case 6:
    case 7: {
      auto r = ColourComponent(215 + 10 * s.Rnd());
      auto g = ColourComponent(235 + 10 * s.Rnd());
      return {r, g, 255};
    }
    case 8:
    case 9: {
      auto r = ColourComponent(240 + 5 * s.Rnd());
      auto g = ColourComponent(250 + 5 * s.Rnd());
      return {r, g, 255};
    }
    case kShadeEvergreen: return {25, ColourComponent(50 + 50 * s.Rnd()), 25};
    case kShadeBark: {
      // Bark subtracts the random part, so red lies between 72 and 92 and green between 32 and 52.
      auto r = ColourComponent(92 - 20 * s.Rnd());
      auto g = ColourComponent(52 - 20 * s.Rnd());
      return {r, g, 31};
    }
    case kShadeNearBlack: {
      auto r = ColourComponent(50 * s.Rnd());
      auto g = ColourComponent(50 * s.Rnd());
      auto b = ColourComponent(50 * s.Rnd());
      return {r, g, b};
    }
    // Levels 10 to 99 and every other level not listed give plain white.
    default: return kWhite;
  }
}

}  // namespace hm
