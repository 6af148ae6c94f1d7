#pragma once
#include <cstdint>

#include "host/saver.h"

namespace hm {

// A tall narrow poplar with small round leaves.
void PaintPoplarTree(Saver& saver, std::int32_t& x, std::int32_t& top, std::int32_t& rows);

}  // namespace hm
