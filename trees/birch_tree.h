#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// A birch: white bark with dark marks, leafy branches; top is always set to 0.
void PaintBirchTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);

}  // namespace hm
