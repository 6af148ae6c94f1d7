#pragma once
#include <cstdint>

#include "host/saver.h"
#include "surface/colour.h"

namespace hm {

// The snowman with cap, arms and face; (x, y) the centre of the bottom ball, 0 for the default.
void PaintSnowman(Saver& saver, std::int32_t& x, std::int32_t& y);
// count dots DrawWidth `width` across: the first at (x0, y0), the rest at random in the box
// spanned by (x0, y0) and (x1, y1), which may lie left of or above the first corner.
void PaintSpeckles(Saver& saver, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   std::int32_t count, std::int32_t width, Colour colour);

}  // namespace hm
