#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// A high white ridge over a shadowed body, then a bright foreground bank with small firs
// along its upper edge. Moves x and y as it walks.
void PaintMountains(Saver& saver, std::int32_t& x, std::int32_t& y);
// Ten rows of wooded drifts, each lower and brighter, the last ending in large mounds.
void PaintRollingSnow(Saver& saver, std::int32_t x0, std::int32_t y0);

}  // namespace hm
