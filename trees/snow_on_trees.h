#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// Small snow lumps strung along a branch, fence rail or roof edge from (x, y): direction
// -1 runs right, anything else left; length is the extent covered.
void PaintBranchSnow(Saver& saver, std::int32_t x, std::int32_t y, std::int32_t direction,
                     std::int32_t length);
// True when a GetPixel value (0x00BBGGRR) is one of the dark bark colours that snow may dust.
bool IsBarkColour(std::uint32_t value);
// Snow specks that replace bark-coloured pixels along a random walk from (x, y); x and y
// are left at the walk's end. Leaves FillColor set to a light snow shade.
void DustBarkWithSnow(Saver& saver, std::int32_t& x, std::int32_t& y, std::int32_t& direction,
                      std::int32_t& length);
// DustBarkWithSnow from (x, y) with the caller's values left as they are.
inline void DustBarkAt(Saver& saver, std::int32_t x, std::int32_t y, std::int32_t direction, std::int32_t length) {
  DustBarkWithSnow(saver, x, y, direction, length);
}
// A ragged band of flat snow lumps running right from (x, y). After each pass x has grown
// by 20, lumps is divided by 1.75 and shade is 7.
void PaintSnowDrift(Saver& saver, std::int32_t& x, std::int32_t& y, std::int32_t& lumps,
                    std::int32_t& shade, std::int32_t& leafKind);

}  // namespace hm
