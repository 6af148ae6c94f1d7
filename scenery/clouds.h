#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// Two wavy bands of flat snow-coloured ellipses starting at x0 around height y0.
void PaintRollingClouds(Saver& saver, std::int32_t x0, std::int32_t y0);
// One cloud of two puffs, grey at the base and white on top, the first starting at
// (x, y). Both are moved as the cloud is built.
void PaintFluffyCloud(Saver& saver, std::int32_t& x, std::int32_t& y);

}  // namespace hm
