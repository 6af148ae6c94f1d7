#pragma once
#include <cmath>
#include <cstdint>

#include "host/runtime_error.h"
#include "surface/round_half_even.h"

namespace hm {

// Conversions to integers as the painters' formulas use them: CInt and CLng round to
// the nearest, halves to even, and fail with an overflow outside 16 or 32 bits; Int
// takes the whole part towards minus infinity.
inline std::int16_t CInt(double v) {
  double r = RoundHalfEven(v);
  if (!(r >= -32768.0 && r <= 32767.0)) throw RuntimeError(kErrOverflow, "Overflow");
  return static_cast<std::int16_t>(r);
}

inline std::int32_t CLng(double v) {
  double r = RoundHalfEven(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw RuntimeError(kErrOverflow, "Overflow");
  return static_cast<std::int32_t>(r);
}

inline double Int(double v) { return std::floor(v); }

}  // namespace hm
