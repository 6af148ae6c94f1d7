#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// The fence across the screen with snow on its rails; 0 for x or y asks for the default,
// which is written back.
void PaintFence(Saver& saver, std::int32_t& x, std::int32_t& y);
// One holly sprig sprite with (x, y) its top left corner; kind 1 plain, 2 mirrored, 0 chooses.
std::int32_t PaintHolly(Saver& saver, std::int32_t& x, std::int32_t& y, std::int32_t& kind);

}  // namespace hm
