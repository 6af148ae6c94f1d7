#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// Rows of wide flat ellipses, each lower and lighter; y0 is left lower by one row step
// per row.
void PaintSnowfield(Saver& saver, std::int32_t& x0, std::int32_t& y0);
// Distant woods, snow grass, small birches and firs, and (unless DaySky) a foreground
// fading from white to lavender.
void PaintSolsticeGround(Saver& saver);
// A near-black hill silhouette over the lower half of the screen.
void PaintNightGround(Saver& saver);
// A white box from 1.2 x HalfHeight down to the bottom of the screen.
void PaintSnowGroundBox(Saver& saver);

}  // namespace hm
