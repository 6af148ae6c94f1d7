#pragma once
#include <cmath>

namespace hm {

// v rounded to the nearest whole number, halves to even: std::nearbyint in the default
// rounding mode, without the call (some C libraries, mingw's among them, make it a slow
// one). Adding and taking away 1.5 * 2^52 leaves no fraction and rounds exactly so for
// |v| < 2^51; larger values, infinities and NaN go to the library.
inline double RoundHalfEven(double v) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  if (!(std::fabs(v) < 2251799813685248.0)) return std::nearbyint(v);  // 2^51, and NaN
  return std::copysign((v + kShift) - kShift, v);  // -0.5 rounds to -0, as nearbyint
}

}  // namespace hm
